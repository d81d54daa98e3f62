/*
 * Keeps maps and use maps in two lists keyed by declaration name and stores one list after the
 * other. Both adders share a helper whose answer tells who owns the object afterwards, and Read
 * relies on it to drop what the set did not take. Init or Read must have made the lists before
 * anything is added or written.
 */
#include "dtd/MkShortRefSet.h"

#include <string>

#include "dtd/MkDecl.h"
#include "dtd/MkShortRef.h"
#include "dtd/MkStoredCount.h"
#include "dtd/MkUseMap.h"
#include "foundation/base/MkClassIds.h"
#include "foundation/base/MkGlobalMethods.h"
#include "foundation/base/MkHandle.h"
#include "foundation/base/MkIList.h"
#include "foundation/base/MkObjectFactory.h"
#include "foundation/base/MkStream.h"

VK_DEFINE_CLASS(MkShortRefSet, MkBasicData)

static MkClassIdRegistrar s_idShortRefSet{MkClassId::kShortRefSet, &MkMakeObject<MkShortRefSet>};

namespace {
std::int32_t AddByName(MkIList* list, MkDecl* declaration) {
  if (!declaration) return 0;
  // A declaration without a name is entered under an empty one, so a second nameless one in the
  // same list is refused.
  MkHandle* name = declaration->GetName();
  return list->AddNameObject(std::make_unique<std::string>(name && name->GetText() ? *name->GetText() : std::string()),
                             declaration)
             ? 1
             : 0;
}

void WriteAll(MkStream& stream, MkIList* list) {
  std::int32_t count = list->Count();
  stream.WriteInt32(count);
  // Positions start at 1. List order is kept because, of two equal names, the one read first
  // stays.
  for (std::int32_t p = 1; p <= count; ++p) stream.WriteObject(static_cast<MkBasicData*>(list->ObjectAt(p)));
}

// Reads a count of objects; each of class T goes to `add`, which the set keeps or refuses.
template <class T, class Add>
void ReadAll(MkStream& stream, const char* what, Add add) {
  // With 4 bytes as the least per object, a count of 5 with 16 bytes left raises, since 20 exceeds
  // 16.
  std::int32_t count = MkReadStoredCount(stream, 4, "MkShortRefSet::Read", what);
  for (std::int32_t i = 0; i < count; ++i) {
    MkBasicData* object = stream.ReadObject();
    T* typed = vcast<T>(object);
    // Catches both an object of the wrong class and one that the set refused; neither has an
    // owner.
    if (!typed || !add(typed)) MkDropObject(object);
  }
}
}  // namespace

void MkShortRefSet::Init() {
  MkBasicData::Init();
  m_maps = MkMake<MkIList, MkEnd::WithObjects>();
  m_useMaps = MkMake<MkIList, MkEnd::WithObjects>();
}

void MkShortRefSet::Destroy() {
  m_maps.reset();
  m_useMaps.reset();
  MkBasicData::Destroy();
}

std::int16_t MkShortRefSet::GetClassId() const {
  return MkClassId::kShortRefSet;
}

void MkShortRefSet::Read(MkStream& stream) {
  MkBasicData::Read(stream);
  m_maps.reset();
  m_useMaps.reset();
  // Fresh lists keep objects from before the read from taking the names of those being read.
  m_maps = MkMake<MkIList, MkEnd::WithObjects>();
  m_useMaps = MkMake<MkIList, MkEnd::WithObjects>();
  ReadAll<MkShortRef>(stream, "short reference map", [this](MkShortRef* map) { return AddMap(map); });
  ReadAll<MkUseMap>(stream, "use map", [this](MkUseMap* useMap) { return AddUseMap(useMap); });
}

void MkShortRefSet::Write(MkStream& stream) {
  MkBasicData::Write(stream);
  // Maps must go first: Read takes the first run as maps and drops other classes from it.
  WriteAll(stream, m_maps.get());
  WriteAll(stream, m_useMaps.get());
}

std::int32_t MkShortRefSet::AddMap(MkShortRef* map) {
  return AddByName(m_maps.get(), map);
}

std::int32_t MkShortRefSet::AddUseMap(MkUseMap* useMap) {
  return AddByName(m_useMaps.get(), useMap);
}

MkBasicData* MkShortRefSet::ReservedQuery() {
  return nullptr;
}
