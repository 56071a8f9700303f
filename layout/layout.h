#pragma once
// The window's controls as data, for every face: the Qt window builds itself from this table
// and the web page's markup is written from it. Places and sizes are in twips (1440 to the
// inch), relative to the inner area of the control's container; at 96 dpi a pixel is 15 twips,
// and Qt (like a browser) scales device-independent pixels for high-DPI screens. What the
// controls do, and the texts that are not their own captions, are the form model's (form/).

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>

#include "util/enum_index.h"

namespace layout {

inline constexpr int kTwipsPerPixel = 15;

// Device-independent pixels for a length in twips. Every length in this file is a whole
// number of pixels (checked below), so the division is exact.
constexpr int TwipsToPixels(int twips) {
  return twips / kTwipsPerPixel;
}

enum class Kind {
  Window,   // Form1 itself: its row gives the inner area, where it opens, caption and image
  Picture,  // picture box: a container that may show an image and takes the focus
  Label,
  TextBox,  // single-line text box
  Button,
  Line,  // a rule one device pixel thick, drawn by its panel; its box runs along the line
};

// Fonts, named after the faces they stand in for (see kFaces).
enum class Face {
  Default,        // the default dialog font, regular 8.25 pt
  SansBold8,      // MS Sans Serif 8.25 bold
  SansBold10,     // MS Sans Serif 9.75 bold
  ArialBold8,     // Arial 8.25 bold
  BlackItalic11,  // Arial Black 11.25 bold italic
  BlackItalic12,  // Arial Black 12 bold italic
};

struct FaceStyle {
  Face face;
  // The designed face first, then the nearest face Debian has; the first one installed is
  // used, so Windows shows the designed look and Debian keeps its own.
  std::array<std::string_view, 2> families;
  int pixelSize;  // at 96 dpi: 8.25 pt is 11 px, 9.75 pt 13 px, 11.25 pt 15 px, 12 pt 16 px
  bool bold;
  bool italic;
};

// Liberation Sans (Arial's metrics) fits every dialog text in its box; DejaVu Sans Bold, the
// heaviest sans-serif face at hand, stands in for Arial Black and still fits the footer.
inline constexpr std::array<FaceStyle, 6> kFaces{{
    {Face::Default, {"MS Sans Serif", "Liberation Sans"}, 11, false, false},
    {Face::SansBold8, {"MS Sans Serif", "Liberation Sans"}, 11, true, false},
    {Face::SansBold10, {"MS Sans Serif", "Liberation Sans"}, 13, true, false},
    {Face::ArialBold8, {"Arial", "Liberation Sans"}, 11, true, false},
    {Face::BlackItalic11, {"Arial Black", "DejaVu Sans"}, 15, true, true},
    {Face::BlackItalic12, {"Arial Black", "DejaVu Sans"}, 16, true, true},
}};

// kFaces lists the faces in the order of their enumerators, so a Face indexes it.
// (Iterator algorithms: the WebAssembly build's library lacks the range ones.)
static_assert(std::all_of(kFaces.begin(), kFaces.end(),
                          [](const FaceStyle& style) {
                            return &kFaces[util::IndexOf(style.face)] == &style;
                          }),
              "kFaces follows the order of Face");

constexpr const FaceStyle& FaceStyleOf(Face face) {
  return kFaces[util::IndexOf(face)];
}

// Texts start at the top of their box; LeftWrap breaks lines at spaces.
enum class Align { Left, Centre, LeftWrap };

struct Rgb {
  int red;
  int green;
  int blue;
};

inline constexpr Rgb kPanelColour{255, 255, 128};
inline constexpr Rgb kGroundColour{255, 194, 13};  // the background image's one colour
inline constexpr Rgb kTextBlack{0, 0, 0};          // the default text of the usual scheme
inline constexpr Rgb kFooterGrey{64, 64, 64};
inline constexpr Rgb kFooterRed{128, 0, 0};

enum class Fill {
  None,   // transparent: the container shows through
  Panel,  // opaque, kPanelColour
};

// Text colours. Default is the usual scheme's black, not the user's scheme: every label
// stands on the window's own fixed colours.
enum class Ink { Default, FooterGrey, FooterRed };

constexpr Rgb InkColour(Ink ink) {
  switch (ink) {
    case Ink::FooterGrey:
      return kFooterGrey;
    case Ink::FooterRed:
      return kFooterRed;
    case Ink::Default:
      break;
  }
  return kTextBlack;
}

// Every control, by the name it has in the code. A renamed or removed control fails to
// compile wherever it is used. The enumerators follow the rows of kControls.
enum class Id {
  Form1,
  Picture3,
  Picture2,
  Picture1,
  Command1,
  Command2,
  Label27,
  Label26,
  Label33,
  Label36,
  Label35,
  Label1,
  Text1,
  Picture6,
  Label3,
  Picture7,
  Label4,
  Text2,
  Picture5,
  Label38,
  Label39,
  Picture4,
  Label28,
  Label37,
  Label9,
  Label10,
  Label15,
  Label20,
  Label25,
  Label30,
  Label31,
  Label32,
  Label5,
  Label6,
  Label7,
  Label8,
  Text3,
  Text4,
  Text5,
  Text6,
  Label11,
  Label12,
  Label13,
  Label14,
  Label16,
  Label17,
  Label18,
  Label19,
  Label21,
  Label22,
  Label23,
  Label24,
  Line2_1,
  Line2_0,
  Line2_2,
  Line2_4,
  Line1_0,
};

struct Control {
  Id id;
  std::string_view name;  // the control's name: the Qt object name and the page's element id
  int index;              // element of a control array, or -1
  Kind kind;
  Id parent;  // the container; Form1 for the window's own controls (and for Form1 itself)
  int left;   // twips; Form1: where its inner area opens on the screen
  int top;
  int width;
  int height;
  // Caption; empty for fields and results, and for the units heading the results panel's
  // columns: the form model gives theirs from calc's tables.
  std::string_view text;
  std::string_view image;  // the art/ image shown, without its extension ("banner"), or empty
  Face face;
  Align align;
  Fill fill;
  Ink ink;
  bool sunkenFrame;  // picture boxes: the 3-D sunken border, 2 px
  int tabIndex;      // order of the focus chain; -1 for controls that never take the focus
  // What a screen reader says for the control, in Hungarian; empty where its own text says
  // it, and where the form model names it: the input fields and result labels (by their
  // headings and units in calc/field_table.h), the panels (by their titles) and the unit
  // pictures (by the unit of their value).
  std::string_view accessibleName;
};

// Containers come before their children. Input fields get their start-up texts and result
// labels their stored captions (their own names) from calc/field_table.h; the load step
// replaces the captions before the window is first shown.
// clang-format off
inline constexpr std::array kControls = std::to_array<Control>({
  // id           name        idx kind           parent       left   top       width     height text                                                     image              face                 align          fill         ink              frame  tab  accessible name
  {Id::Form1,     "Form1",    -1, Kind::Window,  Id::Form1,   14085, 3615,       7380,       8760, "Velmora - Tarquen",                                     "background",     Face::Default,       Align::Left,   Fill::None,  Ink::Default,    false, -1, ""},
  {Id::Picture3,  "Picture3", -1, Kind::Picture, Id::Form1,     450,    0,       6450,       1095, "",                                                      "banner",         Face::Default,       Align::Left,   Fill::None,  Ink::Default,    false, 42, "Velmora-Tarquen"},
  {Id::Picture2,  "Picture2", -1, Kind::Picture, Id::Form1,     270, 1305,       6810,       1995, "",                                                      "",               Face::Default,       Align::Left,   Fill::Panel, Ink::Default,    true,  30, ""},
  {Id::Picture1,  "Picture1", -1, Kind::Picture, Id::Form1,     270, 3555,       6810,       3480, "",                                                      "",               Face::Default,       Align::Left,   Fill::Panel, Ink::Default,    true,   0, ""},
  {Id::Command1,  "Command1", -1, Kind::Button,  Id::Form1,     585, 7245,       2670,        465, "&Számítás",                                             "",               Face::SansBold8,     Align::Centre, Fill::None,  Ink::Default,    false, 25, "Számítás"},
  {Id::Command2,  "Command2", -1, Kind::Button,  Id::Form1,    3960, 7245,       2670,        465, "&Kilépés",                                              "",               Face::SansBold8,     Align::Centre, Fill::None,  Ink::Default,    false, 39, "Kilépés"},
  {Id::Label27,   "Label27",  -1, Kind::Label,   Id::Form1,     405, 7920,       6570,        240, "",                                                      "",               Face::SansBold10,    Align::Left,   Fill::None,  Ink::FooterGrey, false, -1, ""},
  {Id::Label26,   "Label26",  -1, Kind::Label,   Id::Form1,     270, 8280,       3405,        330, "Információ: Velmora Kft.",                              "",               Face::BlackItalic11, Align::Left,   Fill::None,  Ink::FooterRed,  false, -1, ""},
  {Id::Label33,   "Label33",  -1, Kind::Label,   Id::Form1,    4500, 8280,       2430,        345, "www.velmora.hu",                                        "",               Face::BlackItalic12, Align::Left,   Fill::None,  Ink::FooterRed,  false, -1, ""},
  {Id::Label36,   "Label36",  -1, Kind::Label,   Id::Picture3, 1395,  900,       1860,        210, "Program verzió: 2010/1",                                "",               Face::ArialBold8,    Align::Left,   Fill::None,  Ink::Default,    false, -1, ""},
  {Id::Label35,   "Label35",  -1, Kind::Label,   Id::Picture2,  225,   90,       2625,        330, "Bemenő adatok",                                         "",               Face::SansBold10,    Align::Left,   Fill::Panel, Ink::Default,    false, -1, ""},
  {Id::Label1,    "Label1",   -1, Kind::Label,   Id::Picture2,  135,  450,       4470,        285, "Kollektorral megtakarítható éves fajlagos hőenergia:",  "",               Face::SansBold8, Align::Left, Fill::Panel, Ink::Default, false, -1, ""},
  {Id::Text1,     "Text1",    -1, Kind::TextBox, Id::Picture2, 4725,  450,        735,        285, "",                                                      "",               Face::Default,       Align::Centre, Fill::None,  Ink::Default,    false, 32, ""},
  {Id::Picture6,  "Picture6", -1, Kind::Picture, Id::Picture2, 5625,  405,        870,        240, "",                                                      "unit_kwh_m2_ev", Face::Default,       Align::Left,   Fill::None,  Ink::Default,    false, 49, ""},
  {Id::Label3,    "Label3",   -1, Kind::Label,   Id::Picture2, 4770,  855,        735,        240, "",                                                      "",               Face::Default,       Align::Centre, Fill::Panel, Ink::Default,    false, -1, ""},
  {Id::Picture7,  "Picture7", -1, Kind::Picture, Id::Picture2, 5625,  810,        780,        240, "",                                                      "unit_gj_m2_ev",  Face::Default,       Align::Left,   Fill::None,  Ink::Default,    false, 50, ""},
  {Id::Label4,    "Label4",   -1, Kind::Label,   Id::Picture2, 2790, 1170,       1815,        330, "Napkollektor felület:",                                 "",               Face::SansBold8,     Align::Left,   Fill::Panel, Ink::Default,    false, -1, ""},
  {Id::Text2,     "Text2",    -1, Kind::TextBox, Id::Picture2, 4725, 1155,        735,        285, "",                                                      "",               Face::Default,       Align::Centre, Fill::None,  Ink::Default,    false, 31, ""},
  {Id::Picture5,  "Picture5", -1, Kind::Picture, Id::Picture2, 5625, 1125,        375,        240, "",                                                      "unit_m2",        Face::Default,       Align::Left,   Fill::None,  Ink::Default,    false, 48, ""},
  {Id::Label38,   "Label38",  -1, Kind::Label,   Id::Picture2, 1485, 1620,       3120,        240, "Összes megtakarítható hőenergia:",                      "",               Face::SansBold8, Align::Left,   Fill::Panel, Ink::Default,    false, -1, ""},
  {Id::Label39,   "Label39",  -1, Kind::Label,   Id::Picture2, 4770, 1620,        735,        240, "",                                                      "",               Face::Default,       Align::Centre, Fill::Panel, Ink::Default,    false, -1, ""},
  {Id::Picture4,  "Picture4", -1, Kind::Picture, Id::Picture2, 5625, 1575,        825,        240, "",                                                      "unit_gj_ev",     Face::Default,       Align::Left,   Fill::None,  Ink::Default,    false, 47, ""},
  {Id::Label28,   "Label28",  -1, Kind::Label,   Id::Picture1,  180,  135,       5955,        330, "Számított károsanyag kibocsátás megtakarítás",          "",               Face::SansBold10, Align::Left, Fill::None, Ink::Default, false, -1, ""},
  {Id::Label37,   "Label37",  -1, Kind::Label,   Id::Picture1,  270,  540,        735,        600, "Kiváltott energia- hordozó",                            "",               Face::SansBold8,     Align::LeftWrap, Fill::None, Ink::Default,  false, -1, ""},
  {Id::Label9,    "Label9",   -1, Kind::Label,   Id::Picture1, 1080,  630,        960,        240, "Hatásfok",                                              "",               Face::SansBold8,     Align::Centre, Fill::None,  Ink::Default,    false, -1, ""},
  {Id::Label10,   "Label10",  -1, Kind::Label,   Id::Picture1, 2385,  630,        960,        240, "Szén-dioxid",                                           "",               Face::SansBold8,     Align::Centre, Fill::None,  Ink::Default,    false, -1, ""},
  {Id::Label15,   "Label15",  -1, Kind::Label,   Id::Picture1, 3690,  630,       1335,        240, "Nitrogén-oxidok",                                       "",               Face::SansBold8,     Align::Centre, Fill::None,  Ink::Default,    false, -1, ""},
  {Id::Label20,   "Label20",  -1, Kind::Label,   Id::Picture1, 5310,  630,        960,        240, "Kén-dioxid",                                            "",               Face::SansBold8,     Align::Centre, Fill::None,  Ink::Default,    false, -1, ""},
  {Id::Label25,   "Label25",  -1, Kind::Label,   Id::Picture1, 1170,  900,        735,        240, "",                                                      "",               Face::Default,       Align::Centre, Fill::None,  Ink::Default,    false, -1, ""},
  {Id::Label30,   "Label30",  -1, Kind::Label,   Id::Picture1, 2355,  900,        960,        240, "",                                                      "",               Face::Default,       Align::Centre, Fill::None,  Ink::Default,    false, -1, ""},
  {Id::Label31,   "Label31",  -1, Kind::Label,   Id::Picture1, 3735,  900,       1200,        240, "",                                                      "",               Face::Default,       Align::Centre, Fill::None,  Ink::Default,    false, -1, ""},
  {Id::Label32,   "Label32",  -1, Kind::Label,   Id::Picture1, 5310,  900,        960,        240, "",                                                      "",               Face::Default,       Align::Centre, Fill::None,  Ink::Default,    false, -1, ""},
  {Id::Label5,    "Label5",   -1, Kind::Label,   Id::Picture1,  315, 1305,        555,        240, "Gáz",                                                   "",               Face::SansBold10,    Align::Centre, Fill::None,  Ink::Default,    false, -1, ""},
  {Id::Label6,    "Label6",   -1, Kind::Label,   Id::Picture1,  270, 1800,        690,        240, "Villany",                                               "",               Face::SansBold10,    Align::Centre, Fill::None,  Ink::Default,    false, -1, ""},
  {Id::Label7,    "Label7",   -1, Kind::Label,   Id::Picture1,  315, 2340,        555,        240, "Olaj",                                                  "",               Face::SansBold10,    Align::Centre, Fill::None,  Ink::Default,    false, -1, ""},
  {Id::Label8,    "Label8",   -1, Kind::Label,   Id::Picture1,  315, 2835,        555,        240, "Szén",                                                  "",               Face::SansBold10,    Align::Centre, Fill::None,  Ink::Default,    false, -1, ""},
  {Id::Text3,     "Text3",    -1, Kind::TextBox, Id::Picture1, 1305, 1305,        510,        285, "",                                                      "",               Face::Default,       Align::Centre, Fill::None,  Ink::Default,    false,  6, ""},
  {Id::Text4,     "Text4",    -1, Kind::TextBox, Id::Picture1, 1305, 1800,        510,        285, "",                                                      "",               Face::Default,       Align::Centre, Fill::None,  Ink::Default,    false,  7, ""},
  {Id::Text5,     "Text5",    -1, Kind::TextBox, Id::Picture1, 1305, 2295,        510,        285, "",                                                      "",               Face::Default,       Align::Centre, Fill::None,  Ink::Default,    false,  8, ""},
  {Id::Text6,     "Text6",    -1, Kind::TextBox, Id::Picture1, 1305, 2790,        510,        285, "",                                                      "",               Face::Default,       Align::Centre, Fill::None,  Ink::Default,    false,  9, ""},
  {Id::Label11,   "Label11",  -1, Kind::Label,   Id::Picture1, 2340, 1350,        960,        240, "",                                                      "",               Face::Default,       Align::Centre, Fill::None,  Ink::Default,    false, -1, ""},
  {Id::Label12,   "Label12",  -1, Kind::Label,   Id::Picture1, 2340, 1845,        960,        240, "",                                                      "",               Face::Default,       Align::Centre, Fill::None,  Ink::Default,    false, -1, ""},
  {Id::Label13,   "Label13",  -1, Kind::Label,   Id::Picture1, 2340, 2385,        960,        240, "",                                                      "",               Face::Default,       Align::Centre, Fill::None,  Ink::Default,    false, -1, ""},
  {Id::Label14,   "Label14",  -1, Kind::Label,   Id::Picture1, 2340, 2880,        960,        240, "",                                                      "",               Face::Default,       Align::Centre, Fill::None,  Ink::Default,    false, -1, ""},
  {Id::Label16,   "Label16",  -1, Kind::Label,   Id::Picture1, 3825, 1350,        960,        240, "",                                                      "",               Face::Default,       Align::Centre, Fill::None,  Ink::Default,    false, -1, ""},
  {Id::Label17,   "Label17",  -1, Kind::Label,   Id::Picture1, 3825, 1845,        960,        240, "",                                                      "",               Face::Default,       Align::Centre, Fill::None,  Ink::Default,    false, -1, ""},
  {Id::Label18,   "Label18",  -1, Kind::Label,   Id::Picture1, 3825, 2385,        960,        240, "",                                                      "",               Face::Default,       Align::Centre, Fill::None,  Ink::Default,    false, -1, ""},
  {Id::Label19,   "Label19",  -1, Kind::Label,   Id::Picture1, 3825, 2880,        960,        240, "",                                                      "",               Face::Default,       Align::Centre, Fill::None,  Ink::Default,    false, -1, ""},
  {Id::Label21,   "Label21",  -1, Kind::Label,   Id::Picture1, 5310, 1350,        960,        240, "",                                                      "",               Face::Default,       Align::Centre, Fill::None,  Ink::Default,    false, -1, ""},
  {Id::Label22,   "Label22",  -1, Kind::Label,   Id::Picture1, 5310, 1845,        960,        240, "",                                                      "",               Face::Default,       Align::Centre, Fill::None,  Ink::Default,    false, -1, ""},
  {Id::Label23,   "Label23",  -1, Kind::Label,   Id::Picture1, 5310, 2385,        960,        240, "",                                                      "",               Face::Default,       Align::Centre, Fill::None,  Ink::Default,    false, -1, ""},
  {Id::Label24,   "Label24",  -1, Kind::Label,   Id::Picture1, 5310, 2880,        960,        240, "",                                                      "",               Face::Default,       Align::Centre, Fill::None,  Ink::Default,    false, -1, ""},
  {Id::Line2_1,   "Line2",     1, Kind::Line,    Id::Picture1,  180, 1170, 6570 - 180,         15, "",                                                      "",               Face::Default,       Align::Left,   Fill::None,  Ink::Default,    false, -1, ""},
  {Id::Line2_0,   "Line2",     0, Kind::Line,    Id::Picture1,  180, 1680, 6570 - 180,         15, "",                                                      "",               Face::Default,       Align::Left,   Fill::None,  Ink::Default,    false, -1, ""},
  {Id::Line2_2,   "Line2",     2, Kind::Line,    Id::Picture1,  180, 2190, 6570 - 180,         15, "",                                                      "",               Face::Default,       Align::Left,   Fill::None,  Ink::Default,    false, -1, ""},
  {Id::Line2_4,   "Line2",     4, Kind::Line,    Id::Picture1,  180, 2700, 6570 - 180,         15, "",                                                      "",               Face::Default,       Align::Left,   Fill::None,  Ink::Default,    false, -1, ""},
  {Id::Line1_0,   "Line1",     0, Kind::Line,    Id::Picture1, 1035,  495,         15, 3210 - 495, "",                                                      "",               Face::Default,       Align::Left,   Fill::None,  Ink::Default,    false, -1, ""},
});
// clang-format on

constexpr bool InIdOrder() {
  for (std::size_t i = 0; i < kControls.size(); ++i) {
    if (util::IndexOf(kControls[i].id) != i) return false;
  }
  return true;
}
static_assert(InIdOrder(), "kControls follows the order of Id");

static_assert(std::all_of(kControls.begin(), kControls.end(),
                          [](const Control& c) {
                            return c.left % kTwipsPerPixel == 0 && c.top % kTwipsPerPixel == 0 &&
                                   c.width % kTwipsPerPixel == 0 && c.height % kTwipsPerPixel == 0;
                          }),
              "every place and size is a whole number of pixels");

constexpr const Control& ControlOf(Id id) {
  return kControls[util::IndexOf(id)];
}

// Form1's own row: its inner area, where it opens, its caption and its background image.
inline constexpr const Control& kWindow = ControlOf(Id::Form1);

// True when `id` holds other controls.
constexpr bool HoldsControls(Id id) {
  return std::any_of(kControls.begin(), kControls.end(),
                     [id](const Control& c) { return c.parent == id && c.id != id; });
}

}  // namespace layout
