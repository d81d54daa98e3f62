// The global manager of the public notation file, which links public notations to the
// applications that show them. So far only what a document's notations tell it: the public
// notations a parse declares, and the end of the parse (1505 failed, 1509 complete). It keeps
// nothing yet: the notation file, its entries and its dialog come with the file base.
#pragma once

#include <cstdint>

#include "foundation/MkManager.h"

class MkHandle;
class MkNotation;

class MkPubNotationMgr : public MkManager {
  VK_DECLARE_CLASS(MkPubNotationMgr)
 public:
  MkPubNotationMgr() = default;

  using MkManager::Machine;
  // 1505 drops the notations registered during the parse, 1509 keeps them; nothing yet.
  void Machine(std::int32_t command) override;

  // A public notation of a parse (identifier kind 778); the notation stays its set's.
  virtual void RegisterPublicNotation(MkNotation* notation);
  // The application the user's notation file links to the public identifier: its path object
  // (the manager's own), or null. Without the notation file no application is linked yet.
  virtual MkHandle* FindOrAddEntry(const MkHandle* publicId);

  // The one manager the application made, or null before it has (tests, start-up).
  static MkPubNotationMgr* Global();
  // Makes `manager` (not owned) the global one; null forgets it.
  static void SetGlobal(MkPubNotationMgr* manager);
};
