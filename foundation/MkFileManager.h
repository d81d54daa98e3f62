// The file manager, the global one that reads one file at a time: so far
// only its place among the global managers. Reading files and the queue of
// read requests come with the file base.
#pragma once

#include "foundation/MkManager.h"

class MkFileManager : public MkManager {
  VK_DECLARE_CLASS(MkFileManager)
 public:
  MkFileManager() = default;
  // Stops being the global one when it is.
  void Destroy() override;

  // The one manager the application made, or null (tests, start-up).
  static MkFileManager* Instance();
  static void SetInstance(MkFileManager* manager);
};
