// What the attribute manager asks of the interface: its two attribute dialogs (the edit dialog
// "attMake" that defines an attribute, the assign dialog "attAssign" that links one to an
// element), the attribute window ("attRibbon") with one value view per attribute of the current
// unit, and the attribute-information page. The model owns this interface so it never includes
// the interface floor; the attribute dialogs and window implement it and install it at
// start-up. Without one installed nothing can be shown, which the manager takes as a dialog the
// user never opened: its commands do nothing.
#pragma once

#include <cstdint>
#include <utility>

class MkAttDefinition;
class MkAttInst;
class MkAttributeMgr;
class MkEddData;
class MkHandle;
class MkIList;
class MkManager;
class MkVControl;

class MkAttributeDialogs {
 public:
  // The edit dialog. It decides nothing: the manager reads it when the user adds (1847).
  class EditDialog {
   public:
    virtual ~EditDialog() = default;
    // A new handle with the name typed; null when it is empty (the dialog has told the user
    // "Attribute requires name").
    virtual MkHandle* GetName() = 0;
    // 501-516 and 602-607.
    virtual std::int16_t GetDeclaredValue() = 0;
    virtual std::int16_t GetDefaultKind() = 0;
    // A new handle, empty text included.
    virtual MkHandle* GetDefaultValue() = 0;
    // A new list of names (name-only entries) the caller owns, or null.
    virtual MkIList* GetNameGroup() = 0;
    virtual void ShowDefinition(MkAttDefinition* definition) = 0;
    // The list view shows the manager's name index (read from the list itself on redraw).
    virtual void SetAttributeList(MkIList* list) = 0;
    virtual void Show() = 0;
    virtual void Raise() = 0;
    virtual void Close() = 0;
  };

  // The assign dialog.
  class AssignDialog {
   public:
    virtual ~AssignDialog() = default;
    // The selected rows (from 1) of the attribute list and of the element list; 0 for none.
    virtual std::pair<std::int32_t, std::int32_t> GetSelection() = 0;
    virtual void SetAttributeList(MkIList* list) = 0;
    virtual void SetElementList(MkIList* list) = 0;
    virtual void Show() = 0;
    virtual void Raise() = 0;
    virtual void Close() = 0;
  };

  // The attribute window of the document.
  class Window {
   public:
    virtual ~Window() = default;
    // A new value view (control kind 35) of the instance in the window's scroll area, with the
    // manager as its owner; the manager keeps it among its owned controls.
    virtual MkVControl* NewValueView(MkAttInst* instance) = 0;
    // The scroll area takes the size of the stacked views and is redrawn.
    virtual void SizeContent(std::int32_t width, std::int32_t height) = 0;
    // The document's title (null for none); the window adds its own suffix.
    virtual void SetTitle(const MkHandle* title) = 0;
    // Opens the window and raises it to the front.
    virtual void Show() = 0;
  };

  // The attribute-information page: the definitions of a node's element.
  class InfoPage {
   public:
    virtual ~InfoPage() = default;
    virtual void SetObject(MkEddData* node) = 0;
    virtual void Redraw() = 0;
    virtual void SetTitle(const MkHandle* title) = 0;
    // Shows the page again and brings it forward.
    virtual void Show() = 0;
  };

  virtual ~MkAttributeDialogs() = default;

  // Each new object belongs to the manager; null when none can be made.
  virtual EditDialog* NewEditDialog(MkManager* document, MkAttributeMgr* manager);
  virtual AssignDialog* NewAssignDialog(MkManager* document, MkAttributeMgr* manager);
  virtual Window* NewWindow(MkManager* document, MkAttributeMgr* manager);
  // The page over the node (which may be null), listing what the manager's
  // DefinitionsForNode gives.
  virtual InfoPage* NewInfoPage(MkManager* document, MkAttributeMgr* manager, MkEddData* node);

  // The installed implementation, else the default.
  static MkAttributeDialogs& Installed();
  // Installs `dialogs` (not owned); null goes back to the default. Removing one that is not
  // installed changes nothing.
  static void Install(MkAttributeDialogs* dialogs);
  static void Remove(MkAttributeDialogs* dialogs);
};
