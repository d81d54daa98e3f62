/*
 * Checks the data of an XML attribute value for forbidden characters first and for "<" second, so
 * a forbidden character ends the check before the search.
 */
#include "parser/MkXAttribDataContentXML.h"

#include "foundation/base/MkHandle.h"
#include "parser/MkContentErrors.h"
#include "parser/MkParseCodes.h"
#include "parser/MkSGMLDataToken.h"

VK_DEFINE_CLASS(MkXAttribDataContentXML, MkXxMarkup)

void MkXAttribDataContentXML::DoXCheck() {
  if (GetContext()) CheckValueData();
}

void MkXAttribDataContentXML::CheckValueData() {
  MkSGMLDataToken* token = GetTokenTree();
  MkHandle* text = token ? token->Text() : nullptr;
  const std::string* chars = text ? text->GetText() : nullptr;
  if (chars && !ReportForbiddenChar(*chars, token)) return;
  const std::size_t at = chars ? chars->find('<') : std::string::npos;
  if (at == std::string::npos) return;
  // The index in the text is added to the token's start: for "a<b" starting at 40 the error stands
  // at 41.
  ReportError(MkContentError::kLessThanInValue, token->GetStart() + static_cast<std::int32_t>(at), MkSeverity::kFatal,
              {});
}
