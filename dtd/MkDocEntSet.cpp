/*
 * Keeps a document's entity sets in one owning list and answers lookups by position, by set name
 * or by entity. Init puts in the default set; Read throws that list away and rebuilds it from the
 * stream in stored order. Entity searches walk the sets from position 1 upward and stop at the
 * first hit, so the order of the list decides which of two equal entities is found. An entry can
 * have no set, so the walks test what SetAt returns before using it.
 */
#include "dtd/MkDocEntSet.h"

#include <memory>
#include <string>

#include "dtd/MkEntity.h"
#include "dtd/MkEntitySet.h"
#include "dtd/MkStoredCount.h"
#include "foundation/base/MkClassIds.h"
#include "foundation/base/MkGlobalMethods.h"
#include "foundation/base/MkHandle.h"
#include "foundation/base/MkIList.h"
#include "foundation/base/MkItem.h"
#include "foundation/base/MkObjectFactory.h"
#include "foundation/base/MkResourceLists.h"
#include "foundation/base/MkResourceLookup.h"
#include "foundation/base/MkStream.h"

VK_DEFINE_CLASS(MkDocEntSet, MkSharedData)

static MkClassIdRegistrar s_idDocEntSet{MkClassId::kDocEntSet, &MkMakeObject<MkDocEntSet>};

MkDocEntSet::MkDocEntSet() = default;

namespace {

// The resource entry that names the default set.
constexpr std::int32_t kDefaultSetNameEntry = 1;

MkOwner<MkIList, MkEnd::WithObjects> NewList() {
  return MkMake<MkIList, MkEnd::WithObjects>();
}

}  // namespace

void MkDocEntSet::Init() {
  MkSharedData::Init();
  m_sets = NewList();
  auto* set = new MkEntitySet(
      nullptr, MkResourceLookup::StringHandle(MkResourceLists::kEntityDialogs, kDefaultSetNameEntry));
  const std::string* name = set->GetName() ? set->GetName()->GetText() : nullptr;
  // The entry gets its own copy of the name, since the list entry and the set each keep one. A set
  // without a name text is entered under an empty name.
  m_sets->AddNameNumberFlagObject(std::make_unique<std::string>(name ? *name : std::string()), 0, kDefaultSetFlag, set);
}

void MkDocEntSet::Destroy() {
  m_sets.reset();
  MkSharedData::Destroy();
}

std::int16_t MkDocEntSet::GetClassId() const {
  return MkClassId::kDocEntSet;
}

void MkDocEntSet::Read(MkStream& stream) {
  MkSharedData::Read(stream);
  // The old list goes first, and with it the default set made by Init; otherwise a read document
  // would hold that set as well as its stored ones.
  m_sets.reset();
  m_sets = NewList();
  // Each entry is at least a null name, a number, a flag byte and a null set.
  std::int32_t count = MkReadStoredCount(stream, 13, "MkDocEntSet::Read", "entity set");
  for (std::int32_t i = 0; i < count; ++i) {
    MkDroppedObject nameObject(stream.ReadObject());
    auto* name = vcast<MkHandle>(nameObject.get());
    std::unique_ptr<std::string> text = name ? name->TakeText() : nullptr;
    std::int32_t number = stream.ReadInt32();
    auto flag = static_cast<std::uint8_t>(stream.ReadByteValue());
    // Anything but a set in a set's place is dropped whole: the list ends its objects one by one.
    MkDroppedObject setObject(stream.ReadObject());
    // The object is released to the entry only when it is an entity set. In the other case the
    // entry stays with a null object, which keeps the positions of the entries after it.
    MkBasicData* set = vcast<MkEntitySet>(setObject.get()) ? setObject.release() : nullptr;
    // Appended: walks by position and the last set mean the same after a round trip.
    m_sets->Append(new MkItem(std::make_unique<std::string>(text ? *text : std::string()), number, flag, set));
  }
}

void MkDocEntSet::Write(MkStream& stream) {
  MkSharedData::Write(stream);
  std::int32_t count = m_sets->Count();
  stream.WriteInt32(count);
  for (std::int32_t p = 1; p <= count; ++p) {
    // The name written is the entry's, not the set's own; Read restores the entry from it, while
    // the set object stores itself.
    MkItem* entry = m_sets->EntryAt(p);
    std::string* name = entry->GetName();
    MkHandle handle(name ? std::string_view(*name) : std::string_view());
    stream.WriteObject(&handle);
    stream.WriteInt32(entry->GetNumber());
    stream.WriteByte(entry->GetFlag());
    stream.WriteObject(static_cast<MkBasicData*>(entry->GetObject()));
  }
}

std::int32_t MkDocEntSet::AddEntitySet(MkEntitySet* set) {
  if (!set) return 0;
  const std::string* name = set->GetName() ? set->GetName()->GetText() : nullptr;
  // On 0 the list has not taken the set, and the caller must still delete it; PositionOfSetOrAdd
  // relies on this.
  return m_sets->AddNameObject(std::make_unique<std::string>(name ? *name : std::string()), set) ? 1 : 0;
}

std::int32_t MkDocEntSet::AddEntityToSet(std::int32_t position, MkOwner<MkEntity> entity) {
  MkEntitySet* set = SetAt(position);
  return set && entity ? set->AddEntity(std::move(entity)) : 0;
}

std::int32_t MkDocEntSet::SetCount() {
  return m_sets->Count();
}

MkEntitySet* MkDocEntSet::SetAt(std::int32_t position) {
  return vcast<MkEntitySet>(m_sets->ObjectAt(position));
}

MkEntitySet* MkDocEntSet::LastSet() {
  return SetAt(m_sets->Count());
}

std::int32_t MkDocEntSet::PositionOfSet(const MkHandle* name) {
  if (!name || !name->GetText()) return 0;
  return m_sets->PositionOfName(*name->GetText());
}

std::int32_t MkDocEntSet::PositionOfSetOrAdd(const MkHandle* name) {
  if (!name || !name->GetText()) return 0;
  if (const std::int32_t position = PositionOfSet(name)) return position;
  auto set = MkMake<MkEntitySet>(nullptr, new MkHandle(std::string_view(*name->GetText())));
  // The local owner lets go only after the list accepted the set; a refused one is deleted on
  // return.
  if (AddEntitySet(set.get())) (void)set.release();
  // The position is looked up again rather than taken to be the last one, and it is 0 when the add
  // was refused.
  return PositionOfSet(name);
}

MkIList* MkDocEntSet::ListForType(std::int32_t position, std::int32_t type) {
  MkEntitySet* set = SetAt(position);
  return set ? set->ListForType(type) : nullptr;
}

MkEntity* MkDocEntSet::FindEntity(const MkHandle* name, std::int32_t kind) {
  std::int32_t count = m_sets->Count();
  for (std::int32_t p = 1; p <= count; ++p)
    if (MkEntitySet* set = SetAt(p))
      if (MkEntity* entity = set->FindEntity(name, kind)) return entity;
  return nullptr;
}

MkEntity* MkDocEntSet::FindMatching(MkEntity* entity) {
  if (!entity) return nullptr;
  std::int32_t count = m_sets->Count();
  for (std::int32_t p = 1; p <= count; ++p) {
    MkEntitySet* set = SetAt(p);
    // The set's FindMatching serves as a test here; the entity returned comes from a second lookup
    // by name and kind in the same set.
    if (set && set->FindMatching(entity)) return set->FindEntity(entity->GetDeclName(), entity->GetKind());
  }
  return nullptr;
}

void MkDocEntSet::PurgeDeleted() {
  // Walks from the last set down, because DeleteAt moves later entries up. With sets 1, 2, 3 and 2
  // empty, deleting 2 makes the old 3 the new 2, which has been visited already; an upward walk
  // would skip it. The default set is not spared when it is empty.
  for (std::int32_t p = m_sets->Count(); p >= 1; --p) {
    MkEntitySet* set = SetAt(p);
    if (!set) continue;
    set->RemoveKind102Entities();
    if (!set->HasEntities()) m_sets->DeleteAt(p);
  }
}

void MkDocEntSet::SetFlags(std::int32_t value) {
  std::int32_t count = m_sets->Count();
  for (std::int32_t p = 1; p <= count; ++p)
    if (MkEntitySet* set = SetAt(p)) set->SetExternalFlags(value);
}

void MkDocEntSet::IgnoreBroadcast(std::intptr_t) {}
