// The element set: id counter, lookups by name and id, element making and the stored form.
#include "dtd/MkElementSet.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <set>
#include <string>

#include "dtd/MkElement.h"
#include "foundation/base/MkClassIds.h"
#include "foundation/base/MkGlobalMethods.h"
#include "foundation/base/MkHandle.h"
#include "foundation/base/MkIList.h"
#include "foundation/base/MkItem.h"
#include "foundation/base/MkObjectFactory.h"
#include "foundation/base/MkStream.h"
#include "kit/core/vexception.h"

VK_DEFINE_CLASS(MkElementSet, MkSharedData)

static MkClassIdRegistrar s_idElementSet{MkClassId::kElementSet, &MkMakeObject<MkElementSet>};

MkElementSet::MkElementSet() = default;

namespace {
// The largest id an element can keep in its 16 bits.
constexpr std::int32_t kLastId = 32767;
// The fewest bytes one stored entry takes: a null name object (4), the id (4), the flag (1)
// and a null element object (4).
constexpr std::int64_t kLeastEntryBytes = 13;

MkOwner<MkIList, MkEnd::WithObjects> ElementSetNewList() {
  return MkMake<MkIList, MkEnd::WithObjects>();
}

// Deletes what a stored entry gave when the entry is not kept.
struct EntryParts {
  MkBasicData* name = nullptr;
  MkBasicData* element = nullptr;
  ~EntryParts() {
    MkDropObject(name);
    MkDropObject(element);
  }
};
}  // namespace

void MkElementSet::Init() {
  MkSharedData::Init();
  m_nextId = m_readNextId = 1000;
  m_elements = ElementSetNewList();
}

void MkElementSet::Destroy() {
  m_elements.reset();
  MkSharedData::Destroy();
}

std::int16_t MkElementSet::GetClassId() const { return MkClassId::kElementSet; }

void MkElementSet::Read(MkStream& stream) {
  MkSharedData::Read(stream);
  std::int32_t count = stream.ReadInt32();
  std::int64_t left = stream.BytesLeft();
  if (count < 0 || count * kLeastEntryBytes > left)
    vraise("MkElementSet::Read - damaged element count " + std::to_string(count) + " with " +
           std::to_string(left < 0 ? 0 : left) + " bytes left");
  if (count > 0) {
    // The set owns its elements: the ones it held go with the list they were in.
    m_elements.reset();
    m_elements = ElementSetNewList();
  }
  std::int32_t highest = 0;
  // The ids taken so far: a search of the list for each would make reading a large DTD's
  // thousands of elements take as long as all the rest of its model.
  std::set<std::int32_t> taken;
  for (std::int32_t i = 0; i < count; ++i) {
    EntryParts parts;
    parts.name = stream.ReadObject();
    std::int32_t number = stream.ReadInt32();
    stream.ReadByteValue();  // the flag is not kept: the entry gets a new entry's flag
    parts.element = stream.ReadObject();
    // An entry whose name is not a string or whose object is not an element is dropped; the
    // stream is still in step, so the rest of the set reads on. So is one whose id another
    // entry holds, or that its element does not carry: two elements must never share an id.
    auto* name = vcast<MkHandle>(parts.name);
    auto* element = vcast<MkElement>(parts.element);
    if (!name || !name->GetText() || !element) continue;
    if (number != element->GetElementId() || !taken.insert(number).second) continue;
    // A new id: no entry holds its name and number either.
    m_elements->Append(new MkItem(name->TakeText(), number, 0, element));
    parts.element = nullptr;
    highest = std::max(highest, number);
  }
  // A counter at or below an id in use would hand that id out again, and every element made
  // with it would be refused until the counter passed the ids: the display groups of a model
  // read so went missing, and the units that stand in them stayed unbound.
  // (An element's id is 16 bits: one past the highest cannot overflow.)
  m_nextId = stream.ReadInt32();
  if (highest > 0 && highest >= m_nextId) m_nextId = highest + 1;
  m_readNextId = m_nextId;
}

void MkElementSet::Write(MkStream& stream) {
  MkSharedData::Write(stream);
  std::int32_t count = m_elements ? m_elements->Count() : 0;
  std::int32_t stored = 0;
  std::int32_t counter = m_readNextId;
  for (std::int32_t i = 1; i <= count; ++i) {
    auto* element = static_cast<MkElement*>(m_elements->ObjectAt(i));
    if (!element || element->GetDisplayGroupMark()) continue;
    ++stored;
    if (m_elements->NumberAt(i) >= counter) counter = m_elements->NumberAt(i) + 1;
  }
  stream.WriteInt32(stored);
  for (std::int32_t i = 1; i <= count; ++i) {
    auto* element = static_cast<MkElement*>(m_elements->ObjectAt(i));
    if (!element || element->GetDisplayGroupMark()) continue;
    std::string* text = m_elements->NameAt(i);
    MkHandle name(text ? std::string_view(*text) : std::string_view());
    if (!text) name.TakeText();
    stream.WriteObject(&name);
    stream.WriteInt32(m_elements->NumberAt(i));
    stream.WriteByte(m_elements->FlagAt(i));
    stream.WriteObject(element);
  }
  stream.WriteInt32(counter);
}

std::int32_t MkElementSet::NextId() {
  std::int32_t id = m_nextId;
  // A stored counter at the top of the range must not overflow; it stays exhausted.
  if (m_nextId < std::numeric_limits<std::int32_t>::max()) ++m_nextId;
  return id;
}

MkIList* MkElementSet::GetList() { return m_elements.get(); }

MkElement* MkElementSet::ElementById(std::int32_t id) {
  return m_elements ? static_cast<MkElement*>(m_elements->ObjectForNumberFast(id)) : nullptr;
}

MkElement* MkElementSet::FindOrAddElement(const MkHandle* name) {
  if (!name) return nullptr;
  if (MkElement* element = ElementByName(name)) return element;
  return NewNamedElement(new MkHandle(name->GetText() ? std::string_view(*name->GetText())
                                                      : std::string_view()));
}

MkElement* MkElementSet::NewGroupElement() { return NewAnonymousElement(); }

MkElement* MkElementSet::ElementByName(const MkHandle* name) {
  if (!name || !name->GetText() || !m_elements) return nullptr;
  return static_cast<MkElement*>(m_elements->ObjectForName(*name->GetText()));
}

MkElement* MkElementSet::DefineElement(const MkElement* source, const MkHandle* name) {
  MkElement* element = FindOrAddElement(name);
  if (element) element->CopyDefinition(source);
  return element;
}

MkElement* MkElementSet::NewAnonymousElement() {
  std::int32_t id = NextId();
  // Past 32767 an id would no longer fit the element's 16 bits and could repeat another's.
  if (id <= 0 || id > kLastId) return nullptr;
  MkElement* element = MakeElement(DefaultName(id), id);
  if (!element) return nullptr;
  element->SetNamed(0);
  if (!AddElement(element)) {
    MkObject::Delete(element);
    return nullptr;
  }
  return element;
}

MkElement* MkElementSet::NewNamedElement(MkHandle* name) {
  std::int32_t id = NextId();
  if (id <= 0 || id > kLastId) {
    MkObject::Delete(name);  // taken over even when nothing is made
    return nullptr;
  }
  MkElement* element = MakeElement(name, id);
  if (!element) return nullptr;
  element->SetNamed(1);
  if (!AddElement(element)) {
    MkObject::Delete(element);
    return nullptr;
  }
  return element;
}

MkElement* MkElementSet::MakeElement(MkHandle* name, std::int32_t id) { return new MkElement(id, name); }

MkHandle* MkElementSet::DefaultName(std::int32_t n) { return new MkHandle("IEl" + std::to_string(n)); }

std::int32_t MkElementSet::AddElement(MkElement* element) {
  if (!element || !m_elements) return 0;
  MkHandle* name = element->GetName();
  std::string text = name && name->GetText() ? *name->GetText() : std::string();
  std::int32_t id = element->GetElementId();
  if (m_elements->HasName(text) || m_elements->HasNumber(id)) return 0;
  m_elements->AddNameNumberObject(std::make_unique<std::string>(text), id, element);
  return 1;
}
