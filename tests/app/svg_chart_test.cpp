// The report's charts: rounded ticks, bars and points at the height of their values, an axis that
// ends above the largest value, and text escaped.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "app/balance/svg_chart.h"

namespace {

/// The numbers of attribute `name` of every `element` in `svg`, in order.
std::vector<double> Attributes(const std::string& svg, const std::string& element, const std::string& name) {
  // Collects one number per matching tag in document order, so callers index the result by drawing
  // order. A tag without the attribute, or with a value that is not a bare number such as "100%",
  // adds nothing.
  std::vector<double> values;
  // [^>]* keeps the match inside one tag, and \b stops a short name such as r from matching the
  // tail of a longer attribute name.
  const std::regex tag("<" + element + " [^>]*\\b" + name + "=\"([-0-9.]+)\"");
  for (auto it = std::sregex_iterator(svg.begin(), svg.end(), tag); it != std::sregex_iterator(); ++it)
    values.push_back(std::stod((*it)[1]));
  return values;
}

}  // namespace

// Each case gives a range, a wanted number of steps and the ticks expected. The count is a guide:
// 0 to 678 in 6 steps would be 113 apart, but the expected step is the round 200, which leaves
// four ticks and the last one, 600, below the maximum. A range of no width gives its single value.
TEST(SvgChartTest, TicksAreRoundedStepsOverTheRange) {
  const struct {
    double min, max;
    int count;
    std::vector<double> ticks;
  } cases[] = {
      {0.0, 1.0, 5, {0.0, 0.2, 0.4, 0.6, 0.8, 1.0}},       {0.0, 678.0, 6, {0.0, 200.0, 400.0, 600.0}},
      {0.0, 11.9, 6, {0.0, 2.0, 4.0, 6.0, 8.0, 10.0}},     {3.0, 7.0, 4, {3.0, 4.0, 5.0, 6.0, 7.0}},
      {0.0, 0.05, 5, {0.0, 0.01, 0.02, 0.03, 0.04, 0.05}}, {2.0, 2.0, 5, {2.0}},
  };
  for (const auto& c : cases) {
    const std::vector<double> ticks = app::SvgChart::Ticks(c.min, c.max, c.count);
    // The sizes must agree before the loop, which indexes the expected list by the length of the
    // returned one.
    ASSERT_EQ(ticks.size(), c.ticks.size()) << c.min << ".." << c.max;
    for (size_t i = 0; i < ticks.size(); ++i)
      EXPECT_NEAR(ticks[i], c.ticks[i], 1e-9) << c.min << ".." << c.max;
  }
}

// Fixes the value range and the picture size so that pixel positions can be worked out by hand,
// then reads them back from the SVG text.
TEST(SvgChartTest, BarsAndPointsStandAtTheHeightOfTheirValues) {
  app::SvgChart chart("level", "coins", {"1", "2", "3"});
  chart.SetValueRange(0.0, 100.0);
  // The nullopt is a level without a value: it must leave a gap, not a bar of height zero.
  chart.AddBars("earned", "#E69F00", {50.0, std::nullopt, 100.0});
  chart.AddLine("price", "#0072B2", {25.0, 75.0, std::nullopt}, std::nullopt, {false, true, false});
  const std::string svg = chart.Render(760, 380);
  // The plot area runs from y 44 (the value 100) down to y 318 (the value 0).
  const std::vector<double> heights = Attributes(svg, "rect", "height");
  // The legend's rect comes first in the document, so the bars start at index 1. The assertion
  // stops the test before the indexing below can run past the end.
  ASSERT_EQ(heights.size(), 3u) << "the legend's mark and two bars; the missing value has none";
  // The plot is 318 - 44 = 274 high for 100 units, so the value 50 is 137 high and 100 fills it.
  EXPECT_NEAR(heights[1], 137.0, 0.1);
  EXPECT_NEAR(heights[2], 274.0, 0.1);
  const std::vector<double> points = Attributes(svg, "circle", "cy");
  ASSERT_EQ(points.size(), 3u) << "the legend's mark and two points";
  // SVG's y grows downwards, so a value's height is taken from the bottom edge: 25 lies at 318 -
  // 68.5 = 249.5 and 75 at 112.5.
  EXPECT_NEAR(points[1], 318.0 - 0.25 * 274.0, 0.1);
  EXPECT_NEAR(points[2], 318.0 - 0.75 * 274.0, 0.1);
  EXPECT_NE(svg.find("fill=\"#fff\" stroke=\"#0072B2\""), std::string::npos) << "the hollow point is open";
  // The leading > and the closing tag pin the whole text; a bare 0 would also be found inside 20
  // or 100.
  for (const char* text : {">0</text>", ">20</text>", ">100</text>", ">level</text>", ">coins</text>"})
    EXPECT_NE(svg.find(text), std::string::npos) << text;
}

// No value range is set here, so the axis has to come from the data, whiskers included.
TEST(SvgChartTest, TheAxisEndsAtARoundedTickAboveTheLargestValueAndTextIsEscaped) {
  app::SvgChart chart("x <level>", "y & \"units\"", {"a<b"});
  // The range holds a low and a high end for each bar: this one is 678 high with a whisker from
  // 600 to 700.
  chart.AddBars("bars", "#000", {678.0}, app::SvgChart::Range{{600.0}, {700.0}});
  const std::string svg = chart.Render();
  // With ticks 200 apart, 800 is the first one above 700; finding 1000 as well would mean the axis
  // runs a step too far.
  EXPECT_NE(svg.find(">800</text>"), std::string::npos) << "the whisker's 700 fits below the top tick";
  EXPECT_EQ(svg.find(">1000</text>"), std::string::npos);
  EXPECT_NE(svg.find("x &lt;level&gt;"), std::string::npos);
  EXPECT_NE(svg.find("y &amp; &quot;units&quot;"), std::string::npos);
  EXPECT_NE(svg.find(">a&lt;b</tspan>"), std::string::npos);
  // The raw text must be gone too, since an unescaped <level> would be read as a tag.
  EXPECT_EQ(svg.find("<level>"), std::string::npos);
}

// Equal values within a level merge into one dot whose radius grows with their number. Level 1 has
// four runs at 1; level 2 has one at 2 and two at 3.
TEST(SvgChartTest, ASpreadDrawsADotPerValueSizedByItsCountAndTheMedian) {
  app::SvgChart chart("level", "runs", {"1", "2"});
  chart.SetValueRange(0.0, 10.0);
  chart.AddSpread("campaigns", "#56B4E9", {{1.0, 1.0, 1.0, 1.0}, {2.0, 3.0, 3.0}});
  const std::string svg = chart.Render();
  const std::vector<double> radii = Attributes(svg, "circle", "r");
  // In drawing order the radii are the legend's, then those for 4 runs, 1 run and 2 runs, which is
  // why index 3 must exceed index 2 and index 1 must exceed both.
  ASSERT_EQ(radii.size(), 4u) << "the legend's dot, one dot for level 1 and two for level 2";
  EXPECT_GT(radii[1], radii[3]) << "four runs make a bigger dot than two";
  EXPECT_GT(radii[3], radii[2]);
  EXPECT_NE(svg.find(">median</text>"), std::string::npos);
}

// Covers three cases at the default size: fifty short labels that are thinned, three that all
// stay, and ten long names of which some are broken over two lines.
TEST(SvgChartTest, LabelsThatWouldCrowdTheAxisGoOnTwoLinesOrAreThinnedOut) {
  std::vector<std::string> levels;
  for (int level = 1; level <= 50; ++level) levels.push_back(std::to_string(level));
  const std::string many = app::SvgChart("level", "rate", levels).Render();
  for (const char* shown : {">1</tspan>", ">5</tspan>", ">10</tspan>", ">45</tspan>", ">50</tspan>"})
    EXPECT_NE(many.find(shown), std::string::npos) << shown;
  // 49 matters most here: it sits beside the last label, 50, which has to stay readable.
  for (const char* hidden : {">2</tspan>", ">4</tspan>", ">6</tspan>", ">49</tspan>"})
    EXPECT_EQ(many.find(hidden), std::string::npos) << hidden;

  const std::string few = app::SvgChart("level", "rate", {"1", "2", "3"}).Render();
  for (const char* shown : {">1</tspan>", ">2</tspan>", ">3</tspan>"})
    EXPECT_NE(few.find(shown), std::string::npos) << shown << ": room for every label";

  const std::string names = app::SvgChart("bought", "level",
                                          {"fuel tank", "guns", "armour", "gearbox", "Pickup", "Muscle Car",
                                           "Camper Van", "Plough Truck", "Monster Truck", "War Rig"})
                                .Render();
  // A second tspan straight after Monster shows the break at the space, while guns is followed
  // directly by the end of its text element.
  EXPECT_NE(names.find(">Monster</tspan><tspan"), std::string::npos) << "a long name on two lines";
  EXPECT_NE(names.find(">Truck</tspan>"), std::string::npos);
  EXPECT_NE(names.find(">guns</tspan></text>"), std::string::npos) << "a short one on one";
}
