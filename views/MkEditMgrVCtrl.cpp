// The edit manager's life: set-up, the window, the root views, the view modes and Destroy.
#include "views/MkEditMgrVCtrl.h"

#include <utility>

#include "views/base/MkCommands.h"
#include "app/MkDocWindow.h"
#include "app/MkExportMgr.h"
#include "views/base/MkDocumentViewQueries.h"
#include "views/base/MkElementMenus.h"
#include "views/base/MkApplicationPort.h"
#include "dtd/MkEddInfo.h"
#include "foundation/managers/MkEddMgr.h"
#include "foundation/base/MkGlobalMethods.h"
#include "foundation/base/MkHandle.h"
#include "foundation/document/MkDataDSU.h"
#include "foundation/document/MkDataDZU.h"
#include "foundation/document/MkDataDoc.h"
#include "foundation/ports/MkDocumentServices.h"
#include "foundation/ports/MkStyleQueries.h"
#include "foundation/ports/MkUnitKinds.h"
#include "foundation/files/MkFileRef.h"
#include "kit/core/vassert.h"
#include "kit/core/vcontainer.h"
#include "foundation/managers/MkActiveContext.h"
#include "kit/gui/vtextitem.h"
#include "views/MkChooserVCtrl.h"
#include "views/MkContextVC.h"
#include "views/MkDSUVCtrl.h"
#include "views/MkEditCommands.h"
#include "views/MkSquirrel.h"

// Builds, connects and takes down one editing view of a document. Construction blanks the state,
// then SetUp attaches the object, registers it with the document data and the style queries, and
// opens its window. The document's tree gets no views until BuildViews runs: it finds or creates
// the root unit through MakeRootViews and hangs the root's view under the file reference's view.
// The tree belongs to the document data and is only borrowed here, while views are raw pointers
// paired with life watches, so one deleted elsewhere reads as gone. Destroy withdraws the
// registrations, then deletes the views before the window.
VK_DEFINE_CLASS(MkEditMgrVCtrl, MkVControl)

MkEditMgrVCtrl::MkEditMgrVCtrl() = default;

namespace {
constexpr const char* kViewContainer = MkEditMgrVCtrl::kViewContainerName;
}  // namespace

MkEditMgrVCtrl::MkEditMgrVCtrl(MkManager* document, std::intptr_t key, MkSharedData* model,
                               vcontainer* container, MkVControl* owner, MkDataDoc* documentData) {
  // Must come before SetUp: run afterwards, it would drop the window and chooser just made and
  // forget the registrations.
  Init();
  SetUp(document, key, model, container, owner, documentData);
}

void MkEditMgrVCtrl::Init() {
  MkVControl::Init();
  m_window.reset();
  m_documentData = nullptr;
  m_navigator = nullptr;
  m_squirrel = nullptr;
  m_chooser.reset();
  m_contextBar.reset();
  SetFocusField(nullptr);
  m_currentUnit = nullptr;
  m_currentItem = nullptr;
  m_currentFileRef = nullptr;
  m_rootUnit = nullptr;
  m_rootView = nullptr;
  m_rootViewLife = MkLifeWatch();
  m_fileRefView = nullptr;
  m_fileRefViewLife = MkLifeWatch();
  m_watchesStyles = false;
  m_showTags = 0;
  m_showEmpties = 1;
  m_layoutLimit = 0;
  m_optionFlag = 0;
  m_printOffset = 0;
  m_viewWidth = 0;
  m_viewHeight = 0;
  m_refreshPosted = false;
  m_pendingRecord.reset();
  m_lastRecord.reset();
  m_notRecorded = 0;
  m_typingRecord = nullptr;
  m_typingUnit = nullptr;
  m_unrecordedChange = false;
  m_editEpoch = 0;
  m_markText.reset();
  m_viewPage = 1;
  m_entityKeyState = kEntityKeyIdle;
  m_entityFirstKey = 0;
}

void MkEditMgrVCtrl::SetUp(MkManager* document, std::intptr_t key, MkSharedData* model, vcontainer* container,
                           MkVControl* owner, MkDataDoc* documentData) {
  Attach(document, key, model, container, nullptr, owner, kControlKind);
  // The key is the address of this view's own file reference. Other methods compare
  // m_currentFileRef with GetKey() to tell whether the position is in the view's own file or in an
  // included one.
  m_currentFileRef = reinterpret_cast<MkFileRef*>(key);
  m_documentData = documentData;
  SetStatus(kStatusNormal);
  SetState(kState);
  if (m_documentData) m_documentData->AddClient(kControlKind, this);
  MkStyleQueries::Installed().AddClient(kControlKind, this);
  m_watchesStyles = true;
  // Opened before the chooser is made, because a successful open swaps the container for the
  // window's, and the chooser takes GetContainer().
  OpenWindow();
  m_viewWidth = 0;
  m_viewHeight = 0;
  m_viewPage = 1;
  m_chooser = MkMake<MkChooserVCtrl>(document, key, nullptr, GetContainer(), nullptr);
  m_chooser->SetEditManager(this);
}

// The context becomes the model, which GetActiveContext casts back. No container is passed: the
// one found in the window's layout takes its place.
void MkEditMgrVCtrl::SetUpEditMgr(const MkEditMgrArgs& args) {
  SetUp(args.document, args.key, args.context, nullptr, args.owner, args.documentData);
}

void MkEditMgrVCtrl::SetWalker(MkVControl* walker) {
  SetSquirrel(vcast<MkSquirrel>(walker));
}

MkActiveContext* MkEditMgrVCtrl::GetActiveContext() const {
  return vcast<MkActiveContext>(GetModel());
}

// Code that uses the root view asks here instead of reading m_rootView, which can still hold the
// address of a view already deleted.
MkVControl* MkEditMgrVCtrl::GetRootView() const {
  return m_rootViewLife.IsGone() ? nullptr : m_rootView;
}

void MkEditMgrVCtrl::OpenWindow() {
  MkManager* document = GetId();
  VAREK_ASSERT(!m_window);  // one window per edit manager: the open one is in the main window's lists
  m_window = MkMake<MkDocWindow>();
  if (!m_window->Open(MkDocWindow::kEditing, document)) return;  // no layout: no window to show
  if (auto* views = vcast<vcontainer>(m_window->FindItem(vname(kViewContainer))))
    SetIdentity(document, views, nullptr);
  // Reached only when the layout opened, so m_contextBar can be null while m_window is set.
  m_contextBar = MkMake<MkContextVC>();
  m_contextBar->Setup(document, GetKey(), nullptr, this,
                      vcast<vtextitem>(m_window->FindItem(vname(kContextPathName))),
                      vcast<vtextitem>(m_window->FindItem(vname(kContextReferenceName))),
                      vcast<vcontainer>(m_window->FindItem(vname(kContextIconName))));
  MkDocumentServices* services = MkDocumentServices::Of(document);
  SetTitle(services ? services->GetTitle() : nullptr);
  m_window->Open();  // inside the main window's area; the kit's open lists it in the Windows menu
}

void MkEditMgrVCtrl::SetTitle(MkHandle* title) {
  if (!title || !m_window) return;
  const std::string* text = title->GetText();
  if (!text) return;
  m_window->SetTitle(*text);
  if (auto* application = MkApplicationPort::Installed()) application->RenameWindow(m_window.get());
}

// ---- the root views -----------------------------------------------------------------------------

std::int32_t MkEditMgrVCtrl::MakeRootViews() {
  // A result of 0 means no document data, or neither a root nor a definition to make one from. A
  // result of 1 promises a root unit but not a view, since CreateViewController may return null.
  if (!m_documentData) return 0;
  auto* definitions = vcast<MkEddMgr>(GetOwner());
  m_rootUnit = m_documentData->GetRootUnit();
  if (m_rootUnit) {
    // A tree read from a file holds its definitions as paths: unbound, it writes no tags at all.
    if (definitions) m_rootUnit->BindDefinitions(definitions);
  } else {
    // A document without a root gets two units from the same definition: the document root, and
    // inside it the top element with its default attributes and required children.
    MkEddData* element = definitions ? definitions->GetRootNode() : nullptr;
    if (!element) return 0;
    auto root = MkMake<MkDataDZU>(MkUnitKind::kDocumentRoot, element);
    // Taken before the move, which leaves root empty; the document data owns the unit from then
    // on.
    MkDataDZU* made = root.get();
    m_documentData->SetRootUnit(std::move(root));
    m_rootUnit = made;
    auto top = MkMake<MkDataDSU>(MkUnitKind::kElement, element, made);
    top->CreateDefaultAttributes();
    top->FillRequiredChildren();
    // A unit the root does not place stays ours, and goes.
    if (made->InsertChildInModelOrder(top.get())) static_cast<void>(top.release());
  }
  if (MkEddInfo* model = m_documentData->GetDTDModel()) model->AddElementMatchSharer(this, kControlKind);
  const auto id = reinterpret_cast<std::intptr_t>(GetId());
  // Made once and kept if this runs again. StepOutOfFile reads the key of a reference's view as
  // the enclosing file reference, so the 0 passed here stands for none.
  if (m_currentFileRef && !m_fileRefView) {
    m_fileRefView = m_currentFileRef->CreateRefView(id, 0, GetContainer(), nullptr, this);
    m_fileRefViewLife = m_fileRefView ? m_fileRefView->LifeToken().Watch() : MkLifeWatch();
  }
  m_rootView = m_rootUnit->CreateViewController(id, GetKey(), GetContainer(), nullptr, this);
  m_rootViewLife = m_rootView ? m_rootView->LifeToken().Watch() : MkLifeWatch();
  MkVControl* fileRefView = m_fileRefViewLife.IsGone() ? nullptr : m_fileRefView;
  // A root view that already has a parent stays where it is. Otherwise both directions are linked:
  // the parent's list of sub-controls and the child's parent pointer.
  if (m_rootView && fileRefView && !m_rootView->GetParentControl()) {
    fileRefView->AppendSubControl(m_rootView);
    m_rootView->SetParentControl(fileRefView);
  }
  // Sent after the views are made, so that they can receive it.
  if (m_currentFileRef) m_currentFileRef->BroadcastIfReadOnly();
  return 1;
}

// The result is null on success as well as on failure, so it tells the caller nothing.
MkDataDSU* MkEditMgrVCtrl::BuildViews() {
  if (!MakeRootViews()) return nullptr;
  PublishRoot();
  FollowContextUnit();
  if (MkVControl* focus = GetFocusControl()) {
    focus->Machine(MkCmd::kDialogActivated);
    focus->Machine(MkEditCmd::kTakeFocus);
  }
  if (MkExportMgr* exports = MkExportMgr::Instance()) exports->PostMachine(MkEditCmd::kExportParseLog);
  // Creating the root, filling in children and binding definitions may mark units as changed.
  // Clearing this last keeps a document just opened from counting as edited.
  if (m_rootUnit) m_rootUnit->ClearChanged();
  return nullptr;
}

// ---- the view modes -----------------------------------------------------------------------------

void MkEditMgrVCtrl::ToggleShowTags() {
  m_showTags = !m_showTags;
  if (MkVControl* root = GetRootView()) root->ReapplyStateTree();
}

void MkEditMgrVCtrl::ToggleShowEmpties() {
  m_showEmpties = !m_showEmpties;
  if (MkVControl* root = GetRootView()) root->ReapplyStateTree();
}

// The alias mode is kept by the definitions manager, not by this view; without such an owner the
// answer is false.
bool MkEditMgrVCtrl::ShowsAliases() const {
  auto* definitions = vcast<MkEddMgr>(GetOwner());
  return definitions && definitions->GetAliasMode() != 0;
}

vsize MkEditMgrVCtrl::PageArea() const {
  auto* document = dynamic_cast<MkDocumentViewQueries*>(GetId());
  return document ? document->GetPageArea() : vsize{};
}

std::int32_t MkEditMgrVCtrl::PageAreaWidth() const {
  const vsize page = PageArea();
  // A width of 0 or less falls back to the default, while a width of 480 is returned as 480.
  return page.width > 0 ? page.width : kDefaultPageAreaWidth;
}

void MkEditMgrVCtrl::ToggleOutline() {
  // Any status other than these two is left as it is.
  if (GetStatus() == kStatusNormal)
    SetStatus(kStatusOutline);
  else if (GetStatus() == kStatusOutline)
    SetStatus(kStatusNormal);
}

void MkEditMgrVCtrl::Save(std::int32_t command) {
  // Saves the file that holds the current position, which is an included file when the caret
  // stands in one.
  if (m_currentFileRef) m_currentFileRef->Save(command, GetId());
}

void MkEditMgrVCtrl::FailBeep(std::int32_t) {
  MkBeep();
}

// ---- the end ------------------------------------------------------------------------------------

void MkEditMgrVCtrl::Destroy() {
  if (MkElementMenus* menus = MkElementMenus::Installed()) {
    menus->SetElementsLists(nullptr, nullptr, true);
    menus->SetInsertLists(nullptr, nullptr, true);
  }
  if (m_watchesStyles) MkStyleQueries::Installed().RemoveClient(this);
  // Cleared along with the registration, so a second pass would not remove the client again.
  m_watchesStyles = false;
  if (m_documentData) {
    if (MkEddInfo* model = m_documentData->GetDTDModel()) model->RemoveElementMatchSharer(this);
    m_documentData->RemoveClient(this);
  }
  // From here on, methods that test for document data, such as MakeRootViews, return early if the
  // teardown below calls back into them.
  m_documentData = nullptr;
  if (MkExportMgr* exports = MkExportMgr::Instance()) {
    exports->ForgetFindTarget(this);
    exports->ForgetOtherCharTarget(this);
  }
  // Records still kept go with what they kept; a posted one is dropped with this target.
  m_pendingRecord.reset();
  m_lastRecord.reset();
  // The views name this manager as their owner: they go while it is here.
  SetFocusField(nullptr);
  if (MkVControl* root = GetRootView()) root->DeleteSelf();
  m_rootView = nullptr;
  // The watch is read only now, after the root view was deleted, in case this view went with it.
  if (MkVControl* fileRefView = m_fileRefViewLife.IsGone() ? nullptr : m_fileRefView) fileRefView->DeleteSelf();
  m_fileRefView = nullptr;
  m_chooser.reset();
  m_contextBar.reset();  // its indicator stands in the window
  m_squirrel = nullptr;
  m_markText.reset();
  // Out of the member first: what the window's closing sets off finds no window here.
  if (MkOwner<MkDocWindow> window = std::move(m_window)) {
    window->CloseWindow();
    if (auto* application = MkApplicationPort::Installed()) {
      // The local owner keeps the window alive through these calls, so the pointer is still valid;
      // the window is freed at the end of the block.
      application->RemoveWindow(window.get());
      if (window->GetMainView()) application->RemoveChildWindow(window.get());
    }
  }
  // The base class goes last, since the steps above still work on an attached control.
  MkVControl::Destroy();
}
