// Documents for the shell's tests: a small memo in the editor's own
// format, written with the editor's own writer, in a folder of the test's.
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "dtd/MkContentCodes.h"
#include "dtd/MkEddInfo.h"
#include "dtd/MkElement.h"
#include "foundation/base/MkHandle.h"
#include "foundation/document/MkDataDSU.h"
#include "foundation/document/MkDataDoc.h"
#include "foundation/document/MkUnitKinds.h"
#include "foundation/files/MkEditorFile.h"
#include "foundation/files/MkFileCommands.h"

// A folder removed with the object.
class TempFolder {
 public:
  TempFolder() {
    static std::atomic<int> counter{0};
    m_path = std::filesystem::temp_directory_path() /
             ("varek-docs-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::create_directories(m_path);
  }
  ~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  std::string Path(const std::string& name) const { return (m_path / name).string(); }

 private:
  std::filesystem::path m_path;
};

// memo (to, body), both #PCDATA: a document whose DTD has its root element,
// so the document opens without asking for one.
inline bool WriteMemo(const std::string& path) {
  auto* file = new MkEditorFile();
  file->Init();
  file->SetFileSpec(path);
  auto* model = new MkEddInfo();
  model->Init();
  auto element = [&](const char* name) {
    MkHandle handle(name);
    return model->FindOrAddElement(&handle);
  };
  MkElement* to = element("to");
  MkElement* body = element("body");
  MkElement* memo = element("memo");
  to->SetGroupModel(MkConnector::kSingle, MkContentType::kPCData);
  body->SetGroupModel(MkConnector::kSingle, MkContentType::kPCData);
  memo->SetGroupModel(MkConnector::kSequence, MkContentType::kModelGroup);
  memo->AddContentToken(MkOccurrence::kOnce, to->GetElementId());
  memo->AddContentToken(MkOccurrence::kOnce, body->GetElementId());
  model->SetDoctypeName(MkMake<MkHandle>("memo"));
  model->SetRootElement(memo);
  model->BuildTree();
  file->SetDTDModel(model);
  file->SetRootUnit(new MkDataDSU(MkUnitKind::kElement, model->GetTreeRoot(), nullptr));
  const bool saved = file->Save(MkFileCmd::kSave, nullptr, nullptr) == MkSaveResult::Saved;
  file->DestroySelf();
  return saved;
}
