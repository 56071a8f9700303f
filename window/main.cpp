// The program: the one window and its event loop, or with --tsv, --json, --pdf or --batch its
// results written without a window (window/command_line.h). The window and the report live in
// a module loaded only for them, so a script's call loads Qt Core alone.

#include "window/command_line.h"

int main(int argc, char* argv[]) {
  return window::Run(argc, argv, window::ReadCommandLine(argc, argv));
}
