// The box of a collapsed file reference: the entity's name in a bordered box. It takes the focus
// but no typing; a click selects the reference, a double click expands it, and its keys become
// the reference's commands.
#pragma once

#include <cstdint>

#include "views/MkVClump.h"

class MkFileRef;

class MkFileRefBox : public MkVClump {
  VK_DECLARE_CLASS(MkFileRefBox)
 public:
  static constexpr std::int32_t kNumber = 104;
  static constexpr std::int32_t kWidth = 120;
  static constexpr std::int32_t kHeight = 16;

  MkFileRefBox() = default;
  MkFileRefBox(MkManager* document, vcontainer* container, MkVControl* controller, MkFileRef* reference);

  void Focus() override;
  void Unfocus() override;
  // A single click selects (1913) and places the caret; a double click expands (1915).
  bool HandleButtonDown(const vbuttonEvent& event) override;
  bool HandleKey(const vkeystroke& key) override;
  void MeasureSize() override;
  void ApplyBorder() override;
  // Shown (4 or 10) only while its reference is collapsed and stands by itself.
  bool SetDisplayState(std::int16_t state) override;

  // With the command modifier: Backspace 1912, Return 1917, the arrows the walker's steps.
  virtual bool CommandKeyToCommand(const vkeystroke& key);
  // Backspace 1912, Return 1903.
  virtual bool KeyToCommand(const vkeystroke& key);
  // The style manager's highlight colour, or its background.
  virtual void SetHighlight(bool on);
};
