// The print manager, the global one: so far only its place among the
// managers. Page set-up (3027) and printing come with it later; the
// commands the application hands it are ignored until then.
#pragma once

#include "foundation/base/MkManager.h"

class MkPrintMgr : public MkManager {
  VK_DECLARE_CLASS(MkPrintMgr)
 public:
  MkPrintMgr() = default;
  void Destroy() override;

  static MkPrintMgr* Instance();
  static void SetInstance(MkPrintMgr* manager);
};
