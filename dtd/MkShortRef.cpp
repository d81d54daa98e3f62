/*
 * Holds one map's pairs in a list keyed by entity name and stores them after the map number.
 * Reading enters each pair through AddMapEntry, so the rule that the first pair for a name holds
 * also covers stored data. The list may be absent after Init, which Write treats as a count of 0
 * and AddMapEntry mends by making one.
 */
#include "dtd/MkShortRef.h"

#include <string>

#include "dtd/MkShortRefMap.h"
#include "dtd/MkStoredCount.h"
#include "foundation/base/MkClassIds.h"
#include "foundation/base/MkGlobalMethods.h"
#include "foundation/base/MkHandle.h"
#include "foundation/base/MkIList.h"
#include "foundation/base/MkObjectFactory.h"
#include "foundation/base/MkStream.h"

VK_DEFINE_CLASS(MkShortRef, MkDecl)

static MkClassIdRegistrar s_idShortRef{MkClassId::kShortRef, &MkMakeObject<MkShortRef>};

namespace {
MkOwner<MkIList, MkEnd::WithObjects> ShortRefNewList() {
  return MkMake<MkIList, MkEnd::WithObjects>();
}
}  // namespace

MkShortRef::MkShortRef(std::int32_t number) : MkShortRef(nullptr, ShortRefNewList(), number) {}

MkShortRef::MkShortRef(MkOwner<MkHandle> name, std::int32_t number)
    : MkShortRef(std::move(name), ShortRefNewList(), number) {}

MkShortRef::MkShortRef(MkOwner<MkHandle> name, MkOwner<MkIList, MkEnd::WithObjects> entries,
                       std::int32_t number)
    : MkDecl(name.release()) {
  m_number = number;
  m_entries = std::move(entries);
}

void MkShortRef::Init() {
  MkDecl::Init();
  m_entries = nullptr;
  m_number = kMkUnset;
}

void MkShortRef::Destroy() {
  m_entries.reset();
  MkDecl::Destroy();
}

std::int16_t MkShortRef::GetClassId() const {
  return MkClassId::kShortRef;
}

void MkShortRef::Read(MkStream& stream) {
  MkDecl::Read(stream);
  m_number = stream.ReadInt32();
  m_entries.reset();
  // Each object is taken to need at least 4 bytes, so a count of 10 with 30 bytes left raises
  // before any object is read.
  std::int32_t count = MkReadStoredCount(stream, 4, "MkShortRef::Read", "map entry");
  for (std::int32_t i = 0; i < count; ++i) {
    MkBasicData* object = stream.ReadObject();
    if (auto* entry = vcast<MkShortRefMap>(object)) {
      AddMapEntry(MkAdopt(entry));
    } else {
      // An object of another class is dropped and reading goes on with the next one.
      MkDropObject(object);
    }
  }
}

void MkShortRef::Write(MkStream& stream) {
  MkDecl::Write(stream);
  stream.WriteInt32(m_number);
  std::int32_t count = m_entries ? m_entries->Count() : 0;
  stream.WriteInt32(count);
  for (std::int32_t p = 1; p <= count; ++p)
    stream.WriteObject(static_cast<MkShortRefMap*>(m_entries->ObjectAt(p)));
}

std::int32_t MkShortRef::AddMapEntry(MkOwner<MkShortRefMap> entry) {
  if (!entry) return 0;
  if (!m_entries) m_entries = MkMake<MkIList, MkEnd::WithObjects>();
  // A pair without a name is entered under an empty one, so two such pairs collide like other
  // duplicates.
  MkHandle* name = entry->GetName();
  if (m_entries->AddNameObject(std::make_unique<std::string>(name && name->GetText() ? *name->GetText() : std::string()),
                               entry.get())) {
    (void)entry.release();  // the list's now
    return 1;
  }
  // The parameter still owns the refused pair and deletes it on return.
  return 0;
}

MkBasicData* MkShortRef::ReservedQuery() {
  return nullptr;
}
