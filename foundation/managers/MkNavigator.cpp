// The navigator's steps. A search works on its own node and sets the working node only when it
// finds one, so a failed step leaves the working node where it was.
#include "foundation/managers/MkNavigator.h"

#include "dtd/MkEddCommands.h"
#include "dtd/MkEddData.h"
#include "foundation/managers/MkActiveContext.h"

VK_DEFINE_CLASS(MkNavigator, MkVControl)

namespace {

// Stands for the connector of a node that has no parent.
constexpr std::int32_t kNoConnector = 777;

MkEddData* ParentOf(MkEddData* node) { return node ? vcast<MkEddData>(node->GetParent()) : nullptr; }

// The child of the parent `offset` places from the node; null at either end.
MkEddData* SiblingOf(MkEddData* node, std::int32_t offset) {
  MkEddData* parent = ParentOf(node);
  if (!parent) return nullptr;
  std::int32_t at = parent->IndexOfChild(node);
  // Positions count from 1. A node its parent does not list must stop here: position 0 with offset
  // 1 would otherwise give the first child as its neighbour.
  if (at < 1) return nullptr;
  return vcast<MkEddData>(parent->ChildAt(at + offset));
}

// Through first (or last) children down to the first node of a named element.
MkEddData* NamedBelow(MkEddData* node, bool first) {
  // Steps down before it tests, so the starting node is never the answer. Only one line of descent
  // is followed: if the first children end in an unnamed leaf the result is null, even when a
  // later child is named.
  while (node) {
    node = vcast<MkEddData>(first ? node->FirstChild() : node->LastChild());
    if (node && node->IsNamed()) return node;
  }
  return nullptr;
}

MkEddData* NamedAbove(MkEddData* node) {
  // Starts at the parent, so a named node does not find itself.
  for (node = ParentOf(node); node; node = ParentOf(node))
    if (node->IsNamed()) return node;
  return nullptr;
}

std::int32_t ConnectorAbove(MkEddData* node) {
  MkEddData* parent = ParentOf(node);
  return parent ? parent->GetConnector() : kNoConnector;
}

}  // namespace

MkNavigator::MkNavigator(MkManager* document, std::intptr_t key, MkActiveContext* context,
                         vcontainer* container, MkVControl* owner)
    : MkVControl(document, key, context, container, nullptr, owner, kControlKind) {
  m_current = nullptr;
  Start();
}

void MkNavigator::Init() {
  MkVControl::Init();
  // The working node stays empty until Start takes it from the context again.
  m_current = nullptr;
}

void MkNavigator::Machine(std::int32_t command) {
  using namespace MkEddCmd;
  // The current definition was changed, perhaps by another part of the program, and the next step
  // must start from there.
  if (command == kCurrentChanged) {
    Start();
    return;
  }
  if ((command >= kNavigateUp && command <= kNavigateReturn) || command == kCycle || command == kCycleBackward)
    Execute(command);
}

void MkNavigator::Execute(std::int32_t command) {
  using namespace MkEddCmd;
  // The steps report success as a number or as a node. Both are reduced to this flag, which
  // decides between telling the context and sending the owner kRefused.
  bool moved = false;
  switch (command) {
    case kNavigateUp:
      moved = UpToNamed() != 0;
      break;
    case kNavigateDown:
      moved = DownToNamed() != 0;
      break;
    case kNavigateRight:
      moved = NextSibling() != 0;
      break;
    case kNavigateLeft:
      moved = PreviousSibling() != 0;
      break;
    case kNavigateReturn:
      moved = NextInOrder() != nullptr;
      break;
    case kCycle:
      moved = Cycle(true) != nullptr;
      break;
    case kCycleBackward:
      moved = Cycle(false) != nullptr;
      break;
    default:
      return;
  }
  if (moved) {
    Announce();
  } else if (MkVControl* owner = GetOwner()) {
    owner->Machine(kRefused);
  }
}

void MkNavigator::Announce() {
  // The public step methods do not call this: used directly they move the working node alone, and
  // only a command reaches the context.
  if (auto* context = vcast<MkActiveContext>(GetModel())) context->SetDefinition(m_current, this);
}

void MkNavigator::Start() {
  auto* context = vcast<MkActiveContext>(GetModel());
  // A context without a definition leaves the working node as it is.
  if (context && context->GetDefinition()) m_current = context->GetDefinition();
}

std::int32_t MkNavigator::Down(bool first) {
  MkEddData* node = NamedBelow(m_current, first);
  if (!node) return 0;
  m_current = node;
  return 1;
}

std::int32_t MkNavigator::DownToNamed() { return Down(true); }

std::int32_t MkNavigator::DownToNamedLast() { return Down(false); }

// Takes the neighbour as it is, so the working node can become an anonymous group; UpToNamed and
// DownToNamed stop only at named nodes.
std::int32_t MkNavigator::Sibling(std::int32_t offset) {
  MkEddData* node = SiblingOf(m_current, offset);
  if (!node) return 0;
  m_current = node;
  return 1;
}

std::int32_t MkNavigator::PreviousSibling() { return Sibling(-1); }

std::int32_t MkNavigator::NextSibling() { return Sibling(1); }

std::int32_t MkNavigator::UpToNamed() {
  MkEddData* node = NamedAbove(m_current);
  if (!node) return 0;
  m_current = node;
  return 1;
}

std::int32_t MkNavigator::Parent() {
  MkEddData* node = ParentOf(m_current);
  if (!node) return 0;
  m_current = node;
  return 1;
}

MkEddData* MkNavigator::EnterDefinition() {
  if (!m_current) return nullptr;
  MkEddData* holder = m_current;
  // A recursive node repeats an element that is already open above it, so the children are taken
  // from the nearest ancestor with the same element id. With a list inside an item inside a list,
  // entering the inner list leads to the first child of the outer one. If no such ancestor is
  // found, the node's own children are used.
  if (m_current->IsRecursive()) {
    const std::int32_t id = m_current->GetElementId();
    for (auto* node = vcast<MkEddData>(m_current->GetParent()); node; node = vcast<MkEddData>(node->GetParent()))
      if (node->GetElementId() == id) {
        holder = node;
        break;
      }
  }
  auto* child = vcast<MkEddData>(holder->FirstChild());
  // Without a child the working node stays and the result is null.
  if (child) m_current = child;
  return child;
}

// Like the other methods that return the working node after a step, this gives the old node when
// the step fails, so the result does not show whether anything moved.
MkEddData* MkNavigator::FirstNamedNode() {
  DownToNamed();
  return m_current;
}

MkEddData* MkNavigator::LastNamedNode() {
  DownToNamedLast();
  return m_current;
}

MkEddData* MkNavigator::PreviousSiblingNode() {
  PreviousSibling();
  return m_current;
}

MkEddData* MkNavigator::UpToNamedNode() {
  UpToNamed();
  return m_current;
}

MkEddData* MkNavigator::ParentNode() {
  Parent();
  return m_current;
}

MkEddData* MkNavigator::NextSiblingNode() {
  NextSibling();
  return m_current;
}

MkEddData* MkNavigator::NextInOrder() {
  if (!m_current) return nullptr;
  MkEddData* node = m_current;
  MkEddData* sibling = nullptr;
  // The node's own children are not entered: the step goes to the next sibling, or to that of the
  // nearest ancestor that has one. After the last node the climb ends at the root, which becomes
  // the working node, so the order starts over and the step counts as a move.
  while (!(sibling = SiblingOf(node, 1))) {
    MkEddData* parent = ParentOf(node);
    if (!parent) break;
    node = parent;
  }
  if (sibling) {
    node = sibling;
    if (!node->IsNamed())
      if (MkEddData* named = NamedBelow(node, true)) node = named;
  }
  m_current = node;
  return node;
}

MkEddData* MkNavigator::Cycle(bool forward) {
  MkEddData* start = m_current;
  if (!start) return nullptr;
  // The connector that joins the node to its siblings; the loop compares it with the one a level
  // higher.
  std::int32_t below = ConnectorAbove(start);
  MkEddData* node = start;
  MkEddData* candidate = nullptr;
  while (!candidate) {
    candidate = SiblingOf(node, forward ? 1 : -1);
    if (candidate) break;
    node = ParentOf(node);
    if (!node) return nullptr;
    std::int32_t connector = ConnectorAbove(node);
    // A nested group with the same connector as its surroundings is treated as part of them. In A,
    // (B, C) going forward from C, the inner group is passed over and the cycle wraps to A. In A,
    // (B | C) the connectors differ, so it wraps to B.
    bool sameGroup = !node->IsNamed() && connector == below;
    below = connector;
    if (sameGroup) continue;
    // Wraps round to the first named node of the group, or to the last when going backward. If
    // there is none, the loop climbs on.
    candidate = NamedBelow(node, forward);
  }
  if (!candidate->IsNamed()) candidate = NamedBelow(candidate, true);
  // A node alone in its group wraps round to itself. That counts as no move, so Execute refuses
  // the command.
  if (!candidate || candidate == start) return nullptr;
  m_current = candidate;
  return candidate;
}
