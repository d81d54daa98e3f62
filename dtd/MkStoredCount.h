// The check every reader of a stored count makes: a negative count, or one that asks for more
// bytes than are left, would mean reading on from the wrong place (or allocating without end).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "foundation/base/MkStream.h"
#include "kit/core/vexception.h"

// Reads an int32 count of records that take at least `size` bytes each; raises (777) naming
// `where` and `what` when the count is damaged.
inline std::int32_t MkReadStoredCount(MkStream& stream, std::int64_t size, std::string_view where,
                                      std::string_view what) {
  std::int32_t count = stream.ReadInt32();
  std::int64_t left = stream.BytesLeft();
  if (count < 0 || count * size > left)
    vraise(std::string(where) + " - damaged " + std::string(what) + " count " + std::to_string(count) +
           " with " + std::to_string(left < 0 ? 0 : left) + " bytes left");
  return count;
}

// The same for an int16 count.
inline std::int32_t MkReadStoredCount16(MkStream& stream, std::int64_t size, std::string_view where,
                                        std::string_view what) {
  std::int32_t count = stream.ReadInt16();
  std::int64_t left = stream.BytesLeft();
  if (count < 0 || count * size > left)
    vraise(std::string(where) + " - damaged " + std::string(what) + " count " + std::to_string(count) +
           " with " + std::to_string(left < 0 ? 0 : left) + " bytes left");
  return count;
}
