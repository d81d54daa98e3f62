/*
 * Joins the texts of a token's leaves, in document order, into one text on the token itself.
 */
#include "parser/MkXSysData.h"

#include <string>

#include "foundation/base/MkHandle.h"
#include "parser/MkSGMLDataToken.h"

VK_DEFINE_CLASS(MkXSysData, MkXxCheck)

namespace {

void AppendSystemDataLeaves(MkSGMLDataToken* token, std::string& out) {
  const std::int32_t count = token->ChildCount();
  if (count == 0) {
    if (MkHandle* text = token->Text(); text && text->GetText()) out += *text->GetText();
    return;
  }
  for (std::int32_t i = 1; i <= count; ++i) {
    if (MkSGMLDataToken* child = token->ChildToken(i)) AppendSystemDataLeaves(child, out);
  }
}

}  // namespace

void MkXSysData::DoXCheck() {
  MkSGMLDataToken* data = GetTokenTree();
  // A token without children has nothing to join and keeps its own text.
  if (data->ChildCount() == 0) return;
  std::string text;
  AppendSystemDataLeaves(data, text);
  // The text is collected first, because releasing the children gives up the tokens it is read
  // from.
  data->ReleaseChildren(GetParseClassMgr());
  data->SetText(text);
}
