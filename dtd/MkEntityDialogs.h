// What the entity list manager asks of the interface for its four entity dialogs (characters,
// file references, shorthands, links): a modeless dialog that shows the entities of one type
// set by set, and its fields. The model owns this interface so it never includes the interface
// floor; the entity dialogs implement it and install it at start-up. Without one installed no
// dialog can be made, which the manager takes as a dialog the user never opened.
#pragma once

#include <cstdint>
#include <memory>

#include "foundation/base/MkHandle.h"
#include "foundation/base/MkOwner.h"

class MkEntityListMgr;
class MkIList;
class MkManager;
class vinstance;

class MkEntityDialogs {
 public:
  // Entity types the dialogs list.
  static constexpr std::int32_t kShorthands = 2;
  static constexpr std::int32_t kFileRefs = 3;
  static constexpr std::int32_t kCharacters = 4;
  static constexpr std::int32_t kLinks = 7;

  // One dialog as its manager sees it. The dialog decides nothing: it reports its buttons, a
  // new set choice (5104) and a new selection (5105) to the manager, with its Instance as the
  // object of the command data.
  class Dialog {
   public:
    virtual ~Dialog() = default;
    // What the dialog's command data carry: the dialog itself.
    virtual vinstance* Instance() = 0;
    // The entity type listed.
    virtual std::int32_t GetType() = 0;
    // The selected row of the entity list (from 1), 0 for none.
    virtual std::int32_t GetSelection() = 0;
    // The position chosen in the set pop-up (from 1).
    virtual std::int32_t GetSetPosition() = 0;
    // New handles with the name and the text fields' texts.
    virtual MkOwner<MkHandle> GetName() = 0;
    virtual MkOwner<MkHandle> GetText() = 0;
    // The field shows the text, nothing for null.
    virtual void SetName(const MkHandle* name) = 0;
    virtual void SetText(const MkHandle* text) = 0;
    // The entity list shows the list (the manager's; the dialog reads it and keeps no copy);
    // read-only disables adding and editing.
    virtual void Select(MkIList* list, bool readOnly) = 0;
    virtual void Show() = 0;
    virtual void Raise() = 0;
    // Hides the dialog; it stays for the next opening.
    virtual void Close() = 0;
    // The document's title; each dialog adds its own suffix.
    virtual void SetTitle(const MkHandle* title) = 0;
    // The character dialog's two shortcut keys; a 0 leaves that field as it is.
    virtual void ShowKeys(char setKey, char entityKey) {
      (void)setKey;
      (void)entityKey;
    }
    // The file-reference dialog's chosen notation, a new handle; null for "None".
    virtual MkOwner<MkHandle> GetNotationName() { return nullptr; }
  };

  virtual ~MkEntityDialogs() = default;

  // A new dialog of the entity type, built for the document with the manager as its target.
  // Null when none can be made.
  virtual std::unique_ptr<Dialog> NewDialog(std::int32_t type, MkManager* document, MkEntityListMgr* manager);

  // The installed implementation, else the default.
  static MkEntityDialogs& Installed();
  // Installs `dialogs` (not owned); null goes back to the default. Removing one that is not
  // installed changes nothing.
  static void Install(MkEntityDialogs* dialogs);
  static void Remove(MkEntityDialogs* dialogs);
};
