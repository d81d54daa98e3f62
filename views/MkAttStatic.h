// The name of an attribute beside its value in the attribute window.
#pragma once

#include "kit/gui/vdialogLabelItem.h"

class MkAttStatic : public vdialogLabelItem {
  VK_DECLARE_CLASS(MkAttStatic)
 public:
  // The width every name takes, so that the values line up.
  static constexpr int kWidth = 120;

  MkAttStatic() = default;
};
