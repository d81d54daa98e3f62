// The text view control: a client of kind 11 of its text. It shows the text in a text chunk of
// the editing view's pane, laid out in its item controller's column, and joins the flows of mixed
// content. It takes the commands its text and its chunk send it and hands the edit manager those
// that act on units.
#pragma once

#include <cstdint>
#include <vector>

#include "foundation/base/MkLifeToken.h"
#include "foundation/ports/MkDataView.h"
#include "kit/core/vtextObserver.h"
#include "views/MkEditGenVCtrl.h"
#include "views/MkFlowMember.h"

class MkCompoundVC;
class MkDataText;
class MkStyleAdorn;
class MkTextChunk;
class vcommandContext;
class vtextview;

// Deleted with its text.
class MkTextVCtrl : public MkEditGenVCtrl, public MkDataView, public MkFlowMember, public vtextObserver {
  VK_DECLARE_CLASS(MkTextVCtrl)
 public:
  static constexpr std::int32_t kKind = MkViewKind::kText;
  // The number of its text view in its item list, and of the style sample.
  static constexpr std::int32_t kTextViewNumber = 1;
  static constexpr std::int32_t kStyleSampleNumber = 120;

  MkTextVCtrl() = default;
  // Registered with `text` under kind 11.
  MkTextVCtrl(std::intptr_t id, std::intptr_t argument, MkDataText* text, vcontainer* container,
              MkVControl* parent);
  void Init() override;
  // Stops being the command target.
  void Destroy() override;

  void SetUpView(const MkViewArgs& args) override;

  using MkVControl::Machine;
  // 1101 (the text changed elsewhere) places the chunk again, later; 1900 and 1948 (the chunk
  // changed the store in place): the text counts the change and tells its other clients; 1947
  // commits the typing; 1102, 1103, 1106, 1949 and 1950 make the chunk current, show it and
  // move its highlight; 1901 makes it the command target; the edit manager's commands go to
  // it, any other the base's way.
  void Machine(std::int32_t command) override;
  // The kit's text commands go to the chunk with their context; the two-key shortcut's to the
  // edit manager with its character.
  void Machine(std::int32_t command, MkOwner<MkMachineData> data) override;
  // What its chunk sends: 1905 makes it the edit manager's focus control, the edit manager takes
  // the commands it handles. Kept apart from Machine, which the edit manager sends down the
  // views: those must not come back to it.
  virtual void FromChunk(std::int32_t command);
  virtual void FromChunk(std::int32_t command, MkOwner<MkMachineData> data);
  virtual void PostFromChunk(std::int32_t command);
  // What the edit manager answers for a kit command of the chunk; 0 without one.
  virtual std::int32_t OfferKitCommand(std::int32_t command);
  // The chunk is about to change its text: the edit manager records it first.
  virtual void BeforeTextEdit(bool fromKey);

  // Whether a caret key (Backspace with nothing selected, an arrow) may act at the position;
  // a plain text lets every one.
  virtual std::int32_t KeyMayAct(std::uint32_t key, std::int32_t position);
  // The chunk must restyle and measure again at its next placement.
  std::int32_t GetRelayoutFlag() const { return m_relayout; }
  // Set, the views above lay out again too, unless the chunk is placed again where it is at
  // once (`inPlace`), which tells them when its size changes.
  void SetRelayoutFlag(std::int32_t flag, bool inPlace = false) {
    m_relayout = flag;
    if (flag && !inPlace) LayoutChanged();
  }
  // The chunk, made once (a copy of the style manager's text sample) and set up; then the style
  // sample.
  virtual void CreateChunk();
  // The style sample (item 120) in the text style's inset: made or refreshed while the inset is
  // above 0, else removed.
  virtual void UpdateStyleSample();
  MkStyleAdorn* GetStyleSample() const;
  // When the change concerns this text (the enclosing element's id for 1401 and 1403, its element
  // kind for 1402, its text style's id for 1421 and 1432): restyled, the sample refreshed.
  void StyleChanged(std::int32_t command, std::int32_t value) override;
  // The height of the document's printable page area, as the owner knows it.
  virtual std::int32_t PageAreaHeight() const;
  std::int32_t FindPageBreak(std::int32_t a, std::int32_t b, std::int32_t pageTop) override;
  // The print road's page-break search (first 1): where the page that begins at `position` ends
  // within this text; 0 when its end is not in it.
  std::int32_t ControlHookC(std::intptr_t first, std::intptr_t position, std::intptr_t state) override;

  // Held by an owning control, the chunk takes no room.
  void SetOwningControl(std::int32_t owned, MkVControl* owning) override;
  bool HasText() const override;
  std::int32_t ScrollIntoView() override;
  std::int32_t OffPageTop() const override;
  std::int32_t TextLength() const override;
  std::int32_t CaretPosition(std::int32_t flag) const override;
  std::pair<std::int32_t, std::int32_t> Selection() const override;
  void SetCaret(std::int32_t offset) override;
  void SelectRange(std::int32_t from, std::int32_t to) override;
  std::int32_t InsertCharacter(std::int32_t character) override;
  MkDataDSU* OwnerModel() const override;
  MkTextChunk* GetChunk() const;

  MkDataText* GetText() const;
  // The compound view whose run shows this text, while one does.
  MkCompoundVC* Leader() const;
  // The characters its store shows (a run's, while it leads one).
  std::int32_t StoreLength() const;
  // The text view, made on the first layout; null before.
  vtextview* GetTextView() const { return m_view; }

  // The text in the column its item controller offers, at (x, y) with y down from the top.
  vsize Layout(std::int32_t x, std::int32_t y) override;
  // Where the last layout put the text, and its size there.
  vpoint GetPosition() const { return {m_x, m_y}; }
  vsize GetLaidSize() const { return m_size; }
  void ApplyHook(std::int32_t height) override;
  void BeforeVisit() override;
  void AfterVisit() override;
  bool SetState(std::int16_t state) override;

  void SetFlow(MkVControl* leader) override;
  MkVControl* FlowLeader() override;
  bool CanLead() const override { return true; }
  void LeadFlow(const std::vector<MkVControl*>& members) override;
  // The members of the flow this view leads, itself first; empty when it leads none.
  std::vector<MkVControl*> FlowMembers() const;

  void TextEdited(vtext& text, const vtextEdit& edit) override;
  // A restyled or refreshed store measures again.
  void StyleChanged(vtext& text, long start, long end) override;
  void TextRefreshed(vtext& text) override;

  // Whether the size the last layout gave stays until the view is told of a change: a shown
  // text placed by its chunk, not empty (an empty one takes room only while current), without
  // a blank strip, and measured at the width it has. A run's leader shows its members' texts:
  // a change of a member is a change of the leader's (LayoutChanged).
  virtual bool HoldsItsLayout() const;
  // What the last layout placed moves by (dx, dy), as a layout there would place it: the text
  // and its style sample.
  virtual void MoveLaidOut(std::int32_t dx, std::int32_t dy);
  // The size may have changed: the unit views above lay out again, and those above the leader
  // of the run this text is shown in.
  void LayoutChanged();

  // What a style change of the command is compared with: the enclosing element's id (1401,
  // 1403) or element kind (1402), asked of the owner control, or the text's own style id (a
  // style set); 777 for any other command.
  std::int32_t StyleChangeKey(std::int32_t command) const;

 protected:
  // Registers with the data under this kind.
  virtual std::int32_t ViewKind() const { return kKind; }

 private:
  void MakeTextView() { CreateChunk(); }

  vtextview* m_view = nullptr;  // in the item list
  vtext* m_observed = nullptr;
  MkVControl* m_leader = nullptr;
  MkLifeWatch m_leaderLife;
  std::vector<std::pair<MkVControl*, MkLifeWatch>> m_members;
  std::int32_t m_x = 0;
  std::int32_t m_y = 0;
  vsize m_size;
  std::int32_t m_relayout = 0;
  // Whether a style sample was added and not taken away since: the paging pass asks every text
  // for its sample, and most texts have none.
  bool m_sampleMade = false;
  // While its own layout runs: what it changes then (its chunk made, its sample added) is not a
  // change of the leader's text.
  bool m_layingOut = false;
};
