// One of the two bars stacked above a repeatable box of the definition diagram; in the optional
// colour when the node may be left out.
#pragma once

#include <cstdint>

#include "views/MkVClump.h"

class MkClump;

class MkAdornClumpRepeat : public MkVClump {
  VK_DECLARE_CLASS(MkAdornClumpRepeat)
 public:
  // How much narrower than the box each bar is, and how high.
  static constexpr std::int32_t kNearInset = 32;
  static constexpr std::int32_t kNearHeight = 4;
  static constexpr std::int32_t kFarInset = 48;
  static constexpr std::int32_t kFarHeight = 8;

  MkAdornClumpRepeat();
  MkAdornClumpRepeat(MkManager* document, vcontainer* container, MkClump* clump, MkSharedData* node,
                     std::int32_t tag);
  void MeasureSize() override;
  // Shown, with a border, while its box is shown.
  bool SetDisplayState(std::int16_t state) override;
  void ApplyBorder() override;

 private:
  MkClump* Clump() const;
};
