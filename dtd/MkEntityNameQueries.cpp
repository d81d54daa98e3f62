/*
 * Keeps one borrowed pointer to the installed name queries and falls back to a default that shows
 * no dialog.
 */
#include "dtd/MkEntityNameQueries.h"

namespace {
MkEntityNameQueries* g_installedEntityNameQueries = nullptr;
}  // namespace

MkEntityNameQueries::Dialog* MkEntityNameQueries::NewNameDialog(const MkHandle*, const MkHandle*,
                                                                std::int32_t) {
  return nullptr;
}

MkEntityNameQueries& MkEntityNameQueries::Installed() {
  static MkEntityNameQueries fallback;
  return g_installedEntityNameQueries ? *g_installedEntityNameQueries : fallback;
}

void MkEntityNameQueries::Install(MkEntityNameQueries* queries) {
  g_installedEntityNameQueries = queries;
}

// Compares first, so an implementation that a later Install replaced cannot remove its successor.
void MkEntityNameQueries::Remove(MkEntityNameQueries* queries) {
  if (g_installedEntityNameQueries == queries) g_installedEntityNameQueries = nullptr;
}
