// What the catalog manager and the public notation manager ask of the interface: the catalog
// dialog ("PubRefDlog") that lists the catalog's entries, and the notation dialog
// ("PubNotationDialog") that links public notations to applications. The model owns this
// interface so it never includes the interface floor; the dialogs implement it and install it at
// start-up. Without one installed no dialog can be made, and the dialog commands do nothing.
#pragma once

#include <cstdint>
#include <memory>

#include "foundation/base/MkOwner.h"

class MkHandle;
class MkIList;
class MkPubCatMgr;
class MkPubNotationMgr;

class MkCatalogDialogs {
 public:
  // The catalog dialog. It decides nothing: its list reports a new selection (5114) to the
  // manager, and its buttons reach the manager as plain commands.
  class RefDialog {
   public:
    virtual ~RefDialog() = default;
    // The selected row (from 1), 0 for none.
    virtual std::int32_t SelectedRow() = 0;
    virtual void SelectRow(std::int32_t row) = 0;
    // A new handle with the identifier typed.
    virtual MkOwner<MkHandle> GetIdentifier() = 0;
    // The field shows the text, nothing for null.
    virtual void SetIdentifier(const MkHandle* identifier) = 0;
    virtual void SetFile(const MkHandle* file) = 0;
    // The list's rows changed: they are read again.
    virtual void Refresh() = 0;
    virtual void Show() = 0;
    virtual void Raise() = 0;
    virtual void Close() = 0;
  };

  // The notation dialog: the notation list reports 1864, the application list 1863.
  class NotationDialog {
   public:
    virtual ~NotationDialog() = default;
    // The selected rows (from 1), 0 for none.
    virtual std::int32_t NotationRow() = 0;
    virtual std::int32_t ApplicationRow() = 0;
    // 0 selects none.
    virtual void SelectNotation(std::int32_t row) = 0;
    virtual void SelectApplication(std::int32_t row) = 0;
    // A new handle with the notation name typed.
    virtual MkOwner<MkHandle> GetNotationName() = 0;
    virtual void SetNotationName(const MkHandle* name) = 0;
    // The path field shows the full path of the selected application, nothing without one.
    virtual void ShowApplicationPath() = 0;
    // The lists' rows changed: they are read again.
    virtual void Refresh() = 0;
    // The rows of the notation list and of the application list are those of the lists given
    // (the notation file's own, not copies; null shows none). A list shown must outlive its
    // showing: it is taken away before it goes.
    virtual void SetNotationList(MkIList* list) = 0;
    virtual void SetApplicationList(MkIList* list) = 0;
    virtual void Show() = 0;
    virtual void Raise() = 0;
    virtual void Close() = 0;
  };

  virtual ~MkCatalogDialogs() = default;

  // A new dialog over the manager's lists, with the manager as its target; null when none can
  // be made.
  virtual std::unique_ptr<RefDialog> NewRefDialog(MkPubCatMgr* manager);
  virtual std::unique_ptr<NotationDialog> NewNotationDialog(MkPubNotationMgr* manager);

  // The installed implementation, else the default.
  static MkCatalogDialogs& Installed();
  // Installs `dialogs` (not owned); null goes back to the default. Removing one that is not
  // installed changes nothing.
  static void Install(MkCatalogDialogs* dialogs);
  static void Remove(MkCatalogDialogs* dialogs);
};
