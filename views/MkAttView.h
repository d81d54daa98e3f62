// The name of an attribute in the attribute editor: a framed clump whose click puts the caret in
// the attribute's value field and whose double click runs the editor's action.
#pragma once

#include <cstdint>

#include "views/MkVClump.h"

class MkAttView : public MkVClump {
  VK_DECLARE_CLASS(MkAttView)
 public:
  static constexpr std::int32_t kWidth = 120;
  static constexpr std::int32_t kHeight = 20;

  MkAttView() = default;
  // The model is the attribute definition, whose name the clump shows.
  MkAttView(MkManager* document, vcontainer* container, MkVControl* controller, MkSharedData* definition);

  // A single click sends 1905 and is left to others; a double click sends 1473.
  bool HandleButtonDown(const vbuttonEvent& event) override;
  void ApplyBorder() override;
  void MeasureSize() override;
};
