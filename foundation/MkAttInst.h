// The value of one attribute on one element instance: the attribute's index among its element's
// attribute definitions, the value text and where the value came from.
#pragma once

#include <cstdint>

#include "foundation/MkSharedData.h"

class MkHandle;
class MkStream;

// The value text is owned. No operation reports a change or tells clients: the callers do that
// on the unit that holds the value.
class MkAttInst : public MkSharedData {
  VK_DECLARE_CLASS(MkAttInst)
 public:
  // Made by the parser or from the attribute definition's default.
  static constexpr std::int16_t kStateGiven = 701;
  // Set by the user in the attribute editor.
  static constexpr std::int16_t kStateUserSet = 702;

  // For the factory, which then runs Init: index and state 0, no value text.
  MkAttInst() = default;
  // Init included, no owner; the value text (null allowed) is taken over.
  MkAttInst(std::int16_t index, MkHandle* value, std::int16_t state);

  void Init() override;
  // MkSharedData's, then the value text is deleted.
  void Destroy() override;
  std::int16_t GetClassId() const override;
  // The same index and state with a copy of the value text.
  MkAttInst* Clone() override;
  // int16 index, int16 state, the value text as a string (no text: -1).
  void Read(MkStream& stream) override;
  void Write(MkStream& stream) override;

  virtual std::int16_t GetIndex() const;
  // The value text itself, not a copy; null when there is none.
  virtual MkHandle* GetValue() const;
  virtual std::int16_t GetState() const;
  // Another value text replaces (and deletes) the one held; the same one given again stays.
  virtual void SetValue(MkHandle* value, std::int16_t state);
  virtual void SetState(std::int16_t state);

 private:
  std::int16_t m_index = 0;
  MkHandle* m_value = nullptr;  // owned
  std::int16_t m_state = 0;
};
