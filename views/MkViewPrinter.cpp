/*
 * Keeps one printer pointer without owning it; a later Install replaces the earlier one.
 */
#include "views/MkViewPrinter.h"

namespace {
MkViewPrinter* g_installedViewPrinter = nullptr;
}  // namespace

MkViewPrinter* MkViewPrinter::Installed() { return g_installedViewPrinter; }
void MkViewPrinter::Install(MkViewPrinter* printer) { g_installedViewPrinter = printer; }
