/*
 * Runs a file reference in the view tree, collapsed as a box or expanded as the referenced file's
 * own view between two break marks. Commands come in through Machine; expanding, refreshing and
 * generating go to OpenFile while there is no file view, and OpenFile asks the reference to read.
 * When kReadComplete arrives, FileReady has BuildFileView check the file and attach its view, then
 * finishes the command kept in m_pendingCommand. PrepareOpen has to run before the read is
 * requested, since it stores the command and the read mode the later steps use. Failure, refusal
 * and cancelling clear the pending command.
 */
#include "views/MkFileRefVCtl.h"

#include <string>
#include <utility>

#include "app/MkVAREKApp.h"
#include "dtd/MkEddInfo.h"
#include "dtd/MkEddMgr.h"
#include "dtd/MkEntityListMgr.h"
#include "foundation/base/MkGlobalMethods.h"
#include "foundation/base/MkMachineData.h"
#include "foundation/base/MkResourceLists.h"
#include "foundation/document/MkDataDSU.h"
#include "foundation/document/MkDataDZU.h"
#include "foundation/files/MkFileManager.h"
#include "foundation/files/MkFileRef.h"
#include "foundation/files/MkFileWriteMgr.h"
#include "foundation/files/MkPParseData.h"
#include "foundation/files/MkParseCompEvnt.h"
#include "foundation/ports/MkDocumentServices.h"
#include "foundation/ports/MkFileCommands.h"
#include "foundation/ports/MkUnitKinds.h"
#include "kit/core/vcontainer.h"
#include "views/MkClumpTags.h"
#include "views/MkDSUVCtrl.h"
#include "views/MkEditCommands.h"
#include "views/MkEditMgrVCtrl.h"
#include "views/MkFileBreakView.h"
#include "views/MkFileRefBox.h"
#include "views/MkUnitViewCommands.h"
#include "views/base/MkCommands.h"

VK_DEFINE_CLASS(MkFileRefVCtl, MkRefVCtl)

namespace {

constexpr std::int32_t kFileRefGenerate = MkEditCmd::kViews3111;
constexpr std::int32_t kFileRefReadAdded = MkFileWriteMgr::kCmdReadAdded;
constexpr std::int32_t kFileRefReadDone = MkFileWriteMgr::kCmdReadDone;
constexpr std::int32_t kFileRefRefused = MkFileManager::kCmdReadRefused;
constexpr std::int32_t kFileRefCancelled = 3105;
// The kinds of a root's child that a file of another kind (a picture, an unsupported file) is.
constexpr std::int16_t kFileRefShownKinds[] = {2004, 2015, 2016, 2014};

// In these modes BuildFileView may accept a root by the kind of its children alone, without
// comparing definitions.
bool FileRefModeTakesAnyFile(std::int32_t mode) {
  return mode == MkFileManager::kModeKeepOwnDtd || mode == MkFileManager::kModeKeepOwnDtdB ||
         mode == MkFileManager::kModeKeepOwnDtdC;
}

MkDataDSU* FileRefChildOfKind(MkDataDSU* unit, std::int16_t kind) {
  // Children count from 1. A null unit ends the loop before its first step, so the result is
  // nullptr and the caller need not check.
  for (std::int32_t i = 1; unit && i <= unit->ChildCount(); ++i)
    if (auto* child = vcast<MkDataDSU>(unit->ChildAt(i)); child && child->GetKind() == kind) return child;
  return nullptr;
}

// The first unit of a read root that stands for its content: a document root's top unit.
MkDataDSU* FileRefFirstContent(MkDataDSU* root) {
  if (auto* documentRoot = vcast<MkDataDZU>(root)) {
    if (MkDataDSU* top = documentRoot->FindTopUnit()) return top;
  }
  // Other roots, and a document root without a top unit, stand for themselves.
  return root;
}

void FileRefTellFileManager(std::int32_t command) {
  if (MkFileManager* files = MkFileManager::Instance()) files->Machine(command);
}

}  // namespace

void MkFileRefVCtl::Init() {
  MkRefVCtl::Init();
  m_fileView = nullptr;
  m_fileViewLife = MkLifeWatch();
  m_pendingCommand = kNoCommand;
  m_requestValue = 0;
  m_requestMode = kNoCommand;
  m_writer.reset();
}

void MkFileRefVCtl::SetUpView(const MkViewArgs& args) {
  MkRefVCtl::SetUpView(args);
  if (args.parent) EnsureBlankSpace();
}

void MkFileRefVCtl::Destroy() {
  // The pointer and its watch are cleared as a pair here, in Init and in kResetToRoot, so that no
  // watch on an old view stays beside an empty pointer.
  m_fileView = nullptr;
  m_fileViewLife = MkLifeWatch();
  m_writer.reset();
  MkRefVCtl::Destroy();
}

MkFileRef* MkFileRefVCtl::GetReference() const { return vcast<MkFileRef>(GetModel()); }

MkFileRefBox* MkFileRefVCtl::GetBox() const { return dynamic_cast<MkFileRefBox*>(ItemForNumber(kBoxNumber)); }

// The key is a plain word and the cast checks nothing, so whoever creates this view must give it
// an MkFileRef pointer or 0. BuildFileView passes the reference for the views of a file; 0 ends
// the chain that ShownAround walks.
MkFileRef* MkFileRefVCtl::EnclosingReference() const { return reinterpret_cast<MkFileRef*>(GetKey()); }

void MkFileRefVCtl::CreateItems() {
  // A box already there means the items exist, so a second call adds nothing.
  if (ItemForNumber(kBoxNumber) || !GetContainer()) return;
  AddItem(kStartNumber, MkMake<MkFileBreakView>(GetId(), GetContainer(), this, nullptr, kStartNumber));
  AddItem(kBoxNumber, MkMake<MkFileRefBox>(GetId(), GetContainer(), this, GetReference()));
  AddItem(kEndNumber, MkMake<MkFileBreakView>(GetId(), GetContainer(), this, nullptr, kEndNumber));
}

void MkFileRefVCtl::FocusItem() {
  vdialogItem* item = ItemForNumber(IsExpanded() ? kStartNumber : kBoxNumber);
  if (item) item->TakeFocus();
}

void MkFileRefVCtl::Machine(std::int32_t command) {
  MkFileRef* reference = GetReference();
  MkEditMgrVCtrl* editor = GetEditManager();
  MkVControl* fileView = GetFileView();
  auto newCurrentElsewhere = [this] {
    if (MkVControl* parent = GetParentControl()) parent->Machine(MkViewCmd::kNewCurrentElsewhere);
  };
  switch (command) {
    case MkCmd::kDialogActivated:
      return FocusItem();
    case MkEditCmd::kFocusRefreshed:
      ScrollIntoView();
      return;
    case MkEditCmd::kFocusLeaving:
      // Returning here keeps the command from the base class, which the default case would hand it
      // to.
      return;
    case MkEditCmd::kStylesChanged:
      if (GetOption() & kReadOnlyFilesBit) DisableSubViews();
      return;
    case MkFileCmd::kReadFailed:
      // The pending command is tested before it is cleared: for a generate the file manager is not
      // told. A writer, if there is one, hears of the failure whichever command was pending.
      if (m_pendingCommand != kFileRefGenerate) FileRefTellFileManager(MkFileManager::kCmdClearFailed);
      m_pendingCommand = kNoCommand;
      if (m_writer) m_writer->Machine(MkFileCmd::kReadFailed);
      if (reference) reference->Collapse(GetId(), MkFileCmd::kDetachNoSaveAlt);
      return;
    case MkCmd::kCloseAll:
    case MkCmd::kCommitTyping:
      // The file's views hear the command before this control acts on it. kCommitTyping ends
      // there, while kCloseAll goes on to the base class.
      if (fileView) fileView->MachineToTree(command);
      if (command == MkCmd::kCloseAll) MkRefVCtl::Machine(command);
      return;
    case MkEditCmd::kBeforeInsert:
      if (MkDocumentServices* document = MkDocumentServices::Of(GetId())) document->RemoveFileRef(reference);
      MkRefVCtl::Machine(command);
      return;
    case MkEditCmd::kTakeFocus:
      if (MkVAREKApp* application = MkVAREKApp::Instance()) application->SetCommandTarget(this);
      return FocusItem();
    case MkViewCmd::kExpandReference:
      // Without a view the file is read first, and FileReady does the steps below once the view is
      // built, adding a rebuild of the definitions.
      if (!fileView) return OpenFile(command);
      SetStateTree(kStateExpand);
      newCurrentElsewhere();
      if (editor) editor->PostMachine(MkEditCmd::kRefreshRequest);
      return;
    case MkViewCmd::kCollapseReference:
      // The order matters: SetStateTree covers this control too, so its own state is set
      // afterwards. The other way round, the hidden state would win and the box could not show or
      // take the focus.
      SetStateTree(MkClumpState::kHidden);
      SetState(MkClumpState::kShownInReference);
      newCurrentElsewhere();
      if (editor) editor->PostMachine(MkEditCmd::kRefreshRequest);
      if (MkFileRefBox* box = GetBox()) box->TakeFocus();
      return;
    case MkViewCmd::kRefreshReference:
      if (!fileView) OpenFile(command);
      return;
    case kFileRefRefused:
      if (m_writer) m_writer->Machine(kFileRefRefused);
      m_pendingCommand = kNoCommand;
      return;
    case kFileRefCancelled:
      if (m_pendingCommand != kFileRefGenerate)
        FileRefTellFileManager(MkFileManager::kCmdClearFailed);
      else if (m_writer)
        m_writer->Machine(kFileRefRefused);
      m_pendingCommand = kNoCommand;
      return;
    case kFileRefGenerate: {
      MkFileRef* enclosing = EnclosingReference();
      MkFileWriteMgr* parent = enclosing ? enclosing->GetWriter() : nullptr;
      // Each generate gets a new writer, which replaces any earlier one. Its parent is the writer
      // of the enclosing reference, or null when there is no enclosing reference or it has no
      // writer.
      m_writer = MkMake<MkFileWriteMgr>(parent, reference ? reference->GetFile() : nullptr, reference, GetId());
      if (!fileView) return OpenFile(command);
      // No read is needed here, but the writers get the same messages as around one: the parent
      // hears of an added read before the command goes down the tree, and this writer hears that
      // it is done afterwards.
      if (parent) parent->Machine(kFileRefReadAdded);
      fileView->MachineToTree(command);
      m_writer->Machine(kFileRefReadDone);
      return;
    }
    case MkEditCmd::kResetToRoot:
      // When Collapse succeeds, the view is forgotten along with the expanded state. Otherwise the
      // file stays attached and the command goes down into its views instead.
      if (reference && reference->Collapse(GetId(), MkFileRef::kCmdResetFileRef)) {
        SetExpandedState(0);
        m_fileView = nullptr;
        m_fileViewLife = MkLifeWatch();
      } else if (fileView) {
        fileView->MachineToTree(command);
      }
      return;
    default:
      MkRefVCtl::Machine(command);
      return;
  }
}

void MkFileRefVCtl::Machine(std::int32_t command, MkOwner<MkMachineData> data) {
  if (command == MkFileCmd::kReadComplete) {
    auto* event = vcast<MkParseCompEvnt>(data.get());
    FileReady(event ? dynamic_cast<MkManager*>(event->GetFirstValue()) : GetId());
    return;
  }
  // The data is released before the command runs, since the one-argument Machine has no use for
  // it.
  data.reset();
  Machine(command);
}

MkOwner<MkPParseData> MkFileRefVCtl::PrepareOpen(std::int32_t command) {
  MkEditMgrVCtrl* editor = GetEditManager();
  MkFileRef* reference = GetReference();
  // The item that holds the reference is where the file goes, whichever unit holds the caret.
  auto* item = reference ? vcast<MkDataDSU>(reference->GetOwner()) : nullptr;
  MkOwner<MkPParseData> request = editor && item ? editor->MakeParseRequest(item) : nullptr;
  // Nothing has been stored yet at this point, so a failed attempt leaves the earlier pending
  // command and read mode as they were.
  if (!request) return nullptr;
  request->SetFlag(1);
  // OpenFile moves the request on to the reference, so the values needed after the read are copied
  // while it is still at hand.
  m_requestValue = request->GetValue();
  m_requestMode = request->GetSecondValue();
  m_pendingCommand = command;
  return request;
}

// Tells whether showing the file here would put it inside itself. Each enclosing reference is
// tested for being the same reference, having the same open file, or having the file that the
// entity's text leads to; the last test works even before this reference has a file. If file b
// refers to c and c refers back to b, the walk from the view in c passes the reference to c, then
// meets the one to b and returns true.
bool MkFileRefVCtl::ShownAround() {
  MkFileRef* reference = GetReference();
  MkEditMgrVCtrl* editor = GetEditManager();
  if (!reference) return false;
  auto* name = vcast<MkHandle>(reference->GetEntityName());
  MkDocumentServices* document = MkDocumentServices::Of(GetId());
  MkEntityListMgr* entities = document ? document->GetEntityListMgr() : nullptr;
  MkEntity* entity = entities && name ? entities->Find(name, reference->GetKind()) : nullptr;
  MkHandle* text = entity ? entities->GetEntText(name, reference->GetKind()) : nullptr;
  const std::string* identifier = text ? text->GetText() : nullptr;
  // Up the chain of references this view stands inside, to the document's own.
  std::int32_t steps = 0;
  // The limit of 1000 steps keeps a chain that leads back to itself from running without end; past
  // it the answer is false.
  for (MkFileRef* around = EnclosingReference(); around && steps < 1000; ++steps) {
    if (around == reference) return true;
    MkMultiFile* file = around->GetFile();
    if (file && reference->GetFile() == file) return true;
    if (file && identifier) {
      const std::string& spec = file->GetFileSpec();
      // The folder part of the enclosing file's path: "/books/ch1.xml" gives "/books", and a path
      // without a slash gives an empty string.
      const std::string beside = spec.substr(0, spec.find_last_of('/') == std::string::npos ? 0 : spec.find_last_of('/'));
      const std::string path = MkFileRef::FindEntityFile(*identifier, beside);
      if (!path.empty() && file->NamesTheFile(path)) return true;
    }
    // The enclosing reference's own view in this editor carries the key of the next reference out.
    // Without an editor the walk ends after the nearest one.
    MkVControl* view = editor ? around->ClientWithOwner(editor) : nullptr;
    around = view ? reinterpret_cast<MkFileRef*>(view->GetKey()) : nullptr;
  }
  return false;
}

void MkFileRefVCtl::OpenFile(std::int32_t command) {
  MkFileRef* reference = GetReference();
  if (!reference) return;
  if (ShownAround()) {
    auto* name = vcast<MkHandle>(reference->GetEntityName());
    const std::string* text = name ? name->GetText() : nullptr;
    MkShowMessage("The file of \"" + (text ? *text : std::string()) + "\" " + kShownAroundText);
    // This call has not set a pending command yet and no read will follow, so the writer must be
    // told of the refusal here.
    if (command == kFileRefGenerate && m_writer) m_writer->Machine(kFileRefRefused);
    return;
  }
  MkOwner<MkPParseData> request = PrepareOpen(command);
  if (!request) {
    MkShowResourceMessage(MkResourceLists::kDialogTexts, kNoRequestText);
    return;
  }
  if (command == kFileRefGenerate) {
    MkFileRef* enclosing = EnclosingReference();
    // Sent before the read is requested, so that the parent knows of it even if the reference
    // completes the read within that call.
    if (MkFileWriteMgr* parent = enclosing ? enclosing->GetWriter() : nullptr) parent->Machine(kFileRefReadAdded);
  }
  if (MkFileManager* files = MkFileManager::Instance()) files->AddPair(reference, this);
  reference->RequestReadWithData(GetId(), std::move(request));
}

void MkFileRefVCtl::FileReady(MkManager*) {
  if (BuildFileView()) {
    MkVControl* fileView = GetFileView();
    MkEditMgrVCtrl* editor = GetEditManager();
    auto newCurrentElsewhere = [this] {
      if (MkVControl* parent = GetParentControl()) parent->Machine(MkViewCmd::kNewCurrentElsewhere);
    };
    switch (m_pendingCommand) {
      case MkViewCmd::kExpandReference:
        SetStateTree(kStateExpand);
        newCurrentElsewhere();
        if (editor) {
          editor->PostMachine(MkEditCmd::kRefreshRequest);
          editor->PostMachine(MkEditCmd::kDefinitionsRebuild);
        }
        break;
      case MkViewCmd::kRefreshReference:
      case kFileRefGenerate: {
        // Refreshing and generating must not change what is seen. The state is noted before the
        // whole tree is hidden and then put back on this control alone, so a collapsed reference
        // stays collapsed with its file's view hidden behind it.
        const std::int16_t state = GetState();
        newCurrentElsewhere();
        SetStateTree(MkClumpState::kHidden);
        SetState(state);
        if (m_pendingCommand == kFileRefGenerate) {
          // Nested references report their own reads to the writer of the reference around them,
          // so the command goes down before this writer hears that its read is done.
          if (fileView) fileView->MachineToTree(kFileRefGenerate);
          if (m_writer) m_writer->Machine(kFileRefReadDone);
          if (editor) editor->PostMachine(MkEditCmd::kRefreshRequest);
        }
        break;
      }
      default:
        break;
    }
  } else if (m_pendingCommand == kFileRefGenerate && m_writer) {
    m_writer->Machine(kFileRefRefused);
  }
  // Cleared whether or not the view was built, so that a later kReadComplete does not carry out
  // the same command twice.
  m_pendingCommand = kNoCommand;
}

// Takes the read back by collapsing the reference, then shows the alert; 0 shows none, for a
// caller with its own message.
void MkFileRefVCtl::Refuse(std::int32_t alert) {
  if (MkFileRef* reference = GetReference()) reference->Collapse(GetId(), MkFileCmd::kDetachNoSaveAlt);
  if (alert) MkShowResourceMessage(MkResourceLists::kEditorAlerts, alert);
}

// Returns 1 with the file's view attached, or 0. The tests of whether the file may stand here all
// come before the parent's empty children are removed and the entities merged, so a refused file
// leaves both untouched.
std::int32_t MkFileRefVCtl::BuildFileView() {
  MkFileRef* reference = GetReference();
  MkEditMgrVCtrl* editor = GetEditManager();
  auto* item = reference ? vcast<MkDataDSU>(reference->GetOwner()) : nullptr;
  auto* parent = item ? vcast<MkDataDSU>(item->GetParent()) : nullptr;
  auto* root = reference ? vcast<MkDataDSU>(reference->GetPrincipal()) : nullptr;
  if (!reference || !editor || !parent || !root) return 0;
  // The read may have found the file open already: one shown around this view is never shown
  // inside it.
  if (ShownAround()) {
    Refuse(0);
    auto* name = vcast<MkHandle>(reference->GetEntityName());
    const std::string* text = name ? name->GetText() : nullptr;
    MkShowMessage("The file of \"" + (text ? *text : std::string()) + "\" " + kShownAroundText);
    return 0;
  }
  bool shown = false;
  // A root with a child of kind 2004, for one, sets shown here and so skips both the placement
  // tests and the notation test below.
  if (FileRefModeTakesAnyFile(m_requestMode))
    for (std::int16_t kind : kFileRefShownKinds)
      if (FileRefChildOfKind(root, kind)) shown = true;
  auto* definitions = vcast<MkEddMgr>(editor->GetOwner());
  MkEddInfo* own = definitions ? definitions->GetEddInfo() : nullptr;
  if (!shown && own && reference->GetDTDModel() == own) {
    // Bound first, so that the definition taken from the first content can be compared with the
    // parent's and tested for a place among its children.
    root->BindDefinitions(definitions);
    MkDataDSU* first = FileRefFirstContent(root);
    MkEddData* d = first ? first->GetDefinition() : nullptr;
    // A file read as the content of the element the reference stands in holds that content in
    // a unit of the element's own.
    if (d && m_requestMode == MkPParseData::kModeContent && d == parent->GetDefinition()) shown = true;
    if (d && (parent->CanPlaceBefore(item, d) || parent->CanPlaceAfter(item, d))) shown = true;
    if (!shown && d) {
      // Failing that, in place of the branch that holds the reference in its enclosing element.
      MkDataDSU* enclosing = parent->EnclosingElement();
      MkDataDSU* branch = enclosing ? enclosing->ChildContaining(item) : nullptr;
      // A list, say, may be refused beside the reference inside a text unit, yet be accepted
      // beside that whole text unit in the enclosing element.
      if (branch && (enclosing->CanPlaceBefore(branch, d) || enclosing->CanPlaceAfter(branch, d))) shown = true;
    }
    // Also reached when d is null: a file whose first content has no definition counts as
    // misplaced.
    if (!shown) {
      Refuse(kMisplacedAlert);
      return 0;
    }
  } else if (!shown) {
    // Reached when the editor has no definitions or the file's differ from them. With a notation
    // the file is shown without any placement test; without one it is refused.
    if (reference->GetNotationIdKind(GetId()) == kMkUnset) {
      Refuse(kOtherDtdAlert);
      return 0;
    }
    shown = true;
  }

  parent->RemoveEmptyChildrenExcept(item);
  MkDocumentServices* document = MkDocumentServices::Of(GetId());
  if (MkEntitySet* set = reference->GetEntitySet())
    if (MkEntityListMgr* entities = document ? document->GetEntityListMgr() : nullptr)
      entities->MergeEntities(set, editor->GetRootUnit());
  if (document) document->AddFileRef(reference);
  // The reference goes in as a plain word and comes back as the key that ShownAround follows
  // outwards.
  MkVControl* view = root->CreateViewController(reinterpret_cast<std::intptr_t>(GetId()),
                                                reinterpret_cast<std::intptr_t>(reference), GetContainer(), this,
                                                editor);
  if (!view) return 0;
  // The view may already hang under this control, and is then left alone. One under another parent
  // is taken out there first, so that it is not listed under both.
  if (view->GetParentControl() != this || SubControlCount() == 0) {
    if (MkVControl* was = view->GetParentControl(); was && was != this) was->RemoveSubControl(view);
    view->SetParentControl(this);
    AppendSubControl(view);
  }
  m_fileView = view;
  m_fileViewLife = view->LifeToken().Watch();
  MkMultiFile* file = reference->GetFile();
  // Comes after m_fileView is set, because DisableSubViews sends its command to the stored view.
  if ((GetOption() & kReadOnlyFilesBit) || (file && file->IsReadOnly())) DisableSubViews();
  reference->SetEntityTextToPath(GetId());
  return 1;
}

void MkFileRefVCtl::DisableSubViews() {
  if (MkVControl* view = GetFileView()) view->MachineToTree(MkViewCmd::kDisableView);
}

vsize MkFileRefVCtl::LayoutHeader(std::int32_t x, std::int32_t y) {
  vsize size;
  // Both items go to the same point, as the mark belongs to the expanded reference and the box to
  // the collapsed one. The size is therefore the larger of the two, not their sum: 16 by 16 and
  // 120 by 16 give 120 by 16.
  for (std::int32_t number : {kStartNumber, kBoxNumber})
    if (auto* clump = dynamic_cast<MkVClump*>(ItemForNumber(number))) {
      const vsize placed = clump->PlaceAt(x, y);
      size.width = std::max(size.width, placed.width);
      size.height = std::max(size.height, placed.height);
    }
  return size;
}

vsize MkFileRefVCtl::LayoutTrailer(std::int32_t x, std::int32_t y) {
  auto* clump = dynamic_cast<MkVClump*>(ItemForNumber(kEndNumber));
  return clump ? clump->PlaceAt(x, y) : vsize{};
}

void MkFileRefVCtl::ApplyHook(std::int32_t height) {
  for (std::int32_t number : {kStartNumber, kBoxNumber, kEndNumber})
    if (auto* clump = dynamic_cast<MkVClump*>(ItemForNumber(number))) clump->PlaceInView(height);
}

// The end mark is left to AfterVisit, so that it is placed after whatever is visited between the
// two calls.
void MkFileRefVCtl::BeforeVisit() {
  for (std::int32_t number : {kStartNumber, kBoxNumber})
    if (auto* clump = dynamic_cast<MkVClump*>(ItemForNumber(number))) clump->PlaceInPagedView();
}

void MkFileRefVCtl::AfterVisit() {
  if (auto* clump = dynamic_cast<MkVClump*>(ItemForNumber(kEndNumber))) clump->PlaceInPagedView();
}

bool MkFileRefVCtl::SetState(std::int16_t state) {
  // The base class takes the state first, because the items ask whether the reference is expanded
  // when they choose to show or hide.
  MkVControl::SetState(state);
  for (std::int32_t number : {kStartNumber, kBoxNumber, kEndNumber})
    if (auto* clump = dynamic_cast<MkVClump*>(ItemForNumber(number))) clump->SetDisplayState(state);
  return true;
}

std::int32_t MkFileRefVCtl::ScrollIntoView() {
  auto* clump = dynamic_cast<MkVClump*>(ItemForNumber(IsExpanded() ? kStartNumber : kBoxNumber));
  return clump && clump->ScrollIntoView() ? 1 : 0;
}

void MkFileRefVCtl::StyleChanged(std::int32_t command, std::int32_t value) {
  // Views of other kinds are passed over. The value is narrowed to 16 bits, so it has to lie
  // between -32768 and 32767 to arrive unchanged.
  for (std::int32_t i = 1; i <= SubControlCount(); ++i)
    if (auto* view = vcast<MkDSUVCtrl>(SubControlAt(i))) view->StyleChanged(command, static_cast<std::int16_t>(value));
}

std::pair<std::int16_t, std::int16_t> MkFileRefVCtl::DefaultLimits2(std::intptr_t word) {
  if (MkVControl* owner = GetParentControl()) return owner->DefaultLimits2(word);
  return {1, kNoCommand};
}

std::int32_t MkFileRefVCtl::FindPageBreak(std::int32_t a, std::int32_t b, std::int32_t pageTop) {
  // The reference's own items are asked before the file's view, so that a page does not cut
  // through one: a mark from 990 to 1006 with the page top at 1000 gives 990. A top of 0 counts as
  // no answer, and the search goes on.
  for (std::int32_t number : {kBoxNumber, kStartNumber, kEndNumber})
    if (auto* clump = dynamic_cast<MkVClump*>(ItemForNumber(number)))
      if (const std::int32_t top = clump->TopIfContains(pageTop)) return top;
  if (MkVControl* view = GetFileView()) return view->ControlHookC(1, pageTop, 0);
  (void)a;
  (void)b;
  return 0;
}
