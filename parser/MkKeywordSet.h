// The keyword-set clause: one name read at a place where any of a few
// reserved words may stand, identified by the word's number. Only its keyword
// list and the comparison are here; reading the name from the document is the
// clause protocol's work.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "foundation/base/MkVControl.h"

class MkReservedWords;

class MkKeywordSet : public MkVControl {
  VK_DECLARE_CLASS(MkKeywordSet)
 public:
  static constexpr int kCells = 25;

  MkKeywordSet() = default;

  // Count 0, every cell 777, no words, no case folding.
  void Init() override;

  // What the set-up takes from the document syntax: its reserved words (not
  // owned) and feature 10, which folds names to upper case.
  void SetWords(MkReservedWords* words, bool foldCase);

  // The number of the first keyword, in list order, whose word equals `name`
  // (folded first when the syntax folds case); 0 when none does.
  std::int16_t Match(std::string_view name) const;

  std::int16_t GetKeywordCount() const { return m_count; }
  std::int16_t GetKeyword(int cell) const;

 protected:
  // For the subclasses' Init: the keywords in the order they are compared.
  void SetKeywords(std::initializer_list<std::int16_t> keywords);

 private:
  std::array<std::int16_t, kCells> m_keywords{};
  std::int16_t m_count = 0;
  bool m_foldCase = false;
  MkReservedWords* m_words = nullptr;
};
