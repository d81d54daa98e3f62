/*
 * Sets up, resets and tears down a use-map declaration on top of MkDecl, and registers the class
 * under its id so that the factory can create one.
 */
#include "dtd/MkUseMap.h"

#include "foundation/base/MkClassIds.h"
#include "foundation/base/MkHandle.h"
#include "foundation/base/MkIList.h"
#include "foundation/base/MkObjectFactory.h"

VK_DEFINE_CLASS(MkUseMap, MkDecl)

static MkClassIdRegistrar s_idUseMap{MkClassId::kUseMap, &MkMakeObject<MkUseMap>};

MkUseMap::MkUseMap(std::int32_t number) : MkUseMap(nullptr, nullptr, kFlagUsed, number) {}

MkUseMap::MkUseMap(MkOwner<MkHandle> name, MkOwner<MkIList> elements, std::int32_t flag, std::int32_t number)
    : MkDecl(name.release()) {
  m_flag = flag;
  m_number = number;
  m_elements = std::move(elements);
}

void MkUseMap::Init() {
  MkDecl::Init();
  m_flag = kFlagUsed;
  m_number = kMkUnset;
  m_elements = nullptr;
}

void MkUseMap::Destroy() {
  // The list is freed before the declaration part; reset leaves null, so a second Destroy finds no
  // list to free.
  m_elements.reset();
  MkDecl::Destroy();
}

std::int16_t MkUseMap::GetClassId() const {
  return MkClassId::kUseMap;
}
