#include "views/MkEditMgrVCtrl.h"

#include <utility>

#include "app/MkCommands.h"
#include "app/MkDocWindow.h"
#include "app/MkSSMenuServer.h"
#include "app/MkVAREKApp.h"
#include "dtd/MkEddMgr.h"
#include "foundation/base/MkHandle.h"
#include "foundation/document/MkDataDSU.h"
#include "foundation/document/MkDataDoc.h"
#include "foundation/document/MkDocumentServices.h"
#include "foundation/files/MkFileManager.h"
#include "foundation/files/MkFileRef.h"
#include "kit/core/vassert.h"
#include "kit/core/vcontainer.h"

VK_DEFINE_CLASS(MkEditMgrVCtrl, MkVControl)

MkEditMgrVCtrl::MkEditMgrVCtrl() = default;

namespace {
constexpr const char* kViewContainer = "editScroll";
}  // namespace

MkEditMgrVCtrl::MkEditMgrVCtrl(MkManager* document, std::intptr_t key, MkSharedData* model,
                               vcontainer* container, MkVControl* owner, MkDataDoc* documentData) {
  Init();
  SetUp(document, key, model, container, owner, documentData);
}

void MkEditMgrVCtrl::Init() {
  MkVControl::Init();
  m_window.reset();
  m_documentData = nullptr;
  m_navigator = nullptr;
  m_squirrel = nullptr;
  m_currentFileRef = nullptr;
  m_showTags = 0;
  m_showEmpties = 1;
  m_optionFlag = 0;
  m_printOffset = 0;
  m_viewPage = 1;
}

void MkEditMgrVCtrl::SetUp(MkManager* document, std::intptr_t key, MkSharedData* model, vcontainer* container,
                           MkVControl* owner, MkDataDoc* documentData) {
  Attach(document, key, model, container, nullptr, owner, kControlKind);
  m_currentFileRef = reinterpret_cast<MkFileRef*>(key);
  m_documentData = documentData;
  SetStatus(kStatusNormal);
  SetState(kState);
  if (m_documentData) m_documentData->AddClient(kControlKind, this);
  OpenWindow();
  m_viewPage = 1;
}

void MkEditMgrVCtrl::SetUpEditMgr(const MkEditMgrArgs& args) {
  SetUp(args.document, args.key, args.context, nullptr, args.owner, args.documentData);
}

void MkEditMgrVCtrl::OpenWindow() {
  MkManager* document = GetId();
  VAREK_ASSERT(!m_window);  // one window per edit manager: the open one is in the main window's lists
  m_window = MkMake<MkDocWindow>();
  if (!m_window->Open(MkDocWindow::kEditing, document)) return;  // no layout: no window to show
  if (auto* views = vcast<vcontainer>(m_window->FindItem(vname(kViewContainer))))
    SetIdentity(document, views, nullptr);
  MkDocumentServices* services = MkDocumentServices::Of(document);
  SetTitle(services ? services->GetTitle() : nullptr);
  m_window->Open();  // inside the main window's area; the kit's open lists it in the Windows menu
}

void MkEditMgrVCtrl::SetTitle(MkHandle* title) {
  if (!title || !m_window) return;
  const std::string* text = title->GetText();
  if (!text) return;
  m_window->SetTitle(*text);
  if (MkVAREKApp* application = MkVAREKApp::Instance()) application->RenameWindow(m_window.get());
}

void MkEditMgrVCtrl::Machine(std::int32_t command) {
  switch (command) {
    case MkCmd::kSaveFile:
    case MkCmd::kSaveAs:
      return Save(command);
    case MkCmd::kGenerateSGML:
    case MkCmd::kGenerateXML:
      if (m_currentFileRef) m_currentFileRef->GenerateRequest(GetId(), command);
      return;
    case MkCmd::kSGMLTags:
      return ToggleShowTags();
    case MkCmd::kShowEmpties:
      return ToggleShowEmpties();
    case MkCmd::kOutline:
      return ToggleOutline();
    case MkCmd::kPgtUp:
      if (m_viewPage > 1) --m_viewPage;
      return;
    case MkCmd::kPgtDown:
      ++m_viewPage;
      return;
    case MkCmd::kParseComplete:
      PostMachine(MkCmd::kBuildViews);
      return;
    case MkCmd::kBuildViews:
      BindRoot();
      return;
    case MkFileManager::kCmdRunWhenReady:
      // The reads the generation waited for are done: the file manager runs it.
      if (MkFileManager* files = MkFileManager::Instance())
        files->PostMachine(MkFileManager::kCmdRunGeneration);
      return;
    default:
      // 1800 and 1947 go to the views of the root, which are not built yet;
      // every other command waits for the edit operations.
      return;
  }
}

void MkEditMgrVCtrl::BindRoot() {
  MkDataDSU* root = m_documentData ? m_documentData->GetRootUnit() : nullptr;
  auto* definitions = vcast<MkEddMgr>(GetOwner());
  // A tree read from a file holds its definitions as paths: unbound, it writes no tags at all.
  if (root && definitions) root->BindDefinitions(definitions);
}

void MkEditMgrVCtrl::Save(std::int32_t command) {
  if (m_currentFileRef) m_currentFileRef->Save(command, GetId());
}

void MkEditMgrVCtrl::ToggleShowTags() {
  m_showTags = !m_showTags;
}

void MkEditMgrVCtrl::ToggleShowEmpties() {
  m_showEmpties = !m_showEmpties;
}

void MkEditMgrVCtrl::ToggleOutline() {
  if (GetStatus() == kStatusNormal)
    SetStatus(kStatusOutline);
  else if (GetStatus() == kStatusOutline)
    SetStatus(kStatusNormal);
}

void MkEditMgrVCtrl::Destroy() {
  if (MkSSMenuServer* menus = MkSSMenuServer::Instance()) {
    menus->SetElementsLists(nullptr, nullptr, true);
    menus->SetInsertLists(nullptr, nullptr, true);
  }
  if (m_documentData) m_documentData->RemoveClient(this);
  m_documentData = nullptr;
  // Out of the member first: what the window's closing sets off finds no window here.
  if (MkOwner<MkDocWindow> window = std::move(m_window)) {
    window->CloseWindow();
    if (MkVAREKApp* application = MkVAREKApp::Instance()) {
      application->RemoveWindow(window.get());
      if (window->GetMainView()) application->RemoveChildWindow(window.get());
    }
  }
  MkVControl::Destroy();
}
