/*
 * Matches the attribute specifications of a start tag with the definitions of its element and
 * stores the checked values in the current unit's attribute instances. Setup captures the
 * attribute manager and the unit, and DoXCheck then prepares the default instances and calls
 * MatchSpecifications. That method pairs names with definitions, passes each pair to
 * CheckAndStoreValue, and ends with a pass over the definitions no specification used. When asked
 * to, it also infers definitions for unknown names. An error in the matching itself ends it at
 * once, while a refused value does not.
 */
#include "parser/MkXAttListInst.h"

#include <iterator>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "dtd/MkAttDefinition.h"
#include "dtd/MkAttInst.h"
#include "dtd/MkAttList.h"
#include "dtd/MkAttListSet.h"
#include "dtd/MkAttributeCodes.h"
#include "dtd/MkEddData.h"
#include "dtd/MkEddInfo.h"
#include "dtd/MkElement.h"
#include "foundation/base/MkHandle.h"
#include "foundation/base/MkList.h"
#include "foundation/document/MkDataDSU.h"
#include "foundation/managers/MkAttributeMgr.h"
#include "parser/MkContentErrors.h"
#include "parser/MkParseCodes.h"
#include "parser/MkSGMLDataToken.h"
#include "syntax/MkDocSyntaxMgr.h"
#include "syntax/MkQuantitySet.h"

VK_DEFINE_CLASS(MkXAttListInst, MkXxMarkup)

namespace {

std::string AttListTextOf(const MkHandle* handle) {
  const std::string* text = handle ? handle->GetText() : nullptr;
  return text ? *text : std::string();
}

// Only literal text tokens contribute; a token of another code is searched for them but adds
// nothing itself, so delimiters stay out of the value. Texts "ab" and "cd" with some other token
// between them give "abcd". A null token adds nothing, so a specification without a literal yields
// an empty value.
void AppendAttValueParts(MkSGMLDataToken* token, std::string& out) {
  if (!token) return;
  if (token->GetCode() == MkXAttListInst::kLiteralTextCode) {
    out += AttListTextOf(token->Text());
    return;
  }
  for (std::int32_t i = 1; i <= token->ChildCount(); ++i) AppendAttValueParts(token->ChildToken(i), out);
}

}  // namespace

void MkXAttListInst::Init() {
  MkXxMarkup::Init();
  m_attributes = nullptr;
  m_unit = nullptr;
  m_tag = nullptr;
}

// The unit is captured here and not looked up again, so the new element's unit has to be the
// current one when this is called.
void MkXAttListInst::Setup(MkSGMLDataToken* token, MkParseCoordinator* coordinator, MkClause* clause) {
  MkXxMarkup::Setup(token, coordinator, clause);
  m_attributes = GetAttributeMgr();
  m_unit = CurrentUnit();
}

MkElement* MkXAttListInst::GetElement() const {
  MkEddData* definition = m_unit ? m_unit->GetDefinition() : nullptr;
  return definition ? definition->GetDefinition() : nullptr;
}

// `previous` moves on with every child, not just with specifications, so `before` holds the direct
// neighbour. For the children blank, A, blank, B both entries are blanks; for A, B the entry for B
// is A, the case FollowsWithoutBlank looks for.
std::vector<MkSGMLDataToken*> MkXAttListInst::Specifications(std::vector<MkSGMLDataToken*>* before) {
  std::vector<MkSGMLDataToken*> found;
  MkSGMLDataToken* list = GetTokenTree();
  MkSGMLDataToken* previous = nullptr;
  for (std::int32_t i = 1, n = list ? list->ChildCount() : 0; i <= n; ++i) {
    MkSGMLDataToken* child = list->ChildToken(i);
    if (child && child->GetCode() == kAttSpecCode) {
      found.push_back(child);
      if (before) before->push_back(previous);
    }
    previous = child;
  }
  return found;
}

// SGML lets one specification follow a quoted value directly; XML wants a blank between.
bool MkXAttListInst::FollowsWithoutBlank(MkSGMLDataToken* specification, MkSGMLDataToken* before) {
  MkSGMLDataToken* name = FindFirst(specification, kNameCode);
  // The distance is taken to the name and not to the specification, so a blank inside the
  // specification ahead of its name counts too. A token at 10 with length 5 ends at 15: a name at
  // 15 follows directly, one at 16 does not.
  return name && before && before->GetCode() == kAttSpecCode && before->GetLength() > 0 &&
         before->GetStart() + before->GetLength() == name->GetStart();
}

std::string MkXAttListInst::NameOf(MkSGMLDataToken* specification) {
  return StringOf(FindFirst(specification, kNameCode));
}

std::string MkXAttListInst::ValueTextOf(MkSGMLDataToken* specification) {
  std::string value;
  AppendAttValueParts(FindFirst(specification, kLiteralCode), value);
  return value;
}

std::string MkXAttListInst::DeclaredValueKeyword(std::int32_t code) {
  MkDocSyntaxMgr* syntax = GetSyntaxMgr();
  const MkHandle* word = syntax ? syntax->GetReservedWord(static_cast<std::int16_t>(code)) : nullptr;
  if (word && word->Length() > 0) return AttListTextOf(word);
  // The reference spelling, for a syntax that does not number the keywords by their codes.
  static constexpr const char* kKeywords[] = {"CDATA", "ENTITY",  "ENTITIES", "ID",       "IDREF",
                                              "IDREFS", "NAME",   "NAMES",    "NMTOKEN",  "NMTOKENS",
                                              "NUMBER", "NUMBERS", "NUTOKEN", "NUTOKENS", "NOTATION"};
  // The array has to stay in the order of the declared value codes, since the distance from kCData
  // is the index: kCData + 4 gives "IDREF". A code outside the array gives an empty string.
  const std::int32_t index = code - MkDeclaredValue::kCData;
  return index >= 0 && index < static_cast<std::int32_t>(std::size(kKeywords)) ? kKeywords[index] : std::string();
}

// The value is normalised before the check, so what is checked is exactly what is stored. A
// refused value leaves the instance as it was, and with no instance the value is still checked but
// goes nowhere.
void MkXAttListInst::CheckAndStoreValue(MkSGMLDataToken* specification, MkAttDefinition* definition,
                                        MkAttInst* instance) {
  if (!definition) return;
  auto value = MkMake<MkHandle>(std::string_view(ValueTextOf(specification)));
  const bool cdata = definition->GetDeclaredValue() == MkDeclaredValue::kCData;
  NormaliseValue(value.get(), cdata);
  const std::int16_t answer = m_attributes ? m_attributes->CheckValueForDefinition(value.get(), definition)
                                           : MkAttributeMgr::kValid;
  if (answer != MkAttributeMgr::kValid) {
    const std::string argument = answer == MkDocSyntaxMgr::kTooLong
                                     ? std::to_string(GetQuantity(MkQuantitySet::kNAMELEN))
                                     : DeclaredValueKeyword(definition->GetDeclaredValue());
    MkSGMLDataToken* at = FindFirst(specification, kValueSpecCode);
    ReportErrorWithArgs(answer, at ? at : specification, MkSeverity::kFatal, {argument});
    return;
  }
  if (instance) instance->SetValue(std::move(value), MkAttInst::kStateDefaulted);
}

void MkXAttListInst::HandSetToModel() {
  MkEddInfo* model = GetDefinitions();
  MkAttListSet* set = m_attributes ? m_attributes->GetAttListSet() : nullptr;
  // The lists the parse makes are the document's: the model holds the set they are in.
  if (!model || !set || model->GetAttListSet()) return;
  // The model becomes the owner while the manager goes on working with the same set. The test
  // above lets this happen only once: at the next start tag the model has a set already, and
  // adopting it again would give it two owners.
  model->SetAttListSet(MkAdopt(set));
  m_attributes->SetAttListSet(set);
}

// A new definition alone is not enough: the unit's instances were made from the definitions known
// before, so one is appended here as well. It carries the definition's index, by which the caller
// then finds it to store the value.
MkAttDefinition* MkXAttListInst::AddInferredDefinition(const std::string& name, MkAttList*& list) {
  MkElement* element = GetElement();
  if (!m_attributes || !element || !m_unit) return nullptr;
  // Each definition added changes the set, whose lookup would index it all again.
  if (!list) list = m_attributes->ListForElement(element);
  if (!list) {
    list = m_attributes->NewAttList();
    if (!list) return nullptr;
    list->AddElement(element);
    element->SetHasAttributes(1);
  }
  // The kind kValue with an empty text means that a later tag of this element may leave the
  // attribute out: the closing pass of MatchSpecifications objects only to required and current
  // ones.
  MkAttDefinition* definition = m_attributes->NewAttDef(new MkHandle(std::string_view(name)), MkDeclaredValue::kCData,
                                                        MkDefaultKind::kValue, new MkHandle(std::string_view()));
  if (!definition) return nullptr;
  list->AddAttribute(definition);
  MkList* instances = m_unit->GetAttributes();
  if (!instances) {
    // The pointer is read again because the unit has taken over the new list.
    m_unit->SetAttributes(MkMake<MkList, MkEnd::WithObjects>());
    instances = m_unit->GetAttributes();
  }
  if (instances)
    instances->Append(new MkAttInst(definition->GetIndex(), MkMake<MkHandle>(std::string_view()),
                                    MkAttInst::kStateDefaulted));
  return definition;
}

void MkXAttListInst::MatchSpecifications(bool addMissing) {
  MkElement* element = GetElement();
  // Every start tag comes here: the definitions are read where they stand, no list made.
  std::vector<MkAttDefinition*> known;
  if (m_attributes && element) m_attributes->AppendDefinitions(element, known);
  // Everything below uses the entries of `known` without testing them for null.
  std::erase(known, nullptr);
  std::vector<MkSGMLDataToken*> before;
  const std::vector<MkSGMLDataToken*> specifications = Specifications(&before);
  // Most tags specify nothing: then nothing is matched and no room is taken for it.
  std::vector<bool> matched;
  // From here `matched` is either empty, when the tag specifies nothing, or exactly as long as
  // `known`. The two must grow together, as they do when a definition is inferred.
  if (!specifications.empty()) matched.assign(known.size(), false);
  // A tag may give thousands of specifications: past a few, a name is found in a map of each
  // name's first definition instead of by a pass over all of them.
  constexpr std::size_t kFewSpecifications = 8;
  const bool mapped = specifications.size() > kFewSpecifications;
  std::unordered_map<std::string_view, std::size_t> firstOfName;
  // emplace keeps an entry that is already there, so a repeated name leads to its first
  // definition, just as the pass from the front would. The keys are views into the definitions'
  // own name texts, which must not change while the map is in use.
  auto remember = [&](std::size_t i) {
    if (MkHandle* defined = known[i]->GetName())
      firstOfName.emplace(defined->GetText() ? std::string_view(*defined->GetText()) : std::string_view(), i);
  };
  if (mapped)
    for (std::size_t i = 0; i < known.size(); ++i) remember(i);
  // "Not found" is the current size of `known`, which grows as definitions are inferred, so
  // callers compare with the size at that moment. Eight specifications still use the plain pass;
  // nine use the map.
  auto firstNamed = [&](const std::string& name) {
    if (mapped) {
      const auto found = firstOfName.find(name);
      return found == firstOfName.end() ? known.size() : found->second;
    }
    for (std::size_t i = 0; i < known.size(); ++i)
      if (MkHandle* defined = known[i]->GetName(); defined && defined->EqualsText(name)) return i;
    return known.size();
  };
  MkAttList* inferredInto = nullptr;
  // An element without any definitions gets one error for the whole tag, not one about the first
  // unknown name.
  if (!specifications.empty() && known.empty() && !addMissing) {
    ReportErrorWithArgs(MkContentError::kNoAttributes, GetTokenTree(), MkSeverity::kFatal,
                        {ElementNameOf(m_unit ? m_unit->GetDefinition() : nullptr)});
    return;
  }
  for (std::size_t at = 0; at < specifications.size(); ++at) {
    MkSGMLDataToken* specification = specifications[at];
    const std::string name = NameOf(specification);
    if (InXML() && FollowsWithoutBlank(specification, before[at])) {
      ReportErrorWithArgs(MkContentError::kBlankMissing, specification, MkSeverity::kFatal, {name});
      return;
    }
    std::size_t hit = firstNamed(name);
    if (hit < known.size() && matched[hit]) {
      ReportErrorWithArgs(MkContentError::kAttributeTwice, specification, MkSeverity::kFatal, {name});
      return;
    }
    MkAttDefinition* definition = hit < known.size() ? known[hit] : nullptr;
    if (!definition && addMissing) {
      definition = AddInferredDefinition(name, inferredInto);
      if (definition) {
        known.push_back(definition);
        matched.push_back(false);
        hit = known.size() - 1;
        // Without this a second use of the inferred name in the same tag would miss the map and be
        // defined again, instead of being reported as given twice.
        if (mapped) remember(hit);
      }
    }
    if (!definition) {
      ReportErrorWithArgs(MkContentError::kNoSuchAttribute, FindFirst(specification, kNameCode), MkSeverity::kFatal,
                          {name, ElementNameOf(m_unit ? m_unit->GetDefinition() : nullptr)});
      return;
    }
    // Marked before the value is checked, so a required attribute with a refused value is not
    // reported as missing too.
    matched[hit] = true;
    // The unit's values stand in the order of the definitions, where the search starts.
    CheckAndStoreValue(specification, definition,
                       m_unit ? m_unit->FindAttributeNear(definition->GetIndex(), static_cast<std::int32_t>(hit) + 1)
                              : nullptr);
  }
  MkSGMLDataToken* last = specifications.empty() ? m_tag : specifications.back();
  for (std::size_t i = 0; i < known.size(); ++i) {
    // An empty `matched` means that nothing was specified, so every definition counts as left out.
    // A missing required attribute ends the pass at the first one, while missing current ones are
    // each warned about.
    if (!matched.empty() && matched[i]) continue;
    const std::int16_t kind = known[i]->GetDefaultKind();
    if (kind == MkDefaultKind::kRequired) {
      ReportErrorWithArgs(MkContentError::kRequiredMissing, last, MkSeverity::kFatal,
                          {AttListTextOf(known[i]->GetName())});
      return;
    }
    if (kind == MkDefaultKind::kCurrent)
      ReportError(MkContentError::kCurrentMissing, 1, MkSeverity::kWarning, {AttListTextOf(known[i]->GetName())});
  }
}

// The instances have to exist before the matching, which looks each one up to store its value.
// Passing false means that a name the element does not define is an error and is not inferred.
void MkXAttListInst::DoXCheck() {
  if (!m_unit) return;
  HandSetToModel();
  m_unit->CreateParsedAttributes();
  MatchSpecifications(false);
}
