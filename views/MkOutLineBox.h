// The box that stands for a collapsed element: its caption names the element and begins its
// first text. A click makes the unit current, a double click expands it again.
#pragma once

#include <cstdint>

#include "views/MkVClump.h"

class MkOutLineBox : public MkVClump {
  VK_DECLARE_CLASS(MkOutLineBox)
 public:
  static constexpr std::int32_t kHeight = 16;

  MkOutLineBox() = default;
  // The caption is the controller's description of its unit.
  MkOutLineBox(MkManager* document, vcontainer* container, MkVControl* controller);

  virtual void SetHighlight(bool on);

  void Focus() override;
  void Unfocus() override;
  bool HandleButtonDown(const vbuttonEvent& event) override;
  bool HandleKey(const vkeystroke& key) override;
  void ApplyBorder() override;
  void MeasureSize() override;
  // Shown only while the controller's unit is collapsed.
  bool SetDisplayState(std::int16_t state) override;
};
