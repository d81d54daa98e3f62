// The text view control: a client of kind 11 of its text. It shows the text in a text chunk of
// the editing view's pane, laid out in its item controller's column, and joins the flows of mixed
// content. It takes the commands its text and its chunk send it and hands the edit manager those
// that act on units.
#pragma once

#include <cstdint>
#include <vector>

#include "foundation/base/MkLifeToken.h"
#include "foundation/base/MkVControl.h"
#include "foundation/document/MkDataView.h"
#include "kit/core/vtextObserver.h"
#include "views/MkEditControl.h"
#include "views/MkFlowMember.h"

class MkDataText;
class MkTextChunk;
class vtextview;

// Deleted with its text.
class MkTextVCtrl : public MkVControl, public MkDataView, public MkFlowMember, public vtextObserver,
                    public MkEditControl {
  VK_DECLARE_CLASS(MkTextVCtrl)
 public:
  static constexpr std::int32_t kKind = MkViewKind::kText;
  // The number of its text view in its item list.
  static constexpr std::int32_t kTextViewNumber = 1;
  // The least height of a shown text, an empty one too.
  static constexpr std::int32_t kLeastHeight = 16;

  MkTextVCtrl() = default;
  // Registered with `text` under kind 11.
  MkTextVCtrl(std::intptr_t id, std::intptr_t argument, MkDataText* text, vcontainer* container,
              MkVControl* parent);
  void Init() override;
  void Destroy() override;

  void SetUpView(const MkViewArgs& args) override;

  using MkVControl::Machine;
  // 1900 and 1948 (the chunk changed the store in place): the text counts the change and tells
  // its other clients; 1947 commits the typing. Every other command is ignored.
  void Machine(std::int32_t command) override;
  // What its chunk sends: 1905 makes it the edit manager's focus control, the edit manager takes
  // the commands it handles. Kept apart from Machine, which the edit manager sends down the
  // views: those must not come back to it.
  virtual void FromChunk(std::int32_t command);
  virtual void FromChunk(std::int32_t command, MkOwner<MkMachineData> data);
  virtual void PostFromChunk(std::int32_t command);
  // What the edit manager answers for a kit command of the chunk; 0 without one.
  virtual std::int32_t OfferKitCommand(std::int32_t command);

  void SetEditManager(MkEditMgrVCtrl* manager) override { m_editor = manager; }
  MkEditMgrVCtrl* GetEditManager() const { return m_editor; }
  std::int32_t TextLength() const override;
  std::int32_t CaretPosition(std::int32_t flag) const override;
  std::pair<std::int32_t, std::int32_t> Selection() const override;
  void SetCaret(std::int32_t offset) override;
  void SelectRange(std::int32_t from, std::int32_t to) override;
  std::int32_t InsertCharacter(std::int32_t character) override;
  MkDataDSU* OwnerModel() const override;
  MkTextChunk* GetChunk() const;

  MkDataText* GetText() const;
  // The text view, made on the first layout; null before.
  vtextview* GetTextView() const { return m_view; }

  // The text in the column its item controller offers, at (x, y) with y down from the top.
  vsize Layout(std::int32_t x, std::int32_t y) override;
  // Where the last layout put the text, and its size there.
  vpoint GetPosition() const { return {m_x, m_y}; }
  vsize GetLaidSize() const { return m_size; }
  void ApplyHook(std::int32_t height) override;
  void BeforeVisit() override;
  bool SetState(std::int16_t state) override;

  void SetFlow(MkVControl* leader) override;
  MkVControl* FlowLeader() override;
  bool CanLead() const override { return true; }
  void LeadFlow(const std::vector<MkVControl*>& members) override;
  // The members of the flow this view leads, itself first; empty when it leads none.
  std::vector<MkVControl*> FlowMembers() const;

  void TextEdited(vtext& text, const vtextEdit& edit) override;

  // What a style change of the command is compared with: the enclosing element's id (1401,
  // 1403) or element kind (1402), asked of the owner control; 777 for any other command.
  virtual std::int32_t StyleChangeKey(std::int32_t command) const;
  // A change whose value is the text's key lays the text out afresh; 1 when it concerned it.
  virtual std::int32_t StyleChanged(std::int32_t command, std::int16_t value);

 protected:
  // Registers with the data under this kind.
  virtual std::int32_t ViewKind() const { return kKind; }

 private:
  void MakeTextView();
  std::int32_t OfferedWidth() const;

  vtextview* m_view = nullptr;  // in the item list
  MkEditMgrVCtrl* m_editor = nullptr;
  vtext* m_observed = nullptr;
  MkVControl* m_leader = nullptr;
  MkLifeWatch m_leaderLife;
  std::vector<std::pair<MkVControl*, MkLifeWatch>> m_members;
  std::int32_t m_x = 0;
  std::int32_t m_y = 0;
  vsize m_size;
  // The height last measured, and the width it was measured at (-1: none).
  std::int32_t m_measuredWidth = -1;
  std::int32_t m_measuredHeight = 0;
};
