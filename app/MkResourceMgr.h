// The one resource manager: texts of the resource file's numbered string
// lists and the numbers of its number lists, found by list and entry.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/MkVControl.h"
#include "kit/core/vresource.h"

class MkHandle;

class MkResourceMgr : public MkVControl {
  VK_DECLARE_CLASS(MkResourceMgr)
 public:
  // The number list of the markup syntax's default quantities.
  static constexpr std::int32_t kQuantitiesList = 1204;

  MkResourceMgr() = default;

  // Takes the application's resource tree (vresource::Current()).
  void Init() override;
  // Stops being the global one when it is.
  void Destroy() override;

  // The text of entry `entry` (from 1) of string list `list`, in a new
  // MkHandle the caller owns.
  virtual MkHandle* GetStringHandle(std::int32_t list, std::int32_t entry);
  // The integer at the entry of number list 1204. A missing list or entry,
  // or any other list, raises (vargumentError 777).
  virtual std::int32_t GetNumber(std::int32_t list, std::int32_t entry);
  // The text of the entry; an empty string for a list without a dictionary
  // or a missing entry.
  virtual std::string GetString(std::int32_t list, std::int32_t entry);

  // The global resource manager, reachable from everywhere; null when none
  // was made. The application sets it when it creates the manager.
  static MkResourceMgr* Instance();
  static void SetInstance(MkResourceMgr* manager);

 private:
  vresource m_numbers;  // "Numbers", found on first use
  vresource m_strings;  // "Strings", found on first use
  vresource m_file;     // the resource file's root
};
