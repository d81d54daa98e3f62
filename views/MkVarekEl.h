// A built-in element kind: a named pseudo element that says which kind of style suits which kind
// of element, and which style (by id; 11 as made) elements of the kind are shown in.
#pragma once

#include <cstdint>

#include "foundation/base/MkBasicData.h"
#include "foundation/base/MkHandle.h"
#include "foundation/base/MkOwner.h"

class MkVarekEl : public MkBasicData {
  VK_DECLARE_CLASS(MkVarekEl)
 public:
  MkVarekEl() = default;
  MkVarekEl(std::int16_t id, MkOwner<MkHandle> name, std::int16_t kind);

  void Init() override;
  void Destroy() override;
  std::int16_t GetClassId() const override;
  void Read(MkStream& stream) override;
  void Write(MkStream& stream) override;

  // The style id of the kind.
  virtual std::int16_t GetValue() const;
  virtual std::int16_t GetKind() const;
  virtual MkHandle* GetName() const;
  virtual std::int16_t GetId() const;
  virtual void SetValue(std::int16_t value);
  virtual void SetKind(std::int16_t kind);

 private:
  MkOwner<MkHandle> m_name;
  std::int16_t m_id = 0;
  std::int16_t m_kind = 0;
  std::int16_t m_value = 11;
};
