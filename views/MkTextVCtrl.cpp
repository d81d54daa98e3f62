/*
 * Joins one text model to its text view in a pane: commands come in through Machine, and what the
 * chunk sends up is sorted between this control and the edit manager. The chunk is made late and
 * may be missing, so the code checks for it, and calls that need a view ask for one first. While a
 * compound control holds the text in its run, caret, selection and scrolling go to that leader.
 * Layout works out places with y counted down, which ApplyHook and BeforeVisit hand on for
 * display. Changes that can alter the room taken go through LayoutChanged, so that a kept layout
 * is not used when stale.
 */
#include "views/MkTextVCtrl.h"

#include <algorithm>

#include "foundation/document/MkDataText.h"
#include "kit/core/vcontainer.h"
#include "kit/core/vtext.h"
#include "foundation/base/MkMachineData.h"
#include "foundation/document/MkDataDSU.h"
#include "kit/core/vsentinel.h"
#include "kit/core/vtextSelection.h"
#include "kit/gui/vtextview.h"
#include "views/base/MkCommands.h"
#include "app/MkVAREKApp.h"
#include "kit/core/vcommandContext.h"
#include "views/MkCompoundChunk.h"
#include "views/MkCompoundVC.h"
#include "views/MkStyleMgr.h"
#include "views/MkStyleAdorn.h"
#include "views/MkStyleCodes.h"
#include "views/MkStyleText.h"
#include "views/MkDSUVCtrl.h"
#include "views/MkEditCommands.h"
#include "views/MkEditMgrVCtrl.h"
#include "views/MkTextChunk.h"
#include "views/MkUnitViewCommands.h"
#include "views/MkBlankSpace.h"
#include "views/MkClumpHost.h"
#include "views/MkClumpTags.h"
#include "views/MkPGTMgr.h"

VK_DEFINE_CLASS(MkTextVCtrl, MkEditGenVCtrl)

MkTextVCtrl::MkTextVCtrl(std::intptr_t id, std::intptr_t argument, MkDataText* text, vcontainer* container,
                         MkVControl* parent) {
  // Init clears the view, flow and layout fields, so it has to run before SetUpView attaches the
  // control; run afterwards, it would wipe what attaching had set.
  Init();
  SetUpView({id, argument, text, container, parent, nullptr});
}

void MkTextVCtrl::Init() {
  MkEditGenVCtrl::Init();
  m_view = nullptr;
  m_observed = nullptr;
  m_leader = nullptr;
  m_leaderLife = MkLifeWatch();
  m_members.clear();
  m_size = {};
  m_relayout = 0;
}

void MkTextVCtrl::Destroy() {
  // The application and the store both refer to this control, so both are told to let go before
  // the base class tears it down. Otherwise a later command or edit could reach a destroyed
  // object.
  if (MkVAREKApp* application = MkVAREKApp::Instance()) application->ClearCommandTarget(this);
  if (m_observed) m_observed->RemoveObserver(this);
  m_observed = nullptr;
  // The pointer is only borrowed: CreateChunk gave the chunk itself to the item list, so it is
  // cleared here and not deleted.
  m_view = nullptr;
  MkEditGenVCtrl::Destroy();
}

void MkTextVCtrl::SetUpView(const MkViewArgs& args) {
  // The id field carries the manager's pointer as an integer, hence the cast back.
  Attach(reinterpret_cast<MkManager*>(args.id), args.argument, args.model, args.container, args.parent, args.owner,
         ViewKind());
}

MkCompoundVC* MkTextVCtrl::Leader() const {
  // Null when the text is not held, and also when its holder is not a compound control; in that
  // case the text keeps handling its own commands.
  return IsOwned() ? vcast<MkCompoundVC>(GetOwningControl()) : nullptr;
}

void MkTextVCtrl::Machine(std::int32_t command) {
  MkTextChunk* chunk = GetChunk();
  // Shown in another's run: the leader's chunk holds the caret.
  if (MkCompoundVC* leader = Leader()) {
    switch (command) {
      case MkCmd::kDialogActivated:
      case MkEditCmd::kTakeFocus:
        leader->CaretIntoPiece(GetModel());
        leader->Machine(command);
        return;
      case MkEditCmd::kFocusRefreshed:
      case MkViewCmd::kHighlightOff:
        leader->Machine(command);
        return;
      case MkSharedData::kCmdChanged:
        // The model travels with the command so that the leader can tell which of its pieces
        // changed.
        if (!IsClosing()) leader->Machine(command, MkMake<MkMachineData>(static_cast<vinstance*>(GetModel())));
        return;
      // Other commands go on to the switch below, so this control handles an edit of its text
      // itself even while it is held in a run.
      default:
        break;
    }
  }
  switch (command) {
    case MkSharedData::kCmdChanged:
      // The text changed through another view: placed again, later, when not held by another.
      if (IsClosing()) return;
      SetRelayoutFlag(1);
      if (chunk) chunk->ForgetMeasure();
      // Without a pane there is no chunk to place, now or later.
      if (!IsOwned() && (chunk || GetContainer())) PostMachine(MkViewCmd::kRelayoutText);
      return;
    case MkCmd::kDialogActivated:
      if (!chunk) return;
      // This has to come before the Extent call below: an empty text is given room only once it is
      // the current item, so asking earlier would answer 0 and no refresh would follow.
      chunk->MakeCurrent();
      // An empty text takes room only while it is current: laid out before it became current
      // (a unit made just now), it has none yet.
      if (chunk->TextLength() == 0 && chunk->GetPlace().height == 0 && chunk->Extent().height > 0 && GetEditManager())
        GetEditManager()->Machine(MkEditCmd::kRefreshRequest1909);
      return;
    case MkEditCmd::kFocusRefreshed:
      if (chunk) chunk->ScrollIntoView();
      return;
    case MkViewCmd::kHighlightOff:
    case MkEditCmd::kPrintBegin:
      if (chunk) chunk->HighlightOff();
      return;
    case MkEditCmd::kPrintEnd:
      if (chunk) chunk->HighlightOn();
      return;
    case MkViewCommand::kTextEdited:
    case MkViewCmd::kTypingCommitted:
      if (MkDataText* text = GetText()) {
        // The text's other views hear of the change. This control is left out because its chunk
        // already shows the edit; hearing kCmdChanged back would only queue another relayout.
        text->MarkChanged(MkSharedData::kCmdChanged, nullptr);
        text->NotifyChangedExcept(this);
      }
      return;
    case MkEditCmd::kTakeFocus:
      if (MkVAREKApp* application = MkVAREKApp::Instance()) application->SetCommandTarget(this);
      return;
    case MkViewCmd::kRelayoutText:
      if (!chunk) return;
      // HeightChanged also takes over the new height, so one change asks for one refresh. With the
      // height unchanged, the units below need not move and the chunk is merely placed again where
      // it is. A new height without an edit manager ends in that branch too.
      if (chunk->HeightChanged() && GetEditManager())
        GetEditManager()->Machine(MkEditCmd::kRefreshRequest1909);
      else
        chunk->RelayoutInPlace();
      return;
    case MkViewCmd::kRestylePaste:
      if (chunk) chunk->Restyle(true);
      return;
    case MkCmd::kCommitTyping:
      if (chunk) chunk->CommitTyping();
      return;
    case MkViewCmd::kDisableView:
      if (chunk) {
        chunk->SetEditable(false);
        chunk->SetCanFocus(false);
      }
      return;
    // Returning here keeps these two from reaching the base class through the default case.
    case MkCmd::kLayoutChanged:
    case MkViewCmd::kRestyled:
      return;
    case MkEditCmd::kShowLinkEnts:
    case MkEditCmd::kFileRefDialog:
    case MkEditCmd::kShorthandDialog:
    case MkEditCmd::kCharacterDialog:
      // The entity dialogs act at the position: the document does not route them to its editor.
      if (MkEditMgrVCtrl* editor = GetEditManager()) editor->Machine(command);
      return;
    default:
      MkEditGenVCtrl::Machine(command);
      return;
  }
}

void MkTextVCtrl::Machine(std::int32_t command, MkOwner<MkMachineData> data) {
  switch (command) {
    case MkCmd::kTextUndo:
    case MkCmd::kTextCut:
    case MkCmd::kTextCopy:
    case MkCmd::kTextPaste:
    case MkCmd::kTextClear:
    case MkCmd::kTextSelectAll: {
      MkTextChunk* chunk = GetChunk();
      if (!chunk) return;
      // A context passed in with the data is used itself, so the chunk works on the caller's
      // object; without one, a local context that names the menu as its origin takes its place.
      auto* given = data ? vcast<vcommandContext>(data->GetObject()) : nullptr;
      vcommandContext own(nullptr, vcommandContext::Origin::kMenu);
      chunk->IssueSelector(command, given ? *given : own);
      return;
    }
    case MkEditCmd::kStartEntityKey:
    case MkEditCmd::kCompleteEntityKey:
      if (GetEditManager()) GetEditManager()->Machine(command, std::move(data));
      return;
    default:
      // The plain overload takes no data, so the data is released before it runs. A command that
      // needs its data must have a case of its own above.
      data.reset();
      Machine(command);
      return;
  }
}

// An edit is handled by this control, and a focus change sets both the application's command
// target and the edit manager's focus control. The rest goes to the edit manager if it is kTyped
// or TakesFromView accepts it, and is dropped otherwise.
void MkTextVCtrl::FromChunk(std::int32_t command) {
  MkEditMgrVCtrl* editor = GetEditManager();
  switch (command) {
    case MkViewCommand::kTextEdited:
    case MkViewCmd::kTypingCommitted:
      Machine(command);
      return;
    case MkEditCmd::kFocusTarget1905:
      if (MkVAREKApp* application = MkVAREKApp::Instance()) application->SetCommandTarget(this);
      if (editor) editor->SetFocusControl(this);
      return;
    case MkViewCmd::kTextPasted:
      // Posted, so that the restyle, which may report a new height, runs later and not inside the
      // chunk's own call.
      PostMachine(MkViewCmd::kRestylePaste);
      return;
    default:
      if (editor && (command == MkEditCmd::kTyped || MkEditMgrVCtrl::TakesFromView(command))) editor->Machine(command);
      return;
  }
}

void MkTextVCtrl::FromChunk(std::int32_t command, MkOwner<MkMachineData> data) {
  MkEditMgrVCtrl* editor = GetEditManager();
  // Here kTyped gets no exemption: TakesFromView alone decides, and the data of a command that is
  // not passed on is freed on return.
  if (editor && MkEditMgrVCtrl::TakesFromView(command)) editor->Machine(command, std::move(data));
}

void MkTextVCtrl::PostFromChunk(std::int32_t command) {
  if (MkEditMgrVCtrl* editor = GetEditManager()) editor->PostMachine(command);
}

std::int32_t MkTextVCtrl::OfferKitCommand(std::int32_t command) {
  MkEditMgrVCtrl* editor = GetEditManager();
  return editor ? editor->OfferKitCommand(command) : 0;
}

void MkTextVCtrl::BeforeTextEdit(bool fromKey) {
  if (MkEditMgrVCtrl* editor = GetEditManager()) editor->BeforeTextEdit(this, fromKey);
}

std::int32_t MkTextVCtrl::KeyMayAct(std::uint32_t, std::int32_t) { return 1; }

MkTextChunk* MkTextVCtrl::GetChunk() const { return dynamic_cast<MkTextChunk*>(m_view); }

void MkTextVCtrl::SetOwningControl(std::int32_t owned, MkVControl* owning) {
  // Being held or let go changes the room taken, since the chunk takes none while its user value
  // is nonzero.
  LayoutChanged();
  MkEditGenVCtrl::SetOwningControl(owned, owning);
  if (MkTextChunk* chunk = GetChunk()) chunk->SetUserValue(owned);
  if (MkBlankSpace* blank = GetBlankSpace()) blank->SetDisplayState(GetState());
}

bool MkTextVCtrl::HasText() const { return TextLength() > 0; }

std::int32_t MkTextVCtrl::ScrollIntoView() {
  if (MkCompoundVC* leader = Leader()) return leader->ScrollIntoView();
  MkTextChunk* chunk = GetChunk();
  return chunk ? chunk->ScrollIntoView() : 0;
}

std::int32_t MkTextVCtrl::OffPageTop() const {
  if (MkCompoundVC* leader = Leader()) return leader->OffPageTop();
  const MkTextChunk* chunk = GetChunk();
  // A chunk that already has bounds in the kit answers -1, and so does one whose place is empty.
  // What remains is a text that was laid out but has no bounds: a place of {0, 300, 400, 28}
  // answers 300.
  if (!chunk || chunk->GetBounds() != vrect{}) return -1;
  const vrect& place = chunk->GetPlace();
  return place.width > 0 || place.height > 0 ? place.y : -1;
}

// Counts what the kit's store holds, which is the limit for caret and selection offsets;
// TextLength asks the model instead.
std::int32_t MkTextVCtrl::StoreLength() const {
  MkDataText* text = GetText();
  vtext* store = text ? text->GetKitText() : nullptr;
  return store ? static_cast<std::int32_t>(store->GetLength()) : 0;
}

std::int32_t MkTextVCtrl::TextLength() const {
  MkDataText* text = GetText();
  return text ? text->GetLength() : 0;
}

std::int32_t MkTextVCtrl::CaretPosition(std::int32_t) const {
  if (MkCompoundVC* leader = Leader()) return leader->CaretIn(GetModel());
  return m_view ? static_cast<std::int32_t>(m_view->GetCaret()) : 0;
}

std::pair<std::int32_t, std::int32_t> MkTextVCtrl::Selection() const {
  if (MkCompoundVC* leader = Leader()) return leader->SelectionIn(GetModel());
  vtextSelection* selection = m_view ? m_view->GetSelection() : nullptr;
  if (!selection) return {0, 0};
  return {static_cast<std::int32_t>(selection->GetStart()), static_cast<std::int32_t>(selection->GetEnd())};
}

void MkTextVCtrl::SetCaret(std::int32_t offset) {
  if (MkCompoundVC* leader = Leader()) {
    leader->SelectIn(GetModel(), offset, offset);
    return;
  }
  MakeTextView();
  if (!m_view) return;
  // An offset outside the text goes to its nearest end: with 12 characters in the store, 20
  // becomes 12 and -3 becomes 0.
  const std::int32_t at = std::clamp(offset, 0, StoreLength());
  m_view->SelectRange(at, at);
}

void MkTextVCtrl::SelectRange(std::int32_t from, std::int32_t to) {
  if (MkCompoundVC* leader = Leader()) {
    leader->SelectIn(GetModel(), from, to);
    return;
  }
  MakeTextView();
  if (!m_view) return;
  // The end is cut to the store first because the start is then limited by it. With 10 characters,
  // 4 to 25 selects 4 to 10, 12 to 25 leaves a caret at 10, and a reversed 8 to 3 collapses to a
  // caret at 3.
  to = std::min(to, StoreLength());
  from = std::min(std::max(from, 0), to);
  m_view->SelectRange(from, to);
}

std::int32_t MkTextVCtrl::InsertCharacter(std::int32_t character) {
  if (MkCompoundVC* leader = Leader()) return leader->InsertCharacter(character);
  MakeTextView();
  MkTextChunk* chunk = GetChunk();
  // The character is inserted as a single byte, so a code outside 0 to 255 inserts nothing and
  // answers 0, as does one the document's syntax refuses.
  if (!chunk || character < 0 || character > 0xff) return 0;
  const std::string typed(1, static_cast<char>(character));
  if (!chunk->IsCharacterAllowed(typed)) return 0;
  if (vtextSelection* selection = chunk->GetSelection()) selection->Replace(typed);
  chunk->NoteTextChanged(false);
  return 1;
}

MkDataDSU* MkTextVCtrl::OwnerModel() const { return MkEditGenVCtrl::OwnerModel(); }

MkDataText* MkTextVCtrl::GetText() const { return vcast<MkDataText>(GetModel()); }

void MkTextVCtrl::CreateChunk() {
  MkDataText* text = GetText();
  // Makes repeated calls harmless: an existing view is kept, and without a text or a pane nothing
  // is made yet.
  if (m_view || !text || !GetContainer()) return;
  LayoutChanged();
  MkStyleMgr* styles = MkStyleMgr::Instance();
  MkOwner<MkTextChunk> chunk = styles ? MkOwner<MkTextChunk>(styles->NewTextSample().release())
                                      : MkOwner<MkTextChunk>(MkMake<MkCompoundChunk>().release());
  vtext* store = text->GetKitText();
  chunk->Setup(this, text);
  // Held in a run already, it takes no room of its own.
  chunk->SetUserValue(IsOwned());
  chunk->SetMode(GetState());
  // The raw pointer is taken before the owner is moved into the item list, which keeps the chunk
  // alive from then on.
  m_view = chunk.get();
  GetContainer()->AppendItem(m_view);
  AddItem(kTextViewNumber, std::move(chunk));
  if (store) {
    store->AddObserver(this);
    // Remembered so that Destroy can unregister from this same store.
    m_observed = store;
  }
  m_view->SetShown(MkClumpState::IsShown(GetState()));
  UpdateStyleSample();
}

MkStyleAdorn* MkTextVCtrl::GetStyleSample() const {
  if (!m_sampleMade) return nullptr;
  return dynamic_cast<MkStyleAdorn*>(ItemForNumber(kStyleSampleNumber));
}

// Keeps the sample in step with the text style's value, which is also the inset Layout leaves
// beside the text. A value of 0 or less removes the sample; a positive one refreshes the sample or
// makes it if there is none.
void MkTextVCtrl::UpdateStyleSample() {
  MkStyleText* style = TextStyle(true);
  const std::int32_t inset = style ? style->GetValue() : 0;
  MkStyleAdorn* sample = GetStyleSample();
  if (inset <= 0) {
    if (!sample) return;
    LayoutChanged();
    RemoveItem(sample);
    m_sampleMade = false;
    // The list no longer holds the sample, so this owner takes it over and destroys it when the
    // block is left. The flag was cleared first, so GetStyleSample does not look for it any more.
    MkOwner<MkStyleAdorn> gone = MkAdopt(sample);
    return;
  }
  if (sample) {
    sample->RefreshText();
    return;
  }
  MkStyleMgr* styles = MkStyleMgr::Instance();
  if (!styles || !GetContainer()) return;
  LayoutChanged();
  MkOwner<MkStyleAdorn> made = styles->NewStyleAdornSample();
  made->SetUp(GetId(), GetContainer(), this, style);
  m_sampleMade = true;
  AddItem(kStyleSampleNumber, std::move(made));
}

// Gives the id that a style command must name to concern this text: the owner's named element, the
// owner's element kind or the text's own style, depending on the command. Without an owner or a
// style, and for other commands, it is kNoId.
std::int32_t MkTextVCtrl::StyleChangeKey(std::int32_t command) const {
  auto* owner = dynamic_cast<MkDSUVCtrl*>(GetOwner());
  switch (command) {
    case MkEditCmd::kBroadcastMatchElement:
    case MkEditCmd::kBroadcastDefinitionElement:
      return owner ? owner->GetNamedElementId() : MkStyleCode::kNoId;
    case MkEditCmd::kBroadcastSelectedStyle:
      return owner ? owner->ElementKindId() : MkStyleCode::kNoId;
    case MkEditCmd::kStSetStyle:
    case MkEditCmd::kTtSetStyle:
      if (MkStyleText* style = TextStyle(true)) return style->GetId();
      return MkStyleCode::kNoId;
    default:
      return MkStyleCode::kNoId;
  }
}

void MkTextVCtrl::StyleChanged(std::int32_t command, std::int32_t value) {
  // Texts the change does not concern stop here, their layout kept: for kStSetStyle with value 7,
  // a text whose style has id 7 goes on and one with id 9 returns.
  if (StyleChangeKey(command) != value) return;
  LayoutChanged();
  CreateChunk();
  if (MkTextChunk* chunk = GetChunk()) {
    // The measured height is kept by wrap width alone, so a new style at the same width would
    // otherwise go on using the old height.
    chunk->ForgetMeasure();
    chunk->Restyle(false);
  }
  UpdateStyleSample();
}

std::int32_t MkTextVCtrl::PageAreaHeight() const {
  const auto* host = dynamic_cast<const MkClumpHost*>(GetOwner());
  return host ? host->PageAreaHeight() : 0;
}

std::int32_t MkTextVCtrl::FindPageBreak(std::int32_t a, std::int32_t b, std::int32_t pageTop) {
  MkTextChunk* chunk = GetChunk();
  // The chunk's own break, after a whole line, goes first; 0 means that the page does not end
  // inside the text, and then the strip is tried.
  if (const std::int32_t end = chunk ? chunk->PageBreakIn(a, b, pageTop) : 0) return end;
  MkBlankSpace* blank = GetBlankSpace();
  if (!blank) return 0;
  // A page that would end inside the strip ends above it.
  const std::int32_t bottom = pageTop + PageAreaHeight();
  const std::int32_t top = blank->GetPosition().y;
  // With a page bottom at 1400 and a strip from 1380 to 1420, the break is at 1380. A bottom of
  // exactly 1420 answers 0, since the strip still fits on the page.
  return bottom > top && bottom < top + blank->GetSize().height ? top : 0;
}

std::int32_t MkTextVCtrl::ControlHookC(std::intptr_t first, std::intptr_t position, std::intptr_t) {
  // Only a first argument of 1 asks for a page break, and the second is then the top of the page;
  // other requests answer 0.
  if (first != 1) return 0;
  return FindPageBreak(0, 0, static_cast<std::int32_t>(position));
}

vsize MkTextVCtrl::Layout(std::int32_t x, std::int32_t y) {
  m_x = x;
  m_y = y;
  m_size = {};
  // Clears the flag on every way out of Layout. While it is set, LayoutChanged does not pass a
  // change on to the flow leader, so making a chunk or sample during the pass does not mark the
  // leader's layout stale.
  struct LayingOut {
    bool& flag;
    ~LayingOut() { flag = false; }
  } layingOut{m_layingOut};
  m_layingOut = true;
  if (!MkClumpState::IsShown(GetState())) {
    // Hidden, the text and its strips take no room here; a rectangle left from a layout before
    // would still count in the paging pass.
    if (MkTextChunk* chunk = GetChunk()) chunk->PlaceHidden(x, y);
    if (MkStyleAdorn* sample = GetStyleSample()) sample->SetSampleBounds({x, y, 0, 0});
    if (MkBlankSpace* blank = GetBlankSpace()) {
      blank->SetDisplayState(GetState());
      LayoutTrailer(x, y);
    }
    return m_size;
  }
  MakeTextView();
  MkTextChunk* chunk = GetChunk();
  if (!chunk) return m_size;
  MkStyleText* style = TextStyle(true);
  // A negative style value counts as no inset, so the text does not start left of x.
  const std::int32_t inset = style ? std::max<std::int32_t>(style->GetValue(), 0) : 0;
  const vsize placed = chunk->Place(x + inset, y);
  // With an inset of 24, a text of 300 by 42 takes 324 by 42. A text without height takes nothing
  // at all, not even the inset's width.
  m_size = placed.height > 0 ? vsize{placed.width + inset, placed.height} : vsize{};
  if (MkStyleAdorn* sample = GetStyleSample()) sample->SetSampleBounds({x, y, inset, placed.height});
  if (MkBlankSpace* blank = GetBlankSpace()) {
    blank->SetDisplayState(GetState());
    const vsize strip = LayoutTrailer(x, y + placed.height);
    // The strip lies under the text, so the wider of the two counts and the heights add up: 324 by
    // 42 with a strip of 400 by 10 gives 400 by 52.
    if (strip.height > 0) m_size = {std::max(m_size.width, strip.width), placed.height + strip.height};
  }
  return m_size;
}

void MkTextVCtrl::ApplyHook(std::int32_t height) {
  // The height is the container's: places count y down from the top while the kit counts it up, so
  // the conversion needs it.
  if (MkTextChunk* chunk = GetChunk()) chunk->ApplyBounds(height);
  if (MkStyleAdorn* sample = GetStyleSample()) sample->PlaceInView(height);
  if (MkBlankSpace* blank = GetBlankSpace()) blank->PlaceInView(height);
}

void MkTextVCtrl::BeforeVisit() {
  if (MkStyleAdorn* sample = GetStyleSample()) sample->PlaceInPagedView();
  if (MkTextChunk* chunk = GetChunk()) chunk->RegisterBounds();
  if (MkBlankSpace* blank = GetBlankSpace()) blank->PlaceInPagedView();
}

void MkTextVCtrl::AfterVisit() {}

bool MkTextVCtrl::SetState(std::int16_t state) {
  LayoutChanged();
  MkVControl::SetState(state);
  // The chunk's mode, its visibility in the kit and the strip's display state are kept separately,
  // so all three have to follow the new state. A chunk made later picks up the state in
  // CreateChunk.
  if (MkTextChunk* chunk = GetChunk()) chunk->SetMode(state);
  if (m_view) m_view->SetShown(MkClumpState::IsShown(state));
  if (MkBlankSpace* blank = GetBlankSpace()) blank->SetDisplayState(state);
  return true;
}

void MkTextVCtrl::SetFlow(MkVControl* leader) {
  // Naming the same outside leader again, or null when there is nothing to clear, leaves the
  // layout valid.
  if (leader != m_leader || (!leader && !m_members.empty())) LayoutChanged();
  // Leading itself is stored as null, for which FlowLeader answers this control. The pointer does
  // not keep the leader alive, so a watch on its life goes with it and is checked before use.
  m_leader = leader == this ? nullptr : leader;
  m_leaderLife = m_leader ? m_leader->LifeToken().Watch() : MkLifeWatch();
  if (!leader) m_members.clear();
}

MkVControl* MkTextVCtrl::FlowLeader() {
  return m_leader && !m_leaderLife.IsGone() ? m_leader : this;
}

void MkTextVCtrl::LeadFlow(const std::vector<MkVControl*>& members) {
  LayoutChanged();
  m_leader = nullptr;
  m_leaderLife = MkLifeWatch();
  m_members.clear();
  for (MkVControl* member : members) {
    m_members.emplace_back(member, member->LifeToken().Watch());
    // This control may stand in its own member list, but must not be told to follow itself.
    if (member == this) continue;
    if (auto* flow = dynamic_cast<MkFlowMember*>(member)) flow->SetFlow(this);
  }
}

std::vector<MkVControl*> MkTextVCtrl::FlowMembers() const {
  std::vector<MkVControl*> alive;
  // Members destroyed since LeadFlow stay in the list and are left out of the answer.
  for (const auto& [member, life] : m_members)
    if (!life.IsGone()) alive.push_back(member);
  return alive;
}

void MkTextVCtrl::TextEdited(vtext&, const vtextEdit&) {
  // The store reports edits made through other views too, so the measured height is dropped here
  // and does not depend on a command arriving.
  if (MkTextChunk* chunk = GetChunk()) chunk->ForgetMeasure();
  LayoutChanged();
}

void MkTextVCtrl::StyleChanged(vtext&, long, long) {
  if (MkTextChunk* chunk = GetChunk()) chunk->ForgetMeasure();
  LayoutChanged();
}

void MkTextVCtrl::TextRefreshed(vtext&) {
  if (MkTextChunk* chunk = GetChunk()) chunk->ForgetMeasure();
  LayoutChanged();
}

void MkTextVCtrl::LayoutChanged() {
  // Without a pane there is no chunk, now or later: the text takes no room whatever happens.
  if (!m_view && !GetContainer()) return;
  if (auto* host = dynamic_cast<MkDSUVCtrl*>(GetOwner())) host->InvalidateLayout();
  // The leader can have a different owner, whose layout is then stale as well, so the change is
  // passed on to it. A leader that is gone or is this control itself is skipped, which also keeps
  // the call from recursing into itself.
  if (m_leader && !m_leaderLife.IsGone() && m_leader != this)
    if (auto* leader = dynamic_cast<MkTextVCtrl*>(m_leader); leader && !m_layingOut) leader->LayoutChanged();
}

bool MkTextVCtrl::HoldsItsLayout() const {
  // A pending relayout or a blank strip always calls for a real layout.
  if (m_relayout || GetBlankSpace()) return false;
  // A hidden text takes no room, so its layout holds whatever happens to its content.
  if (!MkClumpState::IsShown(GetState())) return true;
  MkTextChunk* chunk = GetChunk();
  // Without a pane there is nothing to place, now or later.
  if (!chunk) return !GetContainer();
  return chunk->HoldsItsPlace();
}

// Shifts a kept layout without measuring again: when something above grows by 14, a chunk at y 300
// goes to 314. The blank strip is not moved here because HoldsItsLayout answers false whenever
// there is one.
void MkTextVCtrl::MoveLaidOut(std::int32_t dx, std::int32_t dy) {
  m_x += dx;
  m_y += dy;
  if (MkTextChunk* chunk = GetChunk()) chunk->MovePlace(dx, dy);
  if (MkStyleAdorn* sample = GetStyleSample()) {
    const vpoint at = sample->GetPosition();
    const vsize size = sample->GetSize();
    sample->SetSampleBounds({at.x + dx, at.y + dy, size.width, size.height});
  }
}
