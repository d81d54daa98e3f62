// A clump that shows the element path of a unit given to it, as the context bar builds it. Always
// shown, framed, and a line wide by default.
#pragma once

#include <cstdint>

#include "kit/core/vsentinel.h"
#include "views/MkVClump.h"

class MkDataDSU;
class MkEddData;

class MkContextPath : public MkVClump {
  VK_DECLARE_CLASS(MkContextPath)
 public:
  static constexpr std::int32_t kWidth = 400;
  static constexpr std::int32_t kHeight = 16;

  MkContextPath() = default;

  // The clump's text becomes the shown unit's element path.
  virtual void BuildPath();
  // The path of the unit (never null) when forced, or when its definition or kind is not the
  // shown one: 1; else 0. A text or reference item counts with its element's definition.
  virtual std::int32_t SetUnit(MkDataDSU* unit, bool force);

  void MeasureSize() override;
  void SyncState() override;
  void ApplyBorder() override;

  MkDataDSU* GetShownUnit() const { return m_unit; }
  std::int16_t GetShownKind() const { return m_kind; }

 private:
  std::int16_t m_kind = static_cast<std::int16_t>(kMkUnset);
  MkEddData* m_definition = nullptr;  // the definitions'
  MkDataDSU* m_unit = nullptr;        // the document's
};
