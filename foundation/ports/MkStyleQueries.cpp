/*
 * Answers style questions when no implementation is installed, mostly with null, zero or no
 * action; colours come from a fixed table. Install sets one global pointer, and Installed returns
 * its object or a shared fallback, so callers need no null test. The pointer is never deleted
 * here, so an implementation has to stay alive until it is removed or replaced.
 */
#include "foundation/ports/MkStyleQueries.h"

#include "foundation/base/MkClassIds.h"
#include "kit/core/vsentinel.h"

namespace {
MkStyleQueries* g_installedStyleQueries = nullptr;
}  // namespace

std::int16_t MkStyleQueries::ContentTypeColour(std::int32_t code) { return FixedColourCode(code); }

std::int16_t MkStyleQueries::GetOptions() { return 0; }

MkSharedData* MkStyleQueries::NewElementMatchData(MkIList*) { return nullptr; }

MkElement* MkStyleQueries::CurrentMatchElement(MkSharedData*) { return nullptr; }

MkVControl* MkStyleQueries::NewElementMatchControl(MkSharedData*, MkVControl*) { return nullptr; }

MkVControl* MkStyleQueries::NewLocalStyleControl(MkSharedData*, MkVControl*) { return nullptr; }

MkStyle* MkStyleQueries::StyleWithId(std::int32_t) { return nullptr; }

MkIList* MkStyleQueries::StyleIndex() { return nullptr; }

std::int32_t MkStyleQueries::CurrentKindId() { return kNoKind; }

MkManager* MkStyleQueries::NewDocumentStyleMgr(MkSharedData*, MkManager*, MkEddInfo*) { return nullptr; }

void MkStyleQueries::AddClient(std::int32_t, MkVControl*) {}

void MkStyleQueries::RemoveClient(MkVControl*) {}

MkHandle* MkStyleQueries::ElementKindName(std::int32_t) { return nullptr; }

MkStyle* MkStyleQueries::StyleOfElementKind(std::int32_t) { return nullptr; }

MkHandle* MkStyleQueries::StyleName(MkStyle*) { return nullptr; }

std::pair<std::int16_t, std::int16_t> MkStyleQueries::TableCellOfStyle(MkStyle*, const std::vector<std::int32_t>&) {
  return {1, static_cast<std::int16_t>(kMkUnset)};
}

bool MkStyleQueries::ReadsCellPath(MkStyle*) { return false; }

std::int16_t MkStyleQueries::FixedColourCode(std::int32_t code) {
  // Indexed by content type 1 to 10: red, green, blue, black, white, red, cyan, red, cyan, black.
  static constexpr std::int16_t kColours[] = {102, 103, 104, 100, 101, 102, 105, 102, 105, 100};
  // Codes count from 1: code 1 reads entry 0 (102) and code 10 entry 9 (100), while 0 or 11 would
  // fall outside the table.
  if (code < 1 || code > 10) return kMkNone;
  return kColours[code - 1];
}

MkStyleQueries& MkStyleQueries::Installed() {
  static MkStyleQueries fallback;
  return g_installedStyleQueries ? *g_installedStyleQueries : fallback;
}

void MkStyleQueries::Install(MkStyleQueries* queries) {
  // The previous pointer is not kept, so a later Remove leads back to the fallback, not to an
  // earlier implementation.
  g_installedStyleQueries = queries;
}

void MkStyleQueries::Remove(MkStyleQueries* queries) {
  // If B has replaced A, a late Remove of A leaves B installed.
  if (g_installedStyleQueries == queries) g_installedStyleQueries = nullptr;
}
