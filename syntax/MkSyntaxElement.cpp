/*
 * Keeps the three numbers a grammar element carries beside its content model, and fills in
 * occurrences on its content tokens. A token is a pair with the element id second and the
 * occurrence first; the decoder adds the token before it has read the occurrence.
 */
#include "syntax/MkSyntaxElement.h"

#include "foundation/base/MkList.h"
#include "foundation/base/MkPairInt.h"
#include "kit/core/vsentinel.h"

VK_DEFINE_CLASS(MkSyntaxElement, MkElement)

MkSyntaxElement::MkSyntaxElement(std::int32_t id, MkHandle* name) : MkElement(id, name) {}

void MkSyntaxElement::Init() {
  MkElement::Init();
  m_parseClass = kNoParseClass;
  m_check = kNoCheck;
  m_clauseId = kMkUnset;
}

void MkSyntaxElement::SetCode(std::int32_t index, std::int32_t value) {
  if (index == kParseClassCode)
    m_parseClass = value;
  else if (index == kCheckCode)
    m_check = value;
}

void MkSyntaxElement::SetTokenOccurrence(std::int16_t elementId, std::int16_t occurrence) {
  MkList* tokens = GetContentTokens();
  if (!tokens) return;
  // From the last: a clause named twice in one group gives each occurrence to the token just added.
  for (std::int32_t i = tokens->Count(); i >= 1; --i) {
    auto* token = static_cast<MkPairInt*>(tokens->GetAt(i));
    // With tokens 1005, 1007, 1005, a call for 1005 changes the third and leaves the first as it
    // was.
    if (token && token->GetSecond() == elementId) {
      token->SetFirst(occurrence);
      return;
    }
  }
}

void MkSyntaxElement::SetClauseId(std::int32_t clauseId) {
  m_clauseId = clauseId;
}

std::int32_t MkSyntaxElement::IsSingleOnce() const {
  return GetOccurrence() == 1003 && CountContentTokens() == 1 ? 1 : 0;
}
