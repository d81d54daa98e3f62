#include "dtd/MkEntityNameQueries.h"

namespace {
MkEntityNameQueries* g_installed = nullptr;
}  // namespace

MkEntityNameQueries::Dialog* MkEntityNameQueries::NewNameDialog(const MkHandle*, const MkHandle*,
                                                                std::int32_t) {
  return nullptr;
}

MkEntityNameQueries& MkEntityNameQueries::Installed() {
  static MkEntityNameQueries fallback;
  return g_installed ? *g_installed : fallback;
}

void MkEntityNameQueries::Install(MkEntityNameQueries* queries) {
  g_installed = queries;
}

void MkEntityNameQueries::Remove(MkEntityNameQueries* queries) {
  if (g_installed == queries) g_installed = nullptr;
}
