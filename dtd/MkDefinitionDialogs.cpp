/*
 * Keeps one process-wide pointer to the installed dialog factory and falls back to a built-in one
 * whose four methods return null, so callers hold a usable reference either way and test each new
 * dialog for null.
 */
#include "dtd/MkDefinitionDialogs.h"

namespace {
MkDefinitionDialogs* g_installedDefinitionDialogs = nullptr;
}  // namespace

MkDefinitionDialogs::ElementDialog* MkDefinitionDialogs::NewElementDialog(MkManager*, MkEddMgr*) {
  return nullptr;
}

MkDefinitionDialogs::AliasDialog* MkDefinitionDialogs::NewAliasDialog(MkManager*, MkEddMgr*, MkIList*) {
  return nullptr;
}

MkDefinitionDialogs::Window* MkDefinitionDialogs::NewWindow(MkManager*, MkEddMgr*) {
  return nullptr;
}

MkDefinitionDialogs::CommentPage* MkDefinitionDialogs::NewCommentPage(MkManager*, MkEddMgr*, MkEddData*,
                                                                      std::int32_t) {
  return nullptr;
}

MkDefinitionDialogs& MkDefinitionDialogs::Installed() {
  static MkDefinitionDialogs fallback;
  return g_installedDefinitionDialogs ? *g_installedDefinitionDialogs : fallback;
}

void MkDefinitionDialogs::Install(MkDefinitionDialogs* dialogs) {
  g_installedDefinitionDialogs = dialogs;
}

void MkDefinitionDialogs::Remove(MkDefinitionDialogs* dialogs) {
  // Only the factory now installed is taken out, so a late Remove from an earlier one does not
  // unseat its successor.
  if (g_installedDefinitionDialogs == dialogs) g_installedDefinitionDialogs = nullptr;
}
