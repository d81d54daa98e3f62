// The thin strip under an editable item that keeps room for the caret while tags are hidden:
// shown under an item that holds text, or under the edit manager's focus control.
#pragma once

#include <cstdint>

#include "views/MkVClump.h"

class MkBlankSpace : public MkVClump {
  VK_DECLARE_CLASS(MkBlankSpace)
 public:
  static constexpr std::int32_t kHeight = 4;

  MkBlankSpace() = default;
  // The editable-item controls give no data.
  MkBlankSpace(MkManager* document, vcontainer* container, MkVControl* controller, MkSharedData* data);

  // The controller's width, kHeight high.
  void MeasureSize() override;
  // Hidden without an edit manager, and while it shows tags.
  bool SetDisplayState(std::int16_t state) override;
};
