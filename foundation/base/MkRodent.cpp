/*
 * Turns step commands into calls of virtual step methods and keeps the one node pointer those
 * steps are meant to move. The steps here move nothing and answer fixed values, so a class for a
 * real tree overrides them. Machine and the ...Get forms call the steps virtually and so work with
 * the overrides unchanged. Start or SetCurrent gives the walker its node; until then the current
 * node is null.
 */
#include "foundation/base/MkRodent.h"

VK_DEFINE_CLASS(MkRodent, MkVControl)

MkRodent::MkRodent(MkSharedData* model, std::int32_t kind) : MkVControl(model, kind) {}

MkRodent::MkRodent(MkSharedData* model, vinstance* start, std::int32_t kind) : MkVControl(model, kind) {
  // During construction this runs MkRodent's own Start, even when a derived class overrides it. A
  // null start leaves the current node null.
  Start(start);
}

MkRodent::MkRodent(MkSharedData* model, MkVControl* parent, std::int32_t kind) : MkVControl(model, parent, kind) {}

MkRodent::MkRodent(MkSharedData* model, vinstance* start, MkVControl* parent, std::int32_t kind)
    : MkVControl(model, parent, kind) {
  Start(start);
}

void MkRodent::Destroy() {
  m_current = nullptr;
  MkVControl::Destroy();
}

void MkRodent::Machine(std::int32_t command) {
  // The range test relies on the step numbers being contiguous: 1320 runs FirstSibling, 1325 goes
  // to the base. The step's answer is dropped, so a sender of commands sees the effect only
  // through GetCurrent.
  if (command >= kCmdParent && command <= kCmdLastLeaf) {
    StepForCommand(command);
    return;
  }
  MkVControl::Machine(command);
}

std::int32_t MkRodent::StepForCommand(std::int32_t command) {
  switch (command) {
    case kCmdParent: return Parent();
    case kCmdFirstChild: return FirstChild();
    case kCmdLastChild: return LastChild();
    case kCmdNextSibling: return NextSibling();
    case kCmdPreviousSibling: return PreviousSibling();
    case kCmdFirstSibling: return FirstSibling();
    case kCmdLastSibling: return LastSibling();
    case kCmdRoot: return Root();
    case kCmdFirstLeaf: return FirstLeaf();
    case kCmdLastLeaf: return LastLeaf();
    default: return 0;
  }
}

void MkRodent::Start(vinstance* node) {
  // Null is ignored here; SetCurrent is the way to clear the node.
  if (node) m_current = node;
}

// Repeating steps answer 1 even when they take no step at all; the single steps below answer 0
// because no neighbour is known.
std::int32_t MkRodent::DescendLast() { return 1; }
std::int32_t MkRodent::DescendFirst() { return 1; }
std::int32_t MkRodent::FirstChild() { return 0; }
std::int32_t MkRodent::LastChild() { return 0; }
std::int32_t MkRodent::Parent() { return 0; }
std::int32_t MkRodent::NextSibling() { return 0; }
std::int32_t MkRodent::PreviousSibling() { return 0; }
std::int32_t MkRodent::FirstLeaf() { return 1; }
std::int32_t MkRodent::LastLeaf() { return 1; }
std::int32_t MkRodent::Root() { return 1; }
std::int32_t MkRodent::LastSibling() { return 1; }
std::int32_t MkRodent::FirstSibling() { return 1; }

// Null can mean two things in these forms: the step answered 0, or it answered 1 while the walker
// had no current node.
vinstance* MkRodent::DescendLastGet() { return DescendLast() ? m_current : nullptr; }
vinstance* MkRodent::DescendFirstGet() { return DescendFirst() ? m_current : nullptr; }
vinstance* MkRodent::FirstChildGet() { return FirstChild() ? m_current : nullptr; }
vinstance* MkRodent::LastChildGet() { return LastChild() ? m_current : nullptr; }
vinstance* MkRodent::ParentGet() { return Parent() ? m_current : nullptr; }
vinstance* MkRodent::NextSiblingGet() { return NextSibling() ? m_current : nullptr; }
vinstance* MkRodent::PreviousSiblingGet() { return PreviousSibling() ? m_current : nullptr; }
vinstance* MkRodent::FirstLeafGet() { return FirstLeaf() ? m_current : nullptr; }
vinstance* MkRodent::LastLeafGet() { return LastLeaf() ? m_current : nullptr; }
vinstance* MkRodent::RootGet() { return Root() ? m_current : nullptr; }
vinstance* MkRodent::LastSiblingGet() { return LastSibling() ? m_current : nullptr; }
vinstance* MkRodent::FirstSiblingGet() { return FirstSibling() ? m_current : nullptr; }

void MkRodent::SetCurrent(vinstance* node) { m_current = node; }

vinstance* MkRodent::GetCurrent() { return m_current; }
