#pragma once
// The report's chart: what each replaced heating no longer releases, drawn as bars. The model
// decides all of it (the scale, the ticks, every bar, line and text, in points from the
// chart's top left corner); a face only draws it, the window with QPainter and the page as
// SVG, so both draw the same geometry from the same numbers. Standard C++20.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "form/text_width.h"

namespace form {

// The chart's greys: bars told apart by their labels and their shade, never by colour alone,
// so a black-and-white print reads the same.
struct Grey {
  std::uint8_t level;  // 0 black .. 255 white
};
inline constexpr Grey kInk{0};
inline constexpr Grey kGridGrey{217};
// One per pollutant, in the order of calc::kPollutants: CO2, NOx, SO2.
inline constexpr std::array<Grey, 3> kBarGreys{Grey{64}, Grey{140}, Grey{180}};

struct ChartLine {
  double x1, y1, x2, y2;
  double width;
  Grey grey;
};

struct ChartBar {
  double x, y, width, height;
  Grey grey;
};

struct ChartText {
  enum class Anchor { Start, Middle, End };  // where x is: at the text's start, middle or end
  double x, y;                               // y is the baseline
  std::string text;
  double size;  // in points
  Weight weight;
  Anchor anchor;
};

struct Chart {
  double width = 0;
  double height = 0;
  // Drawn in this order: the lines, then the bars, then the texts, each list in its order,
  // which is the order a reader (pdftotext, a screen reader) meets the texts in.
  std::vector<ChartLine> lines;
  std::vector<ChartBar> bars;
  std::vector<ChartText> texts;
  // What a screen reader says of the whole chart: every value with its carrier and unit.
  std::string spoken;
};

// A value of the chart: its text as the report shows it and, when the text is a number, the
// number (nullopt for a dash).
struct ChartValue {
  std::string text;
  std::optional<double> number;
};

// The values drawn: for each carrier (gas, electricity, oil, coal) its name and what it no
// longer releases, CO2 in t/év, NOx and SO2 in kg/év.
struct ChartCarrier {
  std::string name;
  std::array<ChartValue, 3> avoided;
};

// The chart's width, as wide as the report's page inside its margins.
inline constexpr double kChartWidth = 480;

// Two panels side by side: CO2 (t/év) on the left, NOx and SO2 (kg/év) on the right, a row
// per carrier with its name, its bars and their values. Each panel has its own scale from 0
// to a round value at or above its largest value, with 2 to 5 steps of 1, 2 or 5 times a
// power of ten whose labels do not touch. Values that are no number get no bar, only their
// text. Never throws (but for memory).
Chart MakeChart(const std::array<ChartCarrier, 4>& carriers);

// The chart as inline SVG for a page: the same lines, bars and texts in the same order, in
// points, its texts in the face of the report around it, named for a screen reader by `spoken`.
// Every text is escaped.
std::string ChartSvg(const Chart& chart);

// The number a result's text stands for in the report's notation ("0,151", "5,58E+18");
// nullopt for a dash or anything else that is not a finite number. Never throws.
std::optional<double> ChartNumber(std::string_view text);

}  // namespace form
