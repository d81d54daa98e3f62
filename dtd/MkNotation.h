// A notation declared in a DTD: an external entity with the number its notation manager gave it.
#pragma once

#include <cstdint>

#include "dtd/MkExternalEntity.h"

class MkNotation : public MkExternalEntity {
  VK_DECLARE_CLASS(MkNotation)
 public:
  // For the factory, which then runs Init.
  MkNotation() = default;
  // An empty external entity (every field unset, as after Init) with the number.
  explicit MkNotation(std::uint16_t number);

  std::int16_t GetClassId() const override;
  // A notation with copies of every stored field and the same number.
  MkNotation* Clone() override;
  // The external entity's fields, then the number as an int16.
  void Read(MkStream& stream) override;
  void Write(MkStream& stream) override;

  // The text as declared: a notation's public identifier is not resolved through the catalog.
  MkHandle* GetText() const override;

  virtual std::uint16_t GetNumber() const;
  virtual void SetNumber(std::uint16_t number);

 private:
  std::uint16_t m_number = 0;
};
