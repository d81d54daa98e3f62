// The export manager, the global one: so far only its place among the
// managers. Find and replace, the other-character dialog, the clipboard
// store and the HTML maps come with it later; the commands the application
// hands it are ignored until then.
#pragma once

#include "foundation/base/MkManager.h"

class MkExportMgr : public MkManager {
  VK_DECLARE_CLASS(MkExportMgr)
 public:
  MkExportMgr() = default;
  // Stops being the global one when it is.
  void Destroy() override;

  static MkExportMgr* Instance();
  static void SetInstance(MkExportMgr* manager);
};
