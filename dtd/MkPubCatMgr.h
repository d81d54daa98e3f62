// The global manager of the public-identifier catalog, which turns the public identifier of an
// external entity into a file. So far only the resolution that entities ask for, and it finds
// nothing: the catalog file, its keep-or-drop at the end of a parse and its dialog come with
// the file base.
#pragma once

#include "foundation/MkManager.h"

class MkHandle;

class MkPubCatMgr : public MkManager {
  VK_DECLARE_CLASS(MkPubCatMgr)
 public:
  MkPubCatMgr() = default;

  // The file the catalog gives for the identifier, or null. The catalog keeps the text; the
  // caller does not delete it. Nothing is resolved yet.
  virtual MkHandle* ResolvePublicId(const MkHandle* publicId);

  // The one manager the application made, or null before it has (tests, start-up).
  static MkPubCatMgr* Global();
  // Makes `manager` (not owned) the global one; null forgets it.
  static void SetGlobal(MkPubCatMgr* manager);
};
