// The plural rule of a gettext catalog: the C expression of its "Plural-Forms" header
// ("nplurals=3; plural=(n==1 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || n%100>=20) ? 1 : 2);"),
// parsed once and evaluated for each count.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class PluralRule {
 public:
  /// English's rule: two forms, the first for 1.
  PluralRule();

  /// The rule of a "Plural-Forms" value; nothing (with the reason) when it is not one. The
  /// expression takes n, decimal numbers, parentheses, ! * / % + - < <= > >= == != && || and ?:,
  /// nested at most kMaxDepth deep and at most kMaxLength characters long.
  static std::optional<PluralRule> Parse(std::string_view forms, std::string* error);

  static constexpr int kMaxDepth = 64;
  static constexpr int kMaxForms = 16;
  static constexpr size_t kMaxLength = 512;

  int forms() const { return forms_; }
  /// The form for `n`, always within 0..forms()-1 (a division by zero counts as 0).
  int FormOf(uint64_t n) const;

 private:
  enum class Op : uint8_t {
    kN,
    kNumber,
    kNot,
    kMul,
    kDiv,
    kMod,
    kAdd,
    kSub,
    kLess,
    kLessEqual,
    kGreater,
    kGreaterEqual,
    kEqual,
    kNotEqual,
    kAnd,
    kOr,
    kIf
  };
  struct Node {
    Op op;
    uint64_t value = 0;
    int a = -1, b = -1, c = -1;
  };
  friend class PluralParser;
  uint64_t Evaluate(int node, uint64_t n) const;

  std::vector<Node> nodes_;
  int root_ = -1;
  int forms_ = 2;
};

}  // namespace engine
