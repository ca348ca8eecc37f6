// The progress bar: one line, redrawn in place with a carriage return.
#include "app/cli/progress_bar.h"

#include <fmt/format.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>

namespace app {

namespace {
constexpr int kWidth = 30;
}

ProgressBar::ProgressBar(std::string label)
    : label_(std::move(label)), terminal_(::isatty(STDERR_FILENO) == 1) {}

ProgressBar::~ProgressBar() {
  Finish();
}

std::string ProgressBar::Text(const std::string& label, int done, int total, int width) {
  const int shown = std::clamp(done, 0, std::max(total, 0));
  const int filled = total > 0 ? shown * width / total : 0;
  return fmt::format("{} [{}{}] {}/{}", label, std::string(static_cast<size_t>(filled), '#'),
                     std::string(static_cast<size_t>(width - filled), ' '), shown, total);
}

void ProgressBar::Update(int done, int total) {
  if (!terminal_) return;
  std::fprintf(stderr, "\r%s", Text(label_, done, total, kWidth).c_str());
  std::fflush(stderr);
  shown_ = true;
}

void ProgressBar::Finish() {
  if (!shown_) return;
  // Blank the line, so that what is printed next starts clean.
  std::fprintf(stderr, "\r\033[K");
  std::fflush(stderr);
  shown_ = false;
}

}  // namespace app
