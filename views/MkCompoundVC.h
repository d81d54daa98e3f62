// The compound view control: the text view of a compound text, the client of kind 31 of its
// text. It leads the flow of a run of mixed content: the texts and references of the run become
// pieces of its one store, the references' views are its embedded controls. The caret keys keep
// to the piece they are in, typed text is committed into the item of the piece at the caret, a
// shorthand reference shows its name or its text in place, and the references are emphasised as
// the preferences ask.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "foundation/base/MkLifeToken.h"
#include "foundation/document/MkCompoundViewQueries.h"
#include "foundation/document/MkDataView.h"
#include "views/MkTextVCtrl.h"

class MkDataCompound;
class MkRef;

// Released, not deleted, when its compound text goes: it shows other items' texts too. It never
// owns its embedded controls.
class MkCompoundVC : public MkTextVCtrl, public MkCompoundViewQueries {
  VK_DECLARE_CLASS(MkCompoundVC)
 public:
  static constexpr std::int32_t kKind = MkViewKind::kCompound;
  // The piece types of the run: a text, a file reference, a shorthand reference.
  static constexpr std::int32_t kTextPiece = MkViewKind::kText;
  static constexpr std::int32_t kFilePiece = 17;
  static constexpr std::int32_t kShorthandPiece = MkViewKind::kReference;
  // The preference bits: emphasise embedded file references, collapsed shorthand references,
  // the texts of expanded ones.
  static constexpr std::uint16_t kPrefsFileRefs = 0x0002;
  static constexpr std::uint16_t kPrefsSHRef = 0x0004;
  static constexpr std::uint16_t kPrefsSHText = 0x0008;
  static constexpr std::int32_t kShowText = 1942;
  static constexpr std::int32_t kShowName = MkViewCommand::kShowReferenceName;

  MkCompoundVC() = default;
  // Registered with `text` under kind 31.
  MkCompoundVC(std::intptr_t id, std::intptr_t argument, MkDataCompound* text, vcontainer* container,
               MkVControl* parent);
  void Init() override;
  void Destroy() override;

  // A shorthand reference's name or text (ReferenceText), "&name;" for any other reference;
  // null for other data.
  MkHandle* MakePieceText(MkSharedData* data) override;
  MkHandle* MakeReferenceText(const MkHandle* name) override;

  using MkVControl::Machine;
  void Machine(std::int32_t command) override;
  void Machine(std::int32_t command, MkOwner<MkMachineData> data) override;

  // The caret keys by the piece at the position: Backspace and Left stop at a piece's start
  // (Backspace at 0 still merges up), Right at a piece's end or the text's.
  std::int32_t KeyMayAct(std::uint32_t key, std::int32_t position) override;
  std::int32_t BackspaceAllowed(std::int32_t position);
  std::int32_t LeftAllowed(std::int32_t position) { return BackspaceAllowed(position); }
  std::int32_t RightAllowed(std::int32_t position);

  bool HasText() const override;
  std::int32_t CaretPosition(std::int32_t flag) const override;
  std::int32_t SegmentIndex() const override;
  // The item of the piece at the caret: an embedded reference, another text of the run, or the
  // compound text itself.
  MkSharedData* GetItemModel() const override;
  void StyleChanged(std::int32_t command, std::int32_t value) override;
  // Not owned any more: the embedded controls go and the store keeps only its own text.
  void SetOwningControl(std::int32_t owned, MkVControl* owning) override;

  // Leads the run (itself first): the pieces are made again only when the run changed.
  void LeadFlow(const std::vector<MkVControl*>& members) override;
  // The run as a list of (type, control), itself first.
  virtual void JoinRun(const std::vector<std::pair<std::int32_t, MkVControl*>>& run);
  // The embedded controls become those of the list, the pieces are made again.
  virtual void RebuildEmbedded(const std::vector<std::pair<std::int32_t, MkVControl*>>& list);
  virtual void AddEmbedded(MkVControl* control, std::int32_t type);
  virtual void DropEmbedded(MkVControl* control);
  virtual void DropAllEmbedded();
  // Whether the reference shows its name: no view of it answered for by this control is
  // expanded.
  virtual bool IsCollapsed(MkRef* reference);
  // "&" text ";" with wrap, the text alone without; a new handle the caller owns.
  static MkHandle* EntityRefText(const MkHandle* text, bool wrap);
  virtual MkHandle* ReferenceText(MkRef* reference);
  // Expanded shorthand references to the entity of the edit manager's mark text show its text
  // again: whether any did.
  virtual std::int32_t RefreshExpandedRefs();
  virtual void ApplyEmbeddedStyles(std::uint16_t word);
  void ApplyCurrentEmbeddedStyles() { ApplyEmbeddedStyles(GetOption()); }
  // Whether a piece of the type is shown emphasised under the preference word.
  static bool Emphasised(std::int32_t type, bool collapsed, std::uint16_t word);
  virtual void ToggleReference(std::int32_t command, MkRef* reference);

  MkDataCompound* GetCompound() const;
  std::vector<std::pair<std::int32_t, MkVControl*>> Embedded() const;
  bool RemovalFlag() const { return m_removal != 0; }
  MkSharedData* CommittingItem() const { return m_committing; }

 protected:
  std::int32_t ViewKind() const override { return kKind; }
  // The type a member of a run is shown as.
  static std::int32_t PieceTypeOf(MkVControl* control);
  // The item's piece is committed into it: its change notice comes back once, ignored.
  void Commit(MkSharedData* item);

 private:
  struct Entry {
    std::int32_t type;
    MkVControl* control;
    MkLifeWatch life;
  };
  std::vector<Entry> m_embedded;
  MkSharedData* m_committing = nullptr;
  std::int32_t m_removal = 0;
};
