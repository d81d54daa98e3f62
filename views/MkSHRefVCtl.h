// The view control of a shorthand reference, made for the document's edit manager. It has no
// items of its own: it lives in a compound text, where the reference is a piece of the text, and
// a double click toggles the piece between the entity's name and the entity's text.
#pragma once

#include <cstdint>

#include "views/MkRefVCtl.h"

class MkSHRef;

// Its owner is the edit manager it was made for.
class MkSHRefVCtl : public MkRefVCtl {
  VK_DECLARE_CLASS(MkSHRefVCtl)
 public:
  MkSHRefVCtl() = default;
  MkSHRefVCtl(std::intptr_t id, std::intptr_t key, MkSHRef* reference, vcontainer* container, MkVControl* parent,
              MkVControl* editManager);

  using MkVControl::Machine;
  // 1102, 1103 and 1901 go to the owning compound text; 1915, 1942 and 1943 toggle the piece
  // (the owning control is told 1942 or 1943 with the reference) and post a refresh.
  void Machine(std::int32_t command) override;
  void CreateItems() override {}
  vsize LayoutHeader(std::int32_t, std::int32_t) override { return {}; }
  bool SetState(std::int16_t) override { return true; }
  std::int32_t ScrollIntoView() override { return 0; }

  MkSHRef* GetReference() const;
  // The control it was made for, whatever its class.
  MkVControl* GetEditManager() const { return GetOwner(); }
};
