// The reserved words of a document syntax: the texts of the reserved names (601-671) and of the
// SGML-declaration keywords (701-769), made once from the resource lists and answered by number.
#pragma once

#include <array>
#include <cstdint>

#include "foundation/base/MkOwner.h"
#include "foundation/base/MkResourceLookup.h"
#include "foundation/base/MkSharedData.h"

class MkHandle;

// Stores nothing of its own: a stored object reads back through the factory (class id 211),
// whose Init fills the texts again from the resource lists.
class MkReservedWords : public MkSharedData {
  VK_DECLARE_CLASS(MkReservedWords)
 public:
  static constexpr std::int16_t kFirstReservedName = 601;
  static constexpr std::int16_t kLastReservedName = 671;
  static constexpr std::int16_t kFirstKeyword = 701;
  static constexpr std::int16_t kLastKeyword = 769;
  static constexpr int kReservedNameCount = kLastReservedName - kFirstReservedName + 1;  // 71
  static constexpr int kKeywordCount = kLastKeyword - kFirstKeyword + 1;                 // 69

  // For the factory, which then runs Init.
  MkReservedWords() = default;
  // Made by the document syntax, with itself as owner: every word filled.
  explicit MkReservedWords(MkSharedData* owner);

  // The shared-data initialisation, then every word of this class filled.
  void Init() override;
  // Deletes every text.
  void Destroy() override;
  std::int16_t GetClassId() const override;

  // The text of the word (borrowed, not a copy); null for a number that has no word. The texts
  // come from the resource file, made once and shared by every set of words read from it:
  // nobody changes them.
  virtual const MkHandle* GetWord(std::int16_t number);
  // Every pair is accepted.
  virtual std::int32_t AcceptsWord(std::intptr_t first, std::intptr_t second);
  // Takes the texts of this class's words from the current resource tree, replacing any taken
  // before.
  virtual void FillAll();
  // A new text of the word, from its resource list; the caller owns it.
  virtual MkHandle* MakeWord(std::int16_t number);

 private:
  void ClearWords();

  MkResourceLookup::SharedHandles m_keywords;  // 701 first
  MkResourceLookup::SharedHandles m_names;     // 601 first
};
