// What the searches of the document tree answer: where a hit lies and the caller's tag.
#pragma once

#include <cstdint>

class MkDataDSU;

// A unit's own hits name the unit alone; a leaf's name the leaf and the character position in
// its text. No hit: no unit.
struct MkSearchResult {
  // The position of a leaf that has nothing to search.
  static constexpr std::int32_t kNoPosition = -1;

  MkDataDSU* unit = nullptr;
  MkDataDSU* item = nullptr;
  std::int32_t position = 0;
  // Handed in by the caller and given back unchanged.
  std::intptr_t tag = 0;

  bool IsHit() const { return unit != nullptr; }
};
