// A small chart drawn as SVG text: categories along x (the levels), a value axis with rounded
// ticks, and series of bars (side by side), lines with points, and spreads of single values as
// dots whose area counts them. Bars and lines may carry a min-max range.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace app {

class SvgChart {
 public:
  SvgChart(std::string xTitle, std::string yTitle, std::vector<std::string> categories);

  /// A low-high range drawn as a whisker (bars, dots) or a band (lines), one per category.
  struct Range {
    std::vector<double> low, high;
  };

  /// One bar per category; nothing is drawn for a value that is not there.
  void AddBars(std::string name, std::string colour, std::vector<std::optional<double>> values,
               std::optional<Range> range = std::nullopt);
  /// A line through one point per category; a missing value breaks the line. `hollow` points
  /// (when given) are drawn open, for values that mean "did not get there".
  void AddLine(std::string name, std::string colour, std::vector<std::optional<double>> values,
               std::optional<Range> range = std::nullopt, std::vector<bool> hollow = {});
  /// Every single value of each category as a dot at its height; equal values share one dot
  /// whose area grows with their count. The median gets a bar across (and "median" in the legend).
  void AddSpread(std::string name, std::string colour, std::vector<std::vector<double>> values);

  /// Sets the value axis; by default it runs from 0 to a little above the largest value.
  void SetValueRange(double min, double max);

  /// The chart as an <svg> element sized by its viewBox, `width` x `height` units.
  std::string Render(int width = 760, int height = 380) const;

  /// Rounded tick values covering min..max with about `count` steps of 1, 2 or 5 times a power of ten.
  static std::vector<double> Ticks(double min, double max, int count);

 public:
  /// Where the plot goes; the series are drawn into it.
  struct Frame;

 private:
  enum class Kind { Bars, Line, Spread };
  struct Series {
    Kind kind;
    std::string name;
    std::string colour;
    std::vector<std::optional<double>> values;
    std::optional<Range> range;
    std::vector<bool> hollow;
    std::vector<std::vector<double>> spread;
  };

  double LargestValue() const;
  /// The plot area and the value axis's ends for a chart of that size.
  Frame FrameFor(double width, double height) const;
  /// The grid, the ticks, the categories and the axis titles.
  std::string Axes(const Frame& frame, double height) const;
  /// The legend along the top.
  std::string Legend(const Frame& frame) const;
  /// Series `index` of `count` bar series, side by side within each category.
  std::string Bars(const Frame& frame, const Series& series, size_t index, size_t count) const;
  std::string Line(const Frame& frame, const Series& series) const;
  std::string Spread(const Frame& frame, const Series& series) const;

  std::string xTitle_, yTitle_;
  std::vector<std::string> categories_;
  std::vector<Series> series_;
  std::optional<double> min_, max_;
};

/// `text` with &, <, > and quotes escaped for HTML and SVG.
std::string EscapeXml(const std::string& text);

}  // namespace app
