// The compound view control: the client of kind 31 of a compound text, which will lay a run of
// items out in one editable chunk. So far it makes the texts that stand for embedded references
// in the store.
#pragma once

#include <cstdint>

#include "foundation/document/MkCompoundViewQueries.h"
#include "foundation/document/MkDataView.h"
#include "views/MkTextVCtrl.h"

class MkDataCompound;

// Released, not deleted, when its compound text goes: it shows other items' texts too.
class MkCompoundVC : public MkTextVCtrl, public MkCompoundViewQueries {
  VK_DECLARE_CLASS(MkCompoundVC)
 public:
  static constexpr std::int32_t kKind = MkViewKind::kCompound;

  MkCompoundVC() = default;
  // Registered with `text` under kind 31.
  MkCompoundVC(std::intptr_t id, std::intptr_t argument, MkDataCompound* text, vcontainer* container,
               MkVControl* parent);

  // "&", the reference's entity name, ";" for a reference; null for other data.
  MkHandle* MakePieceText(MkSharedData* data) override;
  MkHandle* MakeReferenceText(const MkHandle* name) override;

  MkDataCompound* GetCompound() const;

 protected:
  std::int32_t ViewKind() const override { return kKind; }
};
