// What the element-definition manager asks of the interface: the new-element dialog
// ("elemDlog"), the alias dialog ("AliasDlog"), the definition window with its diagram and the
// comment pages. The model owns this interface so it never includes the interface floor; the
// dialogs implement it and install it at start-up. Without one installed nothing can be shown:
// the manager tells the user so.
#pragma once

#include <cstdint>

#include <string>

class MkEddData;
class MkEddMgr;
class MkHandle;
class MkIList;
class MkManager;
class MkVControl;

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

  // The definition window: the diagram of the content models in its scroll area, the context
  // bar, and the orientation and link toggles, whose buttons send the manager 1299 and 1297.
  class Window {
   public:
    virtual ~Window() = default;
    // Takes down the diagram shown (its views leave their nodes) and shows a new one over
    // `root`, built; answers its root view, the window's. Null takes down only.
    virtual MkVControl* NewDiagram(MkEddData* root) = 0;
    virtual MkVControl* GetDiagram() = 0;
    // The root view opens the views along a path of the definitions (PathFromRoot).
    virtual void OpenAlong(MkIList* path) = 0;
    // Scrolls so that the view shows.
    virtual void Reveal(MkVControl* view) = 0;
    // The context bar shows the node's path; `force` redraws it even for the same node.
    virtual void ShowPath(MkEddData* node, bool force) = 0;
    // The toggles show their icons for the values.
    virtual void ShowFlip(std::int32_t value) = 0;
    virtual void ShowLink(std::int32_t value) = 0;
    // Whether the window holds the keyboard focus.
    virtual bool HasFocus() = 0;
    // The scroll area is redrawn.
    virtual void Redraw() = 0;
    // The document's title (null for none); the window adds its own suffix.
    virtual void SetTitle(const MkHandle* title) = 0;
    // Opens the window (again) and raises it.
    virtual void Show() = 0;
  };

  // A comment page: the comment of an element (kind 201) or of the document type (203).
  class CommentPage {
   public:
    virtual ~CommentPage() = default;
    virtual void SetObject(MkEddData* node) = 0;
    // Null gives an empty text.
    virtual void SetText(const std::string* text) = 0;
    virtual void Redraw() = 0;
    virtual void SetTitle(const MkHandle* title) = 0;
    // Shows the page again and brings it forward.
    virtual void Show() = 0;
  };

  virtual ~MkDefinitionDialogs() = default;

  // Each new dialog belongs to the manager; null when none can be made.
  virtual ElementDialog* NewElementDialog(MkManager* document, MkEddMgr* manager);
  // Over the definitions' named elements (not owned).
  virtual AliasDialog* NewAliasDialog(MkManager* document, MkEddMgr* manager, MkIList* elements);

  virtual Window* NewWindow(MkManager* document, MkEddMgr* manager);
  // The page of the kind over the node (null for the document type's).
  virtual CommentPage* NewCommentPage(MkManager* document, MkEddMgr* manager, MkEddData* node, std::int32_t kind);

  // The installed implementation, else the default.
  static MkDefinitionDialogs& Installed();
  // Installs `dialogs` (not owned); null goes back to the default. Removing one that is not
  // installed changes nothing.
  static void Install(MkDefinitionDialogs* dialogs);
  static void Remove(MkDefinitionDialogs* dialogs);
};
