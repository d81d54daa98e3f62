// The model's look-up of the resource file's numbered string and number lists.
// It reads kit/core's resource tree directly, so the model needs no manager of
// the interface to find its texts, and answers the same with or without one:
// no resource file loaded is an empty tree (empty texts, no numbers).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/base/MkOwner.h"

#include "kit/core/vresource.h"

class MkHandle;

class MkResourceLookup {
 public:
  // Over the current resource tree (vresource::Current()) as it is now.
  MkResourceLookup();
  explicit MkResourceLookup(vresource root);

  // The text of entry `entry` (from 1) of string list `list`; empty for a list
  // without a dictionary, a missing entry or an entry that is not a text.
  std::string GetString(std::int32_t list, std::int32_t entry) const;
  // The same text in a new MkHandle the caller owns.
  MkHandle* GetStringHandle(std::int32_t list, std::int32_t entry) const;
  // The texts of entries 1 to `count` of the list as handles made once per tree and shared by
  // whoever asks for them: nobody changes them, and the answer keeps them alive however the
  // current tree changes meanwhile.
  using SharedHandles = std::shared_ptr<const std::vector<MkOwner<const MkHandle>>>;
  SharedHandles GetSharedHandles(std::int32_t list, std::int32_t count) const;
  // The integer at an entry of a number list; nothing for a missing list or
  // entry, a value that is not an integer, or one outside 32 bits.
  std::optional<std::int32_t> FindNumber(std::int32_t list, std::int32_t entry) const;

  // Whether the string list has a dictionary at all.
  static bool IsStringList(std::int32_t list);

  // Shorthands over the current tree.
  static std::string String(std::int32_t list, std::int32_t entry);
  static MkHandle* StringHandle(std::int32_t list, std::int32_t entry);
  static SharedHandles SharedStringHandles(std::int32_t list, std::int32_t count);
  static std::optional<std::int32_t> Number(std::int32_t list, std::int32_t entry);

 private:
  vresource m_file;
};
