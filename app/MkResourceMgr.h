// The one resource manager: texts of the resource file's numbered string
// lists and the numbers of its number lists, found by list and entry through
// the model's look-up, so the model and the interface answer alike.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/MkResourceLookup.h"
#include "foundation/MkVControl.h"

class MkHandle;

class MkResourceMgr : public MkVControl {
  VK_DECLARE_CLASS(MkResourceMgr)
 public:
  MkResourceMgr() = default;

  // Takes the application's resource tree (vresource::Current()).
  void Init() override;
  // Stops being the global one when it is.
  void Destroy() override;

  // The text of entry `entry` (from 1) of string list `list`, in a new
  // MkHandle the caller owns.
  virtual MkHandle* GetStringHandle(std::int32_t list, std::int32_t entry);
  // The integer at the entry of the default quantities' number list. A
  // missing entry, one beyond 32 bits, or any other list raises
  // (vargumentError 777).
  virtual std::int32_t GetNumber(std::int32_t list, std::int32_t entry);
  // The text of the entry; an empty string for a list without a dictionary
  // or a missing entry.
  virtual std::string GetString(std::int32_t list, std::int32_t entry);

  // The global resource manager, reachable from everywhere; null when none
  // was made. The application sets it when it creates the manager.
  static MkResourceMgr* Instance();
  static void SetInstance(MkResourceMgr* manager);

 private:
  MkResourceLookup m_lookup{vresource()};  // over the tree current at Init
};
