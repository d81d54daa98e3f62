#include "app/MkExportMgr.h"

#include "views/MkEditCommands.h"

VK_DEFINE_CLASS(MkExportMgr, MkManager)

namespace {
MkExportMgr* g_instance = nullptr;
}  // namespace

void MkExportMgr::Destroy() {
  if (g_instance == this) g_instance = nullptr;
  MkManager::Destroy();
}

MkExportMgr* MkExportMgr::Instance() { return g_instance; }
void MkExportMgr::SetInstance(MkExportMgr* manager) { g_instance = manager; }

void MkExportMgr::NoteClipboardCommand(std::int32_t command) {
  switch (command) {
    case MkEditCmd::kCutUnit:
    case MkEditCmd::kCopyUnit:
    case MkEditCmd::kCutReference:
    case MkEditCmd::kCopyReference:
    case MkEditCmd::kCutText:
    case MkEditCmd::kCopyText:
      m_clipboardCommand = command;
      return;
    default:
      return;
  }
}

std::int32_t MkExportMgr::PasteCommand() const {
  switch (m_clipboardCommand) {
    case MkEditCmd::kCutUnit:
    case MkEditCmd::kCopyUnit:
      return MkEditCmd::kPasteUnit;
    case MkEditCmd::kCutReference:
    case MkEditCmd::kCopyReference:
      return MkEditCmd::kPasteReference;
    case MkEditCmd::kCutText:
    case MkEditCmd::kCopyText:
      return MkEditCmd::kPasteText;
    default:
      return MkEditCmd::kNoCommand;
  }
}
