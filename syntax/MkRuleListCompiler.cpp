// Reader of the readable rule notation; one line is one rule (or one run of rules).
#include "syntax/MkRuleListCompiler.h"

#include <cstddef>

#include "syntax/MkRuleCodes.h"
#include "kit/core/vsentinel.h"

using namespace MkRuleCodes;

namespace {

// Clause ids stay below every structural code, so an item can never be read back as a mark, and
// 1001 is kept for group elements.
constexpr std::uint32_t kLargestClauseId = 9999;
// Parse-class and check codes are stored as signed 32-bit values.
constexpr std::uint32_t kLargestCode = 2147483647;

// Recursive-descent reader of a single line. All methods share the cursor m_pos, and each leaves
// it just behind what it consumed. A fault leaves by exception, so no method returns a failure
// code to its caller.
class LineReader {
 public:
  LineReader(std::string_view line, int number) : m_line(line), m_number(number) {}

  // Reads the whole line before it writes anything to `out`, so a faulty line adds no codes. `5-7
  // = none ; 101 ; 300` appends three rules, for ids 5, 6 and 7, each as 20001 id 20002 101 300
  // 20003.
  void Rule(std::vector<std::uint32_t>& out) {
    SkipSpace();
    const std::size_t idAt = m_pos;
    const std::uint32_t first = ClauseId();
    std::uint32_t last = first;
    std::size_t rangeAt = std::string_view::npos;
    if (Peek() == '-') {
      rangeAt = idAt;
      ++m_pos;
      const std::size_t lastAt = m_pos;
      last = ClauseId();
      if (last < first) FailAt(lastAt, "a range must not run backwards");
    }
    SkipSpace();
    Expect('=');
    SkipSpace();
    // Kept apart from `out` because the id has to be written first and the line may still fail
    // further on.
    std::vector<std::uint32_t> rhs;
    if (Peek() == '(') {
      Group(rhs);
      // Checked only after the group was read, so a fault inside the group is reported before this
      // one. The column given is that of the range's first id.
      if (rangeAt != std::string_view::npos) FailAt(rangeAt, "a range of ids takes only none");
    } else if (!Word("none")) {
      Fail("expected '(' or none");
    }
    SkipSpace();
    Expect(';');
    const std::uint32_t parseClass = Code();
    SkipSpace();
    Expect(';');
    const std::uint32_t check = Code();
    SkipSpace();
    if (m_pos < m_line.size()) Fail("unexpected text after the check code");

    // For a single id `last` equals `first` and the loop runs once. Ids end at 9999, so the
    // counter cannot wrap.
    for (std::uint32_t id = first; id <= last; ++id) {
      out.push_back(kRuleStart);
      out.push_back(id);
      out.insert(out.end(), rhs.begin(), rhs.end());
      out.push_back(kRuleCodes);
      out.push_back(parseClass);
      out.push_back(check);
      out.push_back(kRuleEnd);
    }
  }

 private:
  // '(' at the cursor. Writes the group and the occurrence that follows it.
  void Group(std::vector<std::uint32_t>& out) {
    ++m_pos;
    out.push_back(kGroupOpen);
    // 0 means no connector seen yet. The first separator fixes it, and every later one in this
    // group must agree; a nested group has its own.
    std::uint32_t connector = 0;
    bool leadingBar = false;
    SkipSpace();
    if (Peek() == '|') {
      leadingBar = true;
      connector = kOr;
      ++m_pos;
      SkipSpace();
      if (Peek() == ')') Fail("expected an item after the leading '|'");
    }
    if (Peek() != ')') {
      for (;;) {
        Item(out);
        SkipSpace();
        const char c = Peek();
        if (c == ')') break;
        if (c != ',' && c != '|') Fail("expected ',', '|' or ')'");
        if (leadingBar) Fail("a group with a leading '|' holds a single item");
        // In `(10, 20 | 30)` the comma sets 2100, then the bar gives 2300 and the line is refused.
        const std::uint32_t separator = c == ',' ? kSequence : kOr;
        if (connector != 0 && connector != separator) Fail("',' and '|' mixed in one group");
        connector = separator;
        ++m_pos;
      }
    }
    ++m_pos;  // ')'
    out.push_back(kGroupClose);
    // Without a separator or leading bar the group is a sequence: `()` gives 10001 10002 2100
    // 1003. `(| 220)` gives 10001 220 1003 10002 2300 1003.
    out.push_back(connector == 0 ? kSequence : connector);
    out.push_back(Occurrence());
  }

  // A nested group writes its own occurrence after its connector, so only a plain clause id gets
  // one here.
  void Item(std::vector<std::uint32_t>& out) {
    SkipSpace();
    if (Peek() == '(') {
      Group(out);
      return;
    }
    out.push_back(ClauseId());
    out.push_back(Occurrence());
  }

  // Skips no space first: a mark counts only directly behind its item or group. With no mark the
  // cursor stays where it is and the answer is 1003.
  std::uint32_t Occurrence() {
    switch (Peek()) {
      case '?': ++m_pos; return kOptional;
      case '*': ++m_pos; return kZeroOrMore;
      case '+': ++m_pos; return kOneOrMore;
      default: return kOnce;
    }
  }

  std::uint32_t ClauseId() {
    // Remembered so that a reserved id is reported at its first digit, not behind its last.
    const std::size_t at = m_pos;
    const std::uint32_t id = Number(kLargestClauseId, "expected a clause id");
    if (id == 0 || id == kGroupClauseId) FailAt(at, "clause id " + std::to_string(id) + " is reserved");
    return id;
  }

  std::uint32_t Code() {
    SkipSpace();
    return Number(kLargestCode, "expected a code");
  }

  // Reads decimal digits without a sign; leading zeros are accepted. The limit is tested after
  // every digit, so the 64-bit value stays far from overflow: with a limit of 9999, 10000 fails at
  // its fifth digit.
  std::uint32_t Number(std::uint32_t largest, const char* missing) {
    const std::size_t at = m_pos;
    std::uint64_t value = 0;
    while (m_pos < m_line.size() && m_line[m_pos] >= '0' && m_line[m_pos] <= '9') {
      value = value * 10 + static_cast<std::uint64_t>(m_line[m_pos] - '0');
      if (value > largest) FailAt(at, "number larger than " + std::to_string(largest));
      ++m_pos;
    }
    if (m_pos == at) Fail(missing);
    return static_cast<std::uint32_t>(value);
  }

  // A word counts only when it is not the start of a longer one.
  bool Word(std::string_view word) {
    // The cursor never passes the end of the line, which substr requires; near the end it returns
    // a shorter piece that cannot equal the word.
    if (m_line.substr(m_pos, word.size()) != word) return false;
    const std::size_t end = m_pos + word.size();
    if (end < m_line.size()) {
      const char next = m_line[end];
      if ((next >= 'a' && next <= 'z') || (next >= 'A' && next <= 'Z') || (next >= '0' && next <= '9'))
        return false;
    }
    m_pos = end;
    return true;
  }

  void Expect(char c) {
    if (Peek() != c) Fail(std::string("expected '") + c + "'");
    ++m_pos;
  }

  // The end of the line reads as '\0', which no token of the notation uses, so callers need no
  // length check of their own.
  char Peek() const { return m_pos < m_line.size() ? m_line[m_pos] : '\0'; }

  void SkipSpace() {
    while (m_pos < m_line.size() && (m_line[m_pos] == ' ' || m_line[m_pos] == '\t')) ++m_pos;
  }

  [[noreturn]] void Fail(const std::string& reason) const { FailAt(m_pos, reason); }
  [[noreturn]] void FailAt(std::size_t at, const std::string& reason) const {
    // Positions count from 0 inside the reader, columns from 1 in the error.
    throw MkRuleListCompiler::Error(m_number, static_cast<int>(at) + 1, reason);
  }

  std::string_view m_line;
  int m_number;
  std::size_t m_pos = 0;
};

// An empty line counts as blank too.
bool IsBlank(std::string_view line) {
  for (char c : line)
    if (c != ' ' && c != '\t') return false;
  return true;
}

}  // namespace

MkRuleListCompiler::Error::Error(int line, int column, const std::string& reason)
    : vargumentError(kMkUnset, "line " + std::to_string(line) + ", column " + std::to_string(column) + ": " + reason),
      m_line(line),
      m_column(column),
      m_reason(reason) {}

// Splits the text at line feeds and gives each line that is not blank to a reader of its own, all
// appending to one list. An empty text gives just the end mark 40000.
std::vector<std::uint32_t> MkRuleListCompiler::Compile(std::string_view text) {
  std::vector<std::uint32_t> codes;
  int number = 0;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    // The last line may lack its line feed.
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    // Lets text with CR LF line ends through, since the reader does not take '\r' for space.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // Blank lines are counted as well, so that error positions match the text.
    ++number;
    if (!IsBlank(line)) LineReader(line, number).Rule(codes);
    start = end + 1;
  }
  codes.push_back(kListEnd);
  return codes;
}
