#include "form/report_chart.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>

#include "calc/number_text.h"
#include "util/html.h"

namespace form {
namespace {

// The panels' texts. Names and units are Hungarian; the pollutants' symbols label their bars.
constexpr std::array<std::string_view, 2> kPanelTitles{"Szén-dioxid (CO2)",
                                                       "Nitrogén-oxidok (NOx) és kén-dioxid (SO2)"};
constexpr std::array<std::string_view, 2> kPanelUnits{"t/év", "kg/év"};
constexpr std::array<std::string_view, 3> kSymbols{"CO2", "NOx", "SO2"};
constexpr std::string_view kSpokenTitle = "Elkerült kibocsátás évente";

// The panels' pollutants, by their position in calc::kPollutants.
constexpr std::array<std::array<std::size_t, 2>, 2> kPanelPollutants{{{0, 0}, {1, 2}}};
constexpr std::array<std::size_t, 2> kBarsInPanel{1, 2};

constexpr std::string_view kCommaSeparator = ",";

// Geometry, in points.
constexpr double kPanelGap = 20;
constexpr double kPanelWidth = (kChartWidth - kPanelGap) / 2;
constexpr double kTitleBaseline = 9;
constexpr double kTitleSize = 9;
constexpr double kPlotTop = 16;
constexpr double kRowHeight = 26;
constexpr double kNameRight = 40;  // where the carriers' names end, from the panel's left
constexpr double kPlotLeft = 46;   // where the bars start, from the panel's left
constexpr double kNameSize = 8;
constexpr double kValueSize = 8;
constexpr double kValueGap = 3;  // between a bar's end and its value
constexpr double kTickSize = 7.5;
constexpr double kTickGap = 4;  // the least room between two tick labels
constexpr double kUnitSize = 8;
constexpr double kSmallestPlot = 60;
constexpr double kRightMargin = 2;  // between the widest value and the panel's right end
// The widest a value's text may be, so a panel keeps room for its bars.
constexpr double kWidestValue = kPanelWidth - kPlotLeft - kSmallestPlot - kValueGap - kRightMargin;
constexpr double kBottomMargin = 4;
// How far below a row's middle the baseline of a text of that size lies, so its digits stand
// in the middle: half the height of a capital.
constexpr double kMiddleToBaseline = 0.36;
constexpr std::array<double, 2> kBarThickness{14, 10};
constexpr double kBarGap = 2;
constexpr int kMostSteps = 5;

// The steps' mantissas: 1, 2 and 5 times a power of ten.
constexpr std::array<int, 3> kMantissas{1, 2, 5};

// `count` times `mantissa` times ten to `exponent`, as near as a double gets: whole products
// divided by an exact power of ten, so 3 steps of 0.2 are 0.6, not 0.6000000000000001.
double Times(int count, int mantissa, int exponent) {
  const double whole = static_cast<double>(count) * mantissa;
  return exponent >= 0 ? whole * std::pow(10.0, exponent) : whole / std::pow(10.0, -exponent);
}

const calc::NumberFormat& Comma() {
  static const calc::NumberFormat format{std::string(kCommaSeparator)};
  return format;
}

// A tick's label, `whole` times ten to `exponent`, written out as the report writes numbers
// ("0,0002", "200000000"); beyond what is sensible to write out, as FormatDouble does.
std::string TickText(int whole, int exponent) {
  constexpr int kLongestWrittenOut = 15;
  if (whole == 0) return "0";
  if (exponent >= 0 && exponent <= kLongestWrittenOut) {
    return calc::FormatInteger(whole) + std::string(static_cast<std::size_t>(exponent), '0');
  }
  if (exponent < 0 && exponent >= -kLongestWrittenOut) {
    std::string digits = calc::FormatInteger(whole);
    const auto decimals = static_cast<std::size_t>(-exponent);
    if (digits.size() <= decimals) digits.insert(0, decimals + 1 - digits.size(), '0');
    std::string text = digits.substr(0, digits.size() - decimals) + std::string(kCommaSeparator) +
                       digits.substr(digits.size() - decimals);
    while (text.back() == '0') text.pop_back();
    if (text.ends_with(kCommaSeparator)) text.resize(text.size() - kCommaSeparator.size());
    return text;
  }
  return calc::FormatDouble(Times(whole, 1, exponent), Comma());
}

struct Scale {
  double top = 1;                  // the value at the plot's right end
  std::vector<std::string> ticks;  // from 0 to top, evenly
};

// The smallest round scale over `largest` whose tick labels fit the plot's width.
Scale ScaleFor(double largest, double plotWidth) {
  if (!(largest > 0)) largest = 1;
  const int first = static_cast<int>(std::floor(std::log10(largest))) - 1;
  for (int exponent = first; exponent <= first + 3; ++exponent) {
    for (const int mantissa : kMantissas) {
      const double step = Times(1, mantissa, exponent);
      if (!std::isfinite(step) || step <= 0) continue;
      const double count = std::ceil(largest / step * (1 - 1e-12));
      if (count > kMostSteps) continue;
      const int steps = std::max(1, static_cast<int>(count));
      Scale scale;
      scale.top = Times(steps, mantissa, exponent);
      if (!std::isfinite(scale.top)) continue;
      double widest = 0;
      for (int k = 0; k <= steps; ++k) {
        scale.ticks.push_back(TickText(k * mantissa, exponent));
        widest = std::max(widest, TextWidth(scale.ticks.back(), Weight::Regular) * kTickSize);
      }
      if (widest + kTickGap <= plotWidth / steps) return scale;
    }
  }
  // Nothing round fits (a value near the largest double): one step, to the value itself.
  return {largest, {"0", calc::FormatDouble(largest, Comma())}};
}

// Coordinates in SVG: thousandths of a point, without the locale's say in the notation.
std::string Coordinate(double value) {
  const auto thousandths = static_cast<std::int64_t>(std::llround(value * 1000));
  const std::int64_t whole = thousandths / 1000;
  const std::int64_t fraction = std::abs(thousandths % 1000);
  std::string text;
  if (thousandths < 0 && whole == 0) text += '-';
  text += calc::FormatInteger(whole);
  if (fraction == 0) return text;
  std::string digits = std::to_string(fraction + 1000).substr(1);
  while (digits.back() == '0') digits.pop_back();
  text += '.';
  text += digits;
  return text;
}

std::string Hex(Grey grey) {
  constexpr std::string_view kDigits = "0123456789abcdef";
  const std::string pair{kDigits[grey.level >> 4], kDigits[grey.level & 0xF]};
  return "#" + pair + pair + pair;
}

}  // namespace

std::optional<double> ChartNumber(std::string_view text) {
  const std::size_t e = text.find('E');
  std::optional<double> value;
  try {
    if (e == std::string_view::npos) {
      if (calc::IsNumberText(text, Comma())) value = calc::ParseNumber(text, Comma());
    } else {
      // FormatDouble's other notation: a mantissa, "E", a sign and at least two digits.
      const std::string_view mantissa = text.substr(0, e);
      std::string_view exponent = text.substr(e + 1);
      if (!calc::IsNumberText(mantissa, Comma()) || exponent.size() < 3 || exponent.size() > 5 ||
          (exponent[0] != '+' && exponent[0] != '-')) {
        return std::nullopt;
      }
      const bool negative = exponent[0] == '-';
      exponent.remove_prefix(1);
      int power = 0;
      for (const char digit : exponent) {
        if (digit < '0' || digit > '9') return std::nullopt;
        power = power * 10 + (digit - '0');
      }
      value = calc::ParseNumber(mantissa, Comma()) * std::pow(10.0, negative ? -power : power);
    }
  } catch (...) {
    return std::nullopt;
  }
  if (!value || !std::isfinite(*value)) return std::nullopt;
  return value;
}

Chart MakeChart(const std::array<ChartCarrier, 4>& carriers) {
  Chart chart;
  chart.width = kChartWidth;
  const double plotBottom = kPlotTop + kRowHeight * static_cast<double>(carriers.size());
  const double tickBaseline = plotBottom + 10;
  const double unitBaseline = plotBottom + 21;
  chart.height = unitBaseline + kBottomMargin;
  chart.spoken = std::string(kSpokenTitle) + ".";

  for (std::size_t panel = 0; panel < kPanelTitles.size(); ++panel) {
    const double left = static_cast<double>(panel) * (kPanelWidth + kPanelGap);
    const std::size_t bars = kBarsInPanel[panel];
    // Each bar's value text, and the largest value.
    std::vector<std::string> labels;
    double largest = 0;
    bool anyNumber = false;
    double widestLabel = 0;
    for (const ChartCarrier& carrier : carriers) {
      for (std::size_t b = 0; b < bars; ++b) {
        const std::size_t p = kPanelPollutants[panel][b];
        const ChartValue& value = carrier.avoided[p];
        std::string label = bars > 1 ? std::string(kSymbols[p]) + " " + value.text : value.text;
        label = CutToWidth(label, kWidestValue / kValueSize, Weight::Regular);
        widestLabel = std::max(widestLabel, TextWidth(label, Weight::Regular));
        labels.push_back(std::move(label));
        if (value.number) {
          anyNumber = true;
          largest = std::max(largest, *value.number);
        }
      }
    }
    const double plotLeft = left + kPlotLeft;
    // The bars take what the widest value leaves; each value was cut to leave them enough.
    const double plotWidth =
        kPanelWidth - kPlotLeft - kValueGap - widestLabel * kValueSize - kRightMargin;
    const Scale scale = ScaleFor(largest, plotWidth);

    chart.texts.push_back({left, kTitleBaseline, std::string(kPanelTitles[panel]), kTitleSize,
                           Weight::Bold, ChartText::Anchor::Start});
    chart.spoken.append(" ").append(kPanelTitles[panel]).append(", ");
    chart.spoken.append(kPanelUnits[panel]).append(":");

    // The grid behind the bars and the axes.
    const std::size_t steps = scale.ticks.size() - 1;
    if (anyNumber) {
      for (std::size_t k = 1; k <= steps; ++k) {
        const double x = plotLeft + plotWidth * static_cast<double>(k) / static_cast<double>(steps);
        chart.lines.push_back({x, kPlotTop, x, plotBottom, 0.5, kGridGrey});
      }
    }
    chart.lines.push_back({plotLeft, kPlotTop, plotLeft, plotBottom, 0.75, kInk});
    chart.lines.push_back({plotLeft, plotBottom, plotLeft + plotWidth, plotBottom, 0.75, kInk});

    std::size_t label = 0;
    for (std::size_t c = 0; c < carriers.size(); ++c) {
      const double middle = kPlotTop + kRowHeight * (static_cast<double>(c) + 0.5);
      chart.texts.push_back({left + kNameRight, middle + kMiddleToBaseline * kNameSize,
                             carriers[c].name, kNameSize, Weight::Regular, ChartText::Anchor::End});
      chart.spoken += std::string(c == 0 ? " " : "; ") + carriers[c].name;
      const double thickness = kBarThickness[bars - 1];
      const double band =
          thickness * static_cast<double>(bars) + kBarGap * static_cast<double>(bars - 1);
      for (std::size_t b = 0; b < bars; ++b, ++label) {
        const std::size_t p = kPanelPollutants[panel][b];
        const ChartValue& value = carriers[c].avoided[p];
        const double top = middle - band / 2 + (thickness + kBarGap) * static_cast<double>(b);
        double length = 0;
        if (value.number) {
          length = plotWidth * std::clamp(*value.number / scale.top, 0.0, 1.0);
          if (length > 0) chart.bars.push_back({plotLeft, top, length, thickness, kBarGreys[p]});
        }
        chart.texts.push_back({plotLeft + length + kValueGap,
                               top + thickness / 2 + kMiddleToBaseline * kValueSize, labels[label],
                               kValueSize, Weight::Regular, ChartText::Anchor::Start});
        chart.spoken += " " + labels[label];
      }
    }
    if (anyNumber) {
      for (std::size_t k = 0; k <= steps; ++k) {
        const double x = plotLeft + plotWidth * static_cast<double>(k) / static_cast<double>(steps);
        chart.texts.push_back({x, tickBaseline, scale.ticks[k], kTickSize, Weight::Regular,
                               ChartText::Anchor::Middle});
      }
    }
    chart.texts.push_back({plotLeft + plotWidth / 2, unitBaseline, std::string(kPanelUnits[panel]),
                           kUnitSize, Weight::Regular, ChartText::Anchor::Middle});
    chart.spoken += ".";
  }
  return chart;
}

std::string ChartSvg(const Chart& chart) {
  std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + Coordinate(chart.width) +
                    "pt\" height=\"" + Coordinate(chart.height) + "pt\" viewBox=\"0 0 " +
                    Coordinate(chart.width) + " " + Coordinate(chart.height) +
                    "\" role=\"img\" aria-label=\"" + util::HtmlEscaped(chart.spoken) +
                    // The report's own face, whatever the page names it.
                    "\" style=\"display:block;font-family:inherit\">\n";
  for (const ChartLine& line : chart.lines) {
    svg += "<line x1=\"" + Coordinate(line.x1) + "\" y1=\"" + Coordinate(line.y1) + "\" x2=\"" +
           Coordinate(line.x2) + "\" y2=\"" + Coordinate(line.y2) + "\" stroke=\"" +
           Hex(line.grey) + "\" stroke-width=\"" + Coordinate(line.width) + "\"/>\n";
  }
  for (const ChartBar& bar : chart.bars) {
    svg += "<rect x=\"" + Coordinate(bar.x) + "\" y=\"" + Coordinate(bar.y) + "\" width=\"" +
           Coordinate(bar.width) + "\" height=\"" + Coordinate(bar.height) + "\" fill=\"" +
           Hex(bar.grey) + "\"/>\n";
  }
  for (const ChartText& text : chart.texts) {
    constexpr std::array<std::string_view, 3> kAnchors{"start", "middle", "end"};
    svg += "<text x=\"" + Coordinate(text.x) + "\" y=\"" + Coordinate(text.y) + "\" font-size=\"" +
           Coordinate(text.size) + "\"" +
           (text.weight == Weight::Bold ? " font-weight=\"bold\"" : "") + " text-anchor=\"" +
           std::string(kAnchors[static_cast<std::size_t>(text.anchor)]) + "\">" +
           util::HtmlEscaped(text.text) + "</text>\n";
  }
  return svg + "</svg>";
}

}  // namespace form
