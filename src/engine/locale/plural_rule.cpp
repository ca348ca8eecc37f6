// A recursive-descent parser of gettext's plural expressions, with C's precedence.
#include "engine/locale/plural_rule.h"

#include <cctype>

namespace engine {

// Compiles a plural expression into a flat vector of nodes and evaluates it by walking that vector
// from its root. Each grammar level is a method that calls the next tighter one, from Conditional
// down to Unary, and returns a node's index, or -1 on a fault. Operands are added before their
// operator, so a node refers only to earlier indices. PluralRule::Parse cuts the two fields out of
// the header, gives the parser an emptied rule to fill and keeps the root index, from which FormOf
// later computes the form for a count.
class PluralParser {
 public:
  PluralParser(std::string_view text, PluralRule& rule) : text_(text), rule_(rule) {}

  /// The whole text as one expression; -1 on a fault, with error_ set.
  int Parse() {
    const int root = Conditional(0);
    Skip();
    if (root >= 0 && at_ != text_.size()) return Fail("unexpected text after the expression");
    return root;
  }
  std::string error_;

 private:
  using Op = PluralRule::Op;

  // Keeps only the first reason, so an outer level cannot overwrite the fault found deepest; the
  // -1 lets callers return the failure directly.
  int Fail(const char* why) {
    if (error_.empty()) error_ = why;
    return -1;
  }
  void Skip() {
    while (at_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[at_]))) ++at_;
  }
  // Blanks are skipped even when the token does not match. at_ moves only over text that was
  // matched, so it stays within the size and substr cannot throw.
  bool Take(std::string_view token) {
    Skip();
    if (text_.substr(at_, token.size()) != token) return false;
    at_ += token.size();
    return true;
  }
  // Links are indices rather than pointers because push_back may move the nodes.
  int Add(Op op, int a = -1, int b = -1, int c = -1, uint64_t value = 0) {
    rule_.nodes_.push_back({op, value, a, b, c});
    return static_cast<int>(rule_.nodes_.size() - 1);
  }

  int Conditional(int depth) {
    if (depth > PluralRule::kMaxDepth) return Fail("the expression is nested too deep");
    const int test = Or(depth);
    if (test < 0 || !Take("?")) return test;
    const int yes = Conditional(depth + 1);
    if (yes < 0) return -1;
    if (!Take(":")) return Fail("a ? without its :");
    // The last branch is again a full conditional, so a chain groups to the right: a ? b : c ? d :
    // e is a ? b : (c ? d : e).
    const int no = Conditional(depth + 1);
    return no < 0 ? -1 : Add(Op::kIf, test, yes, no);
  }
  /// One level of left-associative binary operators, above `next`.
  template <class Next>
  int Binary(int depth, Next next, std::initializer_list<std::pair<std::string_view, Op>> ops) {
    int left = next(depth);
    while (left >= 0) {
      bool found = false;
      for (auto [token, op] : ops) {
        Skip();
        // "<" must not take the first half of "<=", nor "!" of "!=" here: longer tokens come first.
        if (!Take(token)) continue;
        const int right = next(depth);
        if (right < 0) return -1;
        // The combined node becomes the left operand of the next round, so 10-4-3 is (10-4)-3 = 3.
        left = Add(op, left, right);
        found = true;
        break;
      }
      if (!found) break;
    }
    return left;
  }
  int Or(int d) {
    return Binary(d, [this](int x) { return And(x); }, {{"||", Op::kOr}});
  }
  int And(int d) {
    return Binary(d, [this](int x) { return Equality(x); }, {{"&&", Op::kAnd}});
  }
  int Equality(int d) {
    return Binary(d, [this](int x) { return Relation(x); }, {{"==", Op::kEqual}, {"!=", Op::kNotEqual}});
  }
  int Relation(int d) {
    return Binary(d, [this](int x) { return Sum(x); },
                  {{"<=", Op::kLessEqual}, {">=", Op::kGreaterEqual}, {"<", Op::kLess}, {">", Op::kGreater}});
  }
  int Sum(int d) {
    return Binary(d, [this](int x) { return Product(x); }, {{"+", Op::kAdd}, {"-", Op::kSub}});
  }
  int Product(int d) {
    return Binary(d, [this](int x) { return Unary(x); }, {{"*", Op::kMul}, {"/", Op::kDiv}, {"%", Op::kMod}});
  }
  int Unary(int depth) {
    // The binary levels pass depth on unchanged; only !, ( and the branches of ?: raise it. A run
    // of ! recurses here without reaching Conditional, so the limit is needed in both places.
    if (depth > PluralRule::kMaxDepth) return Fail("the expression is nested too deep");
    Skip();
    // A "!=" standing where a value belongs is not read as a negation and ends as "a value is
    // missing".
    if (at_ + 1 < text_.size() && text_[at_] == '!' && text_[at_ + 1] != '=') {
      ++at_;
      const int operand = Unary(depth + 1);
      return operand < 0 ? -1 : Add(Op::kNot, operand);
    }
    if (Take("(")) {
      const int inner = Conditional(depth + 1);
      if (inner < 0) return -1;
      return Take(")") ? inner : Fail("a ( without its )");
    }
    if (Take("n")) return Add(Op::kN);
    Skip();
    if (at_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[at_]))) {
      uint64_t value = 0;
      while (at_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[at_]))) {
        // Checked before multiplying: the largest value that passes is 1,000,000,000, which can
        // grow to 10,000,000,009 at most, well inside 64 bits.
        if (value > 1'000'000'000) return Fail("a number too large");
        value = value * 10 + static_cast<uint64_t>(text_[at_++] - '0');
      }
      return Add(Op::kNumber, -1, -1, -1, value);
    }
    return Fail("a value is missing");
  }

  std::string_view text_;
  size_t at_ = 0;
  PluralRule& rule_;
};

PluralRule::PluralRule() {
  // n != 1
  nodes_ = {{Op::kN}, {Op::kNumber, 1}, {Op::kNotEqual, 0, 0, 1}};
  // Node 2 compares node 0 (n) with node 1 (the number 1), giving form 0 for n = 1 and form 1
  // otherwise.
  root_ = 2;
}

namespace {

/// The text after "name=" up to the next ';' (or the end), trimmed; nothing when absent.
std::optional<std::string_view> Field(std::string_view forms, std::string_view name) {
  for (size_t at = 0; (at = forms.find(name, at)) != std::string_view::npos; at += name.size()) {
    // A search for "plural" also hits inside "nplurals"; the letter before the hit rules it out.
    if (at > 0 && std::isalpha(static_cast<unsigned char>(forms[at - 1]))) continue;
    size_t value = at + name.size();
    while (value < forms.size() && forms[value] == ' ') ++value;
    if (value >= forms.size() || forms[value] != '=') continue;
    const size_t end = forms.find(';', value + 1);
    std::string_view text = forms.substr(value + 1, end == std::string_view::npos ? end : end - value - 1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    return text;
  }
  return std::nullopt;
}

}  // namespace

std::optional<PluralRule> PluralRule::Parse(std::string_view forms, std::string* error) {
  const auto fail = [&](std::string why) -> std::optional<PluralRule> {
    if (error) *error = std::move(why);
    return std::nullopt;
  };
  const auto count = Field(forms, "nplurals");
  const auto expression = Field(forms, "plural");
  if (!count || !expression) return fail("Plural-Forms lacks nplurals= or plural=");
  int number = 0;
  for (char c : *count) {
    // Testing number before each further digit stops overflow: from 16 it can reach 169 at most,
    // and the next digit or the range check refuses that. An empty field leaves 0, which is out of
    // range too.
    if (!std::isdigit(static_cast<unsigned char>(c)) || number > kMaxForms) return fail("a bad nplurals");
    number = number * 10 + (c - '0');
  }
  if (number < 1 || number > kMaxForms) return fail("nplurals out of range");
  // A long chain of operators is as deep as it is long when evaluated.
  if (expression->size() > kMaxLength) return fail("plural= is too long");
  PluralRule rule;
  // The constructor has filled in the default rule, whose nodes are no part of this expression.
  rule.nodes_.clear();
  rule.forms_ = number;
  PluralParser parser(*expression, rule);
  rule.root_ = parser.Parse();
  if (rule.root_ < 0) return fail("plural=: " + parser.error_);
  return rule;
}

uint64_t PluralRule::Evaluate(int node, uint64_t n) const {
  const Node& x = nodes_[static_cast<size_t>(node)];
  // The operands are lambdas so that each case evaluates only what it needs: &&, || and ?: skip
  // the side that does not matter, as in C.
  const auto a = [&] { return Evaluate(x.a, n); };
  const auto b = [&] { return Evaluate(x.b, n); };
  switch (x.op) {
    case Op::kN:
      return n;
    case Op::kNumber:
      return x.value;
    case Op::kNot:
      return a() == 0;
    case Op::kMul:
      return a() * b();
    case Op::kDiv: {
      // The divisor comes first, so a zero yields 0 without evaluating the dividend.
      const uint64_t divisor = b();
      return divisor == 0 ? 0 : a() / divisor;
    }
    case Op::kMod: {
      const uint64_t divisor = b();
      return divisor == 0 ? 0 : a() % divisor;
    }
    case Op::kAdd:
      return a() + b();
    case Op::kSub:
      // Arithmetic is unsigned: for n = 1, n-2 wraps to 2^64-1, so n-2>0 is true.
      return a() - b();
    case Op::kLess:
      return a() < b();
    case Op::kLessEqual:
      return a() <= b();
    case Op::kGreater:
      return a() > b();
    case Op::kGreaterEqual:
      return a() >= b();
    case Op::kEqual:
      return a() == b();
    case Op::kNotEqual:
      return a() != b();
    case Op::kAnd:
      return a() != 0 && b() != 0;
    case Op::kOr:
      return a() != 0 || b() != 0;
    case Op::kIf:
      return a() != 0 ? b() : Evaluate(x.c, n);
  }
  return 0;
}

int PluralRule::FormOf(uint64_t n) const {
  const uint64_t form = root_ < 0 ? 0 : Evaluate(root_, n);
  // Compared in 64 bits before narrowing, so a huge result cannot wrap into a valid form. With two
  // forms, plural=n gives 5 for n = 5, which falls back to form 0.
  return form < static_cast<uint64_t>(forms_) ? static_cast<int>(form) : 0;
}

}  // namespace engine
