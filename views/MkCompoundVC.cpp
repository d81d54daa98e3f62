/*
 * Runs a text whose store shows several items at once: its own text first, then the items of the
 * controls that follow it. LeadFlow turns the member controls into a run, JoinRun compares it with
 * m_embedded, and RebuildEmbedded takes the members over and hands the piece list to the
 * MkDataCompound. Caret and selection methods translate between store offsets and offsets in one
 * item's piece through PieceRange. Typing in another item's piece is queued in m_typed and
 * committed to that item later; changed notices pass through Machine, which drops the echo of its
 * own commit and refreshes the piece otherwise.
 */
#include "views/MkCompoundVC.h"

#include <algorithm>
#include <memory>
#include <string>

#include "foundation/base/MkHandle.h"
#include "foundation/base/MkIList.h"
#include "foundation/base/MkMDEditContext.h"
#include "foundation/base/MkMachineData.h"
#include "foundation/document/MkCompoundTag.h"
#include "foundation/document/MkDataCompound.h"
#include "foundation/document/MkDataDSU.h"
#include "foundation/document/MkRef.h"
#include "foundation/document/MkSHRef.h"
#include "kit/core/vkeystroke.h"
#include "kit/core/vtext.h"
#include "views/MkCompoundChunk.h"
#include "views/MkEditCommands.h"
#include "views/MkEditMgrVCtrl.h"
#include "views/MkFileRefVCtl.h"
#include "views/MkRefVCtl.h"
#include "views/MkStyleMgr.h"
#include "views/MkUnitViewCommands.h"
#include "views/base/MkCommands.h"

VK_DEFINE_CLASS(MkCompoundVC, MkTextVCtrl)

MkCompoundVC::MkCompoundVC(std::intptr_t id, std::intptr_t argument, MkDataCompound* text,
                           vcontainer* container, MkVControl* parent) {
  // Init comes first because it clears the members; after SetUpView it would wipe whatever that
  // call had set.
  Init();
  SetUpView({id, argument, text, container, parent, nullptr});
}

// m_committing is the item whose own change notice is still awaited. m_removal holds changed
// notices back from kBeforeInsert until the next join, and m_missed records that one was held
// back, which makes the pieces stale.
void MkCompoundVC::Init() {
  MkTextVCtrl::Init();
  m_embedded.clear();
  m_committing = nullptr;
  m_typed.clear();
  m_commitPosted = false;
  m_removal = 0;
  m_missed = false;
}

void MkCompoundVC::Destroy() {
  // The typing in the pieces goes back to its texts, and the embedded views take room again.
  if (GetModel())
    DissolveFlow();
  else
    DropAllEmbedded();
  // The base goes last, since DissolveFlow above still works with the model, the chunk and the
  // embedded controls.
  MkTextVCtrl::Destroy();
}

MkDataCompound* MkCompoundVC::GetCompound() const { return vcast<MkDataCompound>(GetModel()); }

// ---- the texts of the pieces --------------------------------------------------------------------

MkHandle* MkCompoundVC::EntityRefText(const MkHandle* text, bool wrap) {
  // A name such as abc becomes &abc; when wrapped and stays abc otherwise; a null text gives an
  // empty handle or just &;. The handle is released to the caller, who owns it.
  MkOwner<MkHandle> made = MkMake<MkHandle>(wrap ? "&" : "");
  if (text) made->AppendHandle(text);
  if (wrap) made->AppendChar(';');
  return made.release();
}

MkHandle* MkCompoundVC::MakeReferenceText(const MkHandle* name) { return EntityRefText(name, true); }

MkHandle* MkCompoundVC::MakePieceText(MkSharedData* data) {
  // Tried before MkRef because an MkSHRef is an MkRef too: the general branch would show its name
  // even when it is expanded. Data that is no reference gives null.
  if (auto* shorthand = vcast<MkSHRef>(data)) return ReferenceText(shorthand);
  auto* reference = vcast<MkRef>(data);
  auto* name = reference ? vcast<MkHandle>(reference->GetEntityName()) : nullptr;
  return name ? EntityRefText(name, true) : nullptr;
}

// A collapsed reference shows its wrapped name, an expanded one its entity text unwrapped. An
// expanded reference without entity text falls back to the name.
MkHandle* MkCompoundVC::ReferenceText(MkRef* reference) {
  if (!reference) return nullptr;
  auto* name = vcast<MkHandle>(reference->GetEntityName());
  if (IsCollapsed(reference)) return EntityRefText(name, true);
  MkHandle* text = reference->GetEntityText(GetId());
  return text ? EntityRefText(text, false) : EntityRefText(name, true);
}

// Collapsed is the default answer: only a living view of this reference, owned by this control and
// expanded, turns it into false. The life test must stay in front, because the control pointer of
// a gone entry may not be followed.
bool MkCompoundVC::IsCollapsed(MkRef* reference) const {
  for (const Entry& entry : m_embedded) {
    if (entry.life.IsGone() || entry.control->GetModel() != reference) continue;
    auto* view = dynamic_cast<MkEditGenVCtrl*>(entry.control);
    if (view && view->GetOwningControl() == this && view->IsExpanded()) return false;
  }
  return true;
}

// ---- the caret keys -----------------------------------------------------------------------------

std::int32_t MkCompoundVC::KeyMayAct(std::uint32_t key, std::int32_t position) {
  // 0 refuses the key and the chunk then swallows it; any other value lets it act. Keys not listed
  // are allowed.
  switch (key) {
    case vkey::kBackspace: return BackspaceAllowed(position);
    case vkey::kLeft: return LeftAllowed(position);
    case vkey::kRight: return RightAllowed(position);
    case vkey::kUp: return UpAllowed(position);
    case vkey::kDown: return DownAllowed(position);
    default: return 1;
  }
}

// Refused at the start of a piece, where the character before the caret belongs to another piece.
// With pieces 0 to 5 and 5 to 9, position 5 gives 0 and position 6 gives 1; position 0 has nothing
// before it and is let through.
std::int32_t MkCompoundVC::BackspaceAllowed(std::int32_t position) {
  if (position <= 0) return 1;
  MkDataCompound* text = GetCompound();
  return text && text->PieceCount() > 0 && text->IsAtPieceStart(position) ? 0 : 1;
}

std::int32_t MkCompoundVC::RightAllowed(std::int32_t position) {
  MkDataCompound* text = GetCompound();
  if (!text) return 1;
  vtext* store = text->GetKitText();
  // The end of the store refuses the key even in a plain text without pieces; a missing store
  // counts as length 0.
  if (position >= (store ? store->GetLength() : 0)) return 0;
  return text->PieceCount() > 0 && text->IsAtPieceEnd(position) ? 0 : 1;
}

std::int32_t MkCompoundVC::UpAllowed(std::int32_t) { return 1; }

std::int32_t MkCompoundVC::DownAllowed(std::int32_t) { return 1; }

// ---- the piece at the caret ---------------------------------------------------------------------

std::int32_t MkCompoundVC::StoreCaret() const { return MkTextVCtrl::CaretPosition(0); }

// The item's range in the store, end exclusive, or {-1, -1} when it is not shown; callers test for
// a negative start. Without pieces only the text itself has a range, and that is the whole store.
std::pair<std::int32_t, std::int32_t> MkCompoundVC::PieceRange(MkSharedData* item) const {
  MkDataCompound* text = GetCompound();
  if (!text) return {-1, -1};
  if (text->PieceCount() == 0) {
    if (item != text) return {-1, -1};
    vtext* store = text->GetKitText();
    return {0, store ? static_cast<std::int32_t>(store->GetLength()) : 0};
  }
  MkCompoundTag* piece = text->PieceFor(item);
  if (!piece) return {-1, -1};
  return {static_cast<std::int32_t>(piece->GetStart()), static_cast<std::int32_t>(piece->GetEnd())};
}

// In a plain text this is the model itself; in a run it is the data of the piece under the caret,
// which need not be this control's model.
MkSharedData* MkCompoundVC::GetItemModel() const {
  MkDataCompound* text = GetCompound();
  if (!text || text->PieceCount() == 0) return text;
  return text->DataAt(StoreCaret());
}

// With the caret in another item's piece the unit is that item's owner. The base answers for the
// own text and for an owner that is no MkDataDSU.
MkDataDSU* MkCompoundVC::OwnerModel() const {
  MkSharedData* item = GetItemModel();
  if (item && item != GetModel())
    if (auto* unit = vcast<MkDataDSU>(item->GetOwner())) return unit;
  return MkTextVCtrl::OwnerModel();
}

bool MkCompoundVC::HasText() const {
  const auto [start, end] = PieceRange(GetItemModel());
  return start < end;
}

// With a flag of 0 the offset is in the store, otherwise in the current piece: store offset 12 in
// a piece starting at 9 gives 3. StoreCaret calls the base by its qualified name, since an
// unqualified call would come back here without end.
std::int32_t MkCompoundVC::CaretPosition(std::int32_t flag) const {
  const std::int32_t caret = StoreCaret();
  if (!flag) return caret;
  const std::int32_t start = PieceRange(GetItemModel()).first;
  return start > 0 ? caret - start : caret;
}

std::int32_t MkCompoundVC::TextLength() const {
  MkDataCompound* text = GetCompound();
  if (!text) return 0;
  const auto [start, end] = PieceRange(GetItemModel());
  return end > start ? end - start : 0;
}

// Offsets within the piece where the selection starts, cut off at that piece's end. A store
// selection of 11 to 20 in a piece from 9 to 15 becomes 2 to 6.
std::pair<std::int32_t, std::int32_t> MkCompoundVC::Selection() const {
  const auto [from, to] = MkTextVCtrl::Selection();
  MkDataCompound* text = GetCompound();
  if (!text || text->PieceCount() == 0) return {from, to};
  const auto [start, end] = PieceRange(text->DataAt(from));
  if (start < 0) return {from, to};
  return {from - start, std::min(to, end) - start};
}

std::int32_t MkCompoundVC::SegmentIndex() const {
  MkDataCompound* text = GetCompound();
  MkSharedData* item = GetItemModel();
  return text && item ? text->PieceIndexOf(item) : 0;
}

// 0 means that the control is null, has no model or that its item has no piece here.
std::int32_t MkCompoundVC::IndexOfItemOf(MkVControl* control) {
  MkDataCompound* text = GetCompound();
  MkSharedData* item = control ? control->GetModel() : nullptr;
  if (!text || !item || !text->PieceFor(item)) return 0;
  return text->PieceIndexOf(item);
}

// Takes offsets within the item and keeps both inside its piece. For a piece from 9 to 15, offsets
// 2 and 40 select 11 to 15; a to smaller than from gives a bare caret at from.
void MkCompoundVC::SelectIn(MkSharedData* item, std::int32_t from, std::int32_t to) {
  const auto [start, end] = PieceRange(item);
  if (start < 0) return;
  auto within = [start = start, end = end](std::int32_t offset) { return std::clamp(start + offset, start, end); };
  MkTextVCtrl::SelectRange(within(from), within(std::max(from, to)));
}

// Both ends of the piece count as inside. A caret elsewhere also gives 0, so the result alone does
// not tell the piece's start from a caret outside it.
std::int32_t MkCompoundVC::CaretIn(MkSharedData* item) const {
  const auto [start, end] = PieceRange(item);
  const std::int32_t caret = StoreCaret();
  return start >= 0 && caret >= start && caret <= end ? caret - start : 0;
}

std::pair<std::int32_t, std::int32_t> MkCompoundVC::SelectionIn(MkSharedData* item) const {
  const auto [start, end] = PieceRange(item);
  const auto [from, to] = MkTextVCtrl::Selection();
  // A selection that starts outside the piece is not cut to it: both offsets fall back to the
  // caret's.
  if (start < 0 || from < start || from > end) return {CaretIn(item), CaretIn(item)};
  return {from - start, std::min(to, end) - start};
}

void MkCompoundVC::CaretIntoPiece(MkSharedData* item) {
  MkDataCompound* text = GetCompound();
  if (!text || !item || GetItemModel() == item) return;
  const auto [start, end] = PieceRange(item);
  if (start < 0) return;
  MkCompoundTag* piece = text->PieceFor(item);
  // The start of a piece is also the offset where the piece before it ends, so an embedded piece
  // gets the caret one character in: for 5 to 10 that is 6. A piece of one character keeps its
  // start, because start + 1 would already be its end.
  const bool embedded = piece && piece->IsEmbedded() && end - start > 1;
  const std::int32_t at = embedded ? start + 1 : start;
  MkTextVCtrl::SelectRange(at, at);
}

void MkCompoundVC::StyleChanged(std::int32_t command, std::int32_t value) {
  // The base restyles first; the emphasis of the embedded pieces is then laid over its result.
  MkTextVCtrl::StyleChanged(command, value);
  ApplyCurrentEmbeddedStyles();
}

// ---- the run ------------------------------------------------------------------------------------

std::int32_t MkCompoundVC::PieceTypeOf(MkVControl* control) {
  if (vcast<MkFileRefVCtl>(control)) return kFilePiece;
  if (vcast<MkRefVCtl>(control)) return kShorthandPiece;
  return kTextPiece;
}

void MkCompoundVC::SetFlow(MkVControl* leader) {
  // A text that leads a run gives it up before it joins another leader or stands alone. Being
  // named as its own leader keeps the run.
  if (leader != this && IsLeading()) DissolveFlow();
  m_removal = 0;
  // Alone now: a flow that still shows this text lets it go.
  if (!leader) LeaveOwningFlow();
  MkTextVCtrl::SetFlow(leader);
}

// JoinRun takes the first entry to be this control and compares just the ones after it, so the
// members must come with this one in front.
void MkCompoundVC::LeadFlow(const std::vector<MkVControl*>& members) {
  MkTextVCtrl::LeadFlow(members);
  std::vector<RunEntry> run;
  run.reserve(members.size());
  for (MkVControl* member : members) run.emplace_back(member == this ? kTextPiece : PieceTypeOf(member), member);
  JoinRun(run);
}

void MkCompoundVC::JoinRun(const std::vector<RunEntry>& run) {
  MkDataCompound* text = GetCompound();
  // Unchanged: the same controls after this one, position by position, still shown as pieces.
  bool changed = !text || run.size() != m_embedded.size() + 1 || text->PieceCount() != static_cast<std::int32_t>(run.size());
  // m_embedded leaves this control out, so run[i] belongs to m_embedded[i - 1]; the size test
  // before has made that index valid. The life test is needed beside the pointer test, as a new
  // control may sit at the address of a gone one.
  for (std::size_t i = 1; !changed && i < run.size(); ++i)
    changed = run[i].second != m_embedded[i - 1].control || m_embedded[i - 1].life.IsGone();
  // Pieces whose items changed unheard show them again.
  if (changed || m_missed) RebuildEmbedded(run);
  // Reset even when the run is kept: otherwise a removal that left the run as it was would go on
  // holding back the changed notices.
  m_committing = nullptr;
  m_removal = 0;
  m_missed = false;
}

void MkCompoundVC::RebuildEmbedded(const std::vector<RunEntry>& run) {
  // The queue must be committed while the old pieces stand, because Commit finds the typed text by
  // its item's piece.
  CommitTyped();
  DropAllEmbedded();
  // Pieces whose items changed unheard are stale: made again from the items, never given back.
  if (MkDataCompound* text = m_missed ? GetCompound() : nullptr) text->DropPieces();
  // Added from the last, each at the front: the list keeps the run's order.
  for (auto it = run.rbegin(); it != run.rend(); ++it)
    if (it->second && it->second != this) AddEmbedded(it->second, it->first);
  // The list is built from m_embedded and not from the run, so a member that AddEmbedded turned
  // away gets no piece. The own text goes first, which is why CommitAll stops at index 2.
  if (MkDataCompound* text = GetCompound()) {
    MkIList pieces;
    pieces.Init();
    pieces.AppendNumberObject(kTextPiece, this);
    for (const Entry& entry : m_embedded) pieces.AppendNumberObject(entry.type, entry.control);
    text->SetPieces(&pieces);
  }
  m_missed = false;
  // The store has new contents now, so the old measure no longer holds. The styles follow only
  // here because they are applied piece by piece.
  SetRelayoutFlag(1);
  if (MkTextChunk* chunk = GetChunk()) chunk->ForgetMeasure();
  ApplyCurrentEmbeddedStyles();
  m_committing = nullptr;
  m_removal = 0;
}

void MkCompoundVC::AddEmbedded(MkVControl* control, std::int32_t type) {
  auto* member = dynamic_cast<MkEditGenVCtrl*>(control);
  if (!member) return;
  // A text that led a run of its own gives it up; a control another flow shows leaves it.
  if (auto* text = vcast<MkCompoundVC>(control); text && text->IsLeading()) text->DissolveFlow();
  if (member->IsOwned() && member->GetOwningControl() != this) member->LeaveOwningFlow();
  // The watch is taken together with the pointer, so later code can ask whether the control still
  // lives before following it. Inserting at the front relies on RebuildEmbedded going through the
  // run backwards.
  m_embedded.insert(m_embedded.begin(), Entry{type, control, control->LifeToken().Watch()});
  member->SetOwningControl(1, this);
}

void MkCompoundVC::ReleaseEmbedded(const std::vector<Entry>& entries) {
  for (const Entry& entry : entries) {
    if (entry.life.IsGone()) continue;
    auto* member = dynamic_cast<MkEditGenVCtrl*>(entry.control);
    // A member that has passed to another leader in the meantime keeps that one; only those still
    // owned by this control are let go.
    if (member && member->GetOwningControl() == this) member->SetOwningControl(0, nullptr);
  }
}

void MkCompoundVC::DropAllEmbedded() {
  std::vector<Entry> was;
  // The list is emptied before the members are released, so a call that comes back during the
  // release finds no entries.
  was.swap(m_embedded);
  ReleaseEmbedded(was);
}

// All members are released, not just the one named, since the store's pieces can only be taken
// apart together. The regroup request then lets the remaining ones join again. A control that is
// not in the list changes nothing.
void MkCompoundVC::DropEmbedded(MkVControl* control) {
  auto found = std::find_if(m_embedded.begin(), m_embedded.end(), [control](const Entry& entry) { return entry.control == control; });
  if (found == m_embedded.end()) return;
  // The store still shows it: the run comes apart, and the unit joins what is left again.
  std::vector<Entry> was;
  was.swap(m_embedded);
  ReleaseEmbedded(was);
  TakeApart(control);
  SetRelayoutFlag(1);
  if (MkTextChunk* chunk = GetChunk()) chunk->ForgetMeasure();
  RequestRegroup();
}

void MkCompoundVC::DissolveFlow() {
  // Read before the entries are dropped, so that the relayout below depends on the state at entry.
  const bool leading = IsLeading();
  DropAllEmbedded();
  MkDataCompound* text = GetCompound();
  if (!text || text->PieceCount() == 0) return;
  TakeApart(this);
  if (!leading) return;
  SetRelayoutFlag(1);
  if (MkTextChunk* chunk = GetChunk()) chunk->ForgetMeasure();
}

void MkCompoundVC::TakeApart(MkVControl* except) {
  MkDataCompound* text = GetCompound();
  if (!text) return;
  // Commits come before the pieces are dropped or returned; afterwards CommitTyped would find no
  // piece for its items and skip them.
  CommitTyped();
  // Stale pieces would overwrite their items.
  if (m_missed)
    text->DropPieces();
  else
    text->ReturnAllPieces(except);
  m_missed = false;
}

// Lets the embedded controls go and asks for a new join, but leaves the store's pieces alone,
// unlike DropEmbedded, which takes them apart as well.
void MkCompoundVC::PiecesReturned() {
  if (!IsLeading()) return;
  DropAllEmbedded();
  SetRelayoutFlag(1);
  if (MkTextChunk* chunk = GetChunk()) chunk->ForgetMeasure();
  RequestRegroup();
}

void MkCompoundVC::RequestRegroup() {
  if (IsClosing()) return;
  // Posted instead of called, so the callers finish their own work before the run is joined again.
  if (MkVControl* item = GetOwner()) item->PostMachine(MkViewCmd::kNewCurrentElsewhere);
}

// A copy without the gone controls, in the run's order; a loop over it is not disturbed when
// m_embedded itself changes.
std::vector<MkCompoundVC::RunEntry> MkCompoundVC::Embedded() const {
  std::vector<RunEntry> alive;
  for (const Entry& entry : m_embedded)
    if (!entry.life.IsGone()) alive.emplace_back(entry.type, entry.control);
  return alive;
}

// ---- expanded references and emphasis -----------------------------------------------------------

std::int32_t MkCompoundVC::RefreshExpandedRefs() {
  MkEditMgrVCtrl* editor = GetEditManager();
  MkHandle* mark = editor ? editor->GetMarkText() : nullptr;
  MkDataCompound* text = GetCompound();
  if (!mark || !text) return 0;
  std::int32_t refreshed = 0;
  for (const auto& [type, control] : Embedded()) {
    auto* reference = vcast<MkRef>(control->GetModel());
    auto* name = reference ? vcast<MkHandle>(reference->GetEntityName()) : nullptr;
    // Only an expanded shorthand whose name equals the mark text is shown anew. A collapsed one
    // displays just its name, so a changed entity text does not alter its piece.
    if (type != kShorthandPiece || !name || !name->Equals(mark) || IsCollapsed(reference)) continue;
    text->RefreshItemPiece(MkViewCommand::kShowReferenceText, reference, GetId());
    refreshed = 1;
  }
  return refreshed;
}

// Each kind has its own bit in the option word: a collapsed shorthand looks at
// kOptionCollapsedShorthand only, an expanded one at kOptionExpandedShorthand only. Text pieces
// are not emphasised.
bool MkCompoundVC::Emphasised(std::int32_t type, bool collapsed, std::uint16_t word) {
  if (type == kFilePiece) return (word & MkStyleMgr::kOptionEmbeddedFileRefs) != 0;
  if (type == kShorthandPiece)
    return (word & (collapsed ? MkStyleMgr::kOptionCollapsedShorthand : MkStyleMgr::kOptionExpandedShorthand)) != 0;
  return false;
}

void MkCompoundVC::ApplyEmbeddedStyles(std::uint16_t word) {
  auto* chunk = dynamic_cast<MkCompoundChunk*>(GetChunk());
  MkDataCompound* text = GetCompound();
  if (m_embedded.empty() || !chunk || !text) return;
  chunk->ApplyDefaultStyle();
  // Every piece, the texts too: a text laid out behind an emphasised piece would take its style.
  for (std::int32_t i = 1; i <= text->PieceCount(); ++i) {
    // Piece indexes run from 1 to PieceCount, not from 0.
    MkCompoundTag* piece = text->PieceAtIndex(i);
    MkSharedData* item = piece->GetPieceData();
    if (Emphasised(piece->GetPieceType(), IsCollapsed(vcast<MkRef>(item)), word))
      chunk->ApplySecondPieceStyle(item);
    else
      chunk->ApplyFirstPieceStyle(item);
  }
  // Comes after the loop, since the styles just applied cover the highlight's range too.
  chunk->ReapplyHighlight();
}

void MkCompoundVC::ToggleReference(std::int32_t command, MkRef* reference) {
  MkDataCompound* text = GetCompound();
  if (!text || !reference) return;
  const std::uint16_t word = GetOption();
  // The piece is refreshed before it is styled, so the style covers the text it now shows.
  text->RefreshItemPiece(command, reference, GetId());
  // Goes by the command that was given, not by IsCollapsed. Showing the name with
  // kOptionCollapsedShorthand set emphasises the piece; without the matching bit the first style
  // is applied, which also clears an earlier emphasis.
  const bool emphasise = (command == MkViewCommand::kShowReferenceName && (word & MkStyleMgr::kOptionCollapsedShorthand)) ||
                         (command == MkViewCommand::kShowReferenceText && (word & MkStyleMgr::kOptionExpandedShorthand));
  if (auto* chunk = dynamic_cast<MkCompoundChunk*>(GetChunk())) {
    if (emphasise)
      chunk->ApplySecondPieceStyle(reference);
    else
      chunk->ApplyFirstPieceStyle(reference);
  }
  if (MkTextChunk* chunk = GetChunk()) chunk->ForgetMeasure();
}

// ---- commits ------------------------------------------------------------------------------------

void MkCompoundVC::Commit(MkSharedData* item) {
  MkDataCompound* text = GetCompound();
  auto* itemText = vcast<MkDataText>(item);
  if (!text || !itemText) return;
  // The command goes to the base by its qualified name: this class's own Machine would answer it
  // with CommitAll.
  if (itemText == text) {
    // The own text is the store itself: its other views learn of the typing.
    MkTextVCtrl::Machine(MkViewCmd::kTypingCommitted);
    return;
  }
  const auto [start, end] = PieceRange(item);
  if (start < 0) return;
  MkDataText::Text held = itemText->GetString();
  vtext* store = text->GetKitText();
  const std::string shown = store ? store->GetTextRange(start, end) : std::string();
  // A piece that shows its item's text as it is has nothing to commit: no change is made.
  if (shown == (held ? *held : std::string())) return;
  // Set before the text is returned, because the change notice may arrive during that call;
  // Machine compares the object with this pointer to know its own commit.
  m_committing = item;
  text->ReturnPieceText(itemText, this);
}

void MkCompoundVC::CommitTyped() {
  std::vector<MkSharedData*> typed;
  // The swap empties the queue before the commits run, so an item typed into meanwhile is queued
  // afresh and not lost.
  typed.swap(m_typed);
  // Only items that still have a piece: the others were never followed.
  MkDataCompound* text = GetCompound();
  for (MkSharedData* item : typed)
    if (text && text->PieceFor(item)) Commit(item);
}

void MkCompoundVC::CommitAll() {
  // The queue can go, since the loop commits each text piece after the first whether it was queued
  // or not. Embedded pieces are passed over: nothing is typed into them.
  m_typed.clear();
  MkDataCompound* text = GetCompound();
  if (!text) return;
  for (std::int32_t i = text->PieceCount(); i >= 2; --i) {
    MkCompoundTag* piece = text->PieceAtIndex(i);
    if (piece && piece->GetPieceType() == kTextPiece) Commit(piece->GetPieceData());
  }
}

// ---- commands -----------------------------------------------------------------------------------

void MkCompoundVC::FromChunk(std::int32_t command) {
  // These three must meet this class's handling, which knows about pieces; the rest is left to the
  // base.
  switch (command) {
    case MkEditCmd::kTyped:
    case MkEditCmd::kCreateNext:
    case MkViewCmd::kTextRangeSelected:
      Machine(command);
      return;
    default:
      MkTextVCtrl::FromChunk(command);
      return;
  }
}

void MkCompoundVC::Machine(std::int32_t command) {
  MkEditMgrVCtrl* editor = GetEditManager();
  switch (command) {
    case MkSharedData::kCmdChanged:
      return;  // its notices come with the changed object
    case MkEditCmd::kStylesChanged:
    case MkViewCmd::kRestyled:
      ApplyCurrentEmbeddedStyles();
      return;
    case MkEditCmd::kMarkText:
      if (RefreshExpandedRefs()) {
        SetRelayoutFlag(1);
        if (MkTextChunk* chunk = GetChunk()) chunk->ForgetMeasure();
        PostMachine(MkViewCmd::kRelayoutText);
      }
      return;
    // From here on the changed notices are only noted in m_missed, until SetFlow, JoinRun or
    // RebuildEmbedded clears m_removal.
    case MkEditCmd::kBeforeInsert:
      // Only a run holds references to remove.
      if (IsLeading()) m_removal = 1;
      return;
    case MkViewCommand::kTextEdited: {
      // After the kit's command has finished with the store.
      MkSharedData* item = GetItemModel();
      if (IsClosing()) return;
      if (item == GetModel()) {
        MkTextVCtrl::Machine(command);
        return;
      }
      // The message carries the item, so the commit reaches the right one even if the caret has
      // moved to another piece by then.
      PostMachine(MkCmd::kCommitTyping, MkMake<MkMachineData>(static_cast<vinstance*>(item)));
      return;
    }
    case MkEditCmd::kCreateNext:
      // The edit manager splits the texts as they are now.
      Commit(GetItemModel());
      // The context is counted within the piece, not the store: a caret at 12 in a piece from 9 to
      // 15 is passed on as position 3 of length 6.
      if (editor)
        editor->Machine(MkEditCmd::kCreateNext, MkMake<MkMDEditContext>(SegmentIndex(), CaretPosition(1), TextLength()));
      return;
    case MkEditCmd::kTyped:
      if (MkSharedData* item = GetItemModel()) {
        item->MarkChanged(MkSharedData::kCmdChanged, nullptr);
        // Another item's typing goes into it once the keys of this turn are in, so whatever
        // reads or changes that item next finds it.
        if (item != GetModel()) {
          if (std::find(m_typed.begin(), m_typed.end(), item) == m_typed.end()) m_typed.push_back(item);
          // One message serves any number of keys and items: the flag stays set until
          // kCommitTypedPieces arrives.
          if (!m_commitPosted) {
            m_commitPosted = true;
            PostMachine(MkViewCmd::kCommitTypedPieces);
          }
        }
      }
      if (editor) editor->Machine(MkEditCmd::kTyped);
      return;
    case MkViewCmd::kCommitTypedPieces:
      // Cleared before the commits, so typing noted while they run can post a new message.
      m_commitPosted = false;
      CommitTyped();
      return;
    case MkViewCmd::kTextRangeSelected:
      SelectionMade();
      return;
    case MkViewCmd::kTypingCommitted:
      MkTextVCtrl::Machine(command);
      CommitAll();
      return;
    case MkCmd::kCommitTyping:
      MkTextVCtrl::Machine(command);
      CommitAll();
      return;
    default:
      MkTextVCtrl::Machine(command);
      return;
  }
}

void MkCompoundVC::Machine(std::int32_t command, MkOwner<MkMachineData> data) {
  // Null when there is no data or its object is gone; the cases below pass that null on to casts
  // and null checks.
  vinstance* object = data && !data->ObjectGone() ? data->GetObject() : nullptr;
  switch (command) {
    case MkSharedData::kCmdChanged:
      if (IsClosing()) return;
      // Tested before the notice is forwarded or matched: while a removal is under way no piece is
      // refreshed, and the next join makes them again from the items.
      if (m_removal) {
        m_missed = true;
        return;
      }
      // Held in another's run: the leader shows this text.
      if (MkVControl* owning = IsOwned() ? GetOwningControl() : nullptr) {
        owning->Machine(command, std::move(data));
        return;
      }
      // Matches once only: the store already shows what was committed, so refreshing is skipped,
      // and the next notice for the same item is treated as a real change.
      if (object && object == m_committing) {
        m_committing = nullptr;  // its own commit coming back
        return;
      }
      Machine(MkViewCmd::kResyncPiece, std::move(data));
      return;
    case MkViewCmd::kResyncPiece: {
      MkDataCompound* text = GetCompound();
      // Only a changed MkDataText has its piece refreshed; for other objects just the layout is
      // done again.
      if (auto* changed = vcast<MkDataText>(object); text && changed) text->RefreshPiece(changed);
      SetRelayoutFlag(1);
      if (MkTextChunk* chunk = GetChunk()) chunk->ForgetMeasure();
      if (!IsOwned()) PostMachine(MkViewCmd::kRelayoutText);
      return;
    }
    case MkCmd::kCommitTyping:
      Commit(vcast<MkSharedData>(object));
      return;
    case MkViewCmd::kRestyled:
      // Without data the word is 0, which takes the emphasis off every piece.
      ApplyEmbeddedStyles(static_cast<std::uint16_t>(data ? data->GetNumber() : 0));
      return;
    case MkViewCommand::kShowReferenceText:
    case MkViewCommand::kShowReferenceName:
      ToggleReference(command, vcast<MkRef>(object));
      return;
    default:
      MkTextVCtrl::Machine(command, std::move(data));
      return;
  }
}
