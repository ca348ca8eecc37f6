// The check of a number option: "--runs abc" is not a number, "--runs 0" is out of its range.
#pragma once

#include <CLI/CLI.hpp>

namespace app {

/// A whole number from `min` to `max`: "'abc' is not a number", "'1.5' is not a whole number" or
/// "0 must be from 1 to 100".
CLI::Validator WholeNumberIn(double min, double max);
/// A number (a fraction too) from `min` to `max`.
CLI::Validator NumberIn(double min, double max);
/// A seed of the shared random generator: a whole number from 0 to 4294967295.
CLI::Validator SeedNumber();

}  // namespace app
