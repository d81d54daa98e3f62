/*
 * Ties a file reference to the document controller that shows it and to its views. StartRead gets
 * the file read, AttachTo links the controller and has its sub-controllers built, and
 * CreateRefView makes a view by class name.
 */
#include "foundation/MkDocsFileRef.h"

#include "foundation/MkDataView.h"
#include "foundation/MkDocumentServices.h"
#include "foundation/MkHandle.h"
#include "foundation/MkManager.h"
#include "kit/core/vcontainer.h"

// Registered under MkRef, as the stored form and the class tests of its callers have it.
VK_DEFINE_CLASS(MkDocsFileRef, MkRef)

namespace {
constexpr const char* kRefViewClass = "MkDocsFileRefVCtl";
}  // namespace

void MkDocsFileRef::Init() {
  MkFileRef::Init();
  m_controllers = 0;
  m_controller = nullptr;
  m_readRequested = 0;
}

MkVControl* MkDocsFileRef::CreateRefView(std::intptr_t id, std::intptr_t key, vinstance* container,
                                         MkVControl* parent, MkVControl* editManager) {
  return MkMakeDataView(kRefViewClass, {id, key, this, vcast<vcontainer>(container), parent, editManager});
}

// The first call only requests the read; later calls read directly, because the flag stays set.
// The answer is therefore nonzero.
std::int32_t MkDocsFileRef::StartRead(MkManager* doc) {
  if (!m_readRequested) {
    m_readRequested = 1;
    RequestRead(doc);
  } else {
    ReadFile(doc);
  }
  return m_readRequested;
}

void MkDocsFileRef::AttachController(MkManager* doc) {
  m_controller = doc;
  if (MkMultiFile* file = GetFile()) file->AddCopy();
}

void MkDocsFileRef::SetExpanded(MkMultiFile* file) {
  SetFields(0, 1, file);
}

// The controller is attached even when it offers no document services; title and sub-controllers
// then stay untouched.
void MkDocsFileRef::AttachTo(MkManager* doc, std::int32_t noBuild) {
  AttachController(doc);
  MkDocumentServices* services = MkDocumentServices::Of(doc);
  if (!services) return;
  // A document controller keeps the title it is given.
  doc->SetTitle(GetTitle());
  if (!noBuild) m_controllers = services->BuildControllers(this);
}

void MkDocsFileRef::SetEntityNameOnly(MkBasicData* name) {
  ShareName(name, false);
}
