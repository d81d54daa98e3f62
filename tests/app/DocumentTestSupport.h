// Documents for the shell's tests: a small memo in the editor's own
// format, written with the editor's own writer, in a folder of the test's.
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "dtd/MkEddInfo.h"
#include "dtd/MkElement.h"
#include "foundation/base/MkHandle.h"
#include "foundation/document/MkDataDSU.h"
#include "foundation/document/MkDataDoc.h"
#include "foundation/files/MkEditorFile.h"
#include "foundation/ports/MkFileCommands.h"
#include "foundation/ports/MkUnitKinds.h"
#include "foundation/tree/MkContentCodes.h"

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

// The memo DTD the window tests share: memo (to, <middle>, sig), to and the middle #PCDATA, sig
// EMPTY and left out when not asked for; its root element set, so a document opens without asking.
struct MemoModelShape {
  const char* middle = "body";
  std::int32_t middleOccurs = MkOccurrence::kOnce;
  bool sig = true;
  const char* doctype = "memo";
};

inline MkEddInfo* MakeMemoModel(const MemoModelShape& shape = {}) {
  auto* model = new MkEddInfo();
  model->Init();
  auto element = [&](const char* name) {
    MkHandle handle(name);
    return model->FindOrAddElement(&handle);
  };
  MkElement* to = element("to");
  MkElement* middle = element(shape.middle);
  MkElement* sig = shape.sig ? element("sig") : nullptr;
  MkElement* memo = element("memo");
  to->SetGroupModel(MkConnector::kSingle, MkContentType::kPCData);
  middle->SetGroupModel(MkConnector::kSingle, MkContentType::kPCData);
  if (sig) sig->SetGroupModel(MkConnector::kSingle, MkContentType::kEmpty);
  memo->SetGroupModel(MkConnector::kSequence, MkContentType::kModelGroup);
  memo->AddContentToken(MkOccurrence::kOnce, to->GetElementId());
  memo->AddContentToken(shape.middleOccurs, middle->GetElementId());
  if (sig) memo->AddContentToken(MkOccurrence::kOnce, sig->GetElementId());
  model->SetDoctypeName(MkMake<MkHandle>(shape.doctype));
  model->SetRootElement(memo);
  model->BuildTree();
  return model;
}

// memo (to, body), both #PCDATA.
inline bool WriteMemo(const std::string& path) {
  auto* file = new MkEditorFile();
  file->Init();
  file->SetFileSpec(path);
  auto* model = MakeMemoModel({.sig = false});
  file->SetDTDModel(model);
  file->SetRootUnit(new MkDataDSU(MkUnitKind::kElement, model->GetTreeRoot(), nullptr));
  const bool saved = file->Save(MkFileCmd::kSave, nullptr, nullptr) == MkSaveResult::Saved;
  file->DestroySelf();
  return saved;
}
