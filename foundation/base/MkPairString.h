// A string pair: a key (name, number) mapped to a value (number, text); the entry of the
// output side's lookup tables, where the key name "*" matches every name.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "foundation/base/MkBasicData.h"

class MkStream;

// The pair keeps copies of its texts, so a caller's text may go away after it is given.
// A null text is "none": a pair without a key name matches no name.
class MkPairString : public MkBasicData {
  VK_DECLARE_CLASS(MkPairString)
 public:
  // For the class registry, which then runs Init.
  MkPairString() = default;
  // Init included; the texts are copied (null allowed).
  MkPairString(const char* keyName, std::int32_t keyNumber, const char* valueText,
               std::int32_t valueNumber);

  // Both numbers 0, no texts.
  void Init() override;
  void Destroy() override;
  // 201: no class builds it, so a stored pair reads back as no object.
  std::int16_t GetClassId() const override;
  // int32 key number, key name string, int32 value number, value text string.
  void Read(MkStream& stream) override;
  void Write(MkStream& stream) override;

  virtual std::int32_t GetKeyNumber() const;
  // Borrowed; null when none.
  virtual const std::string* GetKeyName() const;
  virtual std::int32_t GetValueNumber() const;
  virtual const std::string* GetValueText() const;
  virtual std::int32_t Matches(std::string_view name, std::int32_t number) const;
  // The name itself first, then the wildcard "*".
  virtual std::int32_t MatchesName(std::string_view name) const;
  // 0 when the pair does not match.
  virtual std::int32_t ValueNumberFor(std::string_view name, std::int32_t number) const;
  // The copies below are the caller's; null when the pair does not match (or has no text).
  virtual std::unique_ptr<std::string> ValueTextFor(std::string_view name, std::int32_t number) const;
  virtual std::unique_ptr<std::string> ValueTextForName(std::string_view name) const;
  // The key name is not looked at.
  virtual std::unique_ptr<std::string> ValueTextForNumber(std::int32_t number) const;
  virtual std::unique_ptr<std::string> KeyNameCopy() const;
  virtual void SetKeyNumber(std::int32_t number);
  // Copies the text; null clears it.
  virtual void SetKeyName(const char* text);
  virtual void SetValueNumber(std::int32_t number);
  virtual void SetValueText(const char* text);

 private:
  std::int32_t m_keyNumber = 0;
  std::int32_t m_valueNumber = 0;
  std::unique_ptr<std::string> m_keyName;
  std::unique_ptr<std::string> m_valueText;
};
