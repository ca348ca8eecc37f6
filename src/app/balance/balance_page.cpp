// The page: a header, then per chart its title, reading, SVG and table; no scripts, no links out.
#include "app/balance/balance_page.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <cmath>

#include "app/balance/svg_chart.h"
#include "app/bench/sample_stats.h"
#include "app/version/program_version.h"

namespace app {

namespace {

// Okabe and Ito's colours, which colour-blind readers tell apart.
constexpr const char* kOrange = "#E69F00";
constexpr const char* kSky = "#56B4E9";
constexpr const char* kGreen = "#009E73";
constexpr const char* kBlue = "#0072B2";
constexpr const char* kVermillion = "#D55E00";

// Goes into the page as an argument of fmt::format, not as part of its format string, so the
// single braces of the CSS need no doubling.
constexpr const char* kStyle = R"(
body { font-family: "DejaVu Sans", Verdana, sans-serif; color: #222; max-width: 860px; margin: 24px auto;
       padding: 0 16px; line-height: 1.45; }
h1 { font-size: 26px; margin-bottom: 4px; }
h2 { font-size: 19px; margin: 36px 0 4px; border-top: 1px solid #ccc; padding-top: 18px; }
p.lead { color: #444; margin-top: 4px; }
p.reading { font-size: 16px; margin: 4px 0 8px; }
p.reading b { color: #000; }
svg { width: 100%; height: auto; display: block; }
table { border-collapse: collapse; font-size: 13px; margin-top: 6px; }
th, td { padding: 3px 10px; text-align: right; border-bottom: 1px solid #e4e4e4; }
th { background: #f3f3f3; font-weight: 600; }
th:first-child, td:first-child { text-align: left; }
p.note { font-size: 13px; color: #555; margin: 4px 0; }
)";

// Rounds to a fixed number of decimals: 0.347 with two gives "0.35", and 12.0 with none gives
// "12".
std::string Num(double value, int decimals = 0) {
  return fmt::format("{:.{}f}", value, decimals);
}

/// "median (min–max)", or "-" without values.
std::string MedianRange(const std::vector<double>& values, int decimals = 0) {
  if (values.empty()) return "-";
  const Spread spread = SpreadOf(values);
  // Equal values print as one number, so 5, 5 and 5 give "5" while 3, 5 and 9 give "5 (3–9)". The
  // comparison is made before rounding: 4.1, 4.2 and 4.3 without decimals still print "4 (4–4)".
  if (spread.min == spread.max) return Num(spread.median, decimals);
  return fmt::format("{} ({}–{})", Num(spread.median, decimals), Num(spread.min, decimals),
                     Num(spread.max, decimals));
}

// An empty list gives no value rather than 0, so callers can tell a level nobody got to from one
// with a median of zero.
std::optional<double> MedianOf(const std::vector<double>& values) {
  if (values.empty()) return std::nullopt;
  return SpreadOf(values).median;
}

std::string Optional(const std::optional<double>& value, int decimals, const char* missing) {
  return value ? Num(*value, decimals) : missing;
}

/// Level numbers as "3, 6 and 9".
std::string ListOf(const std::vector<int>& levels) {
  if (levels.empty()) return "none";
  // One level needs its own case: the head below would be empty and the text would start with "
  // and".
  if (levels.size() == 1) return std::to_string(levels[0]);
  std::vector<int> head(levels.begin(), levels.end() - 1);
  return fmt::format("{} and {}", fmt::join(head, ", "), levels.back());
}

// One label per level, in the order of data.levels. The series of each level chart are filled in
// the same order, so label and value share an index.
std::vector<std::string> LevelNames(const BalanceData& data) {
  std::vector<std::string> names;
  for (const LevelBalance& level : data.levels) names.push_back(std::to_string(level.level));
  return names;
}

// Adds one low and one high for each list, the empty ones included, so the bounds stay in step
// with the medians they are drawn with.
SvgChart::Range RangeOf(const std::vector<std::vector<double>>& lists) {
  SvgChart::Range range;
  for (const auto& values : lists) {
    const Spread spread = SpreadOf(values);
    range.low.push_back(spread.min);
    range.high.push_back(spread.max);
  }
  return range;
}

// Takes plain text, as each head and cell goes through EscapeXml here; markup in a cell would show
// as text. Nothing checks that a row has as many cells as there are heads, so callers keep the two
// in step.
std::string Table(const std::vector<std::string>& heads, const std::vector<std::vector<std::string>>& rows) {
  std::string html = "<table><thead><tr>";
  for (const std::string& head : heads) html += "<th>" + EscapeXml(head) + "</th>";
  html += "</tr></thead><tbody>\n";
  for (const auto& row : rows) {
    html += "<tr>";
    for (const std::string& cell : row) html += "<td>" + EscapeXml(cell) + "</td>";
    html += "</tr>\n";
  }
  return html + "</tbody></table>\n";
}

// Title and note are escaped here, but reading, chart and table go in as they are because they
// carry markup. A caller that puts a name into the reading has to escape it first, as
// PurchasesSection does.
std::string Section(const std::string& title, const std::string& reading, const std::string& chart,
                    const std::string& note, const std::string& table) {
  return fmt::format(
      "<section>\n<h2>{}</h2>\n<p class=\"reading\">{}</p>\n{}<p class=\"note\">{}</p>\n{}</section>\n",
      EscapeXml(title), reading, chart, EscapeXml(note), table);
}

std::string CoinsSection(const BalanceData& data) {
  std::vector<std::optional<double>> earned, price;
  std::vector<std::vector<double>> earnedLists;
  std::vector<std::vector<std::string>> rows;
  std::vector<int> short_;
  for (const LevelBalance& level : data.levels) {
    earned.push_back(MedianOf(level.coinsEarned));
    // The median covers only campaigns that still had something to buy at their first try. It is
    // missing when no campaign had, and the table then says "all bought".
    price.push_back(MedianOf(level.nextPrice));
    earnedLists.push_back(level.coinsEarned);
    const bool covers = earned.back() && price.back() && *earned.back() >= *price.back();
    // A level without a price is left out here, since it has nothing to cover. With 120 coins
    // earned against a price of 150 the level is listed and its row says "no".
    if (earned.back() && price.back() && !covers) short_.push_back(level.level);
    rows.push_back({std::to_string(level.level), MedianRange(level.coinsEarned), MedianRange(level.nextPrice),
                    !price.back() ? "all bought"
                    : covers      ? "yes"
                                  : "no"});
  }
  SvgChart chart("level", "coins", LevelNames(data));
  chart.AddBars("coins earned in the level (median, min-max)", kOrange, earned, RangeOf(earnedLists));
  chart.AddLine("price of the next thing for sale (median)", kBlue, price);

  // The earned medians without the gaps of unplayed levels, because SpreadOf takes plain numbers.
  const std::vector<double> all = [&] {
    std::vector<double> values;
    for (const auto& value : earned)
      if (value) values.push_back(*value);
    return values;
  }();
  // The spread runs over the levels' medians, not over single campaigns: medians of 80, 120 and
  // 200 read as "80 to 200 coins".
  const Spread spread = SpreadOf(all);
  const std::string reading =
      short_.empty()
          ? fmt::format(
                "A level pays <b>{} to {} coins</b> (median); at every level they cover the next purchase.",
                Num(spread.min), Num(spread.max))
          : fmt::format(
                "A level pays <b>{} to {} coins</b> (median); at level{} <b>{}</b> they do not cover the "
                "next purchase, so a player saves over several levels.",
                Num(spread.min), Num(spread.max), short_.size() > 1 ? "s" : "", ListOf(short_));
  return Section(
      "Coins earned per level against the price of the next purchase", reading, chart.Render(),
      "Coins earned: every coin collected in every try at the level, the chest room's pay-out after it and "
      "the daily chests opened before its tries. Next purchase: the cheapest upgrade or vehicle still for "
      "sale when the campaign's bot first pressed play on the level (it buys the cheapest it can afford, "
      "again and again).",
      Table({"level", "coins earned: median (min–max)", "next purchase costs", "one level covers it"}, rows));
}

std::string FuelSection(const BalanceData& data) {
  std::vector<std::optional<double>> none, campaign, everything;
  std::vector<bool> noneMissed, everythingMissed;
  std::vector<std::vector<double>> campaignLists;
  std::vector<std::vector<std::string>> rows;
  std::vector<int> reachedBare;
  int tightest = 0;
  // Starts above a full tank, which is 1.0, so the first level with a median always replaces it.
  double tightestFuel = 2.0;
  for (const LevelBalance& level : data.levels) {
    // A run that missed the gate is plotted at 0, and the flag pushed beside it marks that point
    // as a miss. Both lists need an entry for every level to stay aligned with the labels.
    none.push_back(level.fuelWithNone.value_or(0.0));
    noneMissed.push_back(!level.fuelWithNone);
    everything.push_back(level.fuelWithEverything.value_or(0.0));
    everythingMissed.push_back(!level.fuelWithEverything);
    // Only finishing runs are in this list, so the campaign line says nothing about tries that
    // failed.
    campaign.push_back(MedianOf(level.fuelAtGate));
    campaignLists.push_back(level.fuelAtGate);
    if (level.fuelWithNone) reachedBare.push_back(level.level);
    // On a tie the earlier level stays the tightest, because the comparison is strict. If no level
    // has a median, tightest stays 0 and the reading below leaves that part out.
    if (campaign.back() && *campaign.back() < tightestFuel) {
      tightestFuel = *campaign.back();
      tightest = level.level;
    }
    rows.push_back({std::to_string(level.level), Optional(level.fuelWithNone, 2, "ran dry"),
                    MedianRange(level.fuelAtGate, 2), Optional(level.fuelWithEverything, 2, "ran dry")});
  }
  SvgChart chart("level", "fuel left at the gate (share of a full tank)", LevelNames(data));
  // The value is a share of a tank, so the axis is fixed at 0 to 1 instead of following the data.
  chart.SetValueRange(0.0, 1.0);
  chart.AddLine("no upgrades", kVermillion, none, std::nullopt, noneMissed);
  chart.AddLine("as the campaign bought (median, min-max)", kBlue, campaign, RangeOf(campaignLists));
  chart.AddLine("everything bought", kGreen, everything, std::nullopt, everythingMissed);
  // With levels 1, 2 and 4 reached out of twelve this reads "reaches the gate at levels 1, 2 and 4
  // only".
  const std::string bare = reachedBare.size() == data.levels.size()
                               ? "reaches every gate"
                               : fmt::format("reaches the gate at level{} {} only",
                                             reachedBare.size() > 1 ? "s" : "", ListOf(reachedBare));
  const std::string reading =
      tightest > 0 ? fmt::format(
                         "Without upgrades the car {}; with the campaign's upgrades the tightest level is "
                         "<b>{}</b>, with <b>{} of a tank</b> left.",
                         bare, tightest, Num(tightestFuel, 2))
                   : fmt::format("Without upgrades the car {}.", bare);
  return Section(
      "Fuel margin per level, with and without upgrades", reading, chart.Render(),
      "The steering bot drives each level once with no upgrades and once with everything bought; an open "
      "point at 0 means it ran dry before the gate. The blue line is the run that finished the level in "
      "each campaign.",
      Table({"level", "no upgrades", "as the campaign bought: median (min–max)", "everything bought"}, rows));
}

std::string RunsSection(const BalanceData& data) {
  std::vector<std::vector<double>> finished;
  std::vector<std::vector<std::string>> rows;
  int mostRetried = 0, mostRetries = 0;
  for (const LevelBalance& level : data.levels) {
    finished.push_back(level.finishedInRun);
    // Strict, so the earliest of equally retried levels is named. With no retries at all
    // mostRetried stays 0, which picks the other ending of the reading.
    if (level.retried > mostRetries) {
      mostRetries = level.retried;
      mostRetried = level.level;
    }
    // Taken even for an empty list, but the row prints "-" in that case and does not use it.
    const Spread spread = SpreadOf(level.finishedInRun);
    rows.push_back({std::to_string(level.level), level.finishedInRun.empty() ? "-" : Num(spread.min),
                    level.finishedInRun.empty() ? "-" : Num(spread.median, 1),
                    level.finishedInRun.empty() ? "-" : Num(spread.max),
                    fmt::format("{} of {}", level.retried, level.coinsEarned.size())});
  }
  SvgChart chart("level", "runs until the level is finished", LevelNames(data));
  chart.AddSpread("campaigns (a dot's area counts them)", kSky, finished);
  // The conditional yields a temporary vector, a copy when there are levels; binding it to a const
  // reference keeps it alive to the end of the function.
  const std::vector<double>& last =
      data.levels.empty() ? std::vector<double>() : data.levels.back().finishedInRun;
  // Runs are counted from the campaign's start, so the last level's finishing run is the length of
  // the whole campaign. Campaigns that never finished that level are not in the range.
  const Spread all = SpreadOf(last);
  // Built in two steps: the second text has no full stop, as the retry clause appended below ends
  // the sentence. The first is complete and gets nothing added.
  std::string reading =
      last.empty() ? "No campaign finished the last level."
                   : fmt::format("The campaigns finish all {} levels in <b>{} to {} runs</b> (median {})",
                                 data.levels.size(), Num(all.min), Num(all.max), Num(all.median, 1));
  if (!last.empty())
    reading += mostRetried > 0
                   ? fmt::format("; level <b>{}</b> is tried again most often, in {} of {} campaigns.",
                                 mostRetried, mostRetries, data.campaigns)
                   : "; no level needs a second try.";
  return Section(
      "Runs needed to reach each level", reading, chart.Render(),
      "Each campaign starts from an empty store; a run is one try at a level, from the home screen to the "
      "next, and the next level is reached after the run that finishes one. A campaign that never fails "
      "finishes each level in the run of its own number.",
      Table({"level", "fewest runs", "median", "most runs", "campaigns with a retry"}, rows));
}

std::string FirstTrySection(const BalanceData& data) {
  std::vector<std::optional<double>> rates;
  std::vector<std::vector<std::string>> rows;
  std::vector<double> values;
  int hardest = 0;
  double hardestRate = 0.0;
  for (const LevelBalance& level : data.levels) {
    // Each campaign that played the level left exactly one coinsEarned value, which makes this the
    // number of first tries.
    const size_t played = level.coinsEarned.size();
    // Avoids dividing by zero, and still adds a rate and a row so that later levels keep their
    // place in the chart and the table.
    if (played == 0) {
      rates.push_back(std::nullopt);
      rows.push_back({std::to_string(level.level), "-", "-"});
      continue;
    }
    // For example, 17 first-try finishes in 20 campaigns give 85. Campaigns that never got to the
    // level are not counted against it.
    const double rate = 100.0 * level.firstTryFinished / static_cast<double>(played);
    rates.push_back(rate);
    values.push_back(rate);
    // The test for 0 takes the first played level whatever its rate, so the initial hardestRate is
    // never compared. Ties keep the earlier level.
    if (hardest == 0 || rate < hardestRate) {
      hardestRate = rate;
      hardest = level.level;
    }
    rows.push_back({std::to_string(level.level), fmt::format("{} of {}", level.firstTryFinished, played),
                    Num(rate) + "%"});
  }
  SvgChart chart("level", "campaigns that finish it at the first try (%)", LevelNames(data));
  // Fixed at the full percentage scale, so a set of high rates does not look like a wide spread.
  chart.SetValueRange(0.0, 100.0);
  chart.AddBars("first-try rate", kGreen, rates);
  double mean = 0.0;
  // Each played level weighs the same, however many campaigns reached it: rates of 100 and 50
  // average 75. Without values the loop does not run, so there is no division by zero.
  for (double value : values) mean += value / static_cast<double>(values.size());
  const std::string reading =
      hardest > 0 ? fmt::format(
                        "On average <b>{}%</b> of the campaigns finish a level at the first try; level "
                        "<b>{}</b> is the hardest, at <b>{}%</b>.",
                        Num(mean), hardest, Num(hardestRate))
                  : "No level was played.";
  return Section("First-try rate per level", reading, chart.Render(),
                 "The share of the campaigns whose first run at the level reached the gate.",
                 Table({"level", "finished at the first try", "rate"}, rows));
}

std::string PurchasesSection(const BalanceData& data) {
  std::vector<std::string> names;
  std::vector<std::vector<double>> levels;
  std::vector<std::vector<std::string>> rows;
  std::string last;
  double lastLevel = 0.0;
  for (const Purchase& purchase : data.purchases) {
    names.push_back(purchase.name);
    levels.push_back(purchase.boughtBy);
    // The count is the list's length, as a campaign adds one entry at most; it is set against all
    // campaigns, not only those that got far enough to buy.
    rows.push_back({purchase.name, fmt::format("{} of {}", purchase.boughtBy.size(), data.campaigns),
                    MedianRange(purchase.boughtBy)});
    // Purchases nobody made have no median and are passed over. A tie goes to the later one in
    // shop order: guns and gearbox both at level 7 name the gearbox.
    if (const auto median = MedianOf(purchase.boughtBy); median && *median >= lastLevel) {
      lastLevel = *median;
      last = purchase.name;
    }
  }
  SvgChart chart("what was bought", "level of the first run with it", names);
  chart.AddSpread("campaigns (a dot's area counts them)", kOrange, levels);
  // The name is escaped here because Section inserts the reading unchanged; the same name in the
  // table is escaped by Table.
  const std::string reading =
      last.empty()
          ? "Nothing was bought."
          : fmt::format("The last purchase of a median campaign is the <b>{}</b>, by level <b>{}</b>.",
                        EscapeXml(last), Num(lastLevel));
  return Section("What was bought when", reading, chart.Render(),
                 "An upgrade counts once it is at its top level; a vehicle once it is owned. Campaigns that "
                 "never bought one are left out of its dots.",
                 Table({"purchase", "campaigns that bought it", "level: median (min–max)"}, rows));
}

std::string TimeSection(const BalanceData& data) {
  std::vector<std::optional<double>> finishing, all;
  std::vector<std::vector<double>> allLists;
  std::vector<std::vector<std::string>> rows;
  int longest = 0;
  double longestSeconds = 0.0;
  for (const LevelBalance& level : data.levels) {
    finishing.push_back(MedianOf(level.finishingSeconds));
    all.push_back(MedianOf(level.allTriesSeconds));
    allLists.push_back(level.allTriesSeconds);
    // Compares the medians over all tries, so a short level that is failed often can come out as
    // the longest. Ties keep the earlier level, and longest stays 0 when no level has been played.
    if (all.back() && *all.back() > longestSeconds) {
      longestSeconds = *all.back();
      longest = level.level;
    }
    rows.push_back({std::to_string(level.level), MedianRange(level.finishingSeconds, 1),
                    MedianRange(level.allTriesSeconds, 1)});
  }
  SvgChart chart("level", "simulated seconds", LevelNames(data));
  // Both bar series have one entry per level, and either may be empty: a level that was played but
  // never finished has a time for its tries and none for a finishing run.
  chart.AddBars("the finishing run (median)", kSky, finishing);
  chart.AddBars("every try (median, min-max)", kOrange, all, RangeOf(allLists));
  // Levels no campaign finished have no median and are dropped, so the range in the reading covers
  // finished levels only.
  std::vector<double> finishingValues;
  for (const auto& value : finishing)
    if (value) finishingValues.push_back(*value);
  const Spread spread = SpreadOf(finishingValues);
  const std::string reading =
      longest > 0 ? fmt::format(
                        "A finishing run takes <b>{} to {} s</b> (median); with its tries, level <b>{}</b> "
                        "takes longest, <b>{} s</b>.",
                        Num(spread.min), Num(spread.max), longest, Num(longestSeconds))
                  : "No level was played.";
  return Section(
      "Time per level", reading, chart.Render(),
      "Simulated time of a run, from the home screen (shopping included) through the drive and the "
      "level-complete card or the game over to the next home screen.",
      Table({"level", "finishing run: median (min–max) s", "every try: median (min–max) s"}, rows));
}

}  // namespace

std::string BalancePage(const BalanceData& data) {
  // The seeds are consecutive, so first seed 1 with 20 campaigns ends at 20. The lower bound of 1
  // makes zero campaigns give the first seed itself instead of the number before it.
  const uint32_t lastSeed = data.firstSeed + static_cast<uint32_t>(std::max(data.campaigns, 1)) - 1;
  std::string page = fmt::format(
      "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n<meta name=\"viewport\" "
      "content=\"width=device-width, initial-scale=1\">\n<title>Horde Highway balance report</title>\n"
      "<style>{}</style>\n</head>\n<body>\n<h1>Horde Highway balance report</h1>\n"
      "<p class=\"lead\">{} campaigns (seeds {} to {}) from an empty store, each played by the campaign's "
      "bot: it "
      "opens the daily chest, buys the cheapest upgrade or vehicle it can afford until it can afford none, "
      "steers towards the gas cans (letting one go by now and then, as a person does) and around the "
      "obstacles, opens every chest it has keys for, and tries a failed level again. {} of {} finished all "
      "{} levels. Made by horde-highway {}.</p>\n",
      kStyle, data.campaigns, data.firstSeed, lastSeed, data.finishedAll, data.campaigns, data.levels.size(),
      ProgramVersion());
  // The order of these calls is the order of the charts on the page. Each section reads only data,
  // so one can be moved or dropped without touching the others.
  page += CoinsSection(data);
  page += FuelSection(data);
  page += RunsSection(data);
  page += FirstTrySection(data);
  page += PurchasesSection(data);
  page += TimeSection(data);
  page += "</body>\n</html>\n";
  return page;
}

}  // namespace app
