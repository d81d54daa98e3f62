// The text view control: a client of kind 11 of its text, which a text chunk of the editing view
// will show. So far it takes the commands its text and its chunk send it.
#pragma once

#include <cstdint>

#include "foundation/base/MkVControl.h"
#include "foundation/document/MkDataView.h"

class MkDataText;

// Deleted with its text.
class MkTextVCtrl : public MkVControl, public MkDataView {
  VK_DECLARE_CLASS(MkTextVCtrl)
 public:
  static constexpr std::int32_t kKind = MkViewKind::kText;

  MkTextVCtrl() = default;
  // Registered with `text` under kind 11.
  MkTextVCtrl(std::intptr_t id, std::intptr_t argument, MkDataText* text, vcontainer* container,
              MkVControl* parent);

  void SetUpView(const MkViewArgs& args) override;

  using MkVControl::Machine;
  // 1900 (the chunk changed the store in place): the text counts the change and tells its other
  // clients. Every other command is ignored.
  void Machine(std::int32_t command) override;

  MkDataText* GetText() const;
};
