/*
 * Keeps counted uses of attribute definitions beside the 16-bit ids of the elements they apply to,
 * and finds a definition by walking the list from position 1. Init makes both inner lists, so it
 * has to run before the other methods. Additions, releases and handing a list out go through
 * NoteOwnChange, which outdates both this list's kept highest index and lookups cached elsewhere.
 */
#include "dtd/MkAttList.h"

#include <algorithm>

#include "dtd/MkAttDefinition.h"
#include "dtd/MkElement.h"
#include "dtd/MkStoredCount.h"
#include "foundation/base/MkClassIds.h"
#include "foundation/base/MkGlobalMethods.h"
#include "foundation/base/MkHandle.h"
#include "foundation/base/MkIList.h"
#include "foundation/base/MkList.h"
#include "foundation/base/MkObjectFactory.h"
#include "foundation/base/MkStream.h"

VK_DEFINE_CLASS(MkAttList, MkBasicData)

static MkClassIdRegistrar s_idAttList{MkClassId::kAttList, &MkMakeObject<MkAttList>};

MkAttList::MkAttList() = default;

void MkAttList::Init() {
  MkBasicData::Init();
  m_elementIds = MkMake<MkIList>();
  m_definitions = MkMake<MkList>();
}

void MkAttList::Destroy() {
  m_elementIds.reset();
  // The uses must be given back while the list still stands: after the reset this call would find
  // null and return, leaving them counted.
  ReleaseDefinitions();
  m_definitions.reset();
  MkBasicData::Destroy();
}

void MkAttList::ReleaseDefinitions() {
  if (!m_definitions) return;
  NoteOwnChange();
  // The loop ends at the first null, so it empties the list only because null definitions are
  // never entered. A definition with two uses drops to one and stays alive for its other holder.
  while (auto* definition = static_cast<MkAttDefinition*>(m_definitions->RemoveLast()))
    if (definition->ReleaseUse() == 0) MkObject::Delete(definition);
}

std::int16_t MkAttList::GetClassId() const {
  return MkClassId::kAttList;
}

void MkAttList::Read(MkStream& stream) {
  MkBasicData::Read(stream);
  ReleaseDefinitions();
  // The change noted by ReleaseDefinitions just before covers the removed ids too.
  m_elementIds->RemoveRange(1, m_elementIds->Count());
  std::int32_t count = MkReadStoredCount(stream, 4, "MkAttList::Read", "definition");
  for (std::int32_t i = 0; i < count; ++i) {
    MkBasicData* object = stream.ReadObject();
    if (auto* definition = vcast<MkAttDefinition>(object)) {
      AddAttribute(definition);
    } else {
      MkDropObject(object);
    }
  }
  std::int32_t ids = MkReadStoredCount(stream, 4, "MkAttList::Read", "element id");
  for (std::int32_t i = 0; i < ids; ++i) AddElementId(static_cast<std::int16_t>(stream.ReadInt32()));
}

void MkAttList::Write(MkStream& stream) {
  MkBasicData::Write(stream);
  std::int32_t count = CountAttributes();
  stream.WriteInt32(count);
  for (std::int32_t p = 1; p <= count; ++p) stream.WriteObject(AttributeAt(p));
  std::int32_t ids = m_elementIds->Count();
  stream.WriteInt32(ids);
  for (std::int32_t p = 1; p <= ids; ++p) stream.WriteInt32(m_elementIds->NumberAt(p));
}

void MkAttList::AddAttribute(MkAttDefinition* definition) {
  if (!definition) return;
  // Must be tested before NoteOwnChange raises m_version. If the kept highest index was current,
  // it is carried forward without a walk: with 7 kept, adding index 9 makes it 9 and adding 3
  // leaves 7.
  const bool kept = m_highestVersion == m_version && m_highestIndexChanges == s_indexChanges;
  NoteOwnChange();
  // Rises together with the change count, so their difference stays the same and the set's table
  // of taken indexes survives additions.
  ++s_additions;
  NoteIndex(definition->GetIndex());
  definition->AddUse();
  m_definitions->Append(definition);
  if (kept) {
    m_highest = std::max<std::int32_t>(m_highest, definition->GetIndex());
    m_highestVersion = m_version;
  }
}

void MkAttList::AddElementId(std::int16_t id) {
  NoteOwnChange();
  ++s_additions;
  m_elementIds->AppendNumber(id);
}

void MkAttList::AddElement(const MkElement* element) {
  if (element) AddElementId(static_cast<std::int16_t>(element->GetElementId()));
}

std::int32_t MkAttList::HighestIndex() {
  // A new index on any definition outdates the kept value of every list, as a definition does not
  // know which lists hold it.
  if (m_highestVersion == m_version && m_highestIndexChanges == s_indexChanges) return m_highest;
  m_highest = -1;
  for (std::int32_t p = 1, n = CountAttributes(); p <= n; ++p)
    if (MkAttDefinition* definition = AttributeAt(p)) m_highest = std::max<std::int32_t>(m_highest, definition->GetIndex());
  m_highestVersion = m_version;
  m_highestIndexChanges = s_indexChanges;
  return m_highest;
}

std::int32_t MkAttList::IsUsedBy(const MkElement* element) {
  if (!element) return 0;
  // Narrowed just as AddElement narrows it, so both sides compare the same 16-bit number.
  return m_elementIds->HasNumber(static_cast<std::int16_t>(element->GetElementId())) ? 1 : 0;
}

MkIList* MkAttList::GetElementIds() {
  NoteOwnChange();
  return m_elementIds.get();
}

MkAttDefinition* MkAttList::AttributeByIndex(std::uint16_t index) {
  std::int32_t count = CountAttributes();
  for (std::int32_t p = 1; p <= count; ++p) {
    MkAttDefinition* definition = AttributeAt(p);
    if (definition && definition->GetIndex() == index) return definition;
  }
  return nullptr;
}

MkAttDefinition* MkAttList::AttributeByName(const MkHandle* name) {
  if (!name) return nullptr;
  std::int32_t count = CountAttributes();
  for (std::int32_t p = 1; p <= count; ++p) {
    MkAttDefinition* definition = AttributeAt(p);
    if (definition && definition->NameEquals(name)) return definition;
  }
  return nullptr;
}

MkAttDefinition* MkAttList::AttributeAt(std::int32_t position) {
  return static_cast<MkAttDefinition*>(m_definitions->GetAt(position));
}

MkList* MkAttList::GetAttributes() {
  NoteOwnChange();
  // What the caller puts in is not seen here: any index may be held from now on.
  NoteIndex(0xFFFF);
  return m_definitions.get();
}

std::int32_t MkAttList::CountAttributes() {
  return m_definitions->Count();
}
