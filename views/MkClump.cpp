#include "views/MkClump.h"

#include <algorithm>

#include "dtd/MkContentCodes.h"
#include "dtd/MkEddCommands.h"
#include "dtd/MkEddData.h"
#include "dtd/MkEddMgr.h"
#include "foundation/base/MkHandle.h"
#include "foundation/base/MkIList.h"
#include "foundation/files/MkShellQueries.h"
#include "kit/core/vbuttonEvent.h"
#include "kit/core/vcolorSpec.h"
#include "kit/core/vcontainer.h"
#include "kit/core/vexception.h"
#include "kit/core/vkeystroke.h"
#include "kit/gui/vdialogBoxItem.h"

VK_DEFINE_CLASS(MkClump, MkVControl)

namespace {

constexpr std::int32_t kClumpBoxItem = 1;
constexpr vcolorSpec kClumpSelected = vcolorSpec::FromRGB8(0xC8, 0xDC, 0xF8);
constexpr vcolorSpec kClumpGroup = vcolorSpec::FromRGB8(0xF2, 0xF2, 0xF2);
constexpr vcolorSpec kClumpNamed = vcolorSpec::FromRGB8(0xFF, 0xFF, 0xFF);

// The navigator's keys on the focused box.
std::int32_t NavigationCommandFor(const vkeystroke& key) {
  switch (key.code) {
    case vkey::kUp: return MkEddCmd::kNavigateUp;
    case vkey::kDown: return MkEddCmd::kNavigateDown;
    case vkey::kRight: return MkEddCmd::kNavigateRight;
    case vkey::kLeft: return MkEddCmd::kNavigateLeft;
    case vkey::kReturn: return MkEddCmd::kNavigateReturn;
    default: break;
  }
  if (key.text == "/") return MkEddCmd::kCycle;
  if (key.text == "\\") return MkEddCmd::kCycleBackward;
  return 0;
}

// A click on the box picks the node; the arrow keys move the current node from it.
class ClumpBox : public vdialogBoxItem {
 public:
  explicit ClumpBox(MkClump* clump) : m_clump(clump) {}
  bool HandleButtonDown(const vbuttonEvent&) override {
    TakeFocus();
    m_clump->Machine(MkEddCmd::kPickNode);  // the diagram may be rebuilt: nothing of it after
    return true;
  }
  bool HandleKey(const vkeystroke& key) override {
    const std::int32_t command = NavigationCommandFor(key);
    MkEddMgr* manager = m_clump->GetManager();
    if (command == 0 || !manager) return vdialogBoxItem::HandleKey(key);
    manager->Machine(command);  // the view may be rebuilt: nothing of it after
    return true;
  }

 private:
  MkClump* m_clump;
};

const char* OccurrenceMark(std::int32_t occurrence) {
  switch (occurrence) {
    case MkOccurrence::kOptional: return "?";
    case MkOccurrence::kZeroOrMore: return "*";
    case MkOccurrence::kOneOrMore: return "+";
    default: return "";
  }
}

const char* ConnectorText(std::int32_t connector) {
  switch (connector) {
    case MkConnector::kSequence: return "( , )";
    case MkConnector::kAllOf: return "( & )";
    case MkConnector::kChoice: return "( | )";
    default: return "( )";
  }
}

const char* ContentText(std::int32_t type) {
  switch (type) {
    case MkContentType::kPCData: return "  #PCDATA";
    case MkContentType::kRCData: return "  RCDATA";
    case MkContentType::kCData: return "  CDATA";
    case MkContentType::kEmpty: return "  EMPTY";
    case MkContentType::kUndeclared: return "  (undeclared)";
    default: return "";
  }
}

std::string TextOfHandle(MkHandle* handle) {
  return handle && handle->GetText() ? *handle->GetText() : std::string();
}

}  // namespace

void MkClump::Init() {
  MkVControl::Init();
  m_manager = nullptr;
  m_box = nullptr;
  m_place = {};
  m_selected = false;
}

void MkClump::Setup(MkManager* document, std::intptr_t key, MkEddData* node, vcontainer* container, MkClump* parent,
                    MkEddMgr* manager) {
  m_manager = manager;
  Attach(document, key, node, container, parent, manager, MkEddData::kClumpKind);
  if (parent) parent->AppendSubControl(this);
  auto box = MkOwner<vdialogItem>(new ClumpBox(this));
  box->Init();
  m_box = static_cast<vdialogBoxItem*>(box.get());
  m_box->SetBorder(true);
  m_box->SetCanFocus(true);
  m_box->SetTitle(Label());
  m_box->SetBackground(node && node->IsNamed() ? kClumpNamed : kClumpGroup);
  m_box->SetBounds({0, 0, 0, 0});
  if (container) container->AppendItem(m_box);
  AddItem(kClumpBoxItem, std::move(box));
}

void MkClump::Destroy() {
  m_life.End();
  MkVControl::Destroy();
}

MkEddData* MkClump::GetNode() const {
  return vcast<MkEddData>(GetModel());
}

std::string MkClump::Label() {
  MkEddData* node = GetNode();
  if (!node) return std::string();
  std::string text;
  if (node->IsNamed()) {
    if (m_manager && m_manager->GetAliasMode() == 1) text = TextOfHandle(node->GetAlias());
    if (text.empty()) text = TextOfHandle(node->GetName());
    text += OccurrenceMark(node->GetOccurrence());
    text += ContentText(node->GetContentType());
    // A model of more than one token shows how they join.
    const std::int32_t connector = node->GetDefinitionConnector();
    const bool joins = connector == MkConnector::kSequence || connector == MkConnector::kAllOf ||
                       connector == MkConnector::kChoice;
    if (joins && (node->GetContentType() == MkContentType::kModelGroup ||
                  node->GetContentType() == MkContentType::kMixed)) {
      text += "  ";
      text += ConnectorText(connector);
    }
    if (node->IsRecursive()) text += kRecursiveMark;
  } else {
    text = ConnectorText(node->GetConnector());
    text += OccurrenceMark(node->GetOccurrence());
  }
  return text;
}

MkClump* MkClump::ChildView(std::int32_t position) const {
  return static_cast<MkClump*>(SubControlAt(position));
}

MkClump* MkClump::Root() {
  MkClump* root = this;
  while (auto* parent = dynamic_cast<MkClump*>(root->GetParentControl())) root = parent;
  return root;
}

void MkClump::BuildViews(std::int32_t depth) {
  MkEddData* node = GetNode();
  if (!node || depth <= 0 || node->IsRecursive()) return;
  if (SubControlCount() == 0) {
    std::int32_t count = 0;
    try {
      count = node->ChildCount();
    } catch (const vexception&) {
      // Past the expansion budget: the node shows closed.
      count = 0;
    }
    for (std::int32_t p = 1; p <= count; ++p) {
      auto* child = vcast<MkEddData>(node->ChildAt(p));
      if (!child) continue;
      auto view = MkMake<MkClump>();
      view->Setup(GetId(), GetKey(), child, GetContainer(), this, m_manager);
      static_cast<void>(view.release());  // this view's sub-control now
    }
  }
  for (std::int32_t p = 1; MkClump* child = ChildView(p); ++p) child->BuildViews(depth - 1);
}

void MkClump::OpenAlong(MkIList* path) {
  MkClump* view = this;
  for (std::int32_t p = 1, n = path ? path->Count() : 0; p <= n && view; ++p) {
    std::int32_t step = path->NumberAt(p);
    if (step == 0) break;
    view->BuildViews(1);
    view = step > 0 ? view->ChildView(step) : nullptr;
  }
}

void MkClump::Select(bool on) {
  m_selected = on;
  if (!m_box) return;
  MkEddData* node = GetNode();
  m_box->SetBackground(on ? kClumpSelected : node && node->IsNamed() ? kClumpNamed : kClumpGroup);
  if (vcontainer* container = GetContainer()) container->InvalidateItem(m_box);
}

void MkClump::Unselect() {
  if (m_selected) Select(false);
  for (std::int32_t p = 1; MkClump* child = ChildView(p); ++p) child->Unselect();
}

void MkClump::Machine(std::int32_t command) {
  switch (command) {
    case MkEddCmd::kBuildViews:
      BuildViews(kBuildDepth);
      return;
    case MkEddCmd::kPickNode:
      MkShellQueries::Installed().SetCommandTarget(m_manager);
      if (m_manager) m_manager->SelectNode(GetNode());
      return;
    case MkEddCmd::kSelectView:
      Root()->Unselect();
      Select(true);
      return;
    case MkEddCmd::kFocusView:
      if (m_box) m_box->TakeFocus();
      return;
    case MkEddCmd::kUaApply:
      if (m_box) m_box->SetTitle(Label());
      return;
    case MkEddCmd::kDocument1298:
      return;  // the next layout turns the diagram
    case MkEddCmd::kExpand:
      BuildViews(1);
      Relayout();
      return;
    case MkEddCmd::kCollapse:
      while (MkClump* child = ChildView(1)) child->DeleteSelf();
      Relayout();
      return;
    default:
      MkVControl::Machine(command);
  }
}

vsize MkClump::Arrange(std::int32_t x, std::int32_t top, std::int32_t flip) {
  vsize box = m_box ? m_box->GetPreferredSize() : vsize{0, 0};
  m_place = {x, top, box.width, box.height};
  std::int32_t width = box.width;
  std::int32_t height = box.height;
  if (flip != 0) {
    // Children under the box, indented.
    std::int32_t y = top + box.height + kGap;
    for (std::int32_t p = 1; MkClump* child = ChildView(p); ++p) {
      vsize size = child->Arrange(x + kIndent, y, flip);
      y += size.height + kGap;
      width = std::max(width, kIndent + size.width);
    }
    height = y - top - kGap;
  } else {
    // Children beside the box, one under the other.
    std::int32_t y = top;
    std::int32_t widest = 0;
    for (std::int32_t p = 1; MkClump* child = ChildView(p); ++p) {
      vsize size = child->Arrange(x + box.width + kIndent, y, flip);
      y += size.height + kGap;
      widest = std::max(widest, size.width);
    }
    if (SubControlCount() > 0) width = box.width + kIndent + widest;
    height = std::max(box.height, y - top - (SubControlCount() > 0 ? kGap : 0));
  }
  return {width, height};
}

void MkClump::Settle(std::int32_t height) {
  if (m_box) m_box->SetBounds({m_place.x, height - m_place.y - m_place.height, m_place.width, m_place.height});
  for (std::int32_t p = 1; MkClump* child = ChildView(p); ++p) child->Settle(height);
}

void MkClump::Relayout() {
  if (MkClump* parent = dynamic_cast<MkClump*>(GetParentControl())) {
    parent->Relayout();
    return;
  }
  const std::int32_t flip = m_manager ? m_manager->GetFlip() : 1;
  vsize size = Arrange(kMargin, kMargin, flip);
  vcontainer* container = GetContainer();
  std::int32_t width = size.width + 2 * kMargin;
  std::int32_t height = size.height + 2 * kMargin;
  if (container) {
    // The diagram fills the shown part at least, from its top.
    vrect shown = container->GetVisibleRect();
    width = std::max(width, shown.width);
    height = std::max(height, shown.height);
    container->SetBounds({0, 0, width, height});
  }
  Settle(height);
  if (container) container->Invalidate();
}
