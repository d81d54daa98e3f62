/*
 * Pairs two owned texts and stores them as two consecutive objects. Reading replaces both, and a
 * stored object that is no text leaves its side null, so either getter can answer null.
 */
#include "dtd/MkShortRefMap.h"

#include <utility>

#include "foundation/base/MkClassIds.h"
#include "foundation/base/MkGlobalMethods.h"
#include "foundation/base/MkHandle.h"
#include "foundation/base/MkObjectFactory.h"
#include "foundation/base/MkStream.h"

VK_DEFINE_CLASS(MkShortRefMap, MkBasicData)

static MkClassIdRegistrar s_idShortRefMap{MkClassId::kShortRefMap, &MkMakeObject<MkShortRefMap>};

namespace {
MkHandle* ReadText(MkStream& stream) {
  MkBasicData* object = stream.ReadObject();
  auto* text = vcast<MkHandle>(object);
  // The stream's object has no other owner here, so one of another class must be dropped.
  if (!text) MkDropObject(object);
  return text;
}
}  // namespace

MkShortRefMap::MkShortRefMap(MkOwner<MkHandle> mapping, MkOwner<MkHandle> name) {
  // Init runs first because it clears both texts; after the moves it would discard them.
  Init();
  m_mapping = std::move(mapping);
  m_name = std::move(name);
}

void MkShortRefMap::Init() {
  MkBasicData::Init();
  m_mapping = nullptr;
  m_name = nullptr;
}

void MkShortRefMap::Destroy() {
  m_mapping.reset();
  m_name.reset();
  MkBasicData::Destroy();
}

std::int16_t MkShortRefMap::GetClassId() const {
  return MkClassId::kShortRefMap;
}

void MkShortRefMap::Read(MkStream& stream) {
  MkBasicData::Read(stream);
  // Both objects are MkHandle, so reading them in the wrong order would raise nothing and silently
  // exchange name and mapping.
  MkHandle* name = ReadText(stream);
  m_name.reset(name);
  MkHandle* mapping = ReadText(stream);
  m_mapping.reset(mapping);
}

void MkShortRefMap::Write(MkStream& stream) {
  MkBasicData::Write(stream);
  stream.WriteObject(m_name.get());
  stream.WriteObject(m_mapping.get());
}

MkHandle* MkShortRefMap::GetName() {
  return m_name.get();
}

MkHandle* MkShortRefMap::GetMapping() {
  return m_mapping.get();
}
