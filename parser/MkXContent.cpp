#include "parser/MkXContent.h"

#include "parser/MkClause.h"

VK_DEFINE_CLASS(MkXContent, MkXxMarkup)

namespace {

// The productions a reference lies in: the literal texts of attribute values and entity
// values, and the content of elements.
constexpr std::int32_t kInLiteralAttValueText = 46;
constexpr std::int32_t kInLiteralEntityValueText = 67;
constexpr std::int32_t kInLiteralEntityValue = 66;
constexpr std::int32_t kInLiteralContent = 24;

}  // namespace

void MkXContent::DoXCheck() { ReleaseTokens(); }

bool MkXContent::InLiteral() {
  for (MkClause* up = GetClause(); up; up = up->GetParentClause()) {
    const std::int32_t id = up->GetClauseId();
    if (id == kInLiteralAttValueText || id == kInLiteralEntityValueText || id == kInLiteralEntityValue) return true;
    if (id == kInLiteralContent) return false;
  }
  return false;
}
