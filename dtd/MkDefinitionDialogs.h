// What the element-definition manager asks of the interface: the new-element dialog
// ("elemDlog") and the alias dialog ("AliasDlog"). The model owns this interface so it never
// includes the interface floor; the dialogs implement it and install it at start-up. Without
// one installed nothing can be shown: the manager tells the user so.
#pragma once

#include <cstdint>

class MkEddData;
class MkEddMgr;
class MkHandle;
class MkIList;
class MkManager;

class MkDefinitionDialogs {
 public:
  // The new-element dialog decides nothing: the manager reads it when an add button is used.
  class ElementDialog {
   public:
    virtual ~ElementDialog() = default;
    // A new handle with the name typed, the caller's; null when the field is empty.
    virtual MkHandle* GetName() = 0;
    // 7 EMPTY, 4 model group, 1 #PCDATA; 777 when none is chosen.
    virtual std::int32_t GetContentType() = 0;
    // 2100 sequence, 2300 choice, 2000 none; 777 when none is chosen.
    virtual std::int32_t GetConnector() = 0;
    // The definitions' named elements (not owned), shown in the list.
    virtual void SetElementList(MkIList* list) = 0;
    // "Root" or "Add Before" after the list, then the buttons for the manager's current node.
    virtual void UpdateAddLabel() = 0;
    virtual void UpdateButtons() = 0;
    // Off while the definitions change the list under it.
    virtual void SetListNotify(std::int32_t on) = 0;
    // The document's title (null for none), not taken over.
    virtual void SetTitle(const MkHandle* title) = 0;
    virtual void Show() = 0;
    virtual void Raise() = 0;
    virtual void Close() = 0;
  };

  // The alias dialog: one alias field per named element.
  class AliasDialog {
   public:
    virtual ~AliasDialog() = default;
    // 1352 reloads the fields from the elements, 1451 stores the fields into them.
    virtual void Notify(std::int32_t code) = 0;
    // Selects the node's element, when listed, and focuses its field.
    virtual void ShowElement(MkEddData* node) = 0;
    virtual void SetTitle(const MkHandle* title) = 0;
    virtual void Show() = 0;
    virtual void Raise() = 0;
  };

  virtual ~MkDefinitionDialogs() = default;

  // Each new dialog belongs to the manager; null when none can be made.
  virtual ElementDialog* NewElementDialog(MkManager* document, MkEddMgr* manager);
  // Over the definitions' named elements (not owned).
  virtual AliasDialog* NewAliasDialog(MkManager* document, MkEddMgr* manager, MkIList* elements);

  // The installed implementation, else the default.
  static MkDefinitionDialogs& Installed();
  // Installs `dialogs` (not owned); null goes back to the default. Removing one that is not
  // installed changes nothing.
  static void Install(MkDefinitionDialogs* dialogs);
  static void Remove(MkDefinitionDialogs* dialogs);
};
