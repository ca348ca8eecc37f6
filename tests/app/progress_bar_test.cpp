// The progress bar's text: filled in proportion to the steps done, never past the end.
#include <gtest/gtest.h>

#include "app/cli/progress_bar.h"

TEST(TerminalProgressBarTest, TheBarFillsWithTheStepsDone) {
  const struct {
    int done, total;
    const char* text;
  } cases[] = {
      {0, 10, "runs [          ] 0/10"},   {5, 10, "runs [#####     ] 5/10"},
      {10, 10, "runs [##########] 10/10"}, {12, 10, "runs [##########] 10/10"},
      {1, 3, "runs [###       ] 1/3"},     {0, 0, "runs [          ] 0/0"},
  };
  for (const auto& c : cases) EXPECT_EQ(app::ProgressBar::Text("runs", c.done, c.total, 10), c.text);
}
