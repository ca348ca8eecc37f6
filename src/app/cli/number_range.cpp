// Number checks with the reason a person reads first: what the text is not, then the range.
#include "app/cli/number_range.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <string>

namespace app {

namespace {

CLI::Validator Checked(double min, double max, bool whole) {
  const std::string range = fmt::format("{} to {}", min, max);
  return CLI::Validator(
      [min, max, whole, range](std::string& text) -> std::string {
        double value = 0.0;
        const char* begin = text.data() + (text.size() > 1 && text[0] == '+' ? 1 : 0);
        const auto [end, error] = std::from_chars(begin, text.data() + text.size(), value);
        const bool number =
            !text.empty() && error == std::errc() && end == text.data() + text.size() && std::isfinite(value);
        if (!number) return fmt::format("'{}' is not a number", text);
        // A whole number is written in digits: "1e3" and "2.0" are not read as one.
        const bool digits =
            text.find_first_not_of("0123456789", text[0] == '-' || text[0] == '+') == std::string::npos;
        if (whole && !digits) return fmt::format("'{}' is not a whole number", text);
        if (value < min || value > max) return fmt::format("{} must be from {}", text, range);
        return {};
      },
      fmt::format("{}NUMBER in {}", whole ? "WHOLE " : "", range));
}

}  // namespace

CLI::Validator WholeNumberIn(double min, double max) {
  return Checked(min, max, true);
}

CLI::Validator NumberIn(double min, double max) {
  return Checked(min, max, false);
}

CLI::Validator SeedNumber() {
  return Checked(0.0, 4294967295.0, true);
}

}  // namespace app
