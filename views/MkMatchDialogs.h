// How a match dialog's control reaches the dialog it opens: the dialogs are built above the
// views, and the layer that builds them installs itself here.
#pragma once

#include <cstdint>

#include "foundation/base/MkLifeToken.h"

class MkDialVCtrl;
class MkHandle;
class MkIList;
class MkManager;
class MkSharedData;

class MkMatchDialogs {
 public:
  // One open match dialog. It belongs to the layer that made it, which ends it when its control
  // goes (ControlGone) or earlier; the control only watches it.
  class Dialog {
   public:
    virtual ~Dialog() = default;
    // The commands the control hands it: 1411, 1415, 1421, 1425, 1432, 1433.
    virtual void Machine(std::int32_t command) = 0;
    // Shows the dialog and brings it to the front.
    virtual void Show() = 0;
    virtual void Close() = 0;
    // The handle stays with the caller; null for none.
    virtual void SetTitle(const MkHandle* title) = 0;
    // The match data refills its assignments and rebuilds them from its model.
    virtual void RebuildMatches() = 0;
    // Reports the dialog gone once it is deleted.
    virtual MkLifeWatch Watch() const = 0;
  };

  virtual ~MkMatchDialogs() = default;

  // A new dialog of the kind over the two lists and the match data, its commands to `control`,
  // attached to the document (none: the main window's); null when none can be made (the default).
  virtual Dialog* NewMatchDialog(MkManager* document, MkDialVCtrl* control, MkIList* first, MkIList* second,
                                 MkSharedData* matchData, std::int32_t kind);
  // The control is going: the dialogs made for it go now, since their commands reach it. The
  // default keeps none.
  virtual void ControlGone(MkDialVCtrl* control);

  // The installed implementation, else the default.
  static MkMatchDialogs& Installed();
  // Installs `dialogs` (not owned); null goes back to the default. Removing one that is not
  // installed changes nothing.
  static void Install(MkMatchDialogs* dialogs);
  static void Remove(MkMatchDialogs* dialogs);
};
