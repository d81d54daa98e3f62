// An internal entity with replacement text: the shorthands of a document, its CDATA, SDATA and
// PI text entities, the five predefined XML entities and the placeholders a parse makes for
// references to undefined entities.
#pragma once

#include <cstdint>

#include "dtd/MkEntity.h"

class MkShorthand : public MkEntity {
  VK_DECLARE_CLASS(MkShorthand)
 public:
  // Data-text codes: the keyword the text was declared with.
  static constexpr std::int16_t kDataCData = 3;
  static constexpr std::int16_t kDataSData = 9;
  static constexpr std::int16_t kDataPI = 11;
  // The text of the entity a read makes for a reference to an entity declared nowhere.
  static constexpr const char* kUndefinedText = "undefined entity";

  // For the factory, which then runs Init.
  MkShorthand() = default;
  // Each with Init included; the name and the text are taken over; the data-text code 777.
  // Kind 777, no name, entity type 2.
  MkShorthand(MkHandle* text, std::intptr_t key);
  // Entity type 2.
  MkShorthand(std::int32_t kind, MkHandle* name, MkHandle* text, std::intptr_t key);
  MkShorthand(std::int32_t kind, MkHandle* name, MkHandle* text, std::int32_t type, std::intptr_t key);

  std::int16_t GetClassId() const override;
  // A shorthand with copies of every stored field.
  MkShorthand* Clone() override;
  // The entity's fields, then the data-text code as an int16.
  void Read(MkStream& stream) override;
  void Write(MkStream& stream) override;
  // The text as a literal; a new text the caller owns.
  MkHandle* GetDeclarationText(MkDocSyntaxMgr* syntax) override;

  virtual std::int16_t GetDataTextCode() const;
  virtual void SetDataTextCode(std::int16_t code);

 protected:
  void CopyShorthandInto(MkShorthand& copy) const;

 private:
  std::int16_t m_dataTextCode = kMkUnset;
};
