// An entity whose text is bracketed by a keyword: the reserved-name number of the keyword that
// introduced the text.
#pragma once

#include <cstdint>

#include "dtd/MkEntity.h"

class MkBracketEnt : public MkEntity {
  VK_DECLARE_CLASS(MkBracketEnt)
 public:
  // For the factory, which then runs Init.
  MkBracketEnt() = default;
  // Init included: kind 777, no name, the text (taken over), entity type 6, keyword 777.
  MkBracketEnt(MkHandle* text, std::intptr_t key);

  // The entity's Init, keyword 777.
  void Init() override;
  std::int16_t GetClassId() const override;
  // A bracketed-text entity with copies of every stored field.
  MkBracketEnt* Clone() override;
  // The entity's fields, then the keyword as an int32 (read back into 16 bits).
  void Read(MkStream& stream) override;
  void Write(MkStream& stream) override;
  // The text as a literal; a new text the caller owns.
  MkHandle* GetDeclarationText(MkDocSyntaxMgr* syntax) override;

  virtual std::int16_t GetBracketKeyword() const;
  virtual void SetBracketKeyword(std::int16_t keyword);

 private:
  std::int16_t m_keyword = kMkUnset;
};
