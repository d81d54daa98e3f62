/*
 * Builds the value of a parameter literal by walking the children of its token once, in order, and
 * appending what each one gives to a single string. The child's code picks the virtual method that
 * appends, so a derived class can change one kind of content alone. In XML, data is also checked
 * for forbidden characters and bare ampersands, and its line ends become line feeds. The children
 * are released only after the walk has read them, and the token then takes the string.
 */
#include "parser/MkXReplaceableParamData.h"

#include "dtd/MkEntity.h"
#include "dtd/MkEntityListMgr.h"
#include "foundation/base/MkHandle.h"
#include "parser/MkContentErrors.h"
#include "parser/MkParseClassMgr.h"
#include "parser/MkParseCodes.h"
#include "parser/MkSGMLDataToken.h"
#include "syntax/MkXMLChars.h"

VK_DEFINE_CLASS(MkXReplaceableParamData, MkXxCheck)

namespace {
void ReplaceableParamAppend(const MkHandle* handle, std::string& out) {
  // A missing handle, or one without text, adds nothing.
  if (const std::string* text = handle ? handle->GetText() : nullptr) out += *text;
}
}  // namespace

void MkXReplaceableParamData::DoXCheck() {
  MkSGMLDataToken* token = GetTokenTree();
  if (!token) return;
  std::string value;
  for (std::int32_t i = 1; i <= token->ChildCount(); ++i) {
    MkSGMLDataToken* child = token->ChildToken(i);
    // A null child counts as code 0, which falls to the default and adds nothing.
    switch (child ? child->GetCode() : 0) {
      case kDataCode:
        AppendDataText(child, value);
        break;
      case kCharRefCode:
        AppendCharRefText(child, value);
        break;
      case kParamRefCode:
        ExpandReference(child, value);
        break;
      case kEntityEndCode:
        AppendEntityEnd(child, value);
        break;
      default:
        break;
    }
  }
  token->ReleaseChildren(GetParseClassMgr());
  token->SetText(value);
}

void MkXReplaceableParamData::AppendDataText(MkSGMLDataToken* token, std::string& out) {
  MkHandle* text = token->Text();
  if (InXML() && text && text->GetText()) {
    // The result is not used: after a report here or below, the text is still appended.
    ReportForbiddenChar(*text->GetText(), token);
    // A general entity reference stays in the literal as its text; any other "&" begins no
    // reference, which XML refuses.
    if (const std::size_t at = MkXMLChars::FirstBareAmpersand(*text->GetText()); at != MkXMLChars::kNone)
      ReportError(MkContentError::kBareAmpersand, token->GetStart() + static_cast<std::int32_t>(at),
                  MkSeverity::kFatal, {text->GetText()->substr(at, 16)});
  }
  // Outside XML, or without a carriage return, the text goes in unchanged.
  if (!InXML() || !text || !text->GetText() || text->GetText()->find('\r') == std::string::npos) {
    ReplaceableParamAppend(text, out);
    return;
  }
  // XML reads every line end of its input as a line feed; a carriage return a character
  // reference gives is no line end and stays.
  const std::string& chars = *text->GetText();
  // A carriage return before a line feed is dropped, and the line feed is copied on the next turn;
  // a lone one becomes a line feed. "a\r\nb\rc" gives "a\nb\nc".
  for (std::size_t i = 0; i < chars.size(); ++i) {
    if (chars[i] != '\r') {
      out.push_back(chars[i]);
    } else if (i + 1 >= chars.size() || chars[i + 1] != '\n') {
      out.push_back('\n');
    }
  }
}

void MkXReplaceableParamData::AppendCharRefText(MkSGMLDataToken* token, std::string& out) {
  // Appended directly and not through AppendDataText, whose line end step would turn a carriage
  // return into a line feed.
  ReplaceableParamAppend(token->Text(), out);
}

void MkXReplaceableParamData::AppendExternalEntity(MkEntity*, std::string&) {}

void MkXReplaceableParamData::AppendEntityText(MkEntity* entity, std::string& out) {
  ReplaceableParamAppend(entity->GetText(), out);
}

void MkXReplaceableParamData::ExpandReference(MkSGMLDataToken* token, std::string& out) {
  MkEntityListMgr* entities = GetEntityListMgr();
  MkHandle* name = TextOf(FindFirst(token, kNameCode));
  MkEntity* entity = entities && name ? entities->FindEntity(name, MkEntity::kKindProlog) : nullptr;
  // Not found, its own check has told already.
  if (!entity) return;
  // The entity's text goes in as it is stored; references inside it are not expanded here. An
  // entity of a type other than these two adds nothing.
  if (entity->GetEntityType() == MkEntity::kTypeShorthand) AppendEntityText(entity, out);
  if (entity->GetEntityType() == MkEntity::kTypeExternal) AppendExternalEntity(entity, out);
}

void MkXReplaceableParamData::AppendEntityEnd(MkSGMLDataToken*, std::string&) {}
