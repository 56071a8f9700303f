#pragma once
// Form1's controls as every face shows them: which control is which field or result, what each
// starts with, is called and is to a screen reader, the focus order, and where each control
// goes when a face is too narrow for the window and lays them out in one column.

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "calc/emission_factors.h"
#include "calc/form_fields.h"
#include "calc/number_text.h"
#include "layout/layout.h"

namespace form {

using layout::Id;

// ---- The controls of the calculation.

inline constexpr std::array<Id, calc::kFields.size()> kFieldIds{Id::Text1, Id::Text2, Id::Text3,
                                                                Id::Text4, Id::Text5, Id::Text6};
inline constexpr std::array<Id, calc::kResultLabels.size()> kResultIds{
    Id::Label3,  Id::Label39, Id::Label11, Id::Label12, Id::Label13, Id::Label14, Id::Label16,
    Id::Label17, Id::Label18, Id::Label19, Id::Label21, Id::Label22, Id::Label23, Id::Label24};

constexpr Id IdOf(calc::Field field) {
  return kFieldIds[util::IndexOf(field)];
}
constexpr Id IdOf(calc::ResultLabel label) {
  return kResultIds[util::IndexOf(label)];
}
// The input field or result label that the control is; nullopt for every other control.
std::optional<calc::Field> FieldAt(Id id);
std::optional<calc::ResultLabel> ResultAt(Id id);

// The carrier labels of the results panel, gas to coal, each with the rule drawn above its
// row of the table.
struct CarrierLabel {
  Id label;
  calc::Carrier carrier;
  Id ruleAbove;
};
inline constexpr std::array<CarrierLabel, calc::kCarriers.size()> kCarrierLabels{{
    {Id::Label5, calc::Carrier::Gas, Id::Line2_1},
    {Id::Label6, calc::Carrier::Electricity, Id::Line2_0},
    {Id::Label7, calc::Carrier::Oil, Id::Line2_2},
    {Id::Label8, calc::Carrier::Coal, Id::Line2_4},
}};

// The labels heading a column of the results panel: what the column holds and its unit. A
// face too narrow for the panel's table shows each carrier as a block of its own, its
// efficiency and its results each beside its column's two texts.
struct ColumnHeading {
  Id name;
  Id unit;
};
inline constexpr ColumnHeading kEfficiencyHeading{Id::Label9, Id::Label25};
// In the order of calc::kPollutants: carbon dioxide, nitrogen oxides, sulphur dioxide.
inline constexpr std::array<ColumnHeading, calc::kPollutants.size()> kPollutantHeadings{{
    {Id::Label10, Id::Label30},
    {Id::Label15, Id::Label31},
    {Id::Label20, Id::Label32},
}};

// Each panel and the label that titles it: a screen reader calls the panel by the title.
struct PanelTitle {
  Id panel;
  Id title;
};
inline constexpr std::array<PanelTitle, 2> kPanelTitles{{
    {Id::Picture2, Id::Label35},
    {Id::Picture1, Id::Label28},
}};

// The pictures that show a unit, each beside the value whose unit it shows.
struct UnitPicture {
  Id picture;
  Id value;
};
inline constexpr std::array<UnitPicture, 4> kUnitPictures{{
    {Id::Picture6, Id::Text1},
    {Id::Picture7, Id::Label3},
    {Id::Picture5, Id::Text2},
    {Id::Picture4, Id::Label39},
}};

// The labels that name a value on its row of the input panel.
struct ValueLabel {
  Id label;
  Id value;
};
inline constexpr std::array<ValueLabel, 3> kValueLabels{{
    {Id::Label1, Id::Text1},
    {Id::Label4, Id::Text2},
    {Id::Label38, Id::Label39},
}};

// ---- What each control starts with, is called and is.

// The control's text when Form1 is created: its caption, an input field's start-up text, a
// result label's stored caption (its own name), a column's unit (calc's unit of what the
// column holds). Empty for controls without text.
std::string StartText(Id id);

// What a screen reader calls the control: the layout's accessible name, a panel's title, a
// unit picture's unit, or for an input field or result its heading and unit
// ("Gáz hatásfok, %"); a control that says what it is by its own text gives that text. Never
// empty for a control that takes the focus.
std::string SpokenName(Id id);
// A result's spoken name carries its value: "Gáz, szén-dioxid, t/év: 0,151".
std::string SpokenResult(calc::ResultLabel label, std::string_view shown);

// What a control is to a screen reader. A picture box that holds other controls is a group
// (as an image its children would go unheard); one that only shows an image is an image.
enum class Role { Window, Group, Image, Label, TextBox, Button, Separator };
Role RoleOf(Id id);

// The tooltip of a carrier label: its emission factors in the format's notation
// ("CO2: 56,1 kg/GJ · NOx: 75 g/GJ · SO2: 8 g/GJ"); empty for every other control.
// Throws std::invalid_argument for an unusable separator (see UsableNumberFormat).
std::string ToolTip(Id id, const calc::NumberFormat& format);

// A button's caption as shown, without the access key's marker: "Számítás".
std::string ShownCaption(Id id);
// The letter after the caption's "&", as an upper-case ASCII letter ('S' for "&Számítás");
// 0 for a control without one.
char AccessKey(Id id);
// The same for any caption that marks its access key with "&" (a dialog's label, a menu
// entry): "Ü&gyfél" is shown as "Ügyfél", with 'G' for its key.
std::string WithoutAccessKey(std::string_view caption);
char AccessKeyOf(std::string_view caption);

// ---- Arrangements and focus.

// How a face lays Form1 out: as the window, or, where the window does not fit at a readable
// size, in one column.
enum class Arrangement { Window, Column };

// The window's size in device-independent pixels, and the reader's default text size its
// 11-pixel texts read well at (a browser's default): a reader who asks for larger text needs the
// window as much larger to read it, so a face measures its screen in units of that text size.
inline constexpr int kColumnBelowWidth = layout::TwipsToPixels(layout::kWindow.width);
inline constexpr int kColumnBelowHeight = layout::TwipsToPixels(layout::kWindow.height);
inline constexpr int kWindowTextSize = 16;

// What a face knows of the screen it lays Form1 out on: its size in device-independent pixels,
// the reader's default text size in the same pixels, and whether its pointer is a finger.
struct Screen {
  double width;
  double height;
  double textSize;
  bool coarsePointer;
};

// The window wherever it fits whole at a readable size: kColumnBelowWidth x kColumnBelowHeight
// pixels for each kWindowTextSize pixels of the reader's text size, and a pointer finer than a
// finger (the window's boxes are 19 pixels tall). Anywhere else (a phone in either
// orientation, a short or zoomed browser window, larger text) the column.
Arrangement ArrangementFor(const Screen& screen);

// Buttons a face adds beside Form1's own: Restart, on a face that cannot end its process (the
// page) and shows it once the program has ended; CopyLink, on a face with an address, in the
// column, after Kilépés; Print, on a face whose column has no menu, after CopyLink: it asks
// for the report's client texts and prints, as kPrintChord does; Batch, on such a face too,
// after Print (kBatchAction). SiteLink is not a button but
// the footer's web address made a link (kSiteLink), on a face that can open one.
enum class OwnButton { Restart, CopyLink, Print, Batch, SiteLink };

// The footer's label that shows the maker's web address, and the address it opens.
struct SiteLinkLabel {
  Id label;
  std::string_view address;
};
inline constexpr SiteLinkLabel kSiteLink{Id::Label33, "https://www.velmora.hu/"};

// What can hold the keyboard focus.
using Target = std::variant<Id, OwnButton>;

// The focusable controls in the order Tab visits them (the layout's tab indexes); the first
// has the focus at start-up. Tab after the last goes round to the first.
inline constexpr std::size_t kFocusChainLength = static_cast<std::size_t>(
    std::count_if(layout::kControls.begin(), layout::kControls.end(),
                  [](const layout::Control& c) { return c.tabIndex >= 0; }));

constexpr std::array<Id, kFocusChainLength> SortedByTabIndex() {
  std::array<Id, kFocusChainLength> chain{};
  int previous = -1;
  // Positions, not pointers: GCC's sanitizers make a pointer compared with null no constant.
  for (Id& next : chain) {
    std::size_t found = layout::kControls.size();
    for (std::size_t i = 0; i < layout::kControls.size(); ++i) {
      const int tab = layout::kControls[i].tabIndex;
      if (tab > previous &&
          (found == layout::kControls.size() || tab < layout::kControls[found].tabIndex)) {
        found = i;
      }
    }
    next = layout::kControls[found].id;
    previous = layout::kControls[found].tabIndex;
  }
  return chain;
}
inline constexpr std::array<Id, kFocusChainLength> kFocusChain = SortedByTabIndex();

// The chain as an arrangement shows it: the window's, and in the column CopyLink and Print
// after Kilépés and the footer's SiteLink after them, where they stand on the screen. In the
// window the link is the window's label with a pointer's link behind it, and Tab passes it by.
std::vector<Target> FocusChain(Arrangement arrangement);

// The next control Tab (or, `backwards`, Shift+Tab) moves to from `from`; from a control
// outside the chain, the first (or the last). The first form is the window's.
Id NextInChain(Id from, bool backwards);
Target NextInChain(Arrangement arrangement, const Target& from, bool backwards);

// ---- The column.

// One row of a panel in the column: a control across the row (a title, a label, a rule), or a
// value with what stands beside it. In the input panel a value is followed by the picture of
// its unit; in the results panel it stands between copies of its column's heading and unit.
struct ColumnRow {
  Id control;
  bool across = false;
  std::optional<Id> unitPicture;
  std::optional<ColumnHeading> heading;
};

// The panels that are laid out as rows, and their rows in reading order: the input panel row
// by row as in the window; the results panel as its title, then for each carrier the rule
// above it, its name, its efficiency and its three results. A panel's other controls (the
// table's headings and its upright rule) are not shown in the column.
struct ColumnPanel {
  Id panel;
  std::vector<ColumnRow> rows;
};
std::vector<ColumnPanel> ColumnPanels();

// The input fields in the order the column shows them, top to bottom.
std::vector<calc::Field> ColumnFields();

// The control the column shows above a value as its name: a collector input's label, or a
// carrier's name above its efficiency.
Id ColumnLabelOf(Id value);

// The results the column shows in the collector's panel, beside its inputs: what a calculation
// changes first, brought into view after one.
std::vector<calc::ResultLabel> CollectorResults();

// A picture that shows an image and holds controls (the banner) is scaled to the column's
// width; its controls, whose text would shrink with it, go below it at the column's size.
bool ScaledInColumn(Id id);

}  // namespace form
