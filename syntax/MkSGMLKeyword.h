// A persistent keyword: a word and its number.
#pragma once

#include <cstdint>

#include "foundation/base/MkBasicData.h"
#include "foundation/base/MkOwner.h"

class MkHandle;
class MkStream;

// Made by the factory (class id 217) when a stream holds one, and by Clone.
class MkSGMLKeyword : public MkBasicData {
  VK_DECLARE_CLASS(MkSGMLKeyword)
 public:
  MkSGMLKeyword() = default;
  // Init included.
  MkSGMLKeyword(MkOwner<MkHandle> word, std::int32_t number);

  // No word, number 0.
  void Init() override;
  // Deletes the word.
  void Destroy() override;
  std::int16_t GetClassId() const override;
  // A new keyword with a copy of the word and the same number; the caller owns it.
  MkSGMLKeyword* Clone() override;
  // Stored as int32 number, then the word as an object; the base part stores nothing.
  void Read(MkStream& stream) override;
  void Write(MkStream& stream) override;

  // Deletes the old word.
  virtual void SetWord(MkOwner<MkHandle> word);
  // Borrowed, not a copy; null when there is none.
  virtual MkHandle* GetWord();
  virtual std::int32_t GetNumber();

 private:
  MkOwner<MkHandle> m_word;
  std::int32_t m_number = 0;
};
