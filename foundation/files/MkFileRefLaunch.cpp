// Starting the application of an entity's notation instead of reading the entity's file.
#include <string>
#include <vector>

#include "dtd/MkEntityListMgr.h"
#include "dtd/MkPubNotationMgr.h"
#include "foundation/base/MkGlobalMethods.h"
#include "foundation/base/MkHandle.h"
#include "foundation/files/MkFileManager.h"
#include "foundation/files/MkFileRef.h"
#include "foundation/files/MkUnsupportedFile.h"
#include "foundation/ports/MkFileCommands.h"
#include "kit/core/vexception.h"
#include "kit/core/vprocess.h"

namespace {
void TellFileManager(std::int32_t command) {
  if (MkFileManager* files = MkFileManager::Instance()) files->Machine(command);
}

std::string FileRefLaunchTextOf(const MkHandle* handle) {
  return handle && handle->GetText() ? *handle->GetText() : std::string();
}

// A document can name any program: only the user's yes starts one that it named itself.
bool UserAllowsStart(const std::string& program, const std::string& path) {
  const std::string question = "This document asks to start the program\n\"" + program +
                               "\"\nto show the file\n\"" + path + "\".\nStart it ?";
  return MkAskUserA(question) != 0;
}
}  // namespace

void MkFileRef::LaunchApplication(MkManager* doc, std::int32_t idKind) {
  std::string program;
  MkHandle* notation = GetNotationText(doc);
  if (idKind == kPublicId) {
    // The user's own notation file links the program to the public identifier.
    MkPubNotationMgr* notations = MkPubNotationMgr::Global();
    program = FileRefLaunchTextOf(notations && notation ? notations->FindOrAddEntry(notation) : nullptr);
  } else {
    program = FileRefLaunchTextOf(notation);
  }
  if (program.empty()) {
    TellFileManager(MkFileCmd::kReadFailed);
    return;
  }

  std::string path;
  vframeResult located = vframe([&] {
    if (!GetFile()) {
      MkEntityListMgr* entities = EntitiesOf(doc);
      const auto* name = vcast<MkHandle>(GetEntityName());
      MkHandle* text = entities && name ? entities->GetEntText(name, GetKind()) : nullptr;
      SetFileOnly(MkMake<MkUnsupportedFile>().release());
      MkMultiFile* file = GetFile();
      if (!file->SetFile(0, 0, text)) {
        SetChosen(1);
        file->SetFileSpec(file->ChooseOutputFile(MkFileCmd::kChooseReferenced, name));
        RememberChosenFile(entities, file->GetFileSpec(), true);
      }
    }
    path = GetFile()->GetFileSpec();
  });
  if (!located || path.empty()) {
    TellFileManager(MkFileCmd::kReadFailed);
    return;
  }

  if (idKind != kPublicId && !UserAllowsStart(program, path)) {
    TellFileManager(MkFileCmd::kReadFailed);
    return;
  }
  // An argument vector: blanks and shell characters in either text mean nothing.
  if (!vprocess::Start(program, {kWriteArgument, path})) {
    TellFileManager(MkFileCmd::kReadFailed);
    return;
  }
  // The file's document becomes the one item that stands for the file.
  if (!vframe([&] { GetFile()->Load(); })) {
    TellFileManager(MkFileCmd::kReadFailed);
    return;
  }
  // The editor's kinds tell the file manager themselves when they are loaded.
  MkFileManager* files = MkFileManager::Instance();
  if (files && files->IsBusy() && files->GetCurrentReference() == this)
    files->Machine(MkFileCmd::kReadComplete);
}
