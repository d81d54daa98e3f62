// The attributes of one character as some documents hold them: a code, a second code with two
// special values, two objects, a flag and three further codes (281: not set), which resolve to
// one character code.
#pragma once

#include <cstdint>

#include "foundation/base/MkBasicData.h"

class MkCharAttribs : public MkBasicData {
  VK_DECLARE_CLASS(MkCharAttribs)
 public:
  static constexpr std::int16_t kNotSet = 281;

  MkCharAttribs() = default;
  explicit MkCharAttribs(std::uint16_t code);

  void Init() override;
  std::int16_t GetClassId() const override;
  // The same code; every other field copied, the two objects shared.
  MkBasicData* Clone() override;
  void Read(MkStream& stream) override;
  void Write(MkStream& stream) override;

  virtual void SetSecondCode(std::int16_t code) { m_second = code; }
  virtual void SetFirstObject(MkBasicData* object) { m_first = object; }
  // The second code for 0 and 1; the code itself for anything else.
  virtual std::int16_t CodeFor(std::int32_t which) const;
  virtual void SetFlag(std::int32_t flag) { m_flag = flag; }
  virtual std::int32_t GetFlag() const { return m_flag; }
  virtual void SetThirdCode(std::int16_t code) { m_third = code; }
  virtual std::int16_t GetThirdCode() const { return m_third; }
  virtual void SetFifthCode(std::int16_t code) { m_fifth = code; }
  virtual std::int16_t GetFifthCode() const { return m_fifth; }
  virtual void SetSecondObject(MkBasicData* object) { m_secondObject = object; }
  virtual MkBasicData* GetSecondObject() const { return m_secondObject; }
  virtual void SetFourthCode(std::int16_t code) { m_fourth = code; }
  virtual std::int16_t GetFourthCode() const { return m_fourth; }
  virtual bool IsCode262() const { return m_fifth == 262; }
  virtual bool ResolvesTo263Or265Or266() const;
  virtual bool ResolvesToOrdinary() const;
  virtual std::int16_t Resolve(std::int32_t flag) const;
  virtual std::int16_t ResolveDefault() const { return Resolve(1); }

 private:
  std::int16_t FifthResolved() const;

  std::uint16_t m_code = 0;
  std::int16_t m_second = 0;
  MkBasicData* m_first = nullptr;  // not owned
  std::int32_t m_flag = 0;
  std::int16_t m_third = kNotSet;
  std::int16_t m_fourth = kNotSet;
  std::int16_t m_fifth = kNotSet;
  MkBasicData* m_secondObject = nullptr;  // not owned
};
