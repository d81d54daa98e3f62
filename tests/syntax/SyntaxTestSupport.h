// Test helper: reads grammar elements back as plain values (codes, model, tokens) so decoder
// tests can compare them with what a rule says.
#pragma once

#include <cstdint>
#include <vector>

#include "foundation/base/MkList.h"
#include "foundation/base/MkPairInt.h"
#include "syntax/MkSyntaxElement.h"
#include "syntax/MkSyntaxElementSet.h"

namespace syntaxtest {

struct Token {
  std::int32_t occurrence;
  std::int32_t id;
  bool operator==(const Token&) const = default;
};

inline std::vector<Token> TokensOf(const MkSyntaxElement* element) {
  std::vector<Token> tokens;
  MkList* list = element ? element->GetContentTokens() : nullptr;
  if (!list) return tokens;
  for (std::int32_t i = 1; i <= list->Count(); ++i) {
    auto* token = static_cast<MkPairInt*>(list->GetAt(i));
    tokens.push_back({token->GetFirst(), token->GetSecond()});
  }
  return tokens;
}

inline MkSyntaxElement* ById(MkSyntaxElementSet& set, std::int32_t id) {
  return static_cast<MkSyntaxElement*>(set.ElementById(id));
}

// The clause element of a clause id without making one: nullptr when there is none.
inline MkSyntaxElement* FindClause(MkSyntaxElementSet& set, std::int32_t clause) {
  for (std::int32_t id = MkSyntaxElementSet::kFirstId; id <= MkSyntaxElementSet::kLastId; ++id) {
    MkSyntaxElement* element = ById(set, id);
    if (!element) break;
    if (element->GetClauseId() == clause) return element;
  }
  return nullptr;
}

// The number of filled table entries (they form one run from the first).
inline std::int32_t CountElements(MkSyntaxElementSet& set) {
  std::int32_t count = 0;
  while (ById(set, MkSyntaxElementSet::kFirstId + count)) ++count;
  return count;
}

}  // namespace syntaxtest
