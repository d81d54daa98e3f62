// The documents of the application: the file class a name asks for, New
// and Open, finding a file another document holds, closing them all.
#include <memory>
#include <string>
#include <vector>

#include "views/base/MkCommands.h"
#include "app/MkExportMgr.h"
#include "foundation/files/MkFileTypes.h"
#include "app/MkMultiFileDoc.h"
#include "app/MkSaveSettler.h"
#include "app/MkVAREKApp.h"
#include "foundation/base/MkGlobalMethods.h"
#include "foundation/base/MkLifeToken.h"
#include "foundation/ports/MkFileCommands.h"
#include "foundation/files/MkMultiFile.h"
#include "kit/core/vexception.h"
#include "kit/core/vfs.h"
#include "kit/core/vpath.h"
#include "kit/gui/vfilechsr.h"

namespace {

constexpr const char* kTemplateName = "new.tpl";
// The code a document's read is started with from Open; not used.
constexpr std::int32_t kOpenReadCode = 3052;
// A name whose kind of file has no reader in this build.
constexpr const char* kNoReaderText = "the editor cannot read this kind of file yet";

// What the user is told when a file does not open: the path and the reason; then the parse
// log of the file, which says more, comes to the front.
void TellOpenFailure(const std::string& path, const vframeResult& failure) {
  if (failure.abandoned) return;  // the user cancelled a question on the way
  std::string text = "The file \"" + path + "\" could not be opened";
  if (!failure.text.empty()) text += ": " + failure.text;
  MkShowMessage(text + ".");
  if (MkExportMgr* exports = MkExportMgr::Instance()) exports->RaiseParseLogOf(path);
}

}  // namespace

std::int32_t MkVAREKApp::TypeCodeForName(std::string_view path) {
  return MkFileType::CodeForTag(MkFileType::TagForName(path));
}

MkMultiFile* MkVAREKApp::NewFileForName(std::int32_t, const std::string& path) {
  if (path.empty()) return nullptr;
  MkMultiFile* file = NewFileForType(TypeCodeForName(path));
  if (file) file->SetFileSpec(path);
  return file;
}

MkMultiFile* MkVAREKApp::NewFileForType(std::int32_t code) {
  // The file kinds are made by their registered classes: a kind no class reads gives none.
  return MkMultiFile::NewFileForType(code);
}

MkOwner<MkMultiFile> MkVAREKApp::NewLogFile(std::int32_t code, std::string_view fileType) {
  if (code != MkFileTypeCode::kXMLText) return nullptr;
  MkOwner<MkMultiFile> file(MkMultiFile::NewFileForType(MkFileTypeCode::kSGMLText));
  if (file) file->SetFileType(MkFileType::Tag(fileType));
  return file;
}

MkMultiFileDoc* MkVAREKApp::NewDocument(std::int32_t, MkMultiFile* file) {
  MkOwner<MkMultiFileDoc> document = MkMake<MkMultiFileDoc>();
  document->Setup(file, this);
  MkMultiFileDoc* made = document.get();
  AppendSubControl(document.release());  // the sub-controls end it with the application
  return made;
}

std::int32_t MkVAREKApp::NewFromTemplate(std::int32_t command) {
  const std::string path = vpath::Join(vfs::CurrentDirectory(), kTemplateName);
  MkMultiFileDoc* document = nullptr;
  const vframeResult result = vframe([&] {
    MkMultiFile* file = NewFileForName(command, path);
    if (!file) vraise(kNoReaderText);
    document = NewDocument(command, file);
    document->Machine(MkCmd::kReadNewDocument);
  });
  if (result) return 0;
  if (document) document->DeleteSelf();  // only this document goes
  TellOpenFailure(path, result);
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

MkMultiFileDoc* MkVAREKApp::OpenFiles(std::int32_t command, std::vector<std::string> paths) {
  MkMultiFileDoc* last = nullptr;
  for (const std::string& path : paths) {
    MkMultiFileDoc* document = nullptr;
    // Each path in its own frame: one failing path loses only its document.
    const vframeResult result = vframe([&] {
      MkMultiFile* file = NewFileForName(command, path);
      if (!file) vraise(kNoReaderText);
      document = NewDocument(command, file);
      document->StartRead(kOpenReadCode);
    });
    last = result ? document : nullptr;
    if (result) continue;
    if (document) document->DeleteSelf();
    TellOpenFailure(path, result);
  }
  return last;
}

MkMultiFile* MkVAREKApp::FindOpenFile(MkMultiFile* file) {
  if (!file) return nullptr;
  for (std::int32_t i = 1; i <= SubControlCount(); ++i) {
    auto* document = dynamic_cast<MkMultiFileDoc*>(SubControlAt(i));
    if (!document) continue;
    if (MkMultiFile* open = document->FindOpenFile(file)) return open;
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
  EndDocuments();
  return true;
}

void MkVAREKApp::EndDocuments() {
  for (std::int32_t count = SubControlCount(); count > 0; count = SubControlCount()) {
    MkVControl* document = SubControlAt(count);
    const MkLifeWatch life = document ? document->LifeToken().Watch() : MkLifeWatch();
    if (document) document->DeleteSelf();
    if (SubControlCount() != count) continue;
    // Still listed: never loop on it. One that went without leaving the list is taken off
    // unread; one that stays leaves it.
    if (!document || life.IsGone())
      GetSubControls()->RemoveAt(count);
    else
      RemoveSubControl(document);
  }
}

void MkVAREKApp::RemoveDocument(MkVControl* document) {
  if (m_target && document && m_target->GetId() == document) m_target = nullptr;
  RemoveSubControl(document);
}
