// A domain whose objects each carry one data word, so that the program finds, adds, removes,
// moves and selects objects by the data they carry. The domain view of the element-definition
// diagram makes it.
#pragma once

#include <cstdint>
#include <vector>

#include "kit/gui/vdomain.h"

class MkDomain : public vdomain {
  VK_DECLARE_CLASS(MkDomain)
 public:
  // The flag of the objects the program adds, and the one the domain carries.
  static constexpr std::uint32_t kProgramObject = 64;
  static constexpr std::uint32_t kDataDomain = 0x10000;

  MkDomain() = default;
  void Init() override;

  virtual Object* AddTypedData(std::uint32_t data, std::int16_t type);
  virtual Object* AddData(std::uint32_t data);
  // The first object carrying the data leaves the domain.
  virtual void RemoveData(std::uint32_t data);
  // 0 for no object.
  virtual std::uint32_t DataOf(const Object* object) const;
  // The first object carrying the data, in the domain's order; null for 0 or none.
  virtual Object* FindByData(std::uint32_t data) const;
  // The data of the first object under the point; 0 for none.
  virtual std::uint32_t DataAt(std::int64_t x, std::int64_t y) const;
  virtual void SelectObject(Object* object);
  virtual void SelectData(std::uint32_t data);
  virtual void SetDataBounds(std::uint32_t data, const vdomainRect& bounds);
  // Every object to the update.
  virtual void UpdateAll();
};
