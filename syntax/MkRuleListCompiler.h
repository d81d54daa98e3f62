// Turns grammar rules written in their readable notation into an integer-coded rule list.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "kit/core/vexception.h"

// The notation, one rule a line (blank lines are skipped):
//
//   id = rhs ; parse-class ; check
//
// rhs is `none` (no right-hand side) or a parenthesised group. A group's items are clause ids or
// nested groups, separated by `,` (sequence, 2100) or by `|` (or, 2300), never both. A one-item
// or-group is written with a leading bar, `(| 220)`; `()` is an empty sequence. A mark after an item
// or a group gives its occurrence: `?` 1001, `*` 1002, `+` 1004, none 1003; the mark after the
// outermost group is the production's own occurrence. Spaces and tabs may stand between tokens but
// not before a mark.
//
// Range form, for lists the grammars give as runs of ids: `first-last = none ; pc ; cc` stands for
// one rule per id from first to last, ascending. Only rules without a right-hand side take it.
//
// So `1 = (7?, 10, 341*) ; 101 ; 300` gives
//   20001 1 10001 7 1001 10 1003 341 1002 10002 2100 1003 20002 101 300 20003.
class MkRuleListCompiler {
 public:
  // Malformed notation: where (1-based line of the text and column of the line) and why.
  class Error : public vargumentError {
   public:
    Error(int line, int column, const std::string& reason);
    int Line() const { return m_line; }
    int Column() const { return m_column; }
    const std::string& Reason() const { return m_reason; }

   private:
    int m_line;
    int m_column;
    std::string m_reason;
  };

  // The rules of `text` in order, ended by 40000. Raises Error at the first fault.
  static std::vector<std::uint32_t> Compile(std::string_view text);
};
