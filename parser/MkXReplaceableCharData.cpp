#include "parser/MkXReplaceableCharData.h"

#include <algorithm>

#include "dtd/MkEntity.h"
#include "dtd/MkEntityListMgr.h"
#include "dtd/MkExternalEntity.h"
#include "foundation/base/MkHandle.h"
#include "parser/MkContentErrors.h"
#include "parser/MkParseClassMgr.h"
#include "parser/MkParseCodes.h"
#include "parser/MkSGMLDataToken.h"
#include "parser/MkXCharRef.h"
#include "parser/MkXGeneralEntRefXML.h"
#include "syntax/MkXMLChars.h"

VK_DEFINE_CLASS(MkXReplaceableCharData, MkXxCheck)

namespace {

std::string ReplaceableTextOf(const MkHandle* handle) {
  const std::string* text = handle ? handle->GetText() : nullptr;
  return text ? *text : std::string();
}

bool IsValueSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// A value's literal text as XML normalises it: each line end (CR LF, CR or LF) and each tab
// becomes a space. What character references add is not literal text and stays as it is.
void AppendLiteral(std::string& value, const std::string& text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    value.push_back(IsValueSpace(c) ? ' ' : c);
  }
}

}  // namespace

void MkXReplaceableCharData::DoXCheck() {
  MkSGMLDataToken* token = GetTokenTree();
  if (!token) return;
  std::string value;
  for (std::int32_t i = 1; i <= token->ChildCount(); ++i) {
    MkSGMLDataToken* child = token->ChildToken(i);
    switch (child ? child->GetCode() : 0) {
      case kDataCode:
        // The value's mode recognises every reference: the data holds none.
        AppendLiteral(value, ReplaceableTextOf(child->Text()));
        break;
      case kCharRefCode:
        value += ReplaceableTextOf(child->Text());
        break;
      case kEntityRefCode:
        if (!ExpandReference(StringOf(FindFirst(child, kNameCode)), child, value)) return;
        break;
      default:
        break;
    }
  }
  token->ReleaseChildren(GetParseClassMgr());
  token->SetText(value);
}

bool MkXReplaceableCharData::ExpandReference(const std::string& name, MkSGMLDataToken* at, std::string& out) {
  MkEntityListMgr* entities = GetEntityListMgr();
  MkHandle handle{std::string_view(name)};
  MkEntity* entity = entities ? entities->FindEntity(&handle, MkEntity::kKindGeneral) : nullptr;
  if (!entity) {
    // An undeclared predefined entity still stands for its character.
    const std::int32_t index = MkXGeneralEntRefXML::PredefinedIndex(name);
    if (index > 0) {
      MkXGeneralEntRefXML predefined;
      out += predefined.PredefinedText(name);
      return true;
    }
    ReportErrorWithArgs(MkContentError::kUndefinedEntity, at, UndefinedEntitySeverity(), {name});
    return true;
  }
  if (entity->GetEntityType() == MkEntity::kTypeExternal) {
    auto* external = vcast<MkExternalEntity>(entity);
    const bool unparsed = external && external->GetDataKind() == MkExternalEntity::kDataNData;
    ReportErrorWithArgs(unparsed ? MkContentError::kUnparsedEntityRef : MkContentError::kExternalInValue, at,
                        MkSeverity::kFatal, {name});
    return false;
  }
  if (entity->GetEntityType() != MkEntity::kTypeShorthand) return true;
  // The five predefined entities stand for their character as it is.
  if (MkXGeneralEntRefXML::PredefinedIndex(name) > 0) {
    out += ReplaceableTextOf(entity->GetText());
    return true;
  }
  if (std::find(m_open.begin(), m_open.end(), name) != m_open.end() || m_open.size() >= kMaxDepth) {
    ReportErrorWithArgs(MkContentError::kRecursiveEntity, at, MkSeverity::kFatal, {name});
    return false;
  }
  m_open.push_back(name);
  const bool read = ExpandText(ReplaceableTextOf(entity->GetText()), at, out);
  m_open.pop_back();
  return read;
}

bool MkXReplaceableCharData::ExpandValueReference(const std::string& name, MkSGMLDataToken* at, std::string& out) {
  MkEntityListMgr* entities = GetEntityListMgr();
  MkHandle handle{std::string_view(name)};
  MkEntity* entity = entities ? entities->FindEntity(&handle, MkEntity::kKindGeneral) : nullptr;
  if (!entity) {
    // Nothing of the value is lost.
    ReportErrorWithArgs(MkContentError::kUndefinedEntity, at, UndefinedEntitySeverity(), {name});
    out += "&" + name + ";";
    return true;
  }
  const std::int32_t type = entity->GetEntityType();
  if (type == MkEntity::kTypeShorthand || type == MkEntity::kTypeExternal) return ExpandReference(name, at, out);
  out += ReplaceableTextOf(entity->GetText());
  return true;
}

bool MkXReplaceableCharData::ExpandText(const std::string& text, MkSGMLDataToken* at, std::string& out) {
  std::size_t i = 0;
  while (i < text.size()) {
    if (out.size() > kMaxExpansion) {
      ReportErrorWithArgs(MkContentError::kExpansionTooLarge, at, MkSeverity::kFatal, {m_open.front()});
      return false;
    }
    // An entity's text is read as markup: a "<" of it would open a tag in the value, and a
    // "&" of it begins a reference.
    if (text[i] == '<') {
      ReportErrorWithArgs(MkContentError::kLessThanInValue, at, MkSeverity::kFatal, {});
      return false;
    }
    const std::size_t length = text[i] == '&' ? MkXMLChars::ReferenceLength(text, i) : 0;
    if (text[i] == '&' && length == 0) {
      ReportErrorWithArgs(MkContentError::kBareAmpersand, at, MkSeverity::kFatal, {text.substr(i, 16)});
      return false;
    }
    const std::size_t end = length ? i + length - 1 : std::string::npos;
    if (end == std::string::npos) {
      // A white space character of an entity's text is a space of the value.
      out.push_back(IsValueSpace(text[i]) ? ' ' : text[i]);
      ++i;
      continue;
    }
    const std::string inner = text.substr(i + 1, end - i - 1);
    if (inner[0] == '#') {
      const bool hex = inner.size() > 1 && inner[1] == 'x';
      const std::string bytes =
          MkXCharRef::BytesOfCodePoint(MkXCharRef::ReadNumber(inner.substr(hex ? 2 : 1), hex));
      if (bytes.empty()) {
        ReportErrorWithArgs(MkContentError::kBadCharNumber, at, MkSeverity::kFatal, {inner});
        return false;
      }
      out += bytes;
    } else if (!ExpandReference(inner, at, out)) {
      return false;
    }
    i = end + 1;
  }
  return true;
}
