// The compound view control: the text view of a compound text, its client of kind 31. A view
// whose text begins a run of mixed content leads the run: the texts and references that follow
// become pieces of its text's store, shown and edited in its one chunk, and their views its
// embedded controls, which take no room of their own. The caret keys keep to the piece they are
// in, typed text is committed into the item of its piece, an embedded shorthand reference shows
// its name or its entity's text in place, and embedded references are emphasised as the
// preferences ask. A view held in another's run hands its caret and its changes to the leader.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "foundation/base/MkLifeToken.h"
#include "foundation/ports/MkCompoundViewQueries.h"
#include "foundation/ports/MkDataView.h"
#include "views/MkTextVCtrl.h"

class MkDataCompound;
class MkRef;

// Released, not deleted, when its compound text goes: it shows other items' texts too. It never
// owns its embedded controls; they stand alone again when it stops leading or goes.
class MkCompoundVC : public MkTextVCtrl, public MkCompoundViewQueries {
  VK_DECLARE_CLASS(MkCompoundVC)
 public:
  static constexpr std::int32_t kKind = MkViewKind::kCompound;
  // The piece types of a run: a text, a file reference, a shorthand reference.
  static constexpr std::int32_t kTextPiece = MkViewKind::kText;
  static constexpr std::int32_t kFilePiece = MkViewKind::kEmbeddedItem;
  static constexpr std::int32_t kShorthandPiece = MkViewKind::kReference;
  // One (type, control) entry of a run.
  using RunEntry = std::pair<std::int32_t, MkVControl*>;

  MkCompoundVC() = default;
  // Registered with `text` under kind 31.
  MkCompoundVC(std::intptr_t id, std::intptr_t argument, MkDataCompound* text, vcontainer* container,
               MkVControl* parent);
  void Init() override;
  // Stops leading first.
  void Destroy() override;

  // ---- what the compound text asks ----
  // A shorthand reference's ReferenceText, "&name;" for another reference; null for other data.
  MkHandle* MakePieceText(MkSharedData* data) override;
  MkHandle* MakeReferenceText(const MkHandle* name) override;
  // The text gave its pieces back itself: the embedded controls stand alone, and the unit's
  // runs are joined again later.
  void PiecesReturned() override;

  // ---- commands ----
  using MkVControl::Machine;
  void Machine(std::int32_t command) override;
  void Machine(std::int32_t command, MkOwner<MkMachineData> data) override;
  // Typing marks the item of the piece at the caret changed; Return commits the piece first and
  // hands the edit manager the piece's index, the caret in it and its length.
  void FromChunk(std::int32_t command) override;

  // ---- the caret keys ----
  // Backspace with nothing selected and Left stop at a piece's start (at 0 they act: Backspace
  // merges up); Right stops at a piece's end and at the text's; Up and Down always act.
  std::int32_t KeyMayAct(std::uint32_t key, std::int32_t position) override;
  virtual std::int32_t BackspaceAllowed(std::int32_t position);
  virtual std::int32_t LeftAllowed(std::int32_t position) { return BackspaceAllowed(position); }
  virtual std::int32_t RightAllowed(std::int32_t position);
  virtual std::int32_t UpAllowed(std::int32_t position);
  virtual std::int32_t DownAllowed(std::int32_t position);

  // ---- what the edit manager asks: the item of the piece at the caret ----
  bool HasText() const override;
  // With a nonzero flag, within the piece that holds the caret.
  std::int32_t CaretPosition(std::int32_t flag) const override;
  // The length of the piece at the caret.
  std::int32_t TextLength() const override;
  // Within the piece where it starts, cut at the piece's end.
  std::pair<std::int32_t, std::int32_t> Selection() const override;
  // 1-based among the run's items.
  std::int32_t SegmentIndex() const override;
  MkSharedData* GetItemModel() const override;
  MkDataDSU* OwnerModel() const override;
  void StyleChanged(std::int32_t command, std::int32_t value) override;

  // ---- the run ----
  // Standing alone (null) or joining another's flow, it stops leading its own.
  void SetFlow(MkVControl* leader) override;
  // Leads the run (itself first) as its text's pieces.
  void LeadFlow(const std::vector<MkVControl*>& members) override;
  void DropMember(MkVControl* member) override { DropEmbedded(member); }
  // The run made again only when it is not the one shown: other controls after this one, or a
  // text that gave its pieces back. The committing item and the removal flag are cleared.
  virtual void JoinRun(const std::vector<RunEntry>& run);
  virtual void RebuildEmbedded(const std::vector<RunEntry>& run);
  // At the front of the embedded list; the control leaves a flow that holds it first.
  virtual void AddEmbedded(MkVControl* control, std::int32_t type);
  // The control stands alone; the rest of the run is taken apart and joined again later.
  virtual void DropEmbedded(MkVControl* control);
  // Every embedded control stands alone; the text keeps its pieces.
  virtual void DropAllEmbedded();
  // Stops leading: the embedded controls stand alone and the text gets its pieces back.
  virtual void DissolveFlow();
  std::vector<RunEntry> Embedded() const;
  bool IsLeading() const { return !m_embedded.empty(); }
  // The type a member of a run is shown as.
  static std::int32_t PieceTypeOf(MkVControl* control);
  // The 1-based index of the control's model among the run's items; 0 when it has no piece.
  virtual std::int32_t IndexOfItemOf(MkVControl* control);

  // ---- the caret of a member's piece ----
  // Offsets within the item's piece, clipped to it.
  virtual void SelectIn(MkSharedData* item, std::int32_t from, std::int32_t to);
  // The caret's offset within the item's piece; 0 when the caret is elsewhere.
  virtual std::int32_t CaretIn(MkSharedData* item) const;
  virtual std::pair<std::int32_t, std::int32_t> SelectionIn(MkSharedData* item) const;
  // A member becomes current: the caret goes into its piece unless it is there already (into an
  // embedded piece past its first character, where the keys are the piece's).
  virtual void CaretIntoPiece(MkSharedData* item);

  // ---- references ----
  // Whether the reference shows its name: no embedded view of it is expanded.
  virtual bool IsCollapsed(MkRef* reference) const;
  // "&" text ";" with `wrap`, the text alone without; a new handle the caller owns.
  static MkHandle* EntityRefText(const MkHandle* text, bool wrap);
  // What a shorthand reference's piece shows: its name while collapsed, else its entity's text
  // in this document (its name when the entity has none); a new handle the caller owns.
  virtual MkHandle* ReferenceText(MkRef* reference);
  // Expanded shorthand references to the entity the edit manager marks show its text again:
  // 1 when any did.
  virtual std::int32_t RefreshExpandedRefs();
  // Each piece in the text style, or in its display variant for the references the preference
  // word asks to emphasise; nothing without embedded controls.
  virtual void ApplyEmbeddedStyles(std::uint16_t word);
  void ApplyCurrentEmbeddedStyles() { ApplyEmbeddedStyles(GetOption()); }
  // Whether a piece of the type is emphasised under the preference word.
  static bool Emphasised(std::int32_t type, bool collapsed, std::uint16_t word);
  // The reference's piece shows its entity's text (1942) or its name (1943).
  virtual void ToggleReference(std::int32_t command, MkRef* reference);
  // A range the user selected: nothing to do.
  virtual void SelectionMade() {}

  // ---- commits ----
  // The item's piece goes into the item when it differs; the own text's other views are told
  // of the own text. The change notice that comes back is ignored once.
  virtual void Commit(MkSharedData* item);
  // Every piece that differs from its item.
  virtual void CommitAll();
  // The pieces typed into since their last commit.
  virtual void CommitTyped();
  MkSharedData* CommittingItem() const { return m_committing; }
  // Set by 1809 (an embedded reference is being removed): the data's notices are not read until
  // the run is joined again.
  bool RemovalFlag() const { return m_removal != 0; }

  MkDataCompound* GetCompound() const;

 protected:
  std::int32_t ViewKind() const override { return kKind; }

 private:
  struct Entry {
    std::int32_t type;
    MkVControl* control;
    MkLifeWatch life;
  };
  // The run's unit controller joins its runs again, later.
  void RequestRegroup();
  // Lets every embedded control go that this control still holds.
  void ReleaseEmbedded(const std::vector<Entry>& entries);
  // The text keeps its own characters alone: the typing goes into its items first, and the rest
  // goes back to them unless changes went unheard. `except` is not told.
  void TakeApart(MkVControl* except);
  // The chunk's whole-store caret and the piece range of an item ([0, length) for the own text
  // without pieces); (-1, -1) for an item without a piece.
  std::int32_t StoreCaret() const;
  std::pair<std::int32_t, std::int32_t> PieceRange(MkSharedData* item) const;

  std::vector<Entry> m_embedded;
  // Compared, never followed.
  MkSharedData* m_committing = nullptr;
  std::vector<MkSharedData*> m_typed;
  bool m_commitPosted = false;
  std::int32_t m_removal = 0;
  // A notice went unread under the removal flag: the next join makes the pieces again.
  bool m_missed = false;
};
