// Writes the page's markup from the form model and the layout table: Form1 with every control,
// the warning box and the note shown once the program has ended. It is built with emscripten
// and linked with the same model the page runs, and runs under node at build time, so every
// text, name, role and key in the markup is the model's. Element ids are the control names,
// places and sizes CSS pixels, and the focus order is the model's focus chain (tabindex is the
// position in the chain plus one, since HTML puts 0 after every positive index). It also
// writes the place of the report the page prints, and for the folder that serves the page, its
// web manifest and what its head adds to the page's.

#include <algorithm>
#include <array>
#include <cstddef>
#include <fstream>
#include <iostream>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>
#include "calc/emission_factors.h"
#include "calc/field_table.h"
#include "calc/number_text.h"
#include "form/batch_file.h"
#include "form/controls.h"
#include "form/keys.h"
#include "form/outcome.h"
#include "form/report.h"
#include "form/texts.h"
#include "layout/layout.h"
#include "util/html.h"
#include "web/element_id.h"
#include "web/json.h"
#include "web/report_markup.h"

namespace {

using form::Id;
using layout::Control;
using layout::Kind;
// What the page needs before its model is ready is written with nlohmann's JSON: the markup
// writer runs at build time, where size does not count. The outcomes in it are the model's
// calls' own JSON texts (web/json.h), read back, so the page reads one shape from both.
using Json = nlohmann::json;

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

std::string ColumnClass(Id id);

std::string Classes(const Control& c) {
  std::string classes = "c " + FaceClass(c.face) + ColumnClass(c.id);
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
      return util::HtmlEscaped(caption.substr(0, i)) + "<u>" +
             util::HtmlEscaped(caption.substr(i, 1)) + "</u>" +
             util::HtmlEscaped(caption.substr(i + 1));
    }
  }
  return util::HtmlEscaped(caption);
}

// The page's name of a command: "Calculate", "CopyLink".
std::string_view CommandName(form::Command command) {
  switch (command) {
    case form::Command::Calculate:
      return "Calculate";
    case form::Command::Exit:
      return "Exit";
    case form::Command::Copy:
      return "Copy";
    case form::Command::Print:
      return "Print";
    case form::Command::CopyLink:
      return "CopyLink";
    case form::Command::Restart:
      return "Restart";
    case form::Command::Batch:
      return "Batch";
    case form::Command::ShareLink:
      return "ShareLink";
    case form::Command::None:
      break;
  }
  return "";
}

void WriteChildren(std::string& html, Id parent);

// ---- One column, wherever the window does not fit at a readable size (a phone either way up, a
// short or zoomed browser window, larger text): the same elements, placed by the rules below and
// web/phone.css, which assemble.mjs puts inside the same media rule.

// A number of ems as CSS writes it: "30.74875".
std::string Ems(double ems) {
  std::string text = std::to_string(ems);
  text.erase(text.find_last_not_of('0') + 1);
  if (text.back() == '.') text.pop_back();
  return text;
}

// The column wherever the window does not fit at a readable size (form::ArrangementFor): a
// screen narrower or shorter than the window in units of the reader's text size (a media query's
// em is the browser's default text size, whatever the page's style says), or a finger for a
// pointer. Each size stops a fiftieth of a pixel short of the window's, so a window exactly as
// big shows the window.
std::string PhoneQuery() {
  const auto below = [](int pixels) { return Ems((pixels - 0.02) / form::kWindowTextSize) + "em"; };
  return "(max-width:" + below(form::kColumnBelowWidth) +
         "),(max-height:" + below(form::kColumnBelowHeight) + "),(pointer:coarse)";
}

// Where each element goes in the column: its place in the reading order (phonePlaces), and the
// column of its panel's grid by a class: "ca" across the row (a title, a label, a rule), "cn" a
// value's name, "cv" the value, "cu" its unit. web/phone.css sizes each panel's columns and, on a
// screen too narrow for a name beside its value, puts the name above it. A rule that
// web/phone.css's resets must not undo (a size) is written "#Form1 #Label36{...}", which
// outranks them.
std::string phonePlaces;

void PlacePhone(std::string_view element, std::string_view rule) {
  phonePlaces += "#Form1 #" + std::string(element) + "{" + std::string(rule) + "}\n";
}

std::string ColumnClass(Id id) {
  for (const form::ColumnPanel& panel : form::ColumnPanels()) {
    for (const form::ColumnRow& row : panel.rows) {
      if (row.control == id) return row.across ? " ca" : " cv";
      if (row.unitPicture == id) return " cu";
    }
  }
  return "";
}

// The column heading a value stands between in the column, as the model arranges it.
std::optional<form::ColumnHeading> HeadingOf(Id id) {
  for (const form::ColumnPanel& panel : form::ColumnPanels()) {
    for (const form::ColumnRow& row : panel.rows) {
      if (row.control == id) return row.heading;
    }
  }
  return std::nullopt;
}

// A carrier's block shows its column's heading and unit beside each of its values: copies of
// the window's heading labels ("Text3Name", "Text3Unit"), shown only in the column. A screen
// reader hears them in the value's own name, so they are not read again.
std::string ColumnTexts(Id id) {
  const std::optional<form::ColumnHeading> heading = HeadingOf(id);
  if (!heading) return "";
  std::string html;
  for (const auto& [suffix, label, column] :
       {std::tuple{"Name", heading->name, " cn"}, {"Unit", heading->unit, " cu"}}) {
    const Control& c = layout::ControlOf(label);
    Draws(c.face, form::StartText(label));
    html += "<div id=\"" + web::ElementId(id) + suffix + "\" class=\"c " + FaceClass(c.face) +
            column + " phone\" aria-hidden=\"true\">" + util::HtmlEscaped(form::StartText(label)) +
            "</div>\n";
  }
  return html;
}

// One of the page's own buttons in the column, drawn like Kilépés and sharing its place in the
// focus chain; `does` is its attribute saying what it does (a command, or the dialog it opens).
std::string ColumnButton(form::OwnButton button, std::string_view caption, const std::string& does,
                         const form::Chord& chord) {
  const Control& like = layout::ControlOf(Id::Command2);
  Draws(like.face, caption);
  return "<button id=\"" + web::ElementId(button) + "\" class=\"c " + FaceClass(like.face) +
         " centre phone\"" + TabIndex(like.id) + " type=\"button\" " + does +
         " aria-keyshortcuts=\"" + form::ChordText(chord, "Control") + "\">" +
         util::HtmlEscaped(caption) + "</button>\n";
}

// The page's own button, shown in the column under the window's two: a phone hides the
// address that carries the inputs. Ctrl+Shift+L copies it at every width; where the browser has
// a share sheet the page makes the button share it (the model's LinkButtonFor). It shares
// Kilépés's place in the focus chain and follows it there, as it does on the screen.
std::string CopyLinkButton() {
  const form::LinkButton button = form::LinkButtonFor(false);
  std::string html = ColumnButton(
      form::OwnButton::CopyLink, button.text,
      "data-command=\"" + std::string(CommandName(button.command)) + "\"", form::kCopyLinkChord);
  Draws(layout::ControlOf(Id::Command2).face, form::LinkButtonFor(true).text);
  return html;
}

// The column's print button and the report's dialog (below, with the rest of the report's).
std::string PrintButton();

// The note that the link is on the clipboard, at every width; the page writes the model's
// text into it for a few seconds. It is also where the column's calculations are announced,
// unseen.
std::string LinkCopiedNote() {
  Draws(layout::Face::Default, form::kLinkCopiedNote);
  return "<div id=\"LinkCopied\" class=\"" + FaceClass(layout::Face::Default) +
         "\" role=\"status\" data-note=\"" + util::HtmlEscaped(form::kLinkCopiedNote) +
         "\"></div>\n";
}

// ---- Tables: a table file computed off the page's thread (form/batch_file.h; page.js's
// Tables). The window has the command in its panels' menu; the page has no menus, so Ctrl+O and
// a file dropped on the page start it at every width, and in the column this button does.

// The column's button, after the print button, in the same place of the focus chain.
std::string BatchButton() {
  return ColumnButton(form::OwnButton::Batch, form::WithoutAccessKey(form::kBatchAction),
                      "aria-haspopup=\"dialog\"", form::kBatchChord);
}

// The file chooser, offering tables first, and the box that shows a run: the model's title,
// its progress text over a bar, "Mégse" while it runs, then what the model says of the ending
// with "Mentés" (the results as a download) and "Bezárás". `data-stopped` is what it says
// when the run stops without an answer. Drawn in the default face, as the warning box is.
std::string BatchBox() {
  std::string accept;
  for (const std::string_view extension : form::kTableFiles.extensions) {
    accept += "." + std::string(extension) + ",";
  }
  accept += "text/csv,text/tab-separated-values,text/plain";
  for (const std::string_view text :
       {form::kBatchTitle, form::kBatchCancel, form::kBatchSave, form::kBatchClose,
        form::kBatchStopped, std::string_view("„”…%")}) {
    Draws(layout::Face::Default, text);
  }
  Draws(layout::Face::Default, form::kBatchTitle, true);
  Draws(layout::Face::Default, form::BatchDoneText(12500, 1000, ""));
  Draws(layout::Face::Default, form::BatchDoneText(0, 0, ""));
  Draws(layout::Face::Default, form::BatchHeaderFailed(""));
  Draws(layout::Face::Default, form::BatchReadFailed("", form::ReadProblem::Failed));
  Draws(layout::Face::Default, form::BatchProgressText("", 1, 1, 2));
  const auto button = [](std::string_view id, std::string_view text, bool hidden) {
    return "<button id=\"" + std::string(id) + "\" type=\"button\"" + (hidden ? " hidden" : "") +
           ">" + util::HtmlEscaped(text) + "</button>";
  };
  return "<input id=\"BatchFile\" type=\"file\" accept=\"" + accept + "\" hidden>\n" +
         "<dialog id=\"BatchBox\" class=\"" + FaceClass(layout::Face::Default) +
         "\" aria-labelledby=\"BatchTitle\" aria-describedby=\"BatchText\" data-stopped=\"" +
         util::HtmlEscaped(form::kBatchStopped) + "\">\n<div id=\"BatchTitle\" class=\"title\">" +
         util::HtmlEscaped(form::kBatchTitle) +
         "</div>\n<div class=\"body\">\n<p id=\"BatchText\"></p>\n<progress id=\"BatchProgress\" "
         "value=\"0\" max=\"1\" aria-labelledby=\"BatchTitle\"></progress>\n</div>\n"
         "<div class=\"buttons\">" +
         button("BatchSave", form::kBatchSave, true) +
         button("BatchClose", form::kBatchClose, true) +
         button("BatchCancel", form::kBatchCancel, false) + "</div>\n</dialog>\n";
}

// ---- End of tables.

// Each panel of the column in the model's reading order: each element's place in it, a control
// across the row, a value with its unit's picture after it, or a value between its column's
// name and unit. The panel's other controls are not shown. A unit's picture is sized by
// web/phone.css from its box in the window (--w, --h in window pixels), so it grows with the
// reader's text.
void PlaceColumn() {
  for (const form::ColumnPanel& panel : form::ColumnPanels()) {
    std::vector<Id> placed;
    int order = 0;
    const auto place = [&order](const std::string& element) {
      phonePlaces += "#" + element + "{order:" + std::to_string(++order) + "}\n";
    };
    for (const form::ColumnRow& entry : panel.rows) {
      const std::string id = web::ElementId(entry.control);
      placed.push_back(entry.control);
      if (entry.heading) place(id + "Name");
      place(id);
      if (entry.heading) place(id + "Unit");
      if (entry.unitPicture) {
        const Control& picture = layout::ControlOf(*entry.unitPicture);
        place(web::ElementId(picture.id));
        PlacePhone(web::ElementId(picture.id),
                   "--w:" + std::to_string(layout::TwipsToPixels(picture.width)) +
                       ";--h:" + std::to_string(layout::TwipsToPixels(picture.height)));
        placed.push_back(picture.id);
      }
    }
    for (const Control& c : layout::kControls) {
      if (c.parent == panel.panel && c.id != panel.panel &&
          std::find(placed.begin(), placed.end(), c.id) == placed.end()) {
        phonePlaces += "#" + web::ElementId(c.id) + "{display:none}\n";
      }
    }
  }
}

// A picture box that shows an image and holds controls (the banner) is scaled down to the
// column's width, its image in proportion; its controls go below the image, at the column's text
// size, which a scaled text would fall far below on a narrow screen.
void PlaceScaled(const Control& picture) {
  const int width = layout::TwipsToPixels(picture.width);
  const std::string id = web::ElementId(picture.id);
  PlacePhone(id, "width:100%;max-width:" + Px(picture.width) +
                     ";height:auto;justify-self:center;background-size:calc(100% * "
                     "var(--image-width) / " +
                     std::to_string(width) + ") auto");
  phonePlaces += "#" + id +
                 "::before{content:\"\";display:block;aspect-ratio:" + std::to_string(width) + "/" +
                 std::to_string(layout::TwipsToPixels(picture.height)) + "}\n";
  for (const Control& c : layout::kControls) {
    if (c.parent != picture.id || c.id == picture.id) continue;
    PlacePhone(web::ElementId(c.id), "position:static;width:auto;height:auto");
  }
}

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
      html += "<div " + common + " aria-label=\"" + util::HtmlEscaped(form::SpokenName(c.id)) +
              "\"" + (c.image.empty() ? "" : " data-image=\"" + std::string(c.image) + "\"") +
              ">\n";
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
                util::HtmlEscaped(form::SpokenResult(*label, shown)) + "</span>";
        html += "<div " + common + " aria-hidden=\"true\" data-result=\"" +
                std::to_string(util::IndexOf(*label)) + "\">" + util::HtmlEscaped(shown) +
                "</div>\n" + ColumnTexts(c.id);
      } else if (c.id == form::kSiteLink.label) {
        // The maker's web address, opened in a new tab so the inputs stay.
        html += "<div " + common + "><a id=\"" + web::ElementId(form::OwnButton::SiteLink) +
                "\" href=\"" + util::HtmlEscaped(form::kSiteLink.address) +
                "\" target=\"_blank\" rel=\"noopener\">" +
                util::HtmlEscaped(form::StartText(c.id)) + "</a></div>\n";
      } else {
        html += "<div " + common + ">" + util::HtmlEscaped(form::StartText(c.id)) + "</div>\n";
      }
      break;
    case Kind::TextBox:
      Draws(c.face, TypedAndComputed());
      html += "<input " + common + " type=\"text\" value=\"" +
              util::HtmlEscaped(form::StartText(c.id)) + "\" aria-label=\"" +
              util::HtmlEscaped(form::SpokenName(c.id)) + "\" data-field=\"" +
              std::to_string(util::IndexOf(*form::FieldAt(c.id))) +
              "\" autocomplete=\"off\" spellcheck=\"false\" inputmode=\"decimal\">\n" +
              ColumnTexts(c.id);
      break;
    case Kind::Button: {
      Draws(c.face, form::ShownCaption(c.id));
      const char key = form::AccessKey(c.id);
      html += "<button " + common + " type=\"button\" data-command=\"" +
              std::string(CommandName(form::CommandOf(c.id))) + "\" aria-label=\"" +
              util::HtmlEscaped(form::SpokenName(c.id)) + "\"" +
              (key != 0 ? " aria-keyshortcuts=\"Alt+" + std::string(1, key) + "\"" : "") + ">" +
              CaptionMarkup(c.id) + "</button>\n";
      if (c.id == Id::Command2) html += CopyLinkButton() + PrintButton() + BatchButton();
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
  // The Debian face that the page embeds first, then the designed face: the page looks the same
  // on every system, and the browser asks the system for no face the first paint needs (on
  // Linux each missing designed face costs a font fallback search while Form1 is first laid
  // out). The designed face still stands in for characters the embedded subset lacks.
  for (const layout::FaceStyle& face : layout::kFaces) {
    std::string families;
    for (auto family = face.families.rbegin(); family != face.families.rend(); ++family) {
      families += "\"" + std::string(*family) + "\",";
    }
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
  // The narrowest box the model allows; a screen narrower still (the column at 200 %) has its
  // own rule in web/phone.css.
  css += "#Warning{min-width:" + std::to_string(form::kWarningMinimumWidth) + "px}\n";
  css += ".phone{display:none}\n";
  // The column: where each element goes, then web/phone.css.
  PlaceColumn();
  for (const Control& c : layout::kControls) {
    if (form::ScaledInColumn(c.id)) PlaceScaled(c);
  }
  css += "@media " + PhoneQuery() + "{\n#Form1 .phone{display:block}\n" + phonePlaces +
         "/*@PHONE@*/\n}\n";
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
         "aria-describedby=\"WarningText\">\n" +
         "<div id=\"WarningTitle\" class=\"title\">" + util::HtmlEscaped(form::kWarningTitle) +
         "</div>\n" +
         "<div class=\"body\">\n"
         "<svg class=\"icon\" width=\"32\" height=\"32\" viewBox=\"0 0 32 32\" "
         "aria-hidden=\"true\"><path d=\"M16 2 31 29H1z\" fill=\"#f5c400\" stroke=\"#6b5200\" "
         "stroke-width=\"1.5\" stroke-linejoin=\"round\"/><path d=\"M14.5 10h3l-.7 "
         "11h-1.6zM16 23.2a1.8 1.8 0 1 1 0 3.6 1.8 1.8 0 0 1 0-3.6z\" fill=\"#000\"/></svg>\n"
         "<p id=\"WarningText\"></p>\n"
         "</div>\n"
         "<div class=\"buttons\"><button id=\"WarningOk\" type=\"button\">" +
         util::HtmlEscaped(form::kOk) + "</button></div>\n</dialog>\n";
}

// What the page shows once Form1 is gone: a page cannot close its tab. Drawn in the page's
// own face, the default one (page.css).
std::string EndedNote() {
  Draws(layout::Face::Default, form::kEndedNote);
  Draws(layout::Face::Default, form::kRestart);
  return "<div id=\"Ended\" role=\"status\" hidden>\n<p>" + util::HtmlEscaped(form::kEndedNote) +
         "</p>\n<button id=\"" + web::ElementId(form::OwnButton::Restart) +
         "\" type=\"button\" data-command=\"" + std::string(CommandName(form::Command::Restart)) +
         "\">" + util::HtmlEscaped(form::kRestart) + "</button>\n</div>\n";
}

// Where the page puts the printed report, in Form1's place when printed (page.css). The report
// is drawn in the face its markup names first, the Debian face the default face embeds, in
// both weights: its headings and values are bold.
std::string ReportBox() {
  const std::string characters = web::ReportCharacters();
  Draws(layout::Face::Default, characters, false);
  Draws(layout::Face::Default, characters, true);
  return "<div id=\"Report\"></div>\n";
}

// What the page needs of the model before its WebAssembly is ready, decided here by the same
// model: the command of every letter chord that has one ("Ctrl+Shift+C"), where Tab and Enter go
// in each arrangement, what the link button becomes with a share sheet, and for the comma
// and the point the load step's outcome as the model's load call answers it (the results,
// the texts they stand for, where the focus starts), with what a screen reader says of each
// result, the carrier labels' tooltips, the separator the keypad's decimal key types and the
// texts of the printed report of those results; and the report's markup with its slots and
// each month's date as the report writes it, so a report printed before the model is ready
// is whole and dated. A separator whose load step would show a box is left to the model at run
// time.
std::string Decided() {
  Json commands = Json::object();
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    for (int held = 0; held < 8; ++held) {
      const form::Chord chord{letter, (held & 1) != 0, (held & 2) != 0, (held & 4) != 0};
      const std::string_view name = CommandName(form::CommandFor(chord));
      if (!name.empty()) commands[form::ChordText(chord)] = name;
    }
  }
  Json startUp = Json::object();
  for (const std::string_view separator : {",", "."}) {
    const form::Outcome outcome = form::Load(separator);
    const bool boxes =
        std::any_of(outcome.steps.begin(), outcome.steps.end(),
                    [](const auto& step) { return std::holds_alternative<form::BoxStep>(step); });
    if (boxes || !outcome.shown) continue;
    const calc::NumberFormat format = form::UsableNumberFormat(separator);
    startUp[std::string(separator)] = {
        {"outcome", Json::parse(web::OutcomeJson(outcome))},
        {"separator", format.decimalSeparator},
        {"reportValues", Json::parse(web::ReportValuesJson(*outcome.shown, format))}};
  }
  // Where Tab goes in each arrangement, from every control of its chain (round from the last
  // to the first, and back with Shift) and into Form1 from outside it; and what Enter does in
  // each field: the field it moves to, or the command it gives, with the label a phone's
  // keyboard shows on its Enter key.
  Json tab = Json::object();
  Json enter = Json::object();
  for (const form::Arrangement arrangement :
       {form::Arrangement::Window, form::Arrangement::Column}) {
    const std::vector<form::Target> chain = form::FocusChain(arrangement);
    const form::Target outside = Id::Form1;
    Json next = Json::object();
    Json previous = Json::object();
    for (const form::Target& target : chain) {
      next[web::ElementId(target)] = web::ElementId(form::NextInChain(arrangement, target, false));
      previous[web::ElementId(target)] =
          web::ElementId(form::NextInChain(arrangement, target, true));
    }
    const std::string name(web::ArrangementName(arrangement));
    tab[name] = {{"next", next},
                 {"previous", previous},
                 {"into",
                  {{"next", web::ElementId(form::NextInChain(arrangement, outside, false))},
                   {"previous", web::ElementId(form::NextInChain(arrangement, outside, true))}}}};
    Json keys = Json::object();
    for (const Id field : form::kFieldIds) {
      const form::EnterKey key = form::EnterIn(arrangement, field);
      if (key.next) {
        keys[web::ElementId(field)] = {{"hint", "next"}, {"next", web::ElementId(*key.next)}};
      } else if (key.command != form::Command::None) {
        keys[web::ElementId(field)] = {{"hint", "go"}, {"command", CommandName(key.command)}};
      }
    }
    enter[name] = keys;
  }
  // The link button where the browser has a share sheet.
  const form::LinkButton share = form::LinkButtonFor(true);
  Json dates = Json::array();
  for (const std::string& date : web::DatePatterns()) dates.push_back(date);
  const Json decided = {{"commands", commands},
                        {"startUp", startUp},
                        {"tab", tab},
                        {"enter", enter},
                        {"share", {{"command", CommandName(share.command)}, {"text", share.text}}},
                        {"report", web::ReportTemplate()},
                        {"dates", dates}};
  // '<' escaped, so no text can end the script element early.
  std::string text = decided.dump();
  for (std::size_t at = text.find('<'); at != std::string::npos; at = text.find('<', at)) {
    text.replace(at, 1, "\\u003c");
  }
  return "<script id=\"Decided\" type=\"application/json\">" + text + "</script>\n";
}

// What a browser shows with its scripts switched off: the page computes nothing without them.
std::string NoScriptNote() {
  return "<noscript><p id=\"NoScript\">" + util::HtmlEscaped(form::kNeedsScript) +
         "</p></noscript>\n";
}

// "#ffc20d": Form1's ground, which a phone's browser and an installed page's title bar take.
std::string HexColour(layout::Rgb colour) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string text = "#";
  for (const int part : {colour.red, colour.green, colour.blue}) {
    text += kHex[part >> 4];
    text += kHex[part & 15];
  }
  return text;
}

// An icon of the served page: its size in pixels and its file beside the page.
struct Icon {
  std::string size;
  std::string file;
};

// The served page's web manifest: the program's names, its icons, Form1's ground as its colour,
// opened on its own (standalone) at the folder's page.
std::string Manifest(const std::vector<Icon>& icons) {
  Json list = Json::array();
  for (const Icon& icon : icons) {
    list.push_back({{"src", icon.file},
                    {"sizes", icon.size + "x" + icon.size},
                    {"type", "image/png"},
                    {"purpose", "any"}});
  }
  const std::string ground = HexColour(layout::kGroundColour);
  const Json manifest = {{"name", form::kCaption},
                         {"short_name", form::kShortName},
                         {"description", form::Description()},
                         {"lang", "hu"},
                         {"dir", "ltr"},
                         {"start_url", "./"},
                         {"scope", "./"},
                         {"display", "standalone"},
                         {"theme_color", ground},
                         {"background_color", ground},
                         {"icons", list}};
  return manifest.dump(1) + "\n";
}

// What the served page's head adds to the page's: its manifest, its icon, and the service worker
// the page registers (page.js), which keeps it for use offline.
std::string SiteHead(std::string_view manifest, std::string_view worker, const Icon& icon) {
  return "<link rel=\"manifest\" href=\"" + util::HtmlEscaped(manifest) +
         "\">\n<link rel=\"icon\" type=\"image/png\" sizes=\"" + icon.size + "x" + icon.size +
         "\" href=\"" + util::HtmlEscaped(icon.file) +
         "\">\n<link rel=\"apple-touch-icon\" href=\"" + util::HtmlEscaped(icon.file) +
         "\">\n<meta name=\"service-worker\" content=\"" + util::HtmlEscaped(worker) + "\">\n";
}

// ---- The report's dialog (form/report.h): who a report is for, asked before the browser's
// print by the model's print chord and, in the column, which has no menu, by a button of its
// own. Every text, name, key and the order are the model's; web/page.js opens it, remembers
// what is given and hands over to the browser's print.

// A caption whose access key is marked with "&" ("Ü&gyfél"), escaped, with the key's letter
// underlined as a toolkit draws it: "Ü<u>g</u>yfél".
std::string MarkedCaption(std::string_view caption) {
  const std::size_t at = caption.find('&');
  if (at == std::string_view::npos || at + 1 >= caption.size()) {
    return util::HtmlEscaped(caption);
  }
  return util::HtmlEscaped(caption.substr(0, at)) + "<u>" +
         util::HtmlEscaped(caption.substr(at + 1, 1)) + "</u>" +
         util::HtmlEscaped(caption.substr(at + 2));
}

// " aria-keyshortcuts=\"Alt+G\"" for a caption with an access key; the page's keys find the
// control by it.
std::string AltKey(std::string_view caption) {
  const char key = form::AccessKeyOf(caption);
  return key != 0 ? " aria-keyshortcuts=\"Alt+" + std::string(1, key) + "\"" : "";
}

// In the column under the link's button, sharing Kilépés's place in the focus chain as that
// button does; it does what the model's print chord does.
std::string PrintButton() {
  return ColumnButton(form::OwnButton::Print, form::WithoutAccessKey(form::kPrintAction),
                      "data-command=\"" + std::string(CommandName(form::Command::Print)) + "\"",
                      form::kPrintChord);
}

// The dialog, in the default face like the warning box: its title, a label and a box for each
// client text in the model's order (the note's box of as many lines as the report shows of
// it), then Tovább and Mégse. Each box is named by its label, in its own writing direction.
std::string ClientDialog() {
  const layout::Face face = layout::Face::Default;
  Draws(face, form::kClientDialogTitle, true);
  std::string html = "<dialog id=\"ClientDialog\" class=\"" + FaceClass(face) +
                     "\" aria-labelledby=\"ClientDialogTitle\">\n<div id=\"ClientDialogTitle\" "
                     "class=\"title\">" +
                     util::HtmlEscaped(form::kClientDialogTitle) +
                     "</div>\n<div class=\"fields\">\n";
  for (const form::ClientFieldRow& row : form::kClientFields) {
    const std::string id = "report-" + std::string(row.option);
    const std::string label = form::ClientLabel(row.field);
    Draws(face, label + ":");
    const std::string common = "id=\"" + id + "\" data-client-text=\"" +
                               std::to_string(util::IndexOf(row.field)) +
                               "\" dir=\"auto\" autocomplete=\"off\" aria-label=\"" +
                               util::HtmlEscaped(label) + "\"" + AltKey(row.caption);
    html += "<label for=\"" + id + "\">" + MarkedCaption(row.caption) + ":</label>";
    html += row.lines > 1 ? "<textarea " + common + " rows=\"" + std::to_string(row.lines) +
                                "\"></textarea>\n"
                          : "<input " + common + " type=\"text\">\n";
  }
  const std::string go = form::WithoutAccessKey(form::kClientDialogContinue);
  Draws(face, go);
  Draws(face, form::kClientDialogCancel);
  html += "</div>\n<div class=\"buttons\"><button id=\"ClientContinue\" type=\"button\"" +
          AltKey(form::kClientDialogContinue) + ">" + MarkedCaption(form::kClientDialogContinue) +
          "</button><button id=\"ClientCancel\" type=\"button\">" +
          util::HtmlEscaped(form::kClientDialogCancel) + "</button></div>\n</dialog>\n";
  return html;
}

}  // namespace

// Usage: markup HEAD.html BODY.html FACES SITE_HEAD.html MANIFEST WORKER SIZE=ICON...
// HEAD.html: the page's title and the layout's style rules. BODY.html: the screen box holding
// Form1 (hidden until the page has shown its start-up results), the warning box, the ended
// note and what the model decided at build time. FACES: a folder, given one file per
// embedded face with the characters it draws, named after the face with blanks and colons as
// underscores ("Liberation_Sans_700_normal.txt"). BODY.html also holds the printed report's
// place. For the folder that serves the page: SITE_HEAD.html, what the served page's head adds;
// MANIFEST, the web manifest written there, naming the icons (each SIZE=ICON, the file beside
// it, the first the page's own icon); WORKER, the service worker's file name.
int main(int argc, char** argv) {
  if (argc < 8) {
    std::cerr << "usage: markup HEAD.html BODY.html FACES SITE_HEAD.html MANIFEST WORKER "
                 "SIZE=ICON...\n";
    return 2;
  }
  std::vector<Icon> icons;
  for (int i = 7; i < argc; ++i) {
    const std::string_view entry = argv[i];
    const std::size_t at = entry.find('=');
    if (at == std::string_view::npos) {
      std::cerr << "markup: an icon is SIZE=FILE, not " << entry << "\n";
      return 2;
    }
    icons.push_back({std::string(entry.substr(0, at)), std::string(entry.substr(at + 1))});
  }
  const std::string manifestPath = argv[5];
  const std::string manifestName = manifestPath.substr(manifestPath.find_last_of('/') + 1);

  const Control& window = layout::kWindow;
  std::string body =
      NoScriptNote() + "<div id=\"Screen\">\n<div id=\"Form1\" class=\"loading\" role=\"" +
      AriaRole(form::RoleOf(Id::Form1)) + "\" aria-label=\"" + util::HtmlEscaped(form::kCaption) +
      "\" data-phone=\"" + PhoneQuery() + "\" data-image=\"" + std::string(window.image) +
      "\" data-smallest-result=\"" + std::to_string(form::kSmallestResultPixelSize) + "\">\n";
  WriteChildren(body, Id::Form1);
  body += "</div>\n</div>\n" + WarningBox() + EndedNote() + LinkCopiedNote() + ReportBox() +
          ClientDialog() + BatchBox() + Decided();
  const std::string head = "<title>" + util::HtmlEscaped(form::kCaption) +
                           "</title>\n<meta name=\"theme-color\" content=\"" +
                           HexColour(layout::kGroundColour) + "\">\n<style>\n" + StyleSheet() +
                           "</style>\n";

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
  const std::pair<std::string, std::string> files[] = {
      {argv[1], head},
      {argv[2], body},
      {argv[4], SiteHead(manifestName, argv[6], icons.front())},
      {manifestPath, Manifest(icons)},
  };
  for (const auto& [path, text] : files) {
    std::ofstream out(path, std::ios::binary);
    out << text;
    written = written && out.good();
  }
  return written ? 0 : 1;
}
