// The walker of a document's edit position: it moves the position through the tree of data
// units on the navigation commands and puts a unit an edit operation chose onto one that can take
// the caret. It shares the document's active context (client kind 20) with the edit manager,
// its owner. Here at its least: an item normalises to the element that holds it and any other
// unit to itself, and every step fails, which the edit manager answers with the beep (1804).
#pragma once

#include <cstdint>

#include "foundation/base/MkVControl.h"
#include "foundation/document/MkDataView.h"

class MkDataDSU;

class MkSquirrel : public MkVControl, public MkDataView {
  VK_DECLARE_CLASS(MkSquirrel)
 public:
  static constexpr std::int32_t kKind = 20;

  MkSquirrel() = default;

  // Attached to the active context (the model) with the edit manager as owner.
  void SetUpView(const MkViewArgs& args) override;

  using MkVControl::Machine;
  // The steps 1952-1958: each fails and tells the owner 1804; the rest, nothing.
  void Machine(std::int32_t command) override;
  // The unit that takes the caret for `unit`; null when there is none.
  virtual MkDataDSU* Normalize(MkDataDSU* unit);
};
