// The value of one attribute of one element unit: the index of its definition, the value text
// and where the value came from. Element units keep a list of them and store them with
// themselves.
#pragma once

#include <cstdint>

#include "foundation/base/MkHandle.h"
#include "foundation/base/MkOwner.h"
#include "foundation/base/MkSharedData.h"

class MkStream;

// An instance names its definition by the definition's 16-bit index,
// never by pointer, so a stored document finds its definitions again by number. The value text
// is never changed in place: instances may share one (each holds a use of it), and the last to
// let go deletes it. A value given as an owner is held by this instance alone.
class MkAttInst : public MkSharedData {
  VK_DECLARE_CLASS(MkAttInst)
 public:
  // States: the value came from the parser or a default; the user set it.
  static constexpr std::uint16_t kStateDefaulted = 701;
  static constexpr std::uint16_t kStateSpecified = 702;

  // For the factory, which then runs Init: index and state 0, no value text.
  MkAttInst() = default;
  // The shared-data part without owner, then the fields; the value is taken over.
  MkAttInst(std::uint16_t index, MkOwner<MkHandle> value, std::uint16_t state);
  // The same with a value text that others may hold too.
  static MkAttInst* SharingValue(std::uint16_t index, MkHandle* value, std::uint16_t state);

  // A use of a value text that may be shared, and its end: the text goes with its last use.
  static void TakeUse(MkHandle* value);
  static void LetGo(MkHandle* value);

  void Init() override;
  // The shared-data part, then the value text.
  void Destroy() override;
  std::int16_t GetClassId() const override;
  // The same index and state with a copy of the value text; the caller owns it.
  MkAttInst* Clone() override;
  // int16 index, int16 state, the value as a string (-1 for none).
  void Read(MkStream& stream) override;
  void Write(MkStream& stream) override;

  virtual std::uint16_t GetIndex() const;
  // The value text itself, not a copy; null when there is none.
  virtual MkHandle* GetValue() const;
  virtual std::uint16_t GetState() const;
  // The one held before is deleted unless it is the same object.
  virtual void SetValue(MkOwner<MkHandle> value, std::uint16_t state);
  virtual void SetState(std::uint16_t state);
  // An instance in a list many units read (MkSharedAttList): it is never changed.
  void MarkShared() { m_shared = true; }
  bool IsShared() const { return m_shared; }

 private:
  // A parsed document holds one instance per declared attribute per element, most of them the
  // omitted value: the fields are packed, and the text is shared where it can be.
  std::uint16_t m_index = 0;
  std::uint16_t m_state = 0;
  bool m_shared = false;
  MkHandle* m_value = nullptr;  // one use held
};
