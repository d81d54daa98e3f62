// A parameter entity whose text is a marked-section keyword: a shorthand with the code of the
// keyword its declaration carries. The keyword takes no part in the declaration text.
#pragma once

#include <cstdint>

#include "dtd/MkShorthand.h"

class MkSHKeyword : public MkShorthand {
  VK_DECLARE_CLASS(MkSHKeyword)
 public:
  // For the factory, which then runs Init.
  MkSHKeyword() = default;
  // Init included: kind 777, no name, the text (taken over), entity type 5.
  MkSHKeyword(MkHandle* text, std::int32_t keyword, std::intptr_t key);

  std::int16_t GetClassId() const override;
  // A keyword entity with copies of every stored field.
  MkSHKeyword* Clone() override;
  // The shorthand's fields, then the keyword code as an int32.
  void Read(MkStream& stream) override;
  void Write(MkStream& stream) override;

  std::int32_t GetKeyword() const { return m_keyword; }
  void SetKeyword(std::int32_t keyword) { m_keyword = keyword; }

 private:
  std::int32_t m_keyword = kMkUnset;
};
