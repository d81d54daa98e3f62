#include "foundation/files/MkDocsFileRef.h"

#include <exception>
#include <string>

#include "foundation/base/MkHandle.h"
#include "foundation/base/MkManager.h"
#include "foundation/ports/MkDataView.h"
#include "foundation/ports/MkDocumentServices.h"
#include "kit/core/vcontainer.h"
#include "kit/core/vexception.h"

// Registered under MkRef, as the stored form and the class tests of its callers have it.
VK_DEFINE_CLASS(MkDocsFileRef, MkRef)

namespace {
constexpr const char* kDocsFileRefRefViewClass = "MkDocsFileRefVCtl";
}  // namespace

void MkDocsFileRef::Init() {
  MkFileRef::Init();
  m_controllers = 0;
  m_controller = nullptr;
  m_readRequested = 0;
  m_requesting = 0;
}

MkVControl* MkDocsFileRef::CreateRefView(std::intptr_t id, std::intptr_t key, vinstance* container,
                                         MkVControl* parent, MkVControl* editManager) {
  return MkMakeDataView(kDocsFileRefRefViewClass,
                        {id, key, this, vcast<vcontainer>(container), parent, editManager});
}

std::int32_t MkDocsFileRef::StartRead(MkManager* doc) {
  if (!m_readRequested) {
    m_readRequested = 1;
    // A file manager that is not busy calls back at once: its failure raises to the caller.
    MkLifeWatch life = LifeToken().Watch();
    m_requesting = 1;
    try {
      RequestRead(doc);
    } catch (...) {
      if (!life.IsGone()) m_requesting = 0;
      throw;
    }
    if (!life.IsGone()) m_requesting = 0;
    return 1;
  }
  if (m_requesting) {
    ReadFile(doc);
  } else {
    ReadAfterWaiting(doc);
  }
  return 1;
}

void MkDocsFileRef::ReadAfterWaiting(MkManager* doc) {
  // The file goes when the read fails: its path is taken first.
  const std::string path = GetFile() ? GetFile()->GetFileSpec() : std::string();
  MkLifeWatch docLife = doc ? doc->LifeToken().Watch() : MkLifeWatch();
  std::string reason;
  try {
    ReadFile(doc);
    return;
  } catch (const vabandon&) {
  } catch (const vargumentError& e) {
    reason = e.Text();
  } catch (const std::exception& e) {
    reason = e.what();
  }
  if (docLife.IsGone()) return;
  if (MkDocumentServices* services = MkDocumentServices::Of(doc)) services->FileReadFailed(path, reason);
}

void MkDocsFileRef::AttachController(MkManager* doc) {
  m_controller = doc;
  if (MkMultiFile* file = GetFile()) file->AddCopy();
}

void MkDocsFileRef::SetExpanded(MkMultiFile* file) {
  SetFields(0, 1, file);
}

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
