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
#include "app/MkCommands.h"
#include "views/MkDSUVCtrl.h"
#include "views/MkEditCommands.h"
#include "views/MkEditMgrVCtrl.h"
#include "views/MkTextChunk.h"
#include "views/MkUnitViewCommands.h"
#include "views/MkClumpHost.h"
#include "views/MkClumpTags.h"
#include "views/MkPGTMgr.h"

VK_DEFINE_CLASS(MkTextVCtrl, MkVControl)

namespace {
// The text view draws its text this far inside its rectangle.
constexpr std::int32_t kTextViewInset = 2;
}  // namespace

MkTextVCtrl::MkTextVCtrl(std::intptr_t id, std::intptr_t argument, MkDataText* text, vcontainer* container,
                         MkVControl* parent) {
  Init();
  SetUpView({id, argument, text, container, parent, nullptr});
}

void MkTextVCtrl::Init() {
  MkVControl::Init();
  m_view = nullptr;
  m_editor = nullptr;
  m_observed = nullptr;
  m_leader = nullptr;
  m_leaderLife = MkLifeWatch();
  m_members.clear();
  m_size = {};
  m_measuredWidth = -1;
}

void MkTextVCtrl::Destroy() {
  if (m_observed) m_observed->RemoveObserver(this);
  m_observed = nullptr;
  m_view = nullptr;
  MkVControl::Destroy();
}

void MkTextVCtrl::SetUpView(const MkViewArgs& args) {
  Attach(reinterpret_cast<MkManager*>(args.id), args.argument, args.model, args.container, args.parent, args.owner,
         ViewKind());
}

void MkTextVCtrl::Machine(std::int32_t command) {
  switch (command) {
    case MkViewCommand::kTextEdited:
    case MkViewCmd::kTypingCommitted:
      if (MkDataText* text = GetText()) {
        text->MarkChanged(MkSharedData::kCmdChanged, nullptr);
        text->NotifyChangedExcept(this);
      }
      return;
    case MkCmd::kCommitTyping:
      if (MkTextChunk* chunk = GetChunk()) chunk->CommitTyping();
      return;
    default:
      return;
  }
}

void MkTextVCtrl::FromChunk(std::int32_t command) {
  switch (command) {
    case MkViewCommand::kTextEdited:
    case MkViewCmd::kTypingCommitted:
      Machine(command);
      return;
    case MkEditCmd::kFocusTarget1905:
      if (m_editor) m_editor->SetFocusControl(this);
      return;
    case MkViewCmd::kTextPasted:
      return;
    default:
      if (m_editor && (command == MkEditCmd::kTyped || MkEditMgrVCtrl::TakesFromView(command)))
        m_editor->Machine(command);
      return;
  }
}

void MkTextVCtrl::FromChunk(std::int32_t command, MkOwner<MkMachineData> data) {
  if (m_editor && MkEditMgrVCtrl::TakesFromView(command)) m_editor->Machine(command, std::move(data));
}

void MkTextVCtrl::PostFromChunk(std::int32_t command) {
  if (m_editor) m_editor->PostMachine(command);
}

std::int32_t MkTextVCtrl::OfferKitCommand(std::int32_t command) {
  return m_editor ? m_editor->OfferKitCommand(command) : 0;
}

MkTextChunk* MkTextVCtrl::GetChunk() const { return dynamic_cast<MkTextChunk*>(m_view); }

std::int32_t MkTextVCtrl::TextLength() const {
  MkDataText* text = GetText();
  return text ? text->GetLength() : 0;
}

std::int32_t MkTextVCtrl::CaretPosition(std::int32_t) const {
  return m_view ? static_cast<std::int32_t>(m_view->GetCaret()) : 0;
}

std::pair<std::int32_t, std::int32_t> MkTextVCtrl::Selection() const {
  vtextSelection* selection = m_view ? m_view->GetSelection() : nullptr;
  if (!selection) return {0, 0};
  return {static_cast<std::int32_t>(selection->GetStart()), static_cast<std::int32_t>(selection->GetEnd())};
}

void MkTextVCtrl::SetCaret(std::int32_t offset) {
  MakeTextView();
  if (!m_view) return;
  const std::int32_t at = std::clamp(offset, 0, TextLength());
  m_view->SelectRange(at, at);
}

void MkTextVCtrl::SelectRange(std::int32_t from, std::int32_t to) {
  MakeTextView();
  if (!m_view) return;
  to = std::min(to, TextLength());
  from = std::min(std::max(from, 0), to);
  m_view->SelectRange(from, to);
}

std::int32_t MkTextVCtrl::InsertCharacter(std::int32_t character) {
  MakeTextView();
  MkTextChunk* chunk = GetChunk();
  if (!chunk || character < 0 || character > 0xff) return 0;
  const std::string typed(1, static_cast<char>(character));
  if (!chunk->IsCharacterAllowed(typed)) return 0;
  if (vtextSelection* selection = chunk->GetSelection()) selection->Replace(typed);
  chunk->NoteTextChanged(false);
  return 1;
}

MkDataDSU* MkTextVCtrl::OwnerModel() const {
  for (MkVControl* up = GetParentControl(); up; up = up->GetParentControl())
    if (auto* unit = vcast<MkDataDSU>(up->GetModel())) return unit;
  return nullptr;
}

MkDataText* MkTextVCtrl::GetText() const { return vcast<MkDataText>(GetModel()); }

std::int32_t MkTextVCtrl::StyleChangeKey(std::int32_t command) const {
  auto* owner = vcast<MkDSUVCtrl>(GetParentControl());
  if (!owner) return kMkUnset;
  switch (command) {
    case MkEditCmd::kBroadcastMatchElement:
    case MkEditCmd::kBroadcastDefinitionElement:
      return owner->GetNamedElementId();
    case MkEditCmd::kBroadcastSelectedStyle:
      return owner->ElementKindId();
    default:
      return kMkUnset;
  }
}

std::int32_t MkTextVCtrl::StyleChanged(std::int32_t command, std::int16_t value) {
  if (StyleChangeKey(command) != value) return 0;
  m_measuredWidth = -1;  // its style may set other fonts: measured again at the next layout
  return 1;
}

void MkTextVCtrl::MakeTextView() {
  MkDataText* text = GetText();
  if (m_view || !text || !GetContainer()) return;
  auto view = MkMake<MkTextChunk>();
  vtext* store = text->GetKitText();
  view->Setup(this, text);
  view->SetEditable(true);
  view->SetWrap(true);
  view->SetCanFocus(true);
  m_view = view.get();
  GetContainer()->AppendItem(m_view);
  AddItem(kTextViewNumber, std::move(view));
  if (store) {
    store->AddObserver(this);
    m_observed = store;
  }
  m_view->SetShown(MkClumpState::IsShown(GetState()));
}

std::int32_t MkTextVCtrl::OfferedWidth() const {
  const auto* host = dynamic_cast<const MkClumpHost*>(GetOwner());
  return std::max(host ? host->OfferedWidth() : MkClumpHost::kDefaultWidth, kLeastHeight);
}

vsize MkTextVCtrl::Layout(std::int32_t x, std::int32_t y) {
  m_x = x;
  m_y = y;
  m_size = {};
  if (!MkClumpState::IsShown(GetState())) return m_size;
  MakeTextView();
  if (!m_view) return m_size;
  const std::int32_t width = OfferedWidth();
  // Measuring lays the text out: done again only when the text or the width changed.
  if (width != m_measuredWidth) {
    m_view->SetLayoutWidth(width - 2 * kTextViewInset);
    m_measuredHeight = std::max(m_view->GetTextHeightAt(width - 2 * kTextViewInset) + 2 * kTextViewInset, kLeastHeight);
    m_measuredWidth = width;
  }
  m_size = {width, m_measuredHeight};
  return m_size;
}

void MkTextVCtrl::ApplyHook(std::int32_t height) {
  if (m_view) m_view->SetBounds({m_x, height - m_y - m_size.height, m_size.width, m_size.height});
}

void MkTextVCtrl::BeforeVisit() {
  if (m_view) MkPGTMgr::SetItemBounds(m_x, m_y, m_size.width, m_size.height, m_view);
}

bool MkTextVCtrl::SetState(std::int16_t state) {
  MkVControl::SetState(state);
  if (m_view) m_view->SetShown(MkClumpState::IsShown(state));
  return true;
}

void MkTextVCtrl::SetFlow(MkVControl* leader) {
  m_leader = leader == this ? nullptr : leader;
  m_leaderLife = m_leader ? m_leader->LifeToken().Watch() : MkLifeWatch();
  if (!leader) m_members.clear();
}

MkVControl* MkTextVCtrl::FlowLeader() {
  return m_leader && !m_leaderLife.IsGone() ? m_leader : this;
}

void MkTextVCtrl::LeadFlow(const std::vector<MkVControl*>& members) {
  m_leader = nullptr;
  m_leaderLife = MkLifeWatch();
  m_members.clear();
  for (MkVControl* member : members) {
    m_members.emplace_back(member, member->LifeToken().Watch());
    if (member == this) continue;
    if (auto* flow = dynamic_cast<MkFlowMember*>(member)) flow->SetFlow(this);
  }
}

std::vector<MkVControl*> MkTextVCtrl::FlowMembers() const {
  std::vector<MkVControl*> alive;
  for (const auto& [member, life] : m_members)
    if (!life.IsGone()) alive.push_back(member);
  return alive;
}

void MkTextVCtrl::TextEdited(vtext&, const vtextEdit&) {
  m_measuredWidth = -1;
}
