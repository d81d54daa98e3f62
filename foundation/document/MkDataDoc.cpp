#include "foundation/document/MkDataDoc.h"

#include "dtd/MkEddData.h"
#include "dtd/MkEddInfo.h"
#include "foundation/base/MkClassIds.h"
#include "foundation/base/MkGlobalMethods.h"
#include "foundation/base/MkObjectFactory.h"
#include "foundation/base/MkResourceLists.h"
#include "foundation/base/MkStream.h"
#include "foundation/base/MkVersion.h"
#include "foundation/document/MkDataDSU.h"
#include "foundation/document/MkPageLayoutData.h"
#include "foundation/files/MkFileManager.h"
#include "foundation/ports/MkShellQueries.h"
#include "foundation/tree/MkTree.h"
#include "kit/core/vassert.h"
#include "kit/core/vexception.h"
#include "syntax/MkOutputEscapes.h"

VK_DEFINE_CLASS(MkDataDoc, MkData)

static MkClassIdRegistrar s_idDataDoc{MkClassId::kDataDoc, &MkMakeObject<MkDataDoc>};

namespace {

// The message shown when the application cannot read the version a document was written with.
constexpr std::int32_t kRefusedVersionEntry = 16;

// An object read where a T belongs; anything else read there is dropped.
template <class T>
T* ReadAs(MkStream& stream) {
  MkBasicData* object = stream.ReadObject();
  T* typed = vcast<T>(object);
  if (!typed && object) object->DeleteTree(0);
  return typed;
}

}  // namespace

void MkDataDoc::Init() {
  MkData::Init();
  m_version = nullptr;
  m_ownVersion.reset();
  m_model = nullptr;
  m_styleMatchTable.reset();
  m_root.reset();
  m_cleanRoot = nullptr;
  m_pageLayout.reset();
}

void MkDataDoc::Destroy() {
  m_styleMatchTable.reset();
  // The tree goes with its root: the unit's own deletion would leave its children behind.
  m_root.reset();
  m_cleanRoot = nullptr;
  m_pageLayout.reset();
  DropVersion();
  MkData::Destroy();
}

void MkDataDoc::DropVersion() {
  VAREK_ASSERT(!m_ownVersion || m_ownVersion.get() == m_version);
  m_ownVersion.reset();
  m_version = nullptr;
}

void MkDataDoc::DeleteTree(std::intptr_t arg) {
  // The tree first: its units and texts point into the model. A file reference in it may end
  // the document of the file it shows, which shares the model and lets its use go: the model
  // is held for the time this tree takes to go.
  MkEddInfo* model = m_model;
  if (model) model->AddUse();
  if (m_root) m_root.release()->DeleteTree(arg);
  if (m_styleMatchTable) m_styleMatchTable.release()->DeleteTree(arg);
  if (model) {
    m_model = nullptr;
    model->ReleaseUse();
    model->ReleaseIfUnused();
  }
  MkData::DeleteTree(arg);
}

std::int16_t MkDataDoc::GetClassId() const {
  return MkClassId::kDataDoc;
}

// ---- stored form -------------------------------------------------------------------------------

void MkDataDoc::Write(MkStream& stream) {
  const bool withRoot = MkFileManager::CurrentSaveFlags().second != 0;
  MkData::Write(stream);

  MkVersion* application = MkShellQueries::Installed().ApplicationVersion();
  if (m_version != application) {
    DropVersion();
    m_version = application;
  }
  stream.WriteObject(m_version);

  MkEddData* treeRoot = m_model ? m_model->GetTreeRoot() : nullptr;
  stream.WriteObject(treeRoot ? treeRoot->GetTree() : nullptr);
  stream.WriteObject(m_pageLayout.get());
  stream.WriteObject(withRoot ? m_root.get() : nullptr);
  stream.WriteObject(m_styleMatchTable.get());
  stream.WriteObject(m_model);
}

void MkDataDoc::Read(MkStream& stream) {
  MkData::Read(stream);

  auto* version = ReadAs<MkVersion>(stream);
  DropVersion();
  m_version = version;
  m_ownVersion = MkAdopt(version);
  MkFileManager* files = MkFileManager::Instance();
  if (files) files->SetLastVersion(version);
  if (!MkShellQueries::Installed().ApplicationVersion()->IsCompatible(version)) {
    // The version goes with this document, which the failed read deletes.
    if (files) files->SetLastVersion(nullptr);
    MkShowResourceMessage(MkResourceLists::kGeneral, kRefusedVersionEntry);
    vraiseAbandon();
  }
  if (files) files->SetLastVersion(version);

  // The writer's copy of the definition tree: the DTD model read below builds its own.
  if (MkBasicData* tree = stream.ReadObject()) tree->DeleteTree(0);

  auto* layout = ReadAs<MkPageLayoutData>(stream);
  m_pageLayout.reset(layout);

  auto* root = ReadAs<MkDataDSU>(stream);
  m_root.reset(root);
  m_cleanRoot = nullptr;

  MkBasicData* table = stream.ReadObject();
  m_styleMatchTable.reset(table);

  m_model = ReadAs<MkEddInfo>(stream);
}

// ---- forwarded to the root unit ----------------------------------------------------------------

void MkDataDoc::WriteText(MkStream& stream) {
  if (m_root) m_root->WriteText(stream);
}

void MkDataDoc::CheckBeforeGenerate(std::int32_t command, MkManager* doc) {
  if (m_root) m_root->CheckBeforeGenerate(command, doc);
}

void MkDataDoc::SaveReferenced(std::int32_t command, MkManager* doc) {
  if (m_root) m_root->SaveReferenced(command, doc);
}

MkBasicData* MkDataDoc::GetPrincipal() {
  return m_root.get();
}

std::intptr_t MkDataDoc::TreeQuery() {
  return m_root ? m_root->TreeQuery() : 0;
}

void MkDataDoc::Generate(std::intptr_t context, std::int32_t command, MkStream& stream, MkManager* doc) {
  if (!m_root) return;
  try {
    m_root->Generate(context, command, stream, doc);
  } catch (const MkOutputEscapes::Unwritable& unwritable) {
    // Outside every element (a text the root holds, units bound to no definition): it is said
    // of the document.
    if (unwritable.IsNamed()) throw;
    throw unwritable.In("The document");
  }
}

void MkDataDoc::DeleteClientsMatching(MkManager* id, std::intptr_t key) {
  if (m_root) m_root->DeleteClientsMatching(id, key);
}

void MkDataDoc::UnbindRootDefinitions() {
  if (m_root) m_root->UnbindDefinitions();
}

// ---- changes and uses --------------------------------------------------------------------------

void MkDataDoc::ClearChanged() {
  const bool clean = m_root && m_cleanRoot == m_root.get() && m_cleanAt == MkBasicData::MarksMade();
  m_cleanRoot = nullptr;
  if (m_root && !clean) m_root->ClearChanged();
  if (m_styleMatchTable) m_styleMatchTable->ClearChanged();
  if (m_model) m_model->ClearChanged();
  if (m_pageLayout) m_pageLayout->ClearChanged();
}

bool MkDataDoc::IsChanged() {
  if (m_root && m_root->IsChanged()) return true;
  if (m_styleMatchTable && m_styleMatchTable->IsChanged()) return true;
  // The page layout is saved with the document: a changed one is something to save.
  if (m_pageLayout && m_pageLayout->IsChanged()) return true;
  return m_model && m_model->IsChanged();
}

std::int32_t MkDataDoc::ReleaseUse() {
  return m_model ? m_model->ReleaseUse() : 0;
}

std::intptr_t MkDataDoc::GetKey() {
  return reinterpret_cast<std::intptr_t>(static_cast<vinstance*>(m_model));
}

void MkDataDoc::SetKey(std::intptr_t key) {
  m_model = vcast<MkEddInfo>(reinterpret_cast<vinstance*>(key));
}

// ---- page layout -------------------------------------------------------------------------------

MkPageLayoutData* MkDataDoc::GetPageLayout() {
  if (!m_pageLayout) m_pageLayout = MkMake<MkPageLayoutData>();
  return m_pageLayout.get();
}

void MkDataDoc::SetPageLayoutCopy(MkPageLayoutData* layout) {
  // Copied before the one held goes: `layout` may be that one.
  MkOwner<MkPageLayoutData> copy = MkAdopt(layout ? layout->Clone() : nullptr);
  m_pageLayout = std::move(copy);
}

// ---- the fields the creators fill --------------------------------------------------------------

void MkDataDoc::SetRootUnit(MkOwner<MkDataDSU> unit) {
  (void)m_root.release();
  m_root = std::move(unit);
  m_cleanRoot = nullptr;
}

void MkDataDoc::NoteRootClean() {
  m_cleanRoot = m_root.get();
  m_cleanAt = MkBasicData::MarksMade();
}

void MkDataDoc::SetStyleMatchTable(MkOwner<MkBasicData, MkEnd::DeleteTree> table) {
  // The same table given again stays; any other held before is the document's to end.
  if (table && table.get() == m_styleMatchTable.get()) {
    (void)table.release();
    return;
  }
  m_styleMatchTable = std::move(table);
}
