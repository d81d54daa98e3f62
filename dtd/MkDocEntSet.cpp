#include "dtd/MkDocEntSet.h"

#include <memory>
#include <string>

#include "dtd/MkStoredCount.h"
#include "foundation/MkClassIds.h"
#include "foundation/MkHandle.h"
#include "foundation/MkIList.h"
#include "foundation/MkItem.h"
#include "foundation/MkObjectFactory.h"
#include "foundation/MkStream.h"

VK_DEFINE_CLASS(MkDocEntSet, MkSharedData)

static MkClassIdRegistrar s_idDocEntSet{MkClassId::kDocEntSet, &MkMakeObject<MkDocEntSet>};

namespace {
MkIList* NewList() {
  auto* list = new MkIList;
  list->Init();
  return list;
}
}  // namespace

void MkDocEntSet::Init() {
  MkSharedData::Init();
  m_sets = NewList();
}

void MkDocEntSet::Destroy() {
  if (m_sets) MkIList::DeleteAll(m_sets);
  m_sets = nullptr;
  MkSharedData::Destroy();
}

std::int16_t MkDocEntSet::GetClassId() const {
  return MkClassId::kDocEntSet;
}

void MkDocEntSet::Read(MkStream& stream) {
  MkSharedData::Read(stream);
  MkIList::DeleteAll(m_sets);
  m_sets = NewList();
  // Each entry is at least a null name, a number, a flag byte and a null set.
  std::int32_t count = MkReadStoredCount(stream, 13, "MkDocEntSet::Read", "entity set");
  for (std::int32_t i = 0; i < count; ++i) {
    std::unique_ptr<MkBasicData> nameObject(stream.ReadObject());
    auto* name = vcast<MkHandle>(nameObject.get());
    std::unique_ptr<std::string> text = name ? name->TakeText() : nullptr;
    std::int32_t number = stream.ReadInt32();
    auto flag = static_cast<std::uint8_t>(stream.ReadByteValue());
    MkBasicData* set = stream.ReadObject();
    m_sets->Append(new MkItem(new std::string(text ? *text : std::string()), number, flag, set));
  }
}

void MkDocEntSet::Write(MkStream& stream) {
  MkSharedData::Write(stream);
  std::int32_t count = m_sets->Count();
  stream.WriteInt32(count);
  for (std::int32_t p = 1; p <= count; ++p) {
    MkItem* entry = m_sets->EntryAt(p);
    std::string* name = entry->GetName();
    MkHandle handle(name ? std::string_view(*name) : std::string_view());
    stream.WriteObject(&handle);
    stream.WriteInt32(entry->GetNumber());
    stream.WriteByte(entry->GetFlag());
    stream.WriteObject(static_cast<MkBasicData*>(entry->GetObject()));
  }
}

std::int32_t MkDocEntSet::SetCount() {
  return m_sets->Count();
}

MkBasicData* MkDocEntSet::LastSet() {
  std::int32_t count = m_sets->Count();
  return count ? static_cast<MkBasicData*>(m_sets->ObjectAt(count)) : nullptr;
}

std::int32_t MkDocEntSet::PositionOfSet(const MkHandle* name) {
  if (!name || !name->GetText()) return 0;
  return m_sets->PositionOfName(*name->GetText());
}
