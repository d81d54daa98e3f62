// The base of every view control that can hold the caret (a text, a reference, a picture, the
// element chooser). It maps the kit's Edit-menu commands to the edit manager's unit commands,
// ignores what the edit manager sends down the views, passes every other command to the document
// controller, and answers the position queries with "none". An owning control (a compound
// text's view) may hold one as an embedded item.
#pragma once

#include <cstdint>
#include <utility>

#include "foundation/base/MkLifeToken.h"
#include "foundation/base/MkVControl.h"
#include "views/MkEditControl.h"

class MkBlankSpace;
class MkStyleText;

class MkEditGenVCtrl : public MkVControl, public MkEditControl {
  VK_DECLARE_CLASS(MkEditGenVCtrl)
 public:
  MkEditGenVCtrl() = default;
  // Registered with the model under `kind`.
  MkEditGenVCtrl(MkManager* id, std::intptr_t key, MkSharedData* model, vcontainer* container,
                 MkVControl* parent, MkVControl* owner, std::int32_t kind);
  void Init() override;
  // Leaves the flow that holds it as an embedded item first.
  void Destroy() override;

  using MkVControl::Machine;
  // 20 to 24 and the three add-element commands go to the edit manager as unit commands; 1800
  // marks the document closing; the edit manager's broadcasts are ignored; any other command
  // goes to the document controller.
  void Machine(std::int32_t command) override;
  // The data is not read.
  void Machine(std::int32_t command, MkOwner<MkMachineData> data) override;
  // The edit manager's unit command that an item view holding the caret makes of a kit edit
  // command or an add-element choice; the no-command value for any other.
  static std::int32_t UnitCommandFor(std::int32_t command);

  // The layout status the items ask for: this control's own while it is not live, else its
  // owning control's, else the edit manager's mode; 5000 without any.
  virtual std::int32_t LayoutStatus() const;
  // Where the printed page ends, as the edit manager keeps it; 0 without one.
  virtual std::int32_t GetViewPrintOffset() const;
  // The page break inside this control's items for the page whose top is `pageTop`; 0 for none.
  virtual std::int32_t FindPageBreak(std::int32_t a, std::int32_t b, std::int32_t pageTop);
  // The item number of the blank space under the item.
  static constexpr std::int32_t kBlankSpaceNumber = 108;
  // A blank space becomes item 108 when there is none.
  virtual void EnsureBlankSpace();
  MkBlankSpace* GetBlankSpace() const;
  // The blank space placed below the item; (0, 0) without one.
  vsize LayoutTrailer(std::int32_t x, std::int32_t y) override;

  virtual bool HasText() const { return false; }
  // 1 when it scrolled.
  virtual std::int32_t ScrollIntoView() { return 0; }
  // The document y (down from the document's top) where the control is drawn, when it was laid
  // out but is not on the shown page; -1 when it is on the shown page or not laid out.
  virtual std::int32_t OffPageTop() const { return -1; }
  virtual MkSharedData* GetItemModel() const { return GetModel(); }
  // The item unit whose view holds the control: the first unit up the parent controls.
  MkDataDSU* OwnerModel() const override;
  // The width the owner control offers this item.
  virtual std::int32_t OwnerWidth() const;
  // The owning control while owned, else this one.
  virtual MkVControl* AnsweringControl() {
    MkVControl* owning = m_owned ? GetOwningControl() : nullptr;
    return owning ? owning : this;
  }
  MkEditMgrVCtrl* GetEditManager() const { return m_editor; }
  // The content type of the enclosing element's definition; 0 without an owner that knows.
  virtual std::int32_t ContentType() const;
  // The text style of the enclosing element; `named`: an unnamed group's named parent first.
  virtual MkStyleText* TextStyle(bool named) const;
  std::int32_t IsOwned() const { return m_owned; }
  // The preference word of the style manager; 0 without one.
  virtual std::uint16_t GetOption() const;
  std::int32_t IsExpanded() const { return m_expanded; }
  // Element styles changed (the command and the id it concerns); nothing here.
  virtual void StyleChanged(std::int32_t command, std::int32_t value) {
    (void)command;
    (void)value;
  }
  void SetEditManager(MkEditMgrVCtrl* manager) override { m_editor = manager; }
  virtual void SetOwningControl(std::int32_t owned, MkVControl* owning);
  MkVControl* GetOwningControl() const { return m_owningLife.IsGone() ? nullptr : m_owning; }
  // While held as an embedded item: the owning control lets go of it.
  void LeaveOwningFlow();
  virtual void SetExpanded(std::int32_t expanded) { m_expanded = expanded; }
  // Set by 1800, never cleared.
  bool IsClosing() const { return m_closing != 0; }

 protected:
  // Whether the edit manager sends the command down its views (1393, 1391, 1801, 1809, 1949,
  // 1950, 3111, 5110) or it is Select All: an item view takes no steps of its own for it.
  static bool IsViewBroadcast(std::int32_t command);

 private:
  MkEditMgrVCtrl* m_editor = nullptr;
  MkVControl* m_owning = nullptr;  // holds this one as an embedded item
  MkLifeWatch m_owningLife;
  std::int32_t m_owned = 0;
  std::int32_t m_expanded = 0;
  std::int32_t m_closing = 0;
  // Whether a blank space was ever added: most controls never get one, and the paging pass
  // asks every text for it.
  bool m_blankMade = false;
};
