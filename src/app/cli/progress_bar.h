// A progress bar for long commands, drawn on stderr only when stderr is a terminal, so that logs
// and pipes stay clean.
#pragma once

#include <string>

namespace app {

class ProgressBar {
 public:
  /// `label` goes before the bar ("campaigns").
  explicit ProgressBar(std::string label);
  ~ProgressBar();

  /// Redraws the bar for `done` of `total` steps.
  void Update(int done, int total);
  /// The next stage of a long command: the bar goes on under this label.
  void SetLabel(std::string label) { label_ = std::move(label); }
  /// Clears the bar's line; called by the destructor too.
  void Finish();

  /// The bar's text for `done` of `total`, `width` cells wide ("campaigns [#####     ] 5/10").
  static std::string Text(const std::string& label, int done, int total, int width);

 private:
  std::string label_;
  bool shown_ = false;
  bool terminal_ = false;
};

}  // namespace app
