/*
 * Checks the text of a comment in XML and then releases the declaration's tokens; outside XML it
 * goes straight to the release. An error returns before it.
 */
#include "parser/MkXCommentDecl.h"

#include "foundation/base/MkHandle.h"
#include "parser/MkContentErrors.h"
#include "parser/MkParseCodes.h"
#include "parser/MkSGMLDataToken.h"

VK_DEFINE_CLASS(MkXCommentDecl, MkXxCheck)

void MkXCommentDecl::DoXCheck() {
  MkSGMLDataToken* text = InXML() ? FindFirst(GetTokenTree(), kCommentTextCode) : nullptr;
  MkHandle* handle = text ? text->Text() : nullptr;
  const std::string* chars = handle ? handle->GetText() : nullptr;
  if (chars) {
    std::size_t at = chars->find("--");
    // Text such as "a-" holds no "--" itself but would make one with the closing delimiter; the
    // error then stands at index 1.
    if (at == std::string::npos && !chars->empty() && chars->back() == '-') at = chars->size() - 1;
    if (at != std::string::npos) {
      ReportError(MkContentError::kDoubleHyphenInComment, text->GetStart() + static_cast<std::int32_t>(at),
                  MkSeverity::kFatal, {});
      return;
    }
    if (!ReportForbiddenChar(*chars, text)) return;
  }
  ReleaseTokens();
}
