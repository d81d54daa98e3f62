/*
 * Turns the token tree of an attribute-list declaration into attribute definitions and ties them
 * to the elements it names. DoXCheck drives the work: it gets a new list from the attribute
 * manager, AttributeDefinition fills it one definition at a time, and AssociatedType then hands
 * the filled list on. The methods share m_attributes and m_list, which DoXCheck sets first, so
 * those that use them have to run inside it. Token texts are folded and normalised in place or
 * moved out into the definitions, so the tree is spent afterwards and is released at the end.
 */
#include "parser/MkXAttListDecl.h"

#include <vector>

#include "dtd/MkAttDefinition.h"
#include "dtd/MkAttList.h"
#include "dtd/MkAttributeCodes.h"
#include "dtd/MkEddInfo.h"
#include "dtd/MkElement.h"
#include "foundation/base/MkHandle.h"
#include "foundation/managers/MkAttributeMgr.h"
#include "parser/MkContentErrors.h"
#include "parser/MkDeclErrors.h"
#include "parser/MkParseCodes.h"
#include "parser/MkReservedNameCodes.h"
#include "parser/MkSGMLDataToken.h"
#include "parser/MkXNameGroup.h"
#include "parser/MkXReplaceableCharData.h"
#include "syntax/MkDelimiterRoles.h"
#include "syntax/MkDocSyntaxMgr.h"
#include "syntax/MkQuantitySet.h"

VK_DEFINE_CLASS(MkXAttListDecl, MkXxDecl)

namespace {

// `keyword` is compared with the code of a token in the tree, while `code` is what the definition
// stores. The two numberings are separate, and the tables below are the bridge between them.
struct AttListKeywordCode {
  std::int32_t keyword;
  std::int16_t code;
};

// Declared values by their keywords, in the order of their codes.
constexpr AttListKeywordCode kAttListDeclaredValues[] = {
    {MkReservedName::kCData, MkDeclaredValue::kCData},
    {MkReservedName::kEntity, MkDeclaredValue::kEntity},
    {MkReservedName::kEntities, MkDeclaredValue::kEntities},
    {MkReservedName::kId, MkDeclaredValue::kId},
    {MkReservedName::kIdRef, MkDeclaredValue::kIdRef},
    {MkReservedName::kIdRefs, MkDeclaredValue::kIdRefs},
    {MkReservedName::kName, MkDeclaredValue::kName},
    {MkReservedName::kNames, MkDeclaredValue::kNames},
    {MkReservedName::kNmToken, MkDeclaredValue::kNmToken},
    {MkReservedName::kNmTokens, MkDeclaredValue::kNmTokens},
    {MkReservedName::kNumber, MkDeclaredValue::kNumber},
    {MkReservedName::kNumbers, MkDeclaredValue::kNumbers},
    {MkReservedName::kNuToken, MkDeclaredValue::kNuToken},
    {MkReservedName::kNuTokens, MkDeclaredValue::kNuTokens},
    {MkReservedName::kNotation, MkDeclaredValue::kNotation},
};

// A default given as a bare value has no keyword and so no row here; DefaultValue sets kValue for
// it directly.
constexpr AttListKeywordCode kAttListDefaultKinds[] = {
    {MkReservedName::kConref, MkDefaultKind::kConref},
    {MkReservedName::kCurrent, MkDefaultKind::kCurrent},
    {MkReservedName::kImplied, MkDefaultKind::kImplied},
    {MkReservedName::kRequired, MkDefaultKind::kRequired},
    {MkReservedName::kFixed, MkDefaultKind::kFixed},
};

}  // namespace

void MkXAttListDecl::Init() {
  MkXxDecl::Init();
  m_attributes = nullptr;
  m_list = nullptr;
}

// The definitions are all read before AssociatedType runs, because AssociatedElements may copy the
// contents of m_list into a list an element already has, and a definition added later would miss
// it. Both ways out release the tokens.
void MkXAttListDecl::DoXCheck() {
  m_attributes = GetAttributeMgr();
  m_list = m_attributes ? m_attributes->NewAttList() : nullptr;
  MkSGMLDataToken* root = GetTokenTree();
  MkSGMLDataToken* definitions = ChildOfCode(root, MkDeclProduction::kAttDefList);
  if (!m_list || !definitions) {
    ReleaseTokens();
    return;
  }
  MkAttDefinition* last = nullptr;
  const std::int32_t count = definitions->ChildCount();
  // Child positions count from 1. The token right after a definition is offered as its comment
  // run, and the `i < count` test keeps that look-ahead inside the children: with three children,
  // the last look-ahead is from 2 to 3.
  for (std::int32_t i = 1; i <= count; ++i) {
    MkSGMLDataToken* child = definitions->ChildToken(i);
    if (!child || child->GetCode() != MkDeclProduction::kAttDefinition) continue;
    last = AttributeDefinition(child);
    if (last && i < count) AttachCommentRun(last, definitions->ChildToken(i + 1));
  }
  // A separator after the final definition can stand beside the definition list instead of in it,
  // so it is looked for among the siblings. `last` is null when the final definition was a
  // repeated name, and then the comments there are attached to nothing.
  MkSGMLDataToken* after = NextSibling(definitions, false);
  if (last && after && after->GetCode() == kPs) AttachCommentRun(last, after);
  AssociatedType();
  ReleaseTokens();
}

// Searches the table backwards, from the stored code to the keyword, and asks the syntax for that
// keyword's spelling. A token group has no row, so an error about such a value carries an empty
// keyword.
std::string MkXAttListDecl::DeclaredValueKeyword(std::int32_t code) {
  MkDocSyntaxMgr* syntax = GetDocSyntaxMgr();
  for (const AttListKeywordCode& entry : kAttListDeclaredValues) {
    if (entry.code != code) continue;
    const MkHandle* word = syntax ? syntax->GetReservedWord(static_cast<std::int16_t>(entry.keyword)) : nullptr;
    return word && word->GetText() ? *word->GetText() : std::string();
  }
  return std::string();
}

void MkXAttListDecl::AssociatedType() {
  MkSGMLDataToken* root = GetTokenTree();
  if (MkSGMLDataToken* type = ChildOfCode(root, MkDeclProduction::kAssociatedType)) {
    AssociatedElements(type);
  } else if (MkSGMLDataToken* notations = ChildOfCode(root, MkDeclProduction::kNotationList)) {
    // The data attributes of notations are SGML's; XML gives attributes to elements only.
    if (InXML()) {
      ReportErrorAtToken(MkContentError::kNotationAttributes, notations, MkSeverity::kFatal);
      return;
    }
    NotationAttList();
  }
}

// The first list for an element is attached whole; a later one is merged into the list already
// there. The element is looked up by its folded name and is created if the model lacks it, so an
// attribute list may come before the element's own declaration.
void MkXAttListDecl::AssociatedElements(MkSGMLDataToken* type) {
  MkEddInfo* model = GetDefinitions();
  MkSGMLDataToken* first = FirstChild(type);
  if (!model || !first) return;
  std::vector<MkSGMLDataToken*> names;
  if (first->GetCode() == MkDeclProduction::kNameGroup) {
    names = NameGroupNames(first);
  } else if (MkSGMLDataToken* name = NameOnChain(first)) {
    names.push_back(name);
  }
  for (MkSGMLDataToken* name : names) {
    FoldCase(name, kFoldGeneral);
    MkElement* element = model->FindOrAddElement(name->Text());
    if (!element) continue;
    if (!element->HasAttributes()) {
      element->SetHasAttributes(1);
      m_list->AddElement(element);
      continue;
    }
    // A later list adds what the element's list lacks; a name defined already keeps its first
    // definition.
    MkAttList* existing = m_attributes->ListForElement(element);
    // An element named twice in one group, as in (a|a), gets m_list on the first pass and finds
    // the same list on the second. Skipping it keeps the loop below from merging a list into
    // itself.
    if (!existing || existing == m_list) continue;
    for (std::int32_t i = 1; i <= m_list->CountAttributes(); ++i) {
      MkAttDefinition* definition = m_list->AttributeAt(i);
      if (definition && !existing->AttributeByName(definition->GetName())) existing->AddAttribute(definition);
    }
  }
}

void MkXAttListDecl::NotationValues(MkSGMLDataToken* group, MkAttDefinition* attribute) {
  // Read only: notation names keep their case, whatever the syntax folds.
  auto reader = MkMake<MkXNameGroup>(group);
  // A wrong connector is only reported: the names are still added as allowed values, so a default
  // value can be checked against them.
  CheckOrConnector(reader.get(), group, attribute);
  for (MkSGMLDataToken* name : reader->Members()) attribute->AddAllowedValue(name->Text());
}

// SGML joins the names of a group with any one connector; XML only with "|".
void MkXAttListDecl::CheckOrConnector(MkXxGroup* reader, MkSGMLDataToken* group, MkAttDefinition* attribute) {
  const std::int32_t connector = reader ? reader->GetConnector() : 0;
  if (!InXML() || connector == 0 || connector == MkDelimRole::kOr) return;
  MkHandle* name = attribute ? attribute->GetName() : nullptr;
  ReportErrorWithArgs(MkContentError::kNameGroupConnector, group, MkSeverity::kFatal,
                      {name && name->GetText() ? *name->GetText() : std::string()});
}

// The syntax checks a copy, so whatever the check does to its handle cannot alter the text stored
// as an allowed value. A token that is reported is stored all the same, which keeps the group
// complete for the later check of the default value.
void MkXAttListDecl::NameTokenValues(MkSGMLDataToken* group, MkAttDefinition* attribute) {
  MkDocSyntaxMgr* syntax = GetDocSyntaxMgr();
  for (MkSGMLDataToken* token : NameTokenGroupNames(group)) {
    MkHandle copy{std::string_view()};
    copy.Assign(token->Text());
    const std::int16_t result = syntax ? syntax->CheckNameToken(&copy, 0) : MkAttributeMgr::kValid;
    if (result == MkDeclError::kNameTooLong) {
      ReportErrorWithArgs(result, token, MkSeverity::kError,
                          {std::to_string(GetQuantity(MkQuantitySet::kNAMELEN))});
    } else if (result == MkDeclError::kBadName || result == MkDeclError::kBadCharacter) {
      ReportErrorWithArgs(result, token, MkSeverity::kError, {StringOf(token)});
    }
    attribute->AddAllowedValue(token->Text());
  }
}

// The first child decides among three forms: a notation value with its group of names, a plain
// group of tokens, or a single keyword. The two group forms also fill the allowed values, which is
// why this has to run before the default value is read.
void MkXAttListDecl::DeclaredValue(MkSGMLDataToken* value, MkAttDefinition* attribute) {
  MkSGMLDataToken* first = FirstChild(value);
  if (!first) return;
  if (first->GetCode() == MkDeclProduction::kNotationValue) {
    attribute->SetDeclaredValue(MkDeclaredValue::kNotation);
    NotationValues(ChildOfCode(first, MkDeclProduction::kNameGroup), attribute);
    return;
  }
  if (first->GetCode() == MkDeclProduction::kNameTokenGroup) {
    attribute->SetDeclaredValue(MkDeclaredValue::kNameGroup);
    NameTokenValues(first, attribute);
    return;
  }
  // A keyword stands for itself, or below the keyword clause.
  MkSGMLDataToken* keyword = first;
  while (keyword && keyword->ChildCount() > 0) keyword = FirstChild(keyword);
  // A keyword that matches no row leaves the declared value as AttributeDefinition created it,
  // unset.
  for (const AttListKeywordCode& entry : kAttListDeclaredValues) {
    if (keyword && keyword->GetCode() == entry.keyword) attribute->SetDeclaredValue(entry.code);
  }
}

// A default is either a value on its own or the reserved-name indicator followed by a keyword.
// Only #FIXED goes on to read a value after its keyword; for the other keywords the kind is the
// whole answer.
void MkXAttListDecl::DefaultValue(MkSGMLDataToken* value, MkAttDefinition* attribute) {
  MkSGMLDataToken* first = FirstChild(value);
  if (!first) return;
  if (first->GetCode() == MkDeclProduction::kAttValueSpec) {
    attribute->SetDefaultKind(MkDefaultKind::kValue);
    DefaultValueSpec(first, attribute);
    return;
  }
  if (first->GetCode() != MkDelimRole::kRni) return;
  MkSGMLDataToken* keyword = NextSibling(first, true);
  for (const AttListKeywordCode& entry : kAttListDefaultKinds) {
    if (!keyword || keyword->GetCode() != entry.keyword) continue;
    attribute->SetDefaultKind(entry.code);
    if (entry.code == MkDefaultKind::kFixed) {
      MkSGMLDataToken* spec = NextSibling(keyword, true);
      if (spec && spec->GetCode() == MkDeclProduction::kAttValueSpec) DefaultValueSpec(spec, attribute);
    }
    return;
  }
}

// Walks the tree depth first and replaces each reference where it stands, so the parts of the
// literal keep their order when they are joined. The first failure stops the walk at every level.
bool MkXAttListDecl::ReplaceEntityRefs(MkSGMLDataToken* token) {
  for (std::int32_t i = 1; token && i <= token->ChildCount(); ++i) {
    MkSGMLDataToken* child = token->ChildToken(i);
    if (!child) continue;
    if (child->GetCode() != kEntityRefCode) {
      if (!ReplaceEntityRefs(child)) return false;
      continue;
    }
    std::string text;
    auto expander = MkMake<MkXReplaceableCharData>();
    expander->Setup(child, GetCoordinator(), GetClause());
    if (!expander->ExpandValueReference(StringOf(FindFirst(child, kNameCode)), child, text)) return false;
    // The reference's name lies among these children, so they may go only after the expansion has
    // read it. Dropping them leaves the token a leaf whose text is the replacement.
    child->ReleaseChildren(GetParseClassMgr());
    child->SetText(text);
  }
  return true;
}

void MkXAttListDecl::GatherValueText(MkSGMLDataToken* value, MkAttDefinition* attribute) {
  MkDocSyntaxMgr* syntax = GetDocSyntaxMgr();
  const bool cdata = attribute->GetDeclaredValue() == MkDeclaredValue::kCData;
  if (value->GetCode() == MkDeclProduction::kAttValueLiteral) {
    // An XML literal's check has read its references already; an SGML literal still holds them.
    if (!ReplaceEntityRefs(value)) return;
    // The joined text is taken before the children are released, since it is built from them. The
    // value token then carries the whole text itself, which is where CheckDefaultValue and
    // DefaultValueSpec look for it.
    const std::string joined = LiteralString(value);
    value->ReleaseChildren(GetParseClassMgr());
    value->SetText(joined);
    NormaliseValue(value->Text(), cdata);
    // The length is measured after references are replaced and blanks normalised, not as written.
    // With a limit of 240, a text of 240 passes and one of 241 is reported; a limit of 0 or less
    // turns the test off. A value that is too long still goes on to the check of its declared
    // value.
    const std::int32_t limit = GetQuantity(MkQuantitySet::kLITLEN);
    if (limit > 0 && value->Text()->Length() > limit)
      ReportErrorWithArgs(MkDeclError::kLiteralTooLong, value, MkSeverity::kError, {std::to_string(limit)});
    return;
  }
  const std::string text = StringOf(value);
  value->ReleaseChildren(GetParseClassMgr());
  value->SetText(text);
  if (syntax) syntax->NormaliseSeparators(value->Text(), 1, 1);
  // An unquoted value is a name or a token: folded as general names are.
  if (!cdata) FoldCase(value, kFoldGeneral);
}

// The text has to be normalised before it is checked, because the check and the stored default use
// the same handle. An accepted text is moved out of the token, so it outlives the release of the
// tree; a refused one leaves the definition without this default.
void MkXAttListDecl::DefaultValueSpec(MkSGMLDataToken* spec, MkAttDefinition* attribute) {
  MkSGMLDataToken* value = FirstChild(spec);
  if (!value) return;
  GatherValueText(value, attribute);
  if (CheckDefaultValue(value, attribute)) attribute->SetDefaultValue(value->TakeText());
}

MkAttDefinition* MkXAttListDecl::AttributeDefinition(MkSGMLDataToken* definition) {
  MkSGMLDataToken* name = NameOnChain(ChildOfCode(definition, MkDeclProduction::kAttName));
  if (!name) return nullptr;
  // Folding comes before the search of the list, so that two spellings which differ only in case
  // count as one name where the syntax folds general names.
  FoldCase(name, kFoldGeneral);
  // A name defined twice in one list: the first definition holds.
  if (m_list->AttributeByName(name->Text())) return nullptr;
  MkAttDefinition* attribute =
      m_attributes->NewAttDef(TakeTextOf(name).release(), kMkUnset, kMkUnset, nullptr);
  if (!attribute) return nullptr;
  // The declared value is read first because the default is normalised and checked by it, and for
  // a token group also by the allowed values it brings.
  if (MkSGMLDataToken* declared = ChildOfCode(definition, MkDeclProduction::kDeclaredValue))
    DeclaredValue(declared, attribute);
  if (MkSGMLDataToken* value = ChildOfCode(definition, MkDeclProduction::kDefaultValue))
    DefaultValue(value, attribute);
  // Runs after both parts have been read, so it sees whatever default they left, including none
  // after a refusal.
  attribute->EnsureDefault();
  m_list->AddAttribute(attribute);
  return attribute;
}

// Without a syntax or a text nothing can be checked and the value is accepted. Otherwise the
// declared value picks the check, and a declared value with no case below passes unchecked.
bool MkXAttListDecl::CheckDefaultValue(MkSGMLDataToken* value, MkAttDefinition* attribute) {
  MkDocSyntaxMgr* syntax = GetDocSyntaxMgr();
  MkHandle* text = value->Text();
  if (!syntax || !text) return true;
  using namespace MkDeclaredValue;
  const std::int16_t declared = attribute->GetDeclaredValue();
  std::int16_t result = MkAttributeMgr::kValid;
  std::int32_t failingAt = 0;
  switch (declared) {
    case kCData:
      result = syntax->CheckSignificantText(text);
      break;
    case kEntity:
      result = syntax->CheckName(text, 1);
      break;
    case kId:
    case kIdRef:
    case kName:
    case kNotation:
      result = syntax->CheckName(text, 1);
      break;
    case kNmToken:
      result = syntax->CheckNameToken(text, 1);
      break;
    case kNumber:
      result = syntax->CheckNumber(text, 1);
      break;
    case kNuToken:
      result = syntax->CheckNumberToken(text, 1);
      break;
    case kIdRefs:
    case kNames:
    case kNmTokens:
    case kNumbers:
    case kNuTokens:
      // IDREFS is checked as a list of names, just as a single IDREF shares the check of NAME.
      // `failingAt` comes back as the position of the offending item, counted from 1.
      result = syntax->CheckTokenList(text, declared == kIdRefs ? kNames : declared, nullptr, 1, &failingAt);
      break;
    case kNameGroup:
      result = m_attributes ? m_attributes->CheckNameGroup(text, attribute) : MkAttributeMgr::kValid;
      break;
    default:
      break;
  }
  if (result == MkAttributeMgr::kValid) return true;
  // A literal's text begins after its quote.
  const std::int32_t quote = value->GetCode() == MkDeclProduction::kAttValueLiteral ? 1 : 0;
  // Moves the error from the start of the value to the failing item. For a literal starting at 100
  // with its fifth character at fault, 100 + 1 + 5 - 1 gives 105, as the quote is at 100 and the
  // first character at 101; unquoted, it would be 104.
  if (failingAt > 1) value->SetStart(value->GetStart() + quote + failingAt - 1);
  const std::string argument = result == MkDeclError::kNameTooLong
                                   ? std::to_string(GetQuantity(MkQuantitySet::kNAMELEN))
                                   : DeclaredValueKeyword(declared);
  ReportErrorWithArgs(result, value, MkSeverity::kError, {argument});
  const MkHandle* name = attribute->GetName();
  // The first report says what is wrong with the value; this one adds which attribute it belongs
  // to.
  ReportErrorWithArgs(MkDeclError::kDefaultRefused, value, MkSeverity::kInfo,
                      {name && name->GetText() ? *name->GetText() : std::string()});
  return false;
}
