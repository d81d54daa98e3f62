// A data clause that recognises a run of characters of a class list or of a class set.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>

#include "parser/MkSGMLData.h"

class MkSGMLStringData : public MkSGMLData {
  VK_DECLARE_CLASS(MkSGMLStringData)
 public:
  static constexpr int kListSize = 10;
  static constexpr std::uint16_t kNoSet = 777;

  MkSGMLStringData() = default;

  // No set, an empty list.
  void Init() override;
  // A run of at least one character is matched, its token lazy.
  std::int16_t Recognise() override;

  std::uint16_t GetClassSet() const { return m_set; }
  std::int16_t GetClassCount() const { return m_count; }
  const std::uint16_t* GetClassList() const { return m_classes.data(); }

 protected:
  void SetClassSet(std::uint16_t set) { m_set = set; }
  void SetClassList(std::initializer_list<std::uint16_t> classes);

 private:
  std::uint16_t m_set = kNoSet;
  std::array<std::uint16_t, kListSize> m_classes{};
  std::int16_t m_count = 0;
};
