// Writes the page's markup from the form model and the layout table: Form1 with every control,
// the warning box and the note shown once the program has ended. It is built with emscripten
// and linked with the same model the page runs, and runs under node at build time, so every
// text, name, role and key in the markup is the model's. Element ids are the control names,
// places and sizes CSS pixels, and the focus order is the model's focus chain (tabindex is the
// position in the chain plus one, since HTML puts 0 after every positive index).

#include <array>
#include <cstddef>
#include <fstream>
#include <iostream>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "calc/field_table.h"
#include "calc/number_text.h"
#include "form/model.h"
#include "layout/layout.h"
#include "web/element_id.h"
#include "web/json.h"

namespace {

using form::Id;
using layout::Control;
using layout::Kind;
using web::Json;
using web::JsonArray;

std::string Escaped(std::string_view text) {
  std::string out;
  for (const char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

// What each embedded face has to draw, by the name the build gives the face's font
// ("Liberation Sans:700:normal"): the texts shown in it, and for a face that shows typed
// texts, results or warnings every character Hungarian text and numbers need. The build
// cuts each font down to these characters; anything else typed falls back to the
// browser's fonts.
std::map<std::string, std::string> faceTexts;

void Draws(layout::Face face, std::string_view text, bool bold) {
  const layout::FaceStyle& style = layout::FaceStyleOf(face);
  // The Debian face the page embeds is the last of the face's families.
  const std::string key = std::string(style.families.back()) + (bold ? ":700:" : ":400:") +
                          (style.italic ? "italic" : "normal");
  faceTexts[key] += text;
}
void Draws(layout::Face face, std::string_view text) {
  Draws(face, text, layout::FaceStyleOf(face).bold);
}

// Printable ASCII, the Hungarian letters, and what a result shows besides digits, signs and
// separators: the dash of a calculation that could not be carried out, the infinities and NaN.
std::string TypedAndComputed() {
  std::string text;
  for (char c = ' '; c <= '~'; ++c) text += c;
  text += "áéíóöőúüűÁÉÍÓÖŐÚÜŰ";
  text += form::kDash;
  const calc::NumberFormat point{"."};
  for (const double value :
       {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
        std::numeric_limits<double>::quiet_NaN()}) {
    text += calc::FormatDouble(value, point);
  }
  return text;
}

std::string Px(int twips) {
  return std::to_string(layout::TwipsToPixels(twips)) + "px";
}

std::string Geometry(const Control& c) {
  // A rule's box runs along its line; the line is drawn one pixel thick by page.css.
  const auto atLeastOne = [](int twips) { return twips > 0 ? Px(twips) : std::string("1px"); };
  return "left:" + Px(c.left) + ";top:" + Px(c.top) + ";width:" + atLeastOne(c.width) +
         ";height:" + atLeastOne(c.height);
}

// Every control's place and size as a rule of the style sheet rather than in its element, so
// that a narrower screen's rules can lay the same elements out afresh.
std::string places;

std::string FaceClass(layout::Face face) {
  return "f" + std::to_string(util::IndexOf(face));
}

std::string Classes(const Control& c) {
  std::string classes = "c " + FaceClass(c.face);
  if (c.align == layout::Align::Centre) classes += " centre";
  if (c.align == layout::Align::LeftWrap) classes += " wrap";
  if (c.fill == layout::Fill::Panel) classes += " panel";
  if (c.ink == layout::Ink::FooterGrey) classes += " grey";
  if (c.ink == layout::Ink::FooterRed) classes += " red";
  if (c.sunkenFrame) classes += " sunken";
  return classes;
}

std::string TabIndex(Id id) {
  for (std::size_t i = 0; i < form::kFocusChain.size(); ++i) {
    if (form::kFocusChain[i] == id) return " tabindex=\"" + std::to_string(i + 1) + "\"";
  }
  return "";
}

// The model's role as ARIA names it. A page has no window of its own: Form1 is the page's
// main landmark. A label needs no role: its text is what is read.
std::string AriaRole(form::Role role) {
  switch (role) {
    case form::Role::Window:
      return "main";
    case form::Role::Group:
      return "group";
    case form::Role::Image:
      return "img";
    case form::Role::Separator:
      return "separator";
    case form::Role::TextBox:
    case form::Role::Button:
    case form::Role::Label:
      break;
  }
  return "";
}

// "Számítás" with 'S' as its access key -> "<u>S</u>zámítás": the key's letter is drawn
// underlined, as a toolkit draws a mnemonic.
std::string CaptionMarkup(Id id) {
  const std::string caption = form::ShownCaption(id);
  const char key = form::AccessKey(id);
  for (std::size_t i = 0; key != 0 && i < caption.size(); ++i) {
    const char c = caption[i];
    const char upper = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    if (upper == key) {
      return Escaped(caption.substr(0, i)) + "<u>" + Escaped(caption.substr(i, 1)) + "</u>" +
             Escaped(caption.substr(i + 1));
    }
  }
  return Escaped(caption);
}

// The controls with a tooltip that depends on the number format: the page fills them in with
// the browser's separator at load.
bool HasToolTip(Id id) {
  return !form::ToolTip(id, form::UsableNumberFormat(".")).empty();
}

void WriteChildren(std::string& html, Id parent);

void WriteControl(std::string& html, const Control& c) {
  const std::string id = web::ElementId(c.id);
  places += "#" + id + "{" + Geometry(c) + "}\n";
  std::string common = "id=\"" + id + "\" class=\"" + Classes(c) + "\"" + TabIndex(c.id);
  const std::string role = AriaRole(form::RoleOf(c.id));
  if (!role.empty()) common += " role=\"" + role + "\"";
  switch (c.kind) {
    case Kind::Window:
      break;
    case Kind::Picture:
      html += "<div " + common + " aria-label=\"" + Escaped(form::SpokenName(c.id)) + "\"" +
              (c.image.empty() ? "" : " data-image=\"" + std::string(c.image) + "\"") + ">\n";
      WriteChildren(html, c.id);
      html += "</div>\n";
      break;
    case Kind::Label:
      Draws(c.face, form::StartText(c.id));
      if (const std::optional<calc::ResultLabel> label = form::ResultAt(c.id)) {
        Draws(c.face, TypedAndComputed());
        // What a screen reader says is the model's spoken result, name and value in one; the
        // drawn value is not read a second time.
        const std::string shown = form::StartText(c.id);
        html += "<span id=\"" + id + "Spoken\" class=\"spoken\">" +
                Escaped(form::SpokenResult(*label, shown)) + "</span>";
        html += "<div " + common + " aria-hidden=\"true\" data-result=\"" +
                std::to_string(util::IndexOf(*label)) + "\">" + Escaped(shown) + "</div>\n";
      } else {
        html += "<div " + common + (HasToolTip(c.id) ? " data-tip" : "") + ">" +
                Escaped(form::StartText(c.id)) + "</div>\n";
      }
      break;
    case Kind::TextBox:
      Draws(c.face, TypedAndComputed());
      html += "<input " + common + " type=\"text\" value=\"" + Escaped(form::StartText(c.id)) +
              "\" aria-label=\"" + Escaped(form::SpokenName(c.id)) + "\" data-field=\"" +
              std::to_string(util::IndexOf(*form::FieldAt(c.id))) +
              "\" autocomplete=\"off\" spellcheck=\"false\" inputmode=\"decimal\">\n";
      break;
    case Kind::Button: {
      Draws(c.face, form::ShownCaption(c.id));
      const char key = form::AccessKey(c.id);
      html += "<button " + common + " type=\"button\" aria-label=\"" +
              Escaped(form::SpokenName(c.id)) + "\"" +
              (key != 0 ? " aria-keyshortcuts=\"Alt+" + std::string(1, key) + "\"" : "") + ">" +
              CaptionMarkup(c.id) + "</button>\n";
      break;
    }
    case Kind::Line:
      html += "<div " + common + "></div>\n";
      break;
  }
}

void WriteChildren(std::string& html, Id parent) {
  for (const Control& c : layout::kControls) {
    if (c.parent == parent && c.id != parent) WriteControl(html, c);
  }
}

// The face classes, the panels' fill and the footer's inks, from the layout.
std::string StyleSheet() {
  std::string css;
  // The table's families in order: the designed face where a system has it, then the Debian
  // face that the page embeds.
  for (const layout::FaceStyle& face : layout::kFaces) {
    std::string families;
    for (const std::string_view family : face.families)
      families += "\"" + std::string(family) + "\",";
    css += "." + FaceClass(face.face) + "{font:" + (face.italic ? "italic " : "") +
           (face.bold ? "700 " : "400 ") + std::to_string(face.pixelSize) + "px " + families +
           "sans-serif}\n";
  }
  const auto rgb = [](layout::Rgb c) {
    return "rgb(" + std::to_string(c.red) + "," + std::to_string(c.green) + "," +
           std::to_string(c.blue) + ")";
  };
  css += ".panel{background:" + rgb(layout::kPanelColour) + "}\n";
  css += ".grey{color:" + rgb(layout::InkColour(layout::Ink::FooterGrey)) + "}\n";
  css += ".red{color:" + rgb(layout::InkColour(layout::Ink::FooterRed)) + "}\n";
  const Control& window = layout::kWindow;
  css += "#Form1{width:" + Px(window.width) + ";height:" + Px(window.height) + "}\n" + places;
  return css;
}

// The warning box: the model's title and button, the message filled in by the page. It is
// drawn in the default face, its title bold (page.css).
std::string WarningBox() {
  Draws(layout::Face::Default, form::kWarningTitle, true);
  Draws(layout::Face::Default, form::kOk);
  Draws(layout::Face::Default, TypedAndComputed());
  Draws(layout::Face::Default, calc::kNotANumberMessage);
  Draws(layout::Face::Default, calc::kCannotComputeMessage);
  for (const calc::InputField& input : calc::kInputFields) {
    Draws(layout::Face::Default, input.rangeMessage);
  }
  return "<dialog id=\"Warning\" class=\"" + FaceClass(layout::Face::Default) +
         "\" role=\"alertdialog\" aria-modal=\"true\" aria-labelledby=\"WarningTitle\" "
         "aria-describedby=\"WarningText\" style=\"min-width:" +
         std::to_string(form::kWarningMinimumWidth) + "px\">\n" +
         "<div id=\"WarningTitle\" class=\"title\">" + Escaped(form::kWarningTitle) + "</div>\n" +
         "<div class=\"body\">\n"
         "<svg class=\"icon\" width=\"32\" height=\"32\" viewBox=\"0 0 32 32\" "
         "aria-hidden=\"true\"><path d=\"M16 2 31 29H1z\" fill=\"#f5c400\" stroke=\"#6b5200\" "
         "stroke-width=\"1.5\" stroke-linejoin=\"round\"/><path d=\"M14.5 10h3l-.7 "
         "11h-1.6zM16 23.2a1.8 1.8 0 1 1 0 3.6 1.8 1.8 0 0 1 0-3.6z\" fill=\"#000\"/></svg>\n"
         "<p id=\"WarningText\"></p>\n"
         "</div>\n"
         "<div class=\"buttons\"><button id=\"WarningOk\" type=\"button\">" +
         Escaped(form::kOk) + "</button></div>\n</dialog>\n";
}

// What the page shows once Form1 is gone: a page cannot close its tab. Drawn in the page's
// own face, the default one (page.css).
std::string EndedNote() {
  Draws(layout::Face::Default, form::kEndedNote);
  Draws(layout::Face::Default, form::kRestart);
  return "<div id=\"Ended\" role=\"status\" hidden>\n<p>" + Escaped(form::kEndedNote) +
         "</p>\n<button id=\"Restart\" type=\"button\">" + Escaped(form::kRestart) +
         "</button>\n</div>\n";
}

std::string_view CommandName(form::Command command) {
  switch (command) {
    case form::Command::Calculate:
      return "Calculate";
    case form::Command::Exit:
      return "Exit";
    case form::Command::Copy:
      return "Copy";
    case form::Command::CopyLink:
      return "CopyLink";
    case form::Command::Print:  // the page has no printed report
    case form::Command::None:
      break;
  }
  return "";
}

// What the page needs of the model before its WebAssembly is ready, decided here by the same
// model: the command of every letter chord that has one ("Ctrl+Shift+C"), and for the comma
// and the point the load step's outcome as the model's load call answers it (the results,
// the texts they stand for, where the focus starts), with what a screen reader says of each
// result, the carrier labels' tooltips and the separator the keypad's decimal key types. A
// separator whose load step would show a box is left to the model at run time.
std::string Decided() {
  std::string commands;
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    for (int held = 0; held < 8; ++held) {
      const form::Chord chord{letter, (held & 1) != 0, (held & 2) != 0, (held & 4) != 0};
      const std::string_view name = CommandName(form::CommandFor(chord));
      if (name.empty()) continue;
      const std::string keys = std::string(chord.ctrl ? "Ctrl+" : "") + (chord.alt ? "Alt+" : "") +
                               (chord.shift ? "Shift+" : "") + letter;
      commands += (commands.empty() ? "" : ",") + Json(keys) + ":" + Json(name);
    }
  }
  std::string startUp;
  for (const std::string_view separator : {",", "."}) {
    const form::Outcome outcome = form::Load(separator);
    if (!outcome.rejections.empty() || !outcome.failure.empty()) continue;
    const calc::NumberFormat format = form::UsableNumberFormat(separator);
    std::array<std::string, calc::kResultLabels.size()> spoken;
    for (const calc::ResultLabel label : calc::kResultLabels) {
      spoken[util::IndexOf(label)] =
          form::SpokenResult(label, outcome.results[util::IndexOf(label)]);
    }
    std::string toolTips;
    for (const Control& c : layout::kControls) {
      if (!HasToolTip(c.id)) continue;
      toolTips += (toolTips.empty() ? "" : ",") + Json(web::ElementId(c.id)) + ":" +
                  Json(form::ToolTip(c.id, format));
    }
    startUp += std::string(startUp.empty() ? "" : ",") + Json(separator) +
               ":{\"outcome\":" + web::OutcomeJson(outcome) + ",\"spoken\":" + JsonArray(spoken) +
               ",\"toolTips\":{" + toolTips + "},\"separator\":" + Json(format.decimalSeparator) +
               "}";
  }
  return "<script id=\"Decided\" type=\"application/json\">{\"commands\":{" + commands +
         "},\"startUp\":{" + startUp + "}}</script>\n";
}

}  // namespace

// Usage: markup HEAD.html BODY.html FACES
// HEAD.html: the page's title and the layout's style rules. BODY.html: the screen box holding
// Form1 (hidden until the page has shown its start-up results), the warning box, the ended
// note and what the model decided at build time. FACES: a folder, given one file per
// embedded face with the characters it draws, named after the face with blanks and colons as
// underscores ("Liberation_Sans_700_normal.txt").
int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: markup HEAD.html BODY.html FACES\n";
    return 2;
  }
  const Control& window = layout::kWindow;
  std::string body = "<div id=\"Screen\">\n<div id=\"Form1\" class=\"loading\" role=\"" +
                     AriaRole(form::RoleOf(Id::Form1)) + "\" aria-label=\"" +
                     Escaped(form::kCaption) + "\" data-image=\"" + std::string(window.image) +
                     "\" data-smallest-result=\"" + std::to_string(form::kSmallestResultPixelSize) +
                     "\">\n";
  WriteChildren(body, Id::Form1);
  body += "</div>\n</div>\n" + WarningBox() + EndedNote() + Decided();
  const std::string head =
      "<title>" + Escaped(form::kCaption) + "</title>\n<style>\n" + StyleSheet() + "</style>\n";

  bool written = true;
  for (auto& [face, text] : faceTexts) {
    // The letters FreeType's auto-hinter, which draws the page's text on Linux, measures a
    // face's heights and stems by: a face cut down without them is drawn a little differently.
    text += "THEZOCQSLUfijkdbhuvxzoescnrpqgjyoO0";
    std::string name = face;
    for (char& c : name) {
      if (c == ' ' || c == ':') c = '_';
    }
    std::ofstream out(std::string(argv[3]) + "/" + name + ".txt", std::ios::binary);
    out << text;
    written = written && out.good();
  }
  std::ofstream headOut(argv[1], std::ios::binary);
  headOut << head;
  std::ofstream bodyOut(argv[2], std::ios::binary);
  bodyOut << body;
  return written && headOut.good() && bodyOut.good() ? 0 : 1;
}
