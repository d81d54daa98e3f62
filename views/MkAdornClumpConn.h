// A connector between two children of a group in the definition diagram: one line for a
// sequence or a choice, two parallel lines for an all-of group; at the bottom edge between
// children side by side, at the right edge between children one under the other.
#pragma once

#include <cstdint>

#include "foundation/base/MkOwner.h"
#include "views/MkVClump.h"

class MkClump;
class vdialogLineItem;

class MkAdornClumpConn : public MkVClump {
  VK_DECLARE_CLASS(MkAdornClumpConn)
 public:
  static constexpr std::int32_t kVerticalWidth = 40;
  static constexpr std::int32_t kHorizontalWidth = 24;
  static constexpr std::int32_t kHeight = 10;
  // Between the two lines of an all-of connector.
  static constexpr std::int32_t kLineGap = 2;

  MkAdornClumpConn();
  MkAdornClumpConn(MkManager* document, vcontainer* container, MkClump* clump, MkSharedData* node,
                   std::int32_t tag);
  void Destroy() override;
  void MeasureSize() override;
  void PlaceInView(std::int32_t viewHeight) override;
  // Shown while its box is open.
  bool SetDisplayState(std::int16_t state) override;
  virtual void SetVertical(std::int32_t flag);

  std::int32_t IsVertical() const { return m_vertical; }
  vdialogLineItem* GetFirstLine() const { return m_first.get(); }
  // Only an all-of group's connector has one.
  vdialogLineItem* GetSecondLine() const { return m_second.get(); }

 private:
  MkClump* Clump() const;

  std::int32_t m_vertical = 0;
  MkOwner<vdialogLineItem> m_first;
  MkOwner<vdialogLineItem> m_second;
};
