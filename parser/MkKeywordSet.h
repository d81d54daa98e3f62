// The keyword-set clause: one name read at a place where any of a few reserved words may stand.
// The token it hands up carries the word's number as its code, so that the declaration checks
// take the keyword from the code rather than from the text.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string_view>

#include "parser/MkSGMLData.h"

class MkReservedWords;

class MkKeywordSet : public MkSGMLData {
  VK_DECLARE_CLASS(MkKeywordSet)
 public:
  static constexpr int kCells = 25;

  MkKeywordSet() = default;

  // Count 0, every cell 777, no words, no case folding.
  void Init() override;
  // The data clause's set-up, then the reserved words and feature 10 of the document syntax.
  void DoSetupShort(MkClause* parent, MkParseCoordinator* coordinator) override;
  // The whole run of name characters is compared with each word in list order; the first equal
  // one is the token's code.
  std::int16_t Recognise() override;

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
