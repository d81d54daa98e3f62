/*
 * Cross-casts a manager to its document services, null when unsupported.
 */
#include "foundation/MkDocumentServices.h"

#include "foundation/MkManager.h"

MkDocumentServices* MkDocumentServices::Of(MkManager* doc) { return dynamic_cast<MkDocumentServices*>(doc); }
