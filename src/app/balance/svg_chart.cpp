// Drawing the chart: the frame, the ticks and grid, the legend, then each series in turn.
#include "app/balance/svg_chart.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "app/bench/sample_stats.h"

namespace app {

namespace {

// Turns stored series into SVG text. The Add calls only collect data; Render then fixes one Frame
// from the size and the data and appends axes, legend and series in that order, so later shapes
// paint over earlier ones. The drawing methods are const, each returns its own piece of markup,
// and they share the Frame, which maps categories to x and values to y. Add the series and set any
// value range before Render, since the default scale comes from the series held at that moment.
// Titles, names and category labels go through EscapeXml, while colours are written as given.
constexpr double kLeft = 72.0, kRight = 16.0, kTop = 44.0, kBottom = 62.0;
constexpr int kTickCount = 6;
constexpr const char* kInk = "#222";
constexpr const char* kGrid = "#ddd";

/// A number as a tick or tooltip shows it: no more decimals than it needs, at most `decimals`.
std::string Number(double value, int decimals) {
  std::string text = fmt::format("{:.{}f}", value, decimals);
  // Zeros are trimmed only behind a decimal point, so 100 with no decimals keeps its zeros. 2.50
  // becomes 2.5, and 3.00 becomes "3." and then 3.
  if (text.find('.') != std::string::npos) {
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.') text.pop_back();
  }
  // A small negative such as -0.001 at two decimals is trimmed from -0.00 to -0, which is shown as
  // plain 0.
  return text == "-0" ? "0" : text;
}

/// The room a legend entry takes: its mark, its text at about 7.3 units a letter, a gap.
double LegendWidth(const std::string& name) {
  // The 22 is the same offset at which Legend starts the text, so the two must change together.
  // The size counts bytes, so a letter outside ASCII counts more than once in UTF-8.
  return 22 + 7.3 * static_cast<double>(name.size()) + 26;
}

/// The room a category's label takes, at about 7.6 units a letter, and the least room between two.
double LabelWidth(const std::string& text) {
  return 7.6 * static_cast<double>(text.size());
}
constexpr double kLabelGap = 6.0;

/// A label as one line, or as two broken at the space nearest its middle when it is wider than `room`.
std::vector<std::string> LabelLines(const std::string& text, double room) {
  if (LabelWidth(text) <= room) return {text};
  size_t best = std::string::npos;
  // Compares doubled positions with the full length, which avoids halving an odd one. "fuel tank
  // full" has 14 letters and spaces at 4 and 9: the distances are 6 and 4, so it breaks at 9. On a
  // tie the earlier space stays.
  for (size_t at = text.find(' '); at != std::string::npos; at = text.find(' ', at + 1))
    if (best == std::string::npos ||
        std::abs(2.0 * static_cast<double>(at) - static_cast<double>(text.size())) <
            std::abs(2.0 * static_cast<double>(best) - static_cast<double>(text.size())))
      best = at;
  // Without a space the label stays whole even when it is too wide; the stride in Axes then has to
  // make the room.
  if (best == std::string::npos) return {text};
  return {text.substr(0, best), text.substr(best + 1)};
}

}  // namespace

// Maps data to SVG units. SVG's y grows downwards, so y0 is less than y1 and the smallest value
// sits at y1.
struct SvgChart::Frame {
  double x0, x1, y0, y1;  // the plot area; y0 is the top
  double min, max;
  size_t categories;

  // Counting at least one category keeps a chart without any from dividing by zero.
  double Band() const { return (x1 - x0) / static_cast<double>(std::max<size_t>(categories, 1)); }
  // At width 760 the plot runs from 72 to 744; four categories get bands of 168, with centres from
  // 156 to 660.
  double Centre(size_t i) const { return x0 + (static_cast<double>(i) + 0.5) * Band(); }
  double Y(double value) const {
    // Values beyond the axis are drawn on its edge instead of outside the plot. The test also
    // keeps an empty or reversed range away from the division and from clamp, which needs ordered
    // bounds; everything then lands on the bottom line.
    const double t = max > min ? (std::clamp(value, min, max) - min) / (max - min) : 0.0;
    return y1 - t * (y1 - y0);
  }
};

std::string EscapeXml(const std::string& text) {
  std::string out;
  // One pass over the input, so the ampersands written here are not escaped again. Bytes of
  // multi-byte UTF-8 letters match no case and pass through unchanged.
  for (char c : text) {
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
      case '\'':
        out += "&#39;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

SvgChart::SvgChart(std::string xTitle, std::string yTitle, std::vector<std::string> categories)
    : xTitle_(std::move(xTitle)), yTitle_(std::move(yTitle)), categories_(std::move(categories)) {}

void SvgChart::AddBars(std::string name, std::string colour, std::vector<std::optional<double>> values,
                       std::optional<Range> range) {
  // The initialiser is positional: it must follow the field order of Series, here and in the two
  // calls below.
  series_.push_back(
      {Kind::Bars, std::move(name), std::move(colour), std::move(values), std::move(range), {}, {}});
}

void SvgChart::AddLine(std::string name, std::string colour, std::vector<std::optional<double>> values,
                       std::optional<Range> range, std::vector<bool> hollow) {
  series_.push_back({Kind::Line,
                     std::move(name),
                     std::move(colour),
                     std::move(values),
                     std::move(range),
                     std::move(hollow),
                     {}});
}

void SvgChart::AddSpread(std::string name, std::string colour, std::vector<std::vector<double>> values) {
  // The samples go into `spread`, and `values` stays empty, which is why LargestValue looks
  // through both.
  series_.push_back(
      {Kind::Spread, std::move(name), std::move(colour), {}, std::nullopt, {}, std::move(values)});
}

void SvgChart::SetValueRange(double min, double max) {
  // The ends are used as given, with no headroom or rounding to a tick.
  min_ = min;
  max_ = max;
}

std::vector<double> SvgChart::Ticks(double min, double max, int count) {
  // Written as a negation so that a NaN end is caught too, before the logarithm below.
  if (!(max > min) || count < 1) return {min};
  const double rough = (max - min) / count;
  // The power of ten at or below the rough step; the loop takes the first of 1, 2, 5 or 10 times
  // it that is large enough. For 0 to 10.8 with count 6 the rough step is 1.8 and the power 1, so
  // the step is 2 and the ticks are 0, 2, 4, 6, 8, 10.
  const double power = std::pow(10.0, std::floor(std::log10(rough)));
  double step = power;
  for (double factor : {1.0, 2.0, 5.0, 10.0}) {
    step = factor * power;
    if (step >= rough) break;
  }
  std::vector<double> ticks;
  // Starts at the first multiple of the step not below min. The tiny slack keeps an end that is
  // itself a multiple from being lost to rounding, and a tick that rounding left next to zero
  // becomes exactly 0.
  for (double value = std::ceil(min / step - 1e-9) * step; value <= max + step * 1e-9; value += step)
    ticks.push_back(std::abs(value) < step * 1e-9 ? 0.0 : value);
  return ticks;
}

double SvgChart::LargestValue() const {
  // Starting from zero means the result is never negative, even when all values are.
  double largest = 0.0;
  for (const Series& series : series_) {
    for (const auto& value : series.values)
      if (value) largest = std::max(largest, *value);
    // The high ends count as well, so that whiskers and bands fit under the default top.
    if (series.range)
      for (double high : series.range->high) largest = std::max(largest, high);
    for (const auto& values : series.spread)
      for (double value : values) largest = std::max(largest, value);
  }
  return largest;
}

SvgChart::Frame SvgChart::FrameFor(double width, double height) const {
  Frame frame{kLeft, width - kRight, kTop, height - kBottom, 0.0, 1.0, categories_.size()};
  frame.min = min_.value_or(0.0);
  if (max_) {
    frame.max = *max_;
  } else {
    // A little headroom, then up to the next rounded tick.
    const double top = std::max(LargestValue() * 1.08, frame.min + 1.0);
    // With a largest value of 10 the top is 10.8 and the step 2, so the axis ends at 12. With no
    // data the top is 1 and the step 0.2, so it ends at 1; the minimum of one unit above frame.min
    // keeps the range from being empty.
    const std::vector<double> steps = Ticks(frame.min, top, kTickCount);
    const double step = steps.size() > 1 ? steps[1] - steps[0] : 1.0;
    frame.max = std::ceil(top / step - 1e-9) * step;
  }
  return frame;
}

std::string SvgChart::Render(int width, int height) const {
  const Frame frame = FrameFor(width, height);
  std::string svg = fmt::format(
      "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 {} {}\" role=\"img\" font-family=\"DejaVu "
      "Sans, "
      "Verdana, sans-serif\" font-size=\"13\" fill=\"{}\">\n",
      width, height, kInk);
  svg += Axes(frame, height);
  svg += Legend(frame);
  // The series: bars side by side within a category, lines and spreads at its centre.
  const size_t barSeries =
      std::count_if(series_.begin(), series_.end(), [](const Series& s) { return s.kind == Kind::Bars; });
  // Advances for bar series only, so a line or spread added between two bar series leaves no empty
  // slot.
  size_t barIndex = 0;
  for (const Series& series : series_) {
    if (series.kind == Kind::Bars) svg += Bars(frame, series, barIndex++, barSeries);
    if (series.kind == Kind::Line) svg += Line(frame, series);
    if (series.kind == Kind::Spread) svg += Spread(frame, series);
  }
  svg += "</svg>\n";
  return svg;
}

std::string SvgChart::Axes(const Frame& frame, double height) const {
  // The same tick count as in FrameFor, so that a default axis, rounded up to a step there,
  // normally ends on a labelled tick.
  const std::vector<double> ticks = Ticks(frame.min, frame.max, kTickCount);
  const double step = ticks.size() > 1 ? ticks[1] - ticks[0] : 1.0;
  // Just enough decimals to tell neighbouring ticks apart: a step of 0.2 needs 1, a step of 0.05
  // needs 2, and steps from 1 up need none.
  const int decimals = step >= 1.0 ? 0 : static_cast<int>(std::ceil(-std::log10(step)));
  std::string svg;
  // Grid and value axis.
  for (double tick : ticks) {
    const double y = frame.Y(tick);
    svg += fmt::format("<line x1=\"{:.1f}\" y1=\"{:.1f}\" x2=\"{:.1f}\" y2=\"{:.1f}\" stroke=\"{}\"/>\n",
                       frame.x0, y, frame.x1, y, kGrid);
    // Every tick with the same decimals: 0.0, 0.2 ... 1.0.
    svg += fmt::format("<text x=\"{:.1f}\" y=\"{:.1f}\" text-anchor=\"end\">{:.{}f}</text>\n", frame.x0 - 8,
                       y + 4.5, tick, decimals);
  }
  // Drawn after the grid, so the dark axis lines cover the ends and the lowest line of the grid.
  svg += fmt::format(
      "<line x1=\"{0:.1f}\" y1=\"{1:.1f}\" x2=\"{0:.1f}\" y2=\"{2:.1f}\" stroke=\"{3}\"/>\n"
      "<line x1=\"{0:.1f}\" y1=\"{2:.1f}\" x2=\"{4:.1f}\" y2=\"{2:.1f}\" stroke=\"{3}\"/>\n",
      frame.x0, frame.y0, frame.y1, kInk, frame.x1);
  // Categories: a name too wide for its band goes on two lines; labels that still crowd each other
  // are shown for the first category and every fifth (or tenth...) only.
  std::vector<std::vector<std::string>> labels;
  double widest = 0.0;
  bool twoLines = false;
  for (const std::string& category : categories_) {
    labels.push_back(LabelLines(category, frame.Band() - kLabelGap));
    // One label on two lines is enough to move the category axis's title down for the whole chart.
    twoLines = twoLines || labels.back().size() > 1;
    for (const std::string& line : labels.back()) widest = std::max(widest, LabelWidth(line));
  }
  size_t every = 1;
  // Takes the first stride whose bands hold the widest line and the gap. Forty categories at width
  // 760 have bands of 16.8; a two-letter label needs 21.2, so the stride is 5. If none is enough,
  // 50 stays.
  for (size_t stride : {1, 5, 10, 20, 50}) {
    every = stride;
    if (frame.Band() * static_cast<double>(stride) >= widest + kLabelGap) break;
  }
  for (size_t i = 0; i < labels.size(); ++i) {
    // Counts from one, so a stride of 5 labels the 1st, 5th, 10th and so on.
    if (i != 0 && (i + 1) % every != 0) continue;
    svg += fmt::format("<text x=\"{:.1f}\" y=\"{:.1f}\" text-anchor=\"middle\">", frame.Centre(i),
                       frame.y1 + 18);
    // Each line sets x again, otherwise the second would carry on where the first ended; dy then
    // moves it 15 units down.
    for (size_t line = 0; line < labels[i].size(); ++line)
      svg += fmt::format("<tspan x=\"{:.1f}\" dy=\"{}\">{}</tspan>", frame.Centre(i), line == 0 ? 0 : 15,
                         EscapeXml(labels[i][line]));
    svg += "</text>\n";
  }
  // The axis titles; the category axis's goes lower under labels on two lines.
  svg += fmt::format("<text x=\"{:.1f}\" y=\"{:.1f}\" text-anchor=\"middle\" font-size=\"14\">{}</text>\n",
                     (frame.x0 + frame.x1) / 2, height - (twoLines ? 5 : 14), EscapeXml(xTitle_));
  // Moved first and then rotated, so the text turns about its own centre and reads upwards beside
  // the middle of the plot.
  svg += fmt::format(
      "<text transform=\"translate(18 {:.1f}) rotate(-90)\" text-anchor=\"middle\" "
      "font-size=\"14\">{}</text>\n",
      (frame.y0 + frame.y1) / 2, EscapeXml(yTitle_));

  return svg;
}

std::string SvgChart::Legend(const Frame& frame) const {
  std::string svg;
  // The left edge of the next entry. Entries follow one another on a single row.
  double legendX = frame.x0;
  for (const Series& series : series_) {
    const double y = 20.0;
    if (series.kind == Kind::Bars)
      svg += fmt::format("<rect x=\"{:.1f}\" y=\"{:.1f}\" width=\"14\" height=\"14\" fill=\"{}\"/>\n",
                         legendX, y - 11, series.colour);
    else if (series.kind == Kind::Line)
      svg += fmt::format(
          "<line x1=\"{0:.1f}\" y1=\"{1:.1f}\" x2=\"{2:.1f}\" y2=\"{1:.1f}\" stroke=\"{3}\" "
          "stroke-width=\"2.5\"/>"
          "<circle cx=\"{4:.1f}\" cy=\"{1:.1f}\" r=\"4\" fill=\"{3}\"/>\n",
          legendX - 2, y - 4, legendX + 16, series.colour, legendX + 7);
    else
      svg += fmt::format("<circle cx=\"{:.1f}\" cy=\"{:.1f}\" r=\"6\" fill=\"{}\" fill-opacity=\"0.6\"/>\n",
                         legendX + 7, y - 4, series.colour);
    svg += fmt::format("<text x=\"{:.1f}\" y=\"{:.1f}\">{}</text>\n", legendX + 22, y + 1,
                       EscapeXml(series.name));
    legendX += LegendWidth(series.name);
    // The median mark is an entry of its own, so legendX has already moved past the name and moves
    // again afterwards.
    if (series.kind == Kind::Spread) {
      svg += fmt::format(
          "<line x1=\"{0:.1f}\" y1=\"{1:.1f}\" x2=\"{2:.1f}\" y2=\"{1:.1f}\" stroke=\"{3}\" "
          "stroke-width=\"3\"/>"
          "<text x=\"{4:.1f}\" y=\"{5:.1f}\">median</text>\n",
          legendX, y - 4, legendX + 16, kInk, legendX + 22, y + 1);
      legendX += LegendWidth("median");
    }
  }

  return svg;
}

namespace {

/// A low-high whisker at x.
std::string Whisker(const SvgChart::Frame& frame, double x, double low, double high,
                    const std::string& colour) {
  // Both ends go through Frame::Y, so a range beyond the axis is cut at the plot's edge. The path
  // is a stem with a cap reaching 4 units to each side at either end.
  const double yl = frame.Y(low), yh = frame.Y(high);
  return fmt::format(
      "<path d=\"M{0:.1f} {1:.1f}V{2:.1f}M{3:.1f} {1:.1f}H{4:.1f}M{3:.1f} {2:.1f}H{4:.1f}\" stroke=\"{5}\" "
      "stroke-width=\"1.5\" fill=\"none\"/>\n",
      x, yl, yh, x - 4, x + 4, colour);
}

}  // namespace

std::string SvgChart::Bars(const Frame& frame, const Series& series, size_t index, size_t count) const {
  const double groupWidth = frame.Band() * 0.72;
  const double barWidth = groupWidth / static_cast<double>(std::max<size_t>(count, 1));
  const std::string title = EscapeXml(series.name);
  std::string svg;
  // The distance from the category's centre to this bar's centre. With a band of 168 and two bar
  // series, the group is 120.96 wide and each slot 60.48, so the offsets are -30.24 and 30.24.
  const double offset = -groupWidth / 2 + barWidth * (static_cast<double>(index) + 0.5);
  for (size_t i = 0; i < series.values.size() && i < categories_.size(); ++i) {
    if (!series.values[i]) continue;
    const double x = frame.Centre(i) + offset;
    // Bars stand on zero, or on the axis's lower end when that is above zero. A negative value
    // hangs below the base, hence the min and the absolute height in the rectangle.
    const double top = frame.Y(*series.values[i]), base = frame.Y(std::max(frame.min, 0.0));
    svg += fmt::format(
        "<rect x=\"{:.1f}\" y=\"{:.1f}\" width=\"{:.1f}\" height=\"{:.1f}\" fill=\"{}\"><title>{} {}: "
        "{}</title>"
        "</rect>\n",
        x - barWidth * 0.45, std::min(top, base), barWidth * 0.9, std::abs(base - top), series.colour,
        EscapeXml(categories_[i]), title, Number(*series.values[i], 2));
    // Only the length of `low` is checked, so `high` must be at least as long.
    if (series.range && i < series.range->low.size())
      svg += Whisker(frame, x, series.range->low[i], series.range->high[i], "#555");
  }
  return svg;
}

std::string SvgChart::Line(const Frame& frame, const Series& series) const {
  const std::string title = EscapeXml(series.name);
  std::string svg;
  if (series.range) {
    // The band, one polygon per run of categories that have a range.
    std::string upper, lower;
    // Closes the polygon of the current run and starts afresh. `upper` runs left to right and
    // `lower` right to left, so joining them walks once round the band.
    auto flush = [&] {
      if (!upper.empty())
        svg += fmt::format("<path d=\"M{}{}Z\" fill=\"{}\" fill-opacity=\"0.16\"/>\n", upper, lower,
                           series.colour);
      upper.clear();
      lower.clear();
    };
    for (size_t i = 0; i < categories_.size(); ++i) {
      if (i >= series.values.size() || !series.values[i] || i >= series.range->low.size()) {
        flush();
        continue;
      }
      // The first point has no L because flush puts the M in front of it.
      upper += fmt::format("{}{:.1f} {:.1f}", upper.empty() ? "" : "L", frame.Centre(i),
                           frame.Y(series.range->high[i]));
      // Prepended, so that the lower edge comes out in reverse order.
      lower = fmt::format("L{:.1f} {:.1f}", frame.Centre(i), frame.Y(series.range->low[i])) + lower;
    }
    // Draws the run that reaches the last category, which no gap has closed.
    flush();
  }
  std::string path;
  for (size_t i = 0; i < series.values.size() && i < categories_.size(); ++i) {
    if (!series.values[i]) continue;
    // A point joins the line only when the category just before it has a value. For 3, none, 5, 6
    // the path moves to the first, moves to the third and draws to the fourth; the first shows
    // only as its circle.
    const bool continues = i > 0 && series.values[i - 1];
    path +=
        fmt::format("{}{:.1f} {:.1f}", continues ? "L" : "M", frame.Centre(i), frame.Y(*series.values[i]));
  }
  svg +=
      fmt::format("<path d=\"{}\" stroke=\"{}\" stroke-width=\"2.5\" fill=\"none\"/>\n", path, series.colour);
  for (size_t i = 0; i < series.values.size() && i < categories_.size(); ++i) {
    if (!series.values[i]) continue;
    // `hollow` may be shorter than the values; points past its end are filled.
    const bool hollow = i < series.hollow.size() && series.hollow[i];
    svg += fmt::format(
        "<circle cx=\"{:.1f}\" cy=\"{:.1f}\" r=\"4.5\" fill=\"{}\" stroke=\"{}\" "
        "stroke-width=\"2\"><title>{} {}: "
        "{}</title></circle>\n",
        frame.Centre(i), frame.Y(*series.values[i]), hollow ? "#fff" : series.colour, series.colour,
        EscapeXml(categories_[i]), title, Number(*series.values[i], 2));
  }
  return svg;
}

std::string SvgChart::Spread(const Frame& frame, const Series& series) const {
  std::string svg;
  for (size_t i = 0; i < series.spread.size() && i < categories_.size(); ++i) {
    // Groups samples that are exactly equal; values that differ only by rounding get separate
    // dots.
    std::map<double, int> counts;
    for (double value : series.spread[i]) ++counts[value];
    for (const auto& [value, count] : counts)
      svg += fmt::format(
          "<circle cx=\"{:.1f}\" cy=\"{:.1f}\" r=\"{:.1f}\" fill=\"{}\" fill-opacity=\"0.55\"><title>{}: "
          "{} x "
          "{}</title></circle>\n",
          frame.Centre(i), frame.Y(value), 3.0 + 2.4 * std::sqrt(static_cast<double>(count)), series.colour,
          EscapeXml(categories_[i]), count, Number(value, 2));
    // Without samples SpreadOf gives a median of 0, which would draw a bar at a value nobody
    // measured.
    if (series.spread[i].empty()) continue;
    const double median = SpreadOf(series.spread[i]).median;
    svg += fmt::format(
        "<line x1=\"{0:.1f}\" y1=\"{1:.1f}\" x2=\"{2:.1f}\" y2=\"{1:.1f}\" stroke=\"{3}\" "
        "stroke-width=\"3\"/>\n",
        frame.Centre(i) - frame.Band() * 0.3, frame.Y(median), frame.Centre(i) + frame.Band() * 0.3, kInk);
  }
  return svg;
}

}  // namespace app
