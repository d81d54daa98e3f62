/*
 * Keeps one application pointer without owning it; a later Install overwrites it, with null too.
 */
#include "views/base/MkApplicationPort.h"

namespace {
MkApplicationPort* g_applicationPort = nullptr;
}  // namespace

MkApplicationPort* MkApplicationPort::Installed() { return g_applicationPort; }

void MkApplicationPort::Install(MkApplicationPort* application) { g_applicationPort = application; }
