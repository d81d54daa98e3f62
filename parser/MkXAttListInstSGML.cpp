/*
 * Matches the attribute specifications of an SGML start tag with the definitions of its element
 * and stores the values that pass the check. DoXCheck drives the work: for each specification it
 * reads the text through SpecifiedValue, picks a definition by name, by group or by position, and
 * hands both to StoreValue. References in a value are expanded while it is read, and a failure
 * there comes back through m_failed, which DoXCheck tests before it matches anything. After the
 * last specification, the definitions still unmatched are checked for required and current
 * defaults.
 */
#include "parser/MkXAttListInstSGML.h"

#include <cctype>
#include <vector>

#include "dtd/MkAttDefinition.h"
#include "dtd/MkAttInst.h"
#include "dtd/MkAttributeCodes.h"
#include "dtd/MkElement.h"
#include "foundation/base/MkHandle.h"
#include "foundation/base/MkIList.h"
#include "foundation/base/MkItem.h"
#include "foundation/base/MkList.h"
#include "foundation/document/MkDataDSU.h"
#include "foundation/managers/MkAttributeMgr.h"
#include "parser/MkContentErrors.h"
#include "parser/MkParseCodes.h"
#include "parser/MkSGMLDataToken.h"
#include "parser/MkXReplaceableCharData.h"
#include "syntax/MkDelimiterRoles.h"
#include "syntax/MkDocSyntaxMgr.h"
#include "syntax/MkQuantitySet.h"

VK_DEFINE_CLASS(MkXAttListInstSGML, MkXAttListInst)

namespace {

std::string SGMLAttText(const MkHandle* handle) {
  const std::string* text = handle ? handle->GetText() : nullptr;
  return text ? *text : std::string();
}

}  // namespace

// Walks the tokens depth first, so the pieces join in the order in which they were written.
void MkXAttListInstSGML::AppendValueText(MkSGMLDataToken* token, std::string& out) {
  if (!token) return;
  const std::int32_t code = token->GetCode();
  if (code == MkDelimRole::kLit || code == MkDelimRole::kLita) return;
  if (code == kEntityRefCode) {
    AppendEntityText(token, out);
    return;
  }
  if (token->ChildCount() == 0) {
    // A leaf without length is asked for its text only when it is literal text; other empty leaves
    // add nothing.
    MkHandle* text = token->GetLength() > 0 || code == MkXAttListInst::kLiteralTextCode ? token->Text() : nullptr;
    const std::string* chars = text ? text->GetText() : nullptr;
    if (chars) out += *chars;
    return;
  }
  for (std::int32_t i = 1; i <= token->ChildCount(); ++i) AppendValueText(token->ChildToken(i), out);
}

// The failure of a reference is left in m_failed, since the recursion above returns nothing.
// Whatever out holds by then is dropped when DoXCheck returns.
void MkXAttListInstSGML::AppendEntityText(MkSGMLDataToken* reference, std::string& out) {
  auto expander = MkMake<MkXReplaceableCharData>();
  expander->Setup(reference, GetCoordinator(), GetClause());
  if (!expander->ExpandValueReference(StringOf(FindFirst(reference, kNameCode)), reference, out)) m_failed = true;
}

std::string MkXAttListInstSGML::SpecifiedValue(MkSGMLDataToken* specification) {
  std::string value;
  MkSGMLDataToken* literal = FindFirst(specification, kLiteralCode);
  // With neither a literal nor an unquoted value the token is null, which AppendValueText accepts,
  // and the value stays empty.
  AppendValueText(literal ? literal : FindFirst(specification, kUnquotedValueCode), value);
  return value;
}

// The comparison is exact, so the caller has to fold the token first, as DoXCheck does.
bool MkXAttListInstSGML::GroupHolds(MkAttDefinition* definition, const std::string& token) {
  const std::int16_t declared = definition ? definition->GetDeclaredValue() : 0;
  if (declared != MkDeclaredValue::kNameGroup && declared != MkDeclaredValue::kNotation) return false;
  MkIList* allowed = definition->GetAllowedValues();
  for (std::int32_t i = 1; allowed && i <= allowed->Count(); ++i) {
    auto* item = static_cast<MkItem*>(allowed->GetAt(i));
    const std::string* name = item ? item->GetName() : nullptr;
    if (name && *name == token) return true;
  }
  return false;
}

void MkXAttListInstSGML::StoreValue(MkSGMLDataToken* specification, const std::string& written,
                                    MkAttDefinition* definition) {
  MkDataDSU* unit = GetUnit();
  if (!definition || !unit) return;
  auto value = MkMake<MkHandle>(std::string_view(written));
  const bool cdata = definition->GetDeclaredValue() == MkDeclaredValue::kCData;
  MkDocSyntaxMgr* syntax = GetSyntaxMgr();
  // Separators and case are settled before the check, so the definition is tested against the very
  // text that will be stored.
  if (syntax) syntax->NormaliseSeparators(value.get(), cdata ? 0 : 1, cdata ? 0 : 1);
  // Name tokens fold as the syntax folds names; character data keeps its case.
  if (!cdata && syntax && syntax->GetFeature(kFoldGeneral)) {
    if (std::string* chars = value->GetText())
      for (char& c : *chars) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  }
  MkAttributeMgr* attributes = GetAttributes();
  // Without an attribute manager there is nothing to check against, and the value counts as valid.
  const std::int16_t answer =
      attributes ? attributes->CheckValueForDefinition(value.get(), definition) : MkAttributeMgr::kValid;
  if (answer != MkAttributeMgr::kValid) {
    // The argument follows the kind of error: a value that is too long names the NAMELEN limit,
    // any other answer names the keyword of the declared value.
    const std::string argument = answer == MkDocSyntaxMgr::kTooLong
                                     ? std::to_string(GetQuantity(MkQuantitySet::kNAMELEN))
                                     : DeclaredValueKeyword(definition->GetDeclaredValue());
    MkSGMLDataToken* at = FindFirst(specification, kValueSpecCode);
    ReportErrorWithArgs(answer, at ? at : specification, MkSeverity::kFatal, {argument});
    return;
  }
  // The instance takes over the handle. When the unit has no instance for this index, the value is
  // freed with its owner here.
  if (MkAttInst* instance = unit->FindAttribute(definition->GetIndex()))
    instance->SetValue(std::move(value), MkAttInst::kStateDefaulted);
}

void MkXAttListInstSGML::DoXCheck() {
  // A failure left from an earlier run would otherwise end this one at its first specification.
  m_failed = false;
  MkDataDSU* unit = GetUnit();
  if (!unit) return;
  HandSetToModel();
  // This has to come before the matching, because StoreValue looks the instances up in the unit by
  // index.
  unit->CreateParsedAttributes();
  MkElement* element = GetElement();
  MkAttributeMgr* attributes = GetAttributes();
  // The list is this method's to free, while known holds plain pointers to the definitions found
  // in it.
  std::unique_ptr<MkList> definitions(attributes && element ? attributes->DefinitionsForElement(element) : nullptr);
  std::vector<MkAttDefinition*> known;
  for (std::int32_t i = 1; definitions && i <= definitions->Count(); ++i)
    if (auto* definition = vcast<MkAttDefinition>(definitions->GetAt(i))) known.push_back(definition);
  // Runs parallel to known: the same index means the same definition in both.
  std::vector<bool> matched(known.size(), false);
  const std::vector<MkSGMLDataToken*> specifications = Specifications();
  // A tag without specifications goes on even when its element defines no attributes.
  if (!specifications.empty() && known.empty()) {
    ReportErrorWithArgs(MkContentError::kNoAttributes, GetTokenTree(), MkSeverity::kFatal,
                        {ElementNameOf(unit->GetDefinition())});
    return;
  }
  std::size_t next = 0;  // the cursor for values given without names
  for (MkSGMLDataToken* specification : specifications) {
    MkSGMLDataToken* nameToken = FindFirst(specification, kNameCode);
    const std::string written = SpecifiedValue(specification);
    if (m_failed) return;
    // The size of known is no valid index, so it stands for "nothing found yet" in the searches
    // below.
    std::size_t hit = known.size();
    if (nameToken) {
      // Folding comes before StringOf, so the folded name is what gets compared with the
      // definitions and shown in errors.
      FoldCase(nameToken, kFoldGeneral);
      const std::string name = StringOf(nameToken);
      for (std::size_t i = 0; i < known.size(); ++i) {
        MkHandle* defined = known[i]->GetName();
        if (defined && defined->EqualsText(name)) {
          hit = i;
          break;
        }
      }
      if (hit == known.size()) {
        ReportErrorWithArgs(MkContentError::kNoSuchAttribute, nameToken, MkSeverity::kFatal,
                            {name, ElementNameOf(unit->GetDefinition())});
        return;
      }
      if (matched[hit]) {
        ReportErrorWithArgs(MkContentError::kAttributeTwice, specification, MkSeverity::kFatal, {name});
        return;
      }
    } else {
      // Only this copy is folded, for the group test; StoreValue and the error below get the value
      // as written.
      std::string token = written;
      if (MkDocSyntaxMgr* syntax = GetSyntaxMgr(); syntax && syntax->GetFeature(kFoldGeneral))
        for (char& c : token) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      // A group that holds the token wins over the position, and such a match leaves the cursor
      // where it is.
      for (std::size_t i = 0; i < known.size() && hit == known.size(); ++i)
        if (!matched[i] && GroupHolds(known[i], token)) hit = i;
      // Definitions behind the cursor are already matched, so it need not go back. With A, B and C
      // defined, B given by name and no group in play, the first unnamed value takes A and moves
      // the cursor to 1; the second passes over B and takes C; a third finds the cursor at 3 and
      // is reported.
      while (hit == known.size() && next < known.size()) {
        if (!matched[next]) hit = next;
        ++next;
      }
      if (hit == known.size()) {
        ReportErrorWithArgs(MkContentError::kNoSuchAttribute, specification, MkSeverity::kFatal,
                            {written, ElementNameOf(unit->GetDefinition())});
        return;
      }
    }
    matched[hit] = true;
    StoreValue(specification, written, known[hit]);
  }
  // A missing attribute has no token of its own, so the report points at the last specification,
  // or gets null when the tag has none.
  MkSGMLDataToken* last = specifications.empty() ? nullptr : specifications.back();
  for (std::size_t i = 0; i < known.size(); ++i) {
    if (matched[i]) continue;
    const std::string name = SGMLAttText(known[i]->GetName());
    // The first required attribute without a value ends the check, while a missing current one
    // only warns and the loop goes on.
    if (known[i]->GetDefaultKind() == MkDefaultKind::kRequired) {
      ReportErrorWithArgs(MkContentError::kRequiredMissing, last, MkSeverity::kFatal, {name});
      return;
    }
    if (known[i]->GetDefaultKind() == MkDefaultKind::kCurrent)
      ReportError(MkContentError::kCurrentMissing, 1, MkSeverity::kWarning, {name});
  }
}
