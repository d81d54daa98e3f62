/*
 * Finds a manager's document services by run-time cast and supplies the default report of a failed
 * read.
 */
#include "foundation/ports/MkDocumentServices.h"

#include "foundation/base/MkGlobalMethods.h"
#include "foundation/base/MkManager.h"

// A null manager also gives null.
MkDocumentServices* MkDocumentServices::Of(MkManager* doc) { return dynamic_cast<MkDocumentServices*>(doc); }

void MkDocumentServices::FileReadFailed(const std::string& path, const std::string& reason) {
  if (reason.empty()) return;  // a cancel: the user made it
  MkShowMessage("The file \"" + path + "\" could not be opened: " + reason + ".");
}
