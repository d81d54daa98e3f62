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
MkIList* NewList() {
  auto* list = new MkIList;
  list->Init();
  return list;
}
}  // namespace

MkShortRef::MkShortRef(std::int32_t number) : MkShortRef(nullptr, NewList(), number) {}

MkShortRef::MkShortRef(MkHandle* name, std::int32_t number) : MkShortRef(name, NewList(), number) {}

MkShortRef::MkShortRef(MkHandle* name, MkIList* entries, std::int32_t number) : MkDecl(name) {
  m_number = number;
  m_entries = entries;
}

void MkShortRef::Init() {
  MkDecl::Init();
  m_entries = nullptr;
  m_number = kMkUnset;
}

void MkShortRef::Destroy() {
  MkIList::DeleteAll(m_entries);  // the pairs go with their entries
  MkDecl::Destroy();
}

std::int16_t MkShortRef::GetClassId() const {
  return MkClassId::kShortRef;
}

void MkShortRef::Read(MkStream& stream) {
  MkDecl::Read(stream);
  m_number = stream.ReadInt32();
  MkIList::DeleteAll(m_entries);
  std::int32_t count = MkReadStoredCount(stream, 4, "MkShortRef::Read", "map entry");
  for (std::int32_t i = 0; i < count; ++i) {
    MkBasicData* object = stream.ReadObject();
    if (auto* entry = vcast<MkShortRefMap>(object)) {
      AddMapEntry(entry);
    } else {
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

std::int32_t MkShortRef::AddMapEntry(MkShortRefMap* entry) {
  if (!entry) return 0;
  if (!m_entries) m_entries = NewList();
  MkHandle* name = entry->GetName();
  if (m_entries->AddNameObject(std::make_unique<std::string>(name && name->GetText() ? *name->GetText() : std::string()),
                               entry))
    return 1;
  MkObject::Delete(entry);
  return 0;
}

MkBasicData* MkShortRef::ReservedQuery() {
  return nullptr;
}
