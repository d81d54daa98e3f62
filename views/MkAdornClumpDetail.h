// A detail line under a box's name in the definition diagram, shown while the box's details
// are on: the node's style (306), its element kind (307) or its content type (308).
#pragma once

#include <cstdint>
#include <string>

#include "views/MkVClump.h"

class MkClump;

class MkAdornClumpDetail : public MkVClump {
  VK_DECLARE_CLASS(MkAdornClumpDetail)
 public:
  static constexpr std::int32_t kWidth = 80;
  static constexpr std::int32_t kHeight = 16;

  MkAdornClumpDetail();
  MkAdornClumpDetail(MkManager* document, vcontainer* container, MkClump* clump, MkSharedData* node,
                     std::int32_t tag);
  void MeasureSize() override;
  // Reads its text again.
  void RefreshText() override;
  // Shown while its box is shown and its details are on.
  bool SetDisplayState(std::int16_t state) override;
  // What the line says for its tag; empty when there is nothing to say.
  std::string LineText();

 private:
  MkClump* Clump() const;
};
