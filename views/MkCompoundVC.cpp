#include "views/MkCompoundVC.h"

#include <algorithm>
#include <memory>
#include <string>

#include "app/MkCommands.h"
#include "foundation/base/MkData.h"
#include "foundation/base/MkHandle.h"
#include "foundation/base/MkIList.h"
#include "foundation/base/MkMDEditContext.h"
#include "foundation/base/MkMachineData.h"
#include "foundation/document/MkCompoundTag.h"
#include "foundation/document/MkDataCompound.h"
#include "foundation/document/MkRef.h"
#include "foundation/document/MkSHRef.h"
#include "kit/core/vkeystroke.h"
#include "kit/core/vtext.h"
#include "views/MkCompoundChunk.h"
#include "views/MkEditCommands.h"
#include "views/MkEditMgrVCtrl.h"
#include "views/MkFileRefVCtl.h"
#include "views/MkRefVCtl.h"
#include "views/MkSHRefVCtl.h"
#include "views/MkTextChunk.h"
#include "views/MkUnitViewCommands.h"

VK_DEFINE_CLASS(MkCompoundVC, MkTextVCtrl)

namespace {
constexpr std::int32_t kCompoundResync = 1946;
constexpr std::int32_t kCompoundIgnored = 1945;

// Laying the pieces of a run out is no edit: what was unchanged before stays unchanged, from the
// text up through the units that hold it.
template <class Change>
void CompoundKeepingUnchanged(MkSharedData* text, Change change) {
  std::vector<MkSharedData*> clean;
  std::vector<MkSharedData*> up{text};
  while (!up.empty()) {
    MkSharedData* at = up.back();
    up.pop_back();
    if (!at || at->IsChanged() || std::find(clean.begin(), clean.end(), at) != clean.end()) continue;
    clean.push_back(at);
    up.push_back(at->GetOwner());
    if (auto* node = vcast<MkData>(at)) up.push_back(node->GetParent());
  }
  change();
  for (auto it = clean.rbegin(); it != clean.rend(); ++it) (*it)->ClearChanged();
}
}  // namespace

MkCompoundVC::MkCompoundVC(std::intptr_t id, std::intptr_t argument, MkDataCompound* text,
                           vcontainer* container, MkVControl* parent) {
  Init();
  SetUpView({id, argument, text, container, parent, nullptr});
}

void MkCompoundVC::Init() {
  MkTextVCtrl::Init();
  m_embedded.clear();
  m_committing = nullptr;
  m_removal = 0;
}

void MkCompoundVC::Destroy() {
  DropAllEmbedded();
  MkTextVCtrl::Destroy();
}

MkDataCompound* MkCompoundVC::GetCompound() const { return vcast<MkDataCompound>(GetModel()); }

// ---- the texts of the pieces --------------------------------------------------------------------

MkHandle* MkCompoundVC::EntityRefText(const MkHandle* text, bool wrap) {
  auto* made = new MkHandle(wrap ? "&" : "");
  if (text) made->AppendHandle(text);
  if (wrap) made->AppendChar(';');
  return made;
}

MkHandle* MkCompoundVC::MakeReferenceText(const MkHandle* name) { return EntityRefText(name, true); }

MkHandle* MkCompoundVC::MakePieceText(MkSharedData* data) {
  if (auto* shorthand = vcast<MkSHRef>(data)) return ReferenceText(shorthand);
  auto* ref = vcast<MkRef>(data);
  auto* name = ref ? vcast<MkHandle>(ref->GetEntityName()) : nullptr;
  return name ? MakeReferenceText(name) : nullptr;
}

bool MkCompoundVC::IsCollapsed(MkRef* reference) {
  if (!reference) return true;
  for (const Entry& entry : m_embedded) {
    if (entry.life.IsGone() || entry.control->GetModel() != reference) continue;
    auto* view = dynamic_cast<MkEditGenVCtrl*>(entry.control);
    if (view && view->AnsweringControl() == this && view->IsExpanded()) return false;
  }
  return true;
}

MkHandle* MkCompoundVC::ReferenceText(MkRef* reference) {
  if (!reference) return nullptr;
  auto* name = vcast<MkHandle>(reference->GetEntityName());
  if (IsCollapsed(reference)) return EntityRefText(name, true);
  MkHandle* text = reference->GetEntityText(GetId());
  return EntityRefText(text ? text : name, text == nullptr);
}

// ---- keys at piece boundaries -------------------------------------------------------------------

std::int32_t MkCompoundVC::BackspaceAllowed(std::int32_t position) {
  if (position <= 0) return 1;
  MkDataCompound* text = GetCompound();
  return text && text->PieceCount() > 0 && text->IsAtPieceStart(position) ? 0 : 1;
}

std::int32_t MkCompoundVC::RightAllowed(std::int32_t position) {
  MkDataCompound* text = GetCompound();
  if (!text) return 1;
  if (position >= text->GetLength()) return 0;
  return text->PieceCount() > 0 && text->IsAtPieceEnd(position) ? 0 : 1;
}

std::int32_t MkCompoundVC::KeyMayAct(std::uint32_t key, std::int32_t position) {
  switch (key) {
    case vkey::kBackspace: return BackspaceAllowed(position);
    case vkey::kLeft: return LeftAllowed(position);
    case vkey::kRight: return RightAllowed(position);
    default: return 1;
  }
}

// ---- the queries --------------------------------------------------------------------------------

bool MkCompoundVC::HasText() const {
  MkDataCompound* text = GetCompound();
  if (!text) return false;
  MkCompoundTag* piece = text->PieceCount() > 0 ? text->PieceAt(MkTextVCtrl::CaretPosition(0)) : nullptr;
  if (!piece) return text->GetLength() > 0;
  return piece->GetStart() < piece->GetEnd();
}

std::int32_t MkCompoundVC::CaretPosition(std::int32_t flag) const {
  const std::int32_t caret = MkTextVCtrl::CaretPosition(0);
  MkDataCompound* text = GetCompound();
  if (!flag || !text || text->PieceCount() == 0) return caret;
  MkCompoundTag* piece = text->PieceAt(caret);
  return piece ? caret - static_cast<std::int32_t>(piece->GetStart()) : caret;
}

MkSharedData* MkCompoundVC::GetItemModel() const {
  MkDataCompound* text = GetCompound();
  if (!text) return nullptr;
  return text->PieceCount() > 0 ? text->DataAt(MkTextVCtrl::CaretPosition(0)) : text;
}

std::int32_t MkCompoundVC::SegmentIndex() const {
  MkDataCompound* text = GetCompound();
  MkSharedData* item = GetItemModel();
  return text && item && text->PieceCount() > 0 ? text->PieceIndexOf(item) : 0;
}

void MkCompoundVC::StyleChanged(std::int32_t command, std::int32_t value) {
  MkTextVCtrl::StyleChanged(command, value);
  ApplyCurrentEmbeddedStyles();
}

void MkCompoundVC::SetOwningControl(std::int32_t owned, MkVControl* owning) {
  if (!owned) {
    DropAllEmbedded();
    if (MkDataCompound* text = GetCompound()) CompoundKeepingUnchanged(text, [text] { text->DropPieces(); });
  }
  MkTextVCtrl::SetOwningControl(owned, owning);
}

// ---- the run ------------------------------------------------------------------------------------

std::int32_t MkCompoundVC::PieceTypeOf(MkVControl* control) {
  if (vcast<MkFileRefVCtl>(control)) return kFilePiece;
  if (vcast<MkRefVCtl>(control)) return kShorthandPiece;
  return kTextPiece;
}

void MkCompoundVC::LeadFlow(const std::vector<MkVControl*>& members) {
  MkTextVCtrl::LeadFlow(members);
  std::vector<std::pair<std::int32_t, MkVControl*>> run;
  run.reserve(members.size());
  for (MkVControl* member : members) run.emplace_back(member == this ? kTextPiece : PieceTypeOf(member), member);
  JoinRun(run);
}

void MkCompoundVC::JoinRun(const std::vector<std::pair<std::int32_t, MkVControl*>>& run) {
  // Unchanged: the same controls after this one, position by position.
  bool changed = run.size() != m_embedded.size() + 1;
  for (std::size_t i = 1; !changed && i < run.size(); ++i)
    changed = run[i].second != m_embedded[i - 1].control || m_embedded[i - 1].life.IsGone();
  if (changed) RebuildEmbedded(run);
  m_committing = nullptr;
  m_removal = 0;
}

void MkCompoundVC::RebuildEmbedded(const std::vector<std::pair<std::int32_t, MkVControl*>>& list) {
  DropAllEmbedded();
  // Added from the last, each at the front: the list keeps the run's order.
  for (auto it = list.rbegin(); it != list.rend(); ++it)
    if (it->second && it->second != this) AddEmbedded(it->second, it->first);
  if (MkDataCompound* text = GetCompound()) {
    MkIList pieces;
    pieces.Init();
    for (const auto& [type, control] : list)
      if (control) pieces.AppendNumberObject(type, control);
    CompoundKeepingUnchanged(text, [&] { text->SetPieces(&pieces); });
  }
  SetRelayoutFlag(1);
  m_committing = nullptr;
  m_removal = 0;
}

void MkCompoundVC::AddEmbedded(MkVControl* control, std::int32_t type) {
  if (!control) return;
  m_embedded.insert(m_embedded.begin(), Entry{type, control, control->LifeToken().Watch()});
  if (auto* member = dynamic_cast<MkEditGenVCtrl*>(control)) member->SetOwningControl(1, this);
}

void MkCompoundVC::DropEmbedded(MkVControl* control) {
  auto found = std::find_if(m_embedded.begin(), m_embedded.end(),
                            [control](const Entry& entry) { return entry.control == control; });
  if (found == m_embedded.end()) return;
  const bool alive = !found->life.IsGone();
  m_embedded.erase(found);
  if (alive)
    if (auto* member = dynamic_cast<MkEditGenVCtrl*>(control)) member->SetOwningControl(0, this);
}

void MkCompoundVC::DropAllEmbedded() {
  std::vector<Entry> was;
  was.swap(m_embedded);
  for (const Entry& entry : was)
    if (!entry.life.IsGone())
      if (auto* member = dynamic_cast<MkEditGenVCtrl*>(entry.control)) member->SetOwningControl(0, nullptr);
}

std::vector<std::pair<std::int32_t, MkVControl*>> MkCompoundVC::Embedded() const {
  std::vector<std::pair<std::int32_t, MkVControl*>> alive;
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
    if (type != kShorthandPiece || !name || !name->Equals(mark) || IsCollapsed(reference)) continue;
    text->RefreshItemPiece(kShowText, reference, GetId());
    refreshed = 1;
  }
  return refreshed;
}

bool MkCompoundVC::Emphasised(std::int32_t type, bool collapsed, std::uint16_t word) {
  if (type == kFilePiece) return (word & kPrefsFileRefs) != 0;
  if (type == kShorthandPiece) return (word & (collapsed ? kPrefsSHRef : kPrefsSHText)) != 0;
  return false;
}

void MkCompoundVC::ApplyEmbeddedStyles(std::uint16_t word) {
  auto* chunk = dynamic_cast<MkCompoundChunk*>(GetChunk());
  if (m_embedded.empty() || !chunk) return;
  chunk->Restyle(false);
  for (const auto& [type, control] : Embedded()) {
    MkSharedData* reference = control->GetModel();
    if (type != kFilePiece && type != kShorthandPiece) continue;
    if (Emphasised(type, IsCollapsed(vcast<MkRef>(reference)), word))
      chunk->ApplySecondPieceStyle(reference);
    else
      chunk->ApplyFirstPieceStyle(reference);
  }
  chunk->ReapplyHighlight();
}

void MkCompoundVC::ToggleReference(std::int32_t command, MkRef* reference) {
  MkDataCompound* text = GetCompound();
  if (!text || !reference) return;
  const std::uint16_t word = GetOption();
  text->RefreshItemPiece(command, reference, GetId());
  const bool emphasise =
      (command == kShowName && (word & kPrefsSHRef)) || (command == kShowText && (word & kPrefsSHText));
  if (auto* chunk = dynamic_cast<MkCompoundChunk*>(GetChunk()); chunk && emphasise) chunk->ApplySecondPieceStyle(reference);
  SetRelayoutFlag(1);
}

// ---- commands -----------------------------------------------------------------------------------

void MkCompoundVC::Commit(MkSharedData* item) {
  MkDataCompound* text = GetCompound();
  auto* itemText = vcast<MkDataText>(item);
  if (!text || !itemText) return;
  // With pieces the store is the own text's: the own piece has nowhere else to go.
  if (itemText == text && text->PieceCount() > 0) return;
  if (text->PieceCount() > 0) {
    // A piece that shows its item's text as it is has nothing to commit: no change is made.
    vtext* store = text->GetKitText();
    const std::string shown = store ? store->GetString() : std::string();
    const auto start = static_cast<std::size_t>(std::max(0, text->PieceStartOf(item)));
    const auto end = static_cast<std::size_t>(std::max(0, text->PieceEndOf(item)));
    MkDataText::Text own = itemText == text ? MkDataText::Text() : itemText->GetString();
    const std::string was = itemText == text ? std::string() : (own ? *own : std::string());
    if (itemText != text && start <= end && end <= shown.size() && shown.compare(start, end - start, was) == 0) return;
  }
  m_committing = item;
  if (itemText == text && text->PieceCount() == 0) {
    MkTextVCtrl::Machine(MkCmd::kCommitTyping);
    m_committing = nullptr;
    return;
  }
  text->ReturnPieceText(itemText, this);
}

void MkCompoundVC::Machine(std::int32_t command) {
  MkEditMgrVCtrl* editor = GetEditManager();
  switch (command) {
    case MkSharedData::kCmdChanged:
      return;  // its notices come with the changed object
    case MkEditCmd::kStylesChanged:
    case MkViewCmd::kRestyled:
      return ApplyCurrentEmbeddedStyles();
    case MkEditCmd::kMarkText:
      if (RefreshExpandedRefs()) {
        SetRelayoutFlag(1);
        PostMachine(MkViewCmd::kRelayoutText);
      }
      return;
    case MkEditCmd::kBeforeInsert:
      m_removal = 1;
      return;
    case MkViewCommand::kTextEdited:
      if (IsClosing()) return;
      PostMachine(MkCmd::kCommitTyping, MkMake<MkMachineData>(static_cast<vinstance*>(GetItemModel())));
      return;
    case MkEditCmd::kCreateNext: {
      Commit(GetItemModel());
      if (editor)
        editor->Machine(MkEditCmd::kCreateNext,
                        MkMake<MkMDEditContext>(SegmentIndex(), CaretPosition(1), TextLength()));
      return;
    }
    case MkEditCmd::kTyped:
      if (MkSharedData* item = GetItemModel()) item->MarkChanged(MkSharedData::kCmdChanged, nullptr);
      if (editor) editor->Machine(MkEditCmd::kTyped);
      return;
    case MkViewCmd::kTextRangeSelected:
    case kCompoundIgnored:
      return;
    case MkViewCmd::kTypingCommitted:
    case MkCmd::kCommitTyping:
      Commit(GetItemModel());
      return;
    default:
      MkTextVCtrl::Machine(command);
      return;
  }
}

void MkCompoundVC::Machine(std::int32_t command, MkOwner<MkMachineData> data) {
  vinstance* object = data && !data->ObjectGone() ? data->GetObject() : nullptr;
  switch (command) {
    case MkSharedData::kCmdChanged:
      if (IsClosing() || m_removal) return;
      if (object && object == m_committing) {
        m_committing = nullptr;  // its own commit coming back
        return;
      }
      Machine(kCompoundResync, std::move(data));
      return;
    case kCompoundResync: {
      MkDataCompound* text = GetCompound();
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
      ApplyEmbeddedStyles(static_cast<std::uint16_t>(data ? data->GetNumber() : 0));
      return;
    case kShowText:
    case kShowName:
      ToggleReference(command, vcast<MkRef>(object));
      return;
    default:
      MkTextVCtrl::Machine(command, std::move(data));
      return;
  }
}
