// The base of the entity dialogs: a set pop-up, the list of one type's entities in the chosen
// set, a name and a text field, and the buttons that add and insert. It decides nothing: each
// button, a new set (5104) and a new selection (5105) go to its target, the document's entity
// list manager, with the dialog as the data's object.
#pragma once

#include <cstdint>

#include "app/MkDialogML.h"
#include "dtd/MkEntityDialogs.h"
#include "foundation/base/MkIList.h"
#include "foundation/base/MkOwner.h"

class MkEntityListMgr;
class MkPopUp;
class MkSelectList;
class vbutton;
class vtextitem;

class MkEntityDialog : public MkDialogML, public MkEntityDialogs::Dialog {
  VK_DECLARE_CLASS(MkEntityDialog)
 public:
  static constexpr std::int32_t kCmdSetChosen = 5104;
  static constexpr std::int32_t kCmdSelectionChanged = 5105;

  // The items a dialog finds by name; null where it has none.
  struct Items {
    const char* layout;
    const char* suffix;
    std::int32_t type;
    const char* name;
    const char* text;
    const char* setPopup;
    const char* list;
    const char* add;
    const char* insert;
  };

  MkEntityDialog() = default;
  void Init() override;
  void Destroy() override;

  // Set up with the document as owner (its editing window leads) and the manager as target.
  virtual void Open(MkManager* document, MkEntityListMgr* manager);
  // The layout, the items, the set pop-up over the manager's sets; the title.
  void Build(MkVControl* owner) override;
  // 1102 is ignored; any other command goes to the manager with the dialog as the data's object.
  void Notify(std::int32_t command) override;
  void ListSelected(std::int32_t row, vinstance* listView) override;
  // The kit dialog's title: the title's text and the dialog's suffix. The handle stays the
  // caller's.
  void SetTitle(MkHandle* title) override;

  vinstance* Instance() override { return this; }
  std::int32_t GetType() override { return GetItems().type; }
  std::int32_t GetSelection() override;
  std::int32_t GetSetPosition() override;
  MkOwner<MkHandle> GetName() override;
  MkOwner<MkHandle> GetText() override;
  void SetName(const MkHandle* name) override;
  void SetText(const MkHandle* text) override;
  // The list shown, its first row selected; the insert button only with rows; read-only
  // disables adding and the fields.
  void Select(MkIList* list, bool readOnly) override;
  void Show() override { MkDialogML::Show(); }
  void Raise() override { MkDialogML::Raise(); }
  void Close() override { MkDialogML::Close(); }
  void SetTitle(const MkHandle* title) override;

  // The target's command with the dialog as the data's object.
  virtual void SendCommand(std::int32_t command);

  MkSelectList* GetList() const { return m_list; }
  MkPopUp* GetSetPopup() const { return m_setPopup; }
  MkIList* GetSetList() const { return m_sets.get(); }
  vtextitem* GetNameItem() const { return m_name; }
  vtextitem* GetTextItem() const { return m_text; }
  vbutton* GetAddButton() const { return m_add; }
  vbutton* GetInsertButton() const { return m_insert; }

 protected:
  virtual const Items& GetItems() const = 0;
  // The dialog's own items after the common ones.
  virtual void BuildMore() {}
  // A button of the layout, null when there is none.
  vbutton* Button(const char* name) const;
  MkEntityListMgr* GetManager() const { return m_manager; }

 private:
  MkEntityListMgr* m_manager = nullptr;  // not owned: it owns this dialog
  MkManager* m_document = nullptr;       // not owned
  vtextitem* m_name = nullptr;           // the window's
  vtextitem* m_text = nullptr;           // the window's
  MkPopUp* m_setPopup = nullptr;         // the window's
  MkSelectList* m_list = nullptr;        // the window's
  vbutton* m_add = nullptr;              // the window's
  vbutton* m_insert = nullptr;           // the window's
  MkOwner<MkIList> m_sets;
};
