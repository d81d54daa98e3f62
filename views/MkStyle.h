// A style: a name, an id, a kind (text, table, text table), one 16-bit value (the inset) and an
// optional adornment text shown in the inset before a text. Text styles, table styles and table
// models add their own fields; only this plain form is built back from an object stream.
#pragma once

#include <cstdint>

#include "foundation/base/MkHandle.h"
#include "foundation/base/MkOwner.h"
#include "foundation/base/MkSharedData.h"

class vtextStyle;

class MkStyle : public MkSharedData {
  VK_DECLARE_CLASS(MkStyle)
 public:
  MkStyle() = default;
  // Takes the name over; no adornment text, value 0. Init included.
  MkStyle(std::int32_t id, MkOwner<MkHandle> name, std::int32_t kind);

  void Init() override;
  void Destroy() override;
  std::int16_t GetClassId() const override;
  // Name, id, kind, value, then a flag and the adornment text when there is one.
  void Read(MkStream& stream) override;
  void Write(MkStream& stream) override;

  // Null when the style has none.
  virtual MkHandle* GetAdornText() const;
  virtual std::int32_t GetKind() const;
  // The kit text style the views draw with; none for a plain style.
  virtual const vtextStyle* GetKitStyle();
  virtual std::int16_t GetValue() const;
  virtual MkHandle* GetName() const;
  virtual std::int16_t GetId() const;
  // Keeps a copy; null or an empty text clears it.
  virtual void SetAdornText(const MkHandle* text);
  virtual void SetKind(std::int32_t kind);
  virtual void SetValue(std::int16_t value);
  virtual void SetName(MkOwner<MkHandle> name);
  virtual void SetId(std::int16_t id);

  // The name's text; empty without one.
  std::string NameText() const;
  std::string AdornText() const;

 private:
  MkOwner<MkHandle> m_name;
  MkOwner<MkHandle> m_adornText;
  std::int32_t m_id = 0;
  std::int32_t m_kind = 0;
  std::int32_t m_value = 0;
};
