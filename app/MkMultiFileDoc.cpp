// The document controller's life: set-up, the read, the managers of a
// complete document, titles, the file references, the saves a close
// settles, and the tear-down.
#include "app/MkMultiFileDoc.h"

#include <algorithm>

#include "views/base/MkCommands.h"
#include "app/MkExportMgr.h"
#include "app/MkDocWindow.h"
#include "app/MkPageLayoutDial.h"
#include "app/MkPrintMgr.h"
#include "app/MkVAREKApp.h"
#include "app/MkWindow.h"
#include "foundation/managers/MkAttributeMgr.h"
#include "foundation/managers/MkEddMgr.h"
#include "dtd/MkEntityListMgr.h"
#include "dtd/MkNotationMgr.h"
#include "foundation/base/MkGlobalMethods.h"
#include "foundation/base/MkHandle.h"
#include "foundation/base/MkList.h"
#include "foundation/document/MkDataDoc.h"
#include "foundation/files/MkDocsFileRef.h"
#include "foundation/ports/MkFileCommands.h"
#include "foundation/files/MkFileManager.h"
#include "foundation/files/MkMultiFile.h"
#include "kit/core/vassert.h"
#include "kit/gui/vdialog.h"
#include "syntax/MkDocSyntaxMgr.h"
#include "views/MkEditMgrVCtrl.h"

VK_DEFINE_CLASS(MkMultiFileDoc, MkVControl)

MkMultiFileDoc::MkMultiFileDoc() = default;

void MkMultiFileDoc::Init() {
  MkVControl::Init();
  m_edd.reset();
  m_edit = nullptr;
  m_entities.reset();
  m_attributes = nullptr;
  m_syntax.reset();
  m_notations.reset();
  m_showFileBreaks = 1;
  m_saveAll = 1;
  VAREK_ASSERT(!m_fileRef);  // Release ends it, never a second Init
  m_title.reset();
  m_fileRefs.clear();
  m_application = nullptr;
  m_closing = false;
  m_editorTold = false;
  m_pageLayoutDialog.reset();
}

void MkMultiFileDoc::Setup(MkMultiFile* file, MkVAREKApp* application) {
  m_application = application;
  SetParentControl(application);
  m_showFileBreaks = 1;
  VAREK_ASSERT(!m_fileRef);  // set up once
  m_fileRef = MkMake<MkDocsFileRef>();
  m_fileRef->SetExpanded(file);  // the reference now holds the file
  AddFileRef(m_fileRef.get());
}

std::int32_t MkMultiFileDoc::StartRead(std::int32_t) {
  return m_fileRef ? m_fileRef->StartRead(this) : 0;
}

void MkMultiFileDoc::OnFileRead(std::int32_t value) {
  if (m_fileRef) m_fileRef->AttachTo(this, value);
}

std::int32_t MkMultiFileDoc::BuildControllers(MkFileRef*) {
  CreateControllers();
  return 0;
}

void MkMultiFileDoc::FileReadFailed(const std::string& path, const std::string& reason) {
  MkDocumentServices::FileReadFailed(path, reason);
  // The parse log of the file says more than the message: it comes to the front.
  if (!reason.empty())
    if (MkExportMgr* exports = MkExportMgr::Instance()) exports->RaiseParseLogOf(path);
  PostMachine(MkCmd::kCloseDoc);  // not now: the failing reference is the document's own
}

MkPageLayoutData* MkMultiFileDoc::GetPageLayoutData() {
  // Asked afresh each time: a new read replaces the document object and its layout.
  MkDataDoc* document = GetDocumentObject();
  return document ? document->GetPageLayout() : nullptr;
}

vsize MkMultiFileDoc::ComputePageArea() {
  MkPrintMgr* printing = MkPrintMgr::Instance();
  MkPageLayoutData* layout = GetPageLayoutData();
  if (!printing || !layout) return {};
  return MkPrintMgr::PageAreaOf(printing->GetPageSize(), printing->BandHeight(), *layout);
}

MkDataDoc* MkMultiFileDoc::GetDocumentObject() {
  MkList* clients = m_fileRef ? m_fileRef->GetFileClients() : nullptr;
  return clients && clients->Count() > 0 ? vcast<MkDataDoc>(clients->First()) : nullptr;
}

void MkMultiFileDoc::CreateControllers() {
  MkDataDoc* document = GetDocumentObject();
  const auto key = reinterpret_cast<std::intptr_t>(m_fileRef.get());
  m_edd = MkMake<MkEddMgr, MkDisposeEnd>(this, key, document);
  m_edit = vcast<MkEditMgrVCtrl>(m_edd->CreateEditMgr(document));  // opens the editing window
  m_attributes = m_edd->GetAttributeMgr(document);
  m_syntax = MkMake<MkDocSyntaxMgr, MkEnd::Delete>(this, document);
  m_entities = MkMake<MkEntityListMgr, MkEnd::Delete>(this, document);
  m_notations = MkMake<MkNotationMgr, MkEnd::Delete>(this, key, nullptr, m_edd.get(), document);

  // Each hears the completion of the read, in this order.
  MkFileManager* files = MkFileManager::Instance();
  if (!files) return;
  MkVControl* order[] = {m_entities.get(), m_notations.get(), m_syntax.get(), m_attributes, m_edit, m_edd.get()};
  for (MkVControl* manager : order) {
    if (manager) files->AddPair(m_fileRef.get(), manager);
  }
}

void MkMultiFileDoc::SetTitle(MkHandle* title) {
  if (title != m_title.get()) m_title.reset(title);
  MkManager* managers[] = {m_edd.get(), m_edit, m_entities.get(), m_attributes, m_syntax.get()};
  for (MkManager* manager : managers) {
    if (manager) manager->SetTitle(m_title.get());
  }
}

void MkMultiFileDoc::FileSaved(MkFileRef* reference) {
  if (reference && reference == m_fileRef.get()) SetTitle(m_fileRef->GetTitle());
}

void MkMultiFileDoc::AddFileRef(MkFileRef* reference) {
  if (!reference) return;
  RemoveFileRef(reference);  // listed once
  m_fileRefs.insert(m_fileRefs.begin(), {reference, reference->LifeToken().Watch()});
}

void MkMultiFileDoc::RemoveFileRef(MkFileRef* reference) {
  std::erase_if(m_fileRefs, [reference](const ListedFileRef& listed) {
    return listed.reference == reference || listed.life.IsGone();
  });
}

std::vector<MkFileRef*> MkMultiFileDoc::GetFileRefs() const {
  std::vector<MkFileRef*> live;
  for (const ListedFileRef& listed : m_fileRefs)
    if (!listed.life.IsGone()) live.push_back(listed.reference);
  return live;
}

MkMultiFile* MkMultiFileDoc::FindOpenFile(MkMultiFile* file) {
  if (!file) return nullptr;
  for (MkFileRef* reference : GetFileRefs()) {
    if (MkMultiFile* open = reference->FileIfOpenAs(file)) return open;
  }
  return nullptr;
}

MkMultiFile* MkMultiFileDoc::NewFileForType(std::int32_t code) {
  return m_application ? m_application->NewFileForType(code) : nullptr;
}

bool MkMultiFileDoc::HasChangedFiles() {
  const std::vector<MkFileRef*> references = GetFileRefs();
  return std::any_of(references.begin(), references.end(), [](MkFileRef* reference) { return reference->IsChanged(); });
}

MkManager* MkMultiFileDoc::GetEditMgr() {
  return GetEditManager();
}

MkEddInfo* MkMultiFileDoc::GetDTDModel() {
  return m_edd ? m_edd->GetEddInfo() : nullptr;
}

MkEntitySet* MkMultiFileDoc::GetEntityListValue() {
  return m_entities ? m_entities->GetCurrentEntitySet() : nullptr;
}

void MkMultiFileDoc::UpdateEntitySet() {
  if (!m_entities || !m_fileRef) return;
  if (MkEntitySet* set = m_fileRef->GetEntitySet()) m_entities->SetCurrentEntitySet(set);
}

void MkMultiFileDoc::AttachWindow(vdialog* window) {
  vdialog* editing = m_edit ? m_edit->GetWindow() : nullptr;
  if (window && editing) window->SetLeader(editing);
}

void MkMultiFileDoc::AttachDialog(vdialog* dialog) {
  AttachWindow(dialog);
}

// --- Closing ---

bool MkMultiFileDoc::SettleSaves() {
  if (m_closing) return true;
  CommitTyping();
  // The files the references show are saved here too: their release in the
  // tear-down would ask when nothing can be kept any more. Each asks for its
  // name ("Save This File on Close : "); a cancel or a failure keeps the
  // document as it is.
  std::vector<MkFileRef*> references = GetFileRefs();
  std::stable_partition(references.begin(), references.end(),
                        [this](MkFileRef* reference) { return reference == m_fileRef.get(); });
  for (MkFileRef* reference : references) {
    if (!reference->IsChanged()) continue;
    if (reference->Save(MkFileCmd::kSaveOnClose, this) != MkSaveResult::Saved || reference->IsChanged()) return false;
  }
  return true;
}

bool MkMultiFileDoc::ConfirmClose(MkWindow*) {
  CommitTyping();
  if (HasChangedFiles() && !MkAskUserB(kCloseQuestionText)) return false;
  if (!SettleSaves()) return false;
  m_closing = true;  // the close that follows asks nothing more
  return true;
}

bool MkMultiFileDoc::CloseDocument() {
  if (!m_closing && !ConfirmClose(nullptr)) return false;
  TellEditorClosing();
  DeleteSelf();
  return true;
}

void MkMultiFileDoc::CloseImmediately() {
  TellEditorClosing();
  DeleteSelf();
}

void MkMultiFileDoc::TellEditorClosing() {
  if (m_editorTold) return;  // the close box told it already
  m_editorTold = true;
  Pass(GetEditManager(), MkCmd::kCloseAll);
  CommitTyping();
}

void MkMultiFileDoc::Destroy() {
  if (m_application) m_application->RemoveDocument(this);
  m_closing = true;
  // The editing window leads it: it goes before the window does.
  m_pageLayoutDialog.reset();
  // The notation manager's owner is the element-definition manager: it goes first.
  m_syntax.reset();
  m_notations.reset();
  if (m_edd) {
    m_edit = nullptr;
    m_attributes = nullptr;
    m_edd.reset();  // with the edit and attribute managers
  }
  if (MkDocsFileRef* reference = m_fileRef.release()) {
    RemoveFileRef(reference);
    // Nothing is asked here: a close settled the saves before, and the application ending
    // without a close asks nothing. The file leaves, and the reference deletes itself.
    reference->End(this);
  }
  m_fileRefs.clear();
  m_title.reset();
  m_entities.reset();
  MkVControl::Destroy();
}
