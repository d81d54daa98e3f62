// The TeX manager, the global one: so far only its place among the
// managers and the map load that start-up asks for, which reads nothing
// yet. The map file "TeXMap.txt", its tables and TeX output come later.
#pragma once

#include <cstdint>

#include "foundation/base/MkManager.h"

class MkTeXMgr : public MkManager {
  VK_DECLARE_CLASS(MkTeXMgr)
 public:
  MkTeXMgr() = default;
  void Destroy() override;

  // Loads the TeX map; nothing is read yet.
  virtual void LoadMap() {}
  // Whether a map was loaded, so that TeX output is possible.
  virtual bool HasMap() const { return false; }
  // Whether an output command can run: TeX (3123) only with a map;
  // Mathematica (3124) never. A refusal tells the user why.
  virtual bool AcceptsCommand(std::int32_t command);

  static MkTeXMgr* Instance();
  static void SetInstance(MkTeXMgr* manager);
};
