/*
 * Keeps one menus pointer without owning it; Install overwrites the one before.
 */
#include "views/base/MkElementMenus.h"

namespace {
MkElementMenus* g_elementMenus = nullptr;
}  // namespace

MkElementMenus* MkElementMenus::Installed() { return g_elementMenus; }

void MkElementMenus::Install(MkElementMenus* menus) { g_elementMenus = menus; }
