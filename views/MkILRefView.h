// A small reference view that only the class registry makes (a dialog layout names it): a click
// and a double click, and the reference keys, become commands for its controller.
#pragma once

#include <cstdint>
#include <optional>

#include "views/MkVClump.h"

class MkILRefView : public MkVClump {
  VK_DECLARE_CLASS(MkILRefView)
 public:
  static constexpr std::int32_t kWidth = 64;
  static constexpr std::int32_t kHeight = 16;

  MkILRefView() = default;

  // The command of a key: with the command modifier first, then without.
  static std::optional<std::int32_t> KeyCommand(const vkeystroke& key);

  bool HandleButtonDown(const vbuttonEvent& event) override;
  bool HandleKey(const vkeystroke& key) override;
  void ApplyBorder() override {}
  void MeasureSize() override;
  // Hidden unless the controller lets a reference view show.
  bool SetDisplayState(std::int16_t state) override;
  virtual vsize SetFrame(const vrect& frame);
};
