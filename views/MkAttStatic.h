// The value of an attribute in the attribute window, beside its name: read-only (tag 116) or
// editable (tag 121). Tab and Return hand the value to the controller; on a read-only value
// any other key asks for the attribute's description instead of changing the text.
#pragma once

#include <cstdint>
#include <string>

#include "views/MkVClump.h"

class MkAttStatic : public MkVClump {
  VK_DECLARE_CLASS(MkAttStatic)
 public:
  static constexpr std::int32_t kTagFixed = 116;
  static constexpr std::int32_t kTagEditable = 121;
  static constexpr std::int32_t kHeight = 19;
  // Room left to the name beside it; the width without a container.
  static constexpr std::int32_t kNameWidth = 120;
  static constexpr std::int32_t kWidthAlone = 1000;
  // Commands to the controller.
  static constexpr std::int32_t kCmdMoveOn = 1903;
  static constexpr std::int32_t kCmdInfo = 1473;
  static constexpr std::int32_t kCmdFocus = 1905;

  MkAttStatic() = default;
  // Joins the container with the text; the controller answers 1473, 1903 and 1905.
  MkAttStatic(MkManager* document, vcontainer* container, MkVControl* controller, MkSharedData* definition,
              const std::string& text, std::int32_t tag);

  bool IsEditable() const { return GetClumpTag() == kTagEditable; }
  bool HandleKey(const vkeystroke& key) override;
  bool HandleButtonDown(const vbuttonEvent& event) override;
  // The container's width less the name's, never below 0; 19 high.
  void MeasureSize() override;
};
