// One use-map declaration of an SGML DTD (USEMAP): the short reference map that applies in
// the elements it names.
#pragma once

#include <cstdint>

#include "dtd/MkDecl.h"
#include "foundation/base/MkIList.h"
#include "foundation/base/MkOwner.h"
#include "kit/core/vsentinel.h"

class MkHandle;

// The declaration's name is the name of the map it uses; the element list's entries are named by
// element names. Only the declaration's fields are stored: the flag, the number and
// the element list are not.
class MkUseMap : public MkDecl {
  VK_DECLARE_CLASS(MkUseMap)
 public:
  static constexpr std::int32_t kFlagUsed = 1;

  // For the factory, which then runs Init.
  MkUseMap() = default;
  // Init included: flag 1, no element list.
  explicit MkUseMap(std::int32_t number);
  MkUseMap(MkOwner<MkHandle> name, MkOwner<MkIList> elements, std::int32_t flag, std::int32_t number);

  // The declaration's Init; flag 1, number 777, no element list.
  void Init() override;
  // The element list, then the declaration part.
  void Destroy() override;
  std::int16_t GetClassId() const override;

  std::int32_t GetFlag() const { return m_flag; }
  std::int32_t GetNumber() const { return m_number; }
  // The list itself, or null.
  MkIList* GetElementList() const { return m_elements.get(); }

 private:
  std::int32_t m_flag = kFlagUsed;
  std::int32_t m_number = kMkUnset;
  MkOwner<MkIList> m_elements;
};
