#include "dtd/MkAttListSet.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "dtd/MkAttDefinition.h"
#include "dtd/MkAttInst.h"
#include "dtd/MkAttList.h"
#include "dtd/MkAttributeCodes.h"
#include "dtd/MkEddInfo.h"
#include "dtd/MkElement.h"
#include "dtd/MkSharedAttList.h"
#include "dtd/MkStoredCount.h"
#include "foundation/base/MkClassIds.h"
#include "foundation/base/MkGlobalMethods.h"
#include "foundation/base/MkHandle.h"
#include "foundation/base/MkIList.h"
#include "foundation/base/MkList.h"
#include "foundation/base/MkObjectFactory.h"
#include "foundation/base/MkStream.h"
#include "foundation/ports/MkOutputCodes.h"
#include "foundation/ports/MkShellQueries.h"
#include "kit/core/vassert.h"
#include "syntax/MkCharClasses.h"
#include "syntax/MkDelimiterRoles.h"
#include "syntax/MkMLFeatures.h"
#include "syntax/MkOutputEscapes.h"

VK_DEFINE_CLASS(MkAttListSet, MkBasicData)

static MkClassIdRegistrar s_idAttListSet{MkClassId::kAttListSet, &MkMakeObject<MkAttListSet>};

MkAttListSet::MkAttListSet() = default;

namespace {
std::string_view AttListSetTextOf(const MkHandle* handle) {
  return handle && handle->GetText() ? std::string_view(*handle->GetText()) : std::string_view();
}

// The delimiter text of a role in the output code, or the usual one when the model has none.
std::string_view AttListSetDelimiter(MkEddInfo* model, std::int16_t role, std::int32_t code, std::string_view usual) {
  MkHandle* text = model ? model->DelimiterStringFor(role, code) : nullptr;
  return text && text->IsNotEmpty() ? AttListSetTextOf(text) : usual;
}

void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
  if (from.empty()) return;
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
}

// A value written between literal delimiters so that it reads back as the same value: in
// generated markup a character that would be read as markup becomes a reference, and a value
// that holds the literal delimiter goes between the alternative one, or, holding both, has the
// first written as a reference. The editing view's tags show the value as it is.
struct Literal {
  std::string open;
  std::string value;
};

// The set enters no null list, and a list no null definition.
MkAttList* ListAt(MkList* lists, std::int32_t position) {
  auto* list = static_cast<MkAttList*>(lists->GetAt(position));
  VAREK_ASSERT(list != nullptr);
  return list;
}

Literal QuoteValue(MkEddInfo* model, std::int32_t code, std::string_view value) {
  std::string lit(AttListSetDelimiter(model, MkDelimRole::kLit, code, "\""));
  std::string lita(AttListSetDelimiter(model, MkDelimRole::kLita, code, "'"));
  Literal out{lit, MkOutputEscapes::ValueText(code, value)};
  bool xml = code == MkOutputCode::kXML || code == MkOutputCode::kXMLAlt;
  bool sgml = code == MkOutputCode::kSGML || code == MkOutputCode::kSGMLAlt;
  if (!xml && !sgml) return out;
  if (out.value.find(lit) == std::string::npos) return out;
  if (out.value.find(lita) == std::string::npos) {
    out.open = lita;
    return out;
  }
  std::string reference;
  for (unsigned char c : lit) reference += "&#" + std::to_string(c) + ";";
  ReplaceAll(out.value, lit, reference);
  return out;
}
}  // namespace

void MkAttListSet::Init() {
  MkBasicData::Init();
  m_lists = MkMake<MkList, MkEnd::WithObjects>();
  LetGoOfSharedLists();
  m_byIndex.clear();
  m_byElement.clear();
  m_indexed = false;
  m_takenOthers = ~std::uint64_t{0};
}

void MkAttListSet::Destroy() {
  LetGoOfSharedLists();
  m_lists.reset();
  m_byIndex.clear();
  m_byElement.clear();
  m_indexed = false;
  m_takenOthers = ~std::uint64_t{0};
  MkBasicData::Destroy();
}

std::int16_t MkAttListSet::GetClassId() const {
  return MkClassId::kAttListSet;
}

void MkAttListSet::Read(MkStream& stream) {
  MkBasicData::Read(stream);
  m_lists->DestroyAll();
  m_takenOthers = ~std::uint64_t{0};
  std::int32_t count = MkReadStoredCount(stream, 4, "MkAttListSet::Read", "list");
  for (std::int32_t i = 0; i < count; ++i) {
    MkBasicData* object = stream.ReadObject();
    if (auto* list = vcast<MkAttList>(object)) {
      AddList(MkAdopt(list));
    } else {
      MkDropObject(object);
    }
  }
}

void MkAttListSet::Write(MkStream& stream) {
  MkBasicData::Write(stream);
  std::int32_t count = m_lists->Count();
  stream.WriteInt32(count);
  for (std::int32_t p = 1; p <= count; ++p) stream.WriteObject(static_cast<MkAttList*>(m_lists->GetAt(p)));
}

void MkAttListSet::AddList(MkOwner<MkAttList> list) {
  MkAttList::NoteChange();
  if (list) m_lists->Append(list.release());
}

void MkAttListSet::Rebuild() {
  m_byIndex.clear();
  m_byElement.clear();
  std::int32_t count = m_lists->Count();
  for (std::int32_t p = 1; p <= count; ++p) {
    MkAttList* list = ListAt(m_lists.get(), p);
    for (std::int32_t i = 1, n = list->CountAttributes(); i <= n; ++i)
      if (MkAttDefinition* definition = list->AttributeAt(i)) {
        const std::uint16_t index = definition->GetIndex();
        if (index >= m_byIndex.size()) m_byIndex.resize(static_cast<std::size_t>(index) + 1, nullptr);
        if (!m_byIndex[index]) m_byIndex[index] = definition;
      }
    MkIList* ids = list->m_elementIds.get();
    for (std::int32_t i = 1, n = ids->Count(); i <= n; ++i) {
      std::vector<MkAttList*>& users = m_byElement[static_cast<std::int16_t>(ids->NumberAt(i))];
      if (users.empty() || users.back() != list) users.push_back(list);
    }
  }
  m_indexedChanges = MkAttList::Changes();
  m_indexed = true;
}

MkAttDefinition* MkAttListSet::AttributeByIndex(std::uint16_t index) {
  Reindex();
  return index < m_byIndex.size() ? m_byIndex[index] : nullptr;
}

MkAttDefinition* MkAttListSet::AttributeByName(const MkHandle* name) {
  std::int32_t count = m_lists->Count();
  for (std::int32_t p = 1; p <= count; ++p)
    if (MkAttDefinition* found = ListAt(m_lists.get(), p)->AttributeByName(name))
      return found;
  return nullptr;
}

const std::vector<MkAttList*>* MkAttListSet::ListsNaming(const MkElement* element) {
  if (!element || !element->HasAttributes()) return nullptr;
  Reindex();
  const auto users = m_byElement.find(static_cast<std::int16_t>(element->GetElementId()));
  return users == m_byElement.end() ? nullptr : &users->second;
}

std::int32_t MkAttListSet::CountDefinitions(const std::vector<MkAttList*>& lists) {
  std::int32_t total = 0;
  for (MkAttList* list : lists) total += list->CountAttributes();
  return total;
}

MkList* MkAttListSet::DefinitionsForElement(const MkElement* element) {
  const std::vector<MkAttList*>* lists = ListsNaming(element);
  const std::int32_t total = lists ? CountDefinitions(*lists) : 0;
  if (total == 0) return nullptr;
  auto found = MkMake<MkList>();
  found->ReserveRows(total);
  EachDefinition(*lists, [&](MkAttDefinition* definition) { found->Append(definition); });
  return found.release();
}

void MkAttListSet::AppendDefinitions(const MkElement* element, std::vector<MkAttDefinition*>& out) {
  const std::vector<MkAttList*>* lists = ListsNaming(element);
  if (!lists) return;
  out.reserve(out.size() + static_cast<std::size_t>(CountDefinitions(*lists)));
  EachDefinition(*lists, [&](MkAttDefinition* definition) { out.push_back(definition); });
}

MkAttList* MkAttListSet::ListForElement(const MkElement* element) {
  if (!element || !element->HasAttributes()) return nullptr;
  Reindex();
  const auto users = m_byElement.find(static_cast<std::int16_t>(element->GetElementId()));
  return users == m_byElement.end() ? nullptr : users->second.front();
}

MkIList* MkAttListSet::NameIndex() {
  auto index = MkMake<MkIList>();
  std::int32_t count = m_lists->Count();
  for (std::int32_t p = 1; p <= count; ++p) {
    MkAttList* list = ListAt(m_lists.get(), p);
    std::int32_t n = list->CountAttributes();
    for (std::int32_t i = 1; i <= n; ++i) {
      MkAttDefinition* definition = list->AttributeAt(i);
      VAREK_ASSERT(definition != nullptr);
      index->AddNameObject(std::make_unique<std::string>(AttListSetTextOf(definition->GetName())),
                           definition);
    }
  }
  return index.release();
}

MkHandle* MkAttListSet::AttributeSpecText(MkList* instances, MkEddInfo* model, std::int32_t code,
                                          MkElement* element) {
  if (!instances) return nullptr;
  char space = model ? static_cast<char>(model->FunctionCharacter(MkCharClass::kSpace)) : 0;
  if (!space) space = ' ';
  bool htmlLike = model && (model->IsHTMLDoctype() || model->IsZZTMLDoctype());
  // With neither OMITTAG nor SHORTTAG (as in XML) a tag carries every attribute.
  bool minimised =
      model && (model->GetFeature(MkMLFeatures::kOMITTAG) || model->GetFeature(MkMLFeatures::kSHORTTAG));
  MkShellQueries& shell = MkShellQueries::Installed();
  bool hideNames = code == MkOutputCode::kEditView && shell.ConfigMode() == MkShellQueries::kModeHideNames;
  std::string_view vi = AttListSetDelimiter(model, MkDelimRole::kVi, code, "=");

  std::string text;
  std::int32_t count = instances->Count();
  for (std::int32_t p = 1; p <= count; ++p) {
    auto* instance = vcast<MkAttInst>(instances->GetAt(p));
    if (!instance) continue;
    MkAttDefinition* definition = AttributeByIndex(instance->GetIndex());
    if (!definition) continue;
    const std::string* value = instance->GetValue() ? instance->GetValue()->GetText() : nullptr;
    // No text: the tag it was read from left the attribute out, and nobody gave it one since.
    if (!value) continue;
    // A reader of the DTD gets a defaulted value back by itself. A value read from the file
    // keeps the state of a default, so it is compared rather than taken by its state.
    if (definition->GetDefaultKind() != MkDefaultKind::kRequired &&
        instance->GetState() != MkAttInst::kStateSpecified && definition->SuppliesByDefault(*value, minimised))
      continue;
    std::string name(AttListSetTextOf(definition->GetName()));
    if (code == MkOutputCode::kHTML && !htmlLike) {
      MkHandle* mapped = shell.MapHTMLAttribute(element, definition->GetName());
      if (!mapped) continue;
      name = AttListSetTextOf(mapped);
      MkObject::Delete(mapped);
    }
    if (hideNames && shell.IsConfigName(name)) continue;
    if ((code == MkOutputCode::kXML || code == MkOutputCode::kXMLAlt) && !MkOutputEscapes::IsXMLName(name))
      throw MkOutputEscapes::Unwritable("the attribute name \"" + name + "\", which is no XML name");

    Literal literal = QuoteValue(model, code, *value);
    text += space;
    text += name;
    text += space;
    text += vi;
    text += space;
    text += literal.open;
    text += literal.value;
    text += literal.open;
  }
  return new MkHandle(text);
}

bool MkAttListSet::RequiresReference(const MkElement* element) {
  auto definitions = MkAdopt(DefinitionsForElement(element));
  if (!definitions) return false;
  for (std::int32_t p = 1; p <= definitions->Count(); ++p) {
    auto* definition = static_cast<MkAttDefinition*>(definitions->GetAt(p));
    const std::int16_t declared = definition->GetDeclaredValue();
    if (definition->GetDefaultKind() == MkDefaultKind::kRequired &&
        (declared == MkDeclaredValue::kIdRef || declared == MkDeclaredValue::kIdRefs))
      return true;
  }
  return false;
}

MkHandle* MkAttListSet::NewElementValue(MkAttDefinition* definition, const MkValueInUse& inUse) {
  switch (definition->GetDefaultKind()) {
    case MkDefaultKind::kRequired:
      // The stand-in the user is to replace; an ID is a fresh one, unique in the document.
      return definition->GetDefaultText(inUse);
    case MkDefaultKind::kFixed:
    case MkDefaultKind::kValue:
      return definition->GetDeclaredValue() == MkDeclaredValue::kId ? definition->GetDefaultText(inUse)
                                                                   : definition->OmittedValue();
    default:
      // An implied value (also #CURRENT and #CONREF) stays unset: the stand-in the declaration
      // keeps for it would be written out as the element's value, and for a reference it names
      // an ID that does not exist.
      return new MkHandle(nullptr);
  }
}

MkList* MkAttListSet::DefaultInstances(const MkElement* element, const MkValueInUse& inUse) {
  auto definitions = MkAdopt(DefinitionsForElement(element));
  if (!definitions) return nullptr;
  auto instances = MkMake<MkList>();
  std::int32_t count = definitions->Count();
  // An element holds one instance per declared attribute: the list takes just that room.
  instances->ReserveRows(count);
  for (std::int32_t p = 1; p <= count; ++p) {
    auto* definition = static_cast<MkAttDefinition*>(definitions->GetAt(p));
    instances->Append(
        new MkAttInst(definition->GetIndex(), MkAdopt(NewElementValue(definition, inUse)), MkAttInst::kStateDefaulted));
  }
  return instances.release();
}

MkList* MkAttListSet::OmittedInstances(const MkElement* element) {
  // Every element read comes here: the definitions are walked where they stand, not listed.
  const std::vector<MkAttList*>* lists = ListsNaming(element);
  const std::int32_t count = lists ? CountDefinitions(*lists) : 0;
  if (count == 0) return nullptr;
  auto instances = MkMake<MkList>();
  // An element holds one instance per declared attribute: the list takes just that room.
  instances->ReserveRows(count);
  EachDefinition(*lists, [&](MkAttDefinition* definition) {
    instances->Append(MkAttInst::SharingValue(definition->GetIndex(), definition->SharedOmittedValue(),
                                              MkAttInst::kStateDefaulted));
  });
  return instances.release();
}

MkSharedAttList* MkAttListSet::SharedOmittedInstances(const MkElement* element) {
  const std::vector<MkAttList*>* lists = ListsNaming(element);
  if (!lists || CountDefinitions(*lists) == 0) return nullptr;
  MkSharedAttList*& shared = m_sharedOmitted[element];
  // A definition added, taken away or given another default since makes a new list; the units
  // that read the old one keep it as it was, as they would have kept lists of their own.
  if (shared && SharedListHolds(shared, *lists)) return shared;
  MkSharedAttList::LetGo(shared);
  shared = MkSharedAttList::Make(MkAdopt<MkList, MkEnd::WithObjects>(OmittedInstances(element)));
  MkSharedAttList::TakeUse(shared);
  return shared;
}

bool MkAttListSet::SharedListHolds(const MkSharedAttList* shared, const std::vector<MkAttList*>& lists) {
  MkList* instances = shared->List();
  const std::int32_t count = instances ? instances->Count() : 0;
  if (count != CountDefinitions(lists)) return false;
  std::int32_t p = 0;
  bool same = true;
  EachDefinition(lists, [&](MkAttDefinition* definition) {
    if (!same) return;
    auto* instance = vcast<MkAttInst>(instances->GetAt(++p));
    same = instance && instance->GetIndex() == definition->GetIndex() &&
           instance->GetValue() == definition->SharedOmittedValue();
  });
  return same;
}

void MkAttListSet::LetGoOfSharedLists() {
  for (auto& [element, shared] : m_sharedOmitted) MkSharedAttList::LetGo(shared);
  m_sharedOmitted.clear();
}

std::uint16_t MkAttListSet::NextAttributeIndex(std::uint16_t start) {
  // Every definition a DTD declares comes here: the lists need no asking when none can hold
  // the start or above.
  if (MkAttList::IndexBound() < start) return start;
  std::int32_t highest = -1;
  std::int32_t count = m_lists->Count();
  for (std::int32_t p = 1; p <= count; ++p) highest = std::max(highest, ListAt(m_lists.get(), p)->HighestIndex());
  if (highest < start) return start;
  if (highest < 0xFFFF) return static_cast<std::uint16_t>(highest + 1);
  UpdateTakenIndexes();
  if (start >= m_takenFrom) return start;
  for (std::uint32_t index = start; index <= 0xFFFF; ++index)
    if (!m_taken[index]) return static_cast<std::uint16_t>(index);
  m_takenFrom = start;
  return start;  // every index from start up is taken
}

void MkAttListSet::UpdateTakenIndexes() {
  const std::uint64_t others = MkAttList::Changes() - MkAttList::Additions();
  const auto lists = static_cast<std::size_t>(m_lists->Count());
  if (others != m_takenOthers || lists != m_takenCounts.size()) {
    m_taken.assign(0x10000, false);
    m_takenCounts.assign(lists, 0);
    m_takenOthers = others;
    m_takenFrom = 0x10000;
  }
  for (std::size_t p = 0; p < lists; ++p) {
    MkAttList* list = ListAt(m_lists.get(), static_cast<std::int32_t>(p + 1));
    const std::int32_t count = list->CountAttributes();
    for (std::int32_t i = m_takenCounts[p] + 1; i <= count; ++i)
      if (MkAttDefinition* definition = list->AttributeAt(i)) m_taken[definition->GetIndex()] = true;
    m_takenCounts[p] = count;
  }
}
