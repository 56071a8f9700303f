// The floor of one call of the program: a Qt Core program that makes its application object,
// writes a line and ends.

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char* argv[]) {
  const QCoreApplication app(argc, argv);
  std::puts("0");
  return 0;
}
