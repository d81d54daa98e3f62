// The documents of the application: New and Open (documents themselves are
// not built yet, and the commands say so), closing them all, and leaving.
#include <string>
#include <vector>

#include "app/MkCommands.h"
#include "app/MkSaveSettler.h"
#include "app/MkVAREKApp.h"
#include "foundation/MkGlobalMethods.h"
#include "kit/core/vexception.h"
#include "kit/core/vfs.h"
#include "kit/gui/vfilechsr.h"

namespace {

constexpr const char* kTemplateName = "new.tpl";

}  // namespace

std::int32_t MkVAREKApp::NewFromTemplate(std::int32_t) {
  std::string path = vfs::CurrentDirectory();
  if (!path.empty() && path.back() != '/') path += '/';
  path += kTemplateName;
  MkShowMessage("New documents cannot be made yet: the editor does not open documents so far (" + path +
                " was not read).");
  return 0;
}

std::vector<std::string> MkVAREKApp::ChooseFiles() {
  vfilechsr chooser;
  chooser.Init();
  chooser.SetMode(vfilechsr::Mode::kOpen);
  chooser.SetTitle("Open");
  if (!chooser.Run()) vraiseAbandon();
  return {chooser.GetChosen()};
}

MkVControl* MkVAREKApp::OpenByName(const std::string& path) {
  if (path.empty() || !vfs::Exists(path)) {
    Machine(MkCmd::kOpenFile);  // the chooser instead
    return nullptr;
  }
  return OpenFiles(MkCmd::kOpenFile, {path});
}

MkVControl* MkVAREKApp::OpenFiles(std::int32_t, std::vector<std::string> paths) {
  for (const std::string& path : paths) {
    // Each path in its own frame: one failing path does not stop the others.
    vframe([&] {
      MkShowMessage("Opening documents is not built yet: \"" + path + "\" was not opened.");
    });
  }
  return nullptr;
}

MkVControl* MkVAREKApp::LastDocument() const {
  const std::int32_t count = SubControlCount();
  return count > 0 ? SubControlAt(count) : nullptr;
}

bool MkVAREKApp::CloseAll() {
  m_target = nullptr;
  // Every save is settled before anything is torn down; a cancel (or a
  // failure while saving) keeps every document as it is.
  for (std::int32_t i = 1; i <= SubControlCount(); ++i) {
    auto* settler = dynamic_cast<MkSaveSettler*>(SubControlAt(i));
    if (!settler) continue;
    bool settled = false;
    if (!vframe([&] { settled = settler->SettleSaves(); }) || !settled) return false;
  }
  for (std::int32_t count = SubControlCount(); count > 0; count = SubControlCount()) {
    MkVControl* document = SubControlAt(count);
    if (document) document->DeleteSelf();
    if (SubControlCount() == count) RemoveSubControl(document);  // never loop on one that stays
  }
  return true;
}

void MkVAREKApp::RemoveDocument(MkVControl* document) {
  if (m_target && document && m_target->GetId() == document) m_target = nullptr;
  RemoveSubControl(document);
}
