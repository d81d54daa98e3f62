/*
 * Flattens the token tree of the quantity set into a list of names and numbers, then walks the
 * list and writes each name's value into the document syntax's quantities. A value that cannot be
 * used skips only its own quantity, while an unknown name returns at once and leaves the
 * quantities written before it in force.
 */
#include "parser/MkXQuantitySet.h"

#include <limits>
#include <vector>

#include "parser/MkDeclErrors.h"
#include "parser/MkParseCodes.h"
#include "parser/MkSGMLDataToken.h"
#include "syntax/MkDocSyntaxMgr.h"
#include "syntax/MkQuantitySet.h"

VK_DEFINE_CLASS(MkXQuantitySet, MkXxCheck)

namespace {

// The names and numbers of the set in the order written, separators passed over.
void CollectQuantityTokens(MkSGMLDataToken* token, std::vector<MkSGMLDataToken*>& out) {
  if (!token) return;
  const std::int32_t code = token->GetCode();
  if (code == MkXxCheck::kNameCode || code == MkXQuantitySet::kNumberCode) {
    // A name or number is taken whole, and its children are not searched.
    out.push_back(token);
    return;
  }
  for (std::int32_t i = 1; i <= token->ChildCount(); ++i) CollectQuantityTokens(token->ChildToken(i), out);
}

}  // namespace

std::optional<std::int32_t> MkXQuantitySet::ValueOf(std::string_view digits) {
  if (digits.empty()) return std::nullopt;
  std::int64_t value = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
    // Tested after each digit, so the 64-bit value cannot overflow however many digits follow.
    // "2147483647" is accepted, "2147483648" gives none.
    if (value > std::numeric_limits<std::int32_t>::max()) return std::nullopt;
  }
  return static_cast<std::int32_t>(value);
}

void MkXQuantitySet::DoXCheck() {
  MkDocSyntaxMgr* syntax = GetDocSyntaxMgr();
  MkQuantitySet* quantities = syntax ? syntax->GetQuantities() : nullptr;
  std::vector<MkSGMLDataToken*> tokens;
  CollectQuantityTokens(GetTokenTree(), tokens);
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    MkSGMLDataToken* name = tokens[i];
    if (name->GetCode() != kNameCode) continue;
    // A number belongs to a name only when it comes directly after it, and is then stepped over. A
    // known name without a number changes nothing.
    MkSGMLDataToken* number =
        i + 1 < tokens.size() && tokens[i + 1]->GetCode() == kNumberCode ? tokens[i + 1] : nullptr;
    if (number) ++i;
    const std::int32_t index = MkQuantitySet::IndexOfName(StringOf(name));
    if (index < 0) {
      ReportErrorWithArgs(MkDeclError::kUnknownQuantity, name, MkSeverity::kFatal, {StringOf(name)});
      return;
    }
    if (!number) continue;
    const std::optional<std::int32_t> value = ValueOf(StringOf(number));
    if (!value) {
      ReportErrorWithArgs(MkDeclError::kQuantityTooLarge, number, MkSeverity::kError,
                          {StringOf(number), StringOf(name)});
      continue;
    }
    if (quantities) quantities->SetQuantity(index, *value, 1);
  }
  ReleaseTokens();
}
