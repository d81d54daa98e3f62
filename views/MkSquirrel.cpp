/*
 * Moves an edit position through the tree of data units and settles it on a named or text-bearing
 * unit. Machine takes the edit manager's current unit, runs one move on m_current, then publishes
 * the result to the active context or sends a failure code to the owner. The target methods only
 * look, while the steps assign m_current. SameStep and TextStep are built from those steps, so
 * they remember the start and put it back when nothing is found.
 */
#include "views/MkSquirrel.h"

#include "dtd/MkEddData.h"
#include "foundation/base/MkIList.h"
#include "foundation/base/MkOwner.h"
#include "foundation/document/MkDataDSU.h"
#include "foundation/managers/MkActiveContext.h"
#include "foundation/ports/MkUnitKinds.h"
#include "views/MkEditCommands.h"
#include "views/MkEditMgrVCtrl.h"

VK_DEFINE_CLASS(MkSquirrel, MkVControl)

namespace {

bool SquirrelIsElementUnit(MkDataDSU* unit) {
  const std::int16_t kind = unit->GetKind();
  return kind == MkUnitKind::kElement || kind == MkUnitKind::kIncludedElement;
}

// The units a move outward must not land on: EnclosingTarget and ParentTarget answer null for
// them, which also ends the climbs in SameStep and TextStep.
bool SquirrelIsContainerUnit(MkDataDSU* unit) {
  const std::int16_t kind = unit->GetKind();
  return kind == MkUnitKind::kJoinedContainer || kind == MkUnitKind::kPartialRoot ||
         kind == MkUnitKind::kDocumentRoot;
}

MkDataDSU* SquirrelFirstChildOfKind(MkDataDSU* unit, std::int16_t kind) {
  const std::int32_t count = unit->ChildCount();
  for (std::int32_t i = 1; i <= count; ++i) {
    auto* child = vcast<MkDataDSU>(unit->ChildAt(i));
    if (child && child->GetKind() == kind) return child;
  }
  return nullptr;
}

}  // namespace

void MkSquirrel::Init() {
  MkVControl::Init();
  m_current = nullptr;
  m_excluded = nullptr;
}

void MkSquirrel::SetUpView(const MkViewArgs& args) {
  // args.id carries the manager's pointer as an integer. Attach comes first, because FollowContext
  // reads the model.
  Attach(reinterpret_cast<MkManager*>(args.id), args.argument, args.model, args.container, args.parent,
         args.owner, kKind);
  FollowContext();
}

MkActiveContext* MkSquirrel::Context() const { return vcast<MkActiveContext>(GetModel()); }

void MkSquirrel::FollowContext() {
  if (MkActiveContext* context = Context()) m_current = context->GetUnit();
}

void MkSquirrel::FollowOwner() {
  if (auto* editor = vcast<MkEditMgrVCtrl>(GetOwner())) m_current = editor->GetCurrentUnit();
}

void MkSquirrel::Publish() {
  if (MkActiveContext* context = Context()) context->SetUnit(m_current, m_excluded);
}

void MkSquirrel::Machine(std::int32_t command) {
  if (command == MkEditCmd::kContextChanged) {
    FollowContext();
    return;
  }
  FollowOwner();
  std::int32_t moved = 0;
  std::int32_t failure = MkEditCmd::kStepFailed;
  if (m_current) {
    switch (command) {
      case MkEditCmd::kWalkFirst: moved = NextSame(); break;
      case MkEditCmd::kWalkFirst + 1: moved = PreviousSame(); break;
      case MkEditCmd::kWalkFirst + 2:
        moved = StepOut();
        failure = MkEditCmd::kStepOutOfFile;
        break;
      case MkEditCmd::kWalkFirst + 3: moved = StepIn(); break;
      case MkEditCmd::kWalkFirst + 4: moved = NextText(); break;
      case MkEditCmd::kWalkFirst + 5: moved = PreviousText(); break;
      case MkEditCmd::kWalkLast: moved = TextInside(); break;
      default: break;
    }
  } else if (command == MkEditCmd::kWalkFirst + 2) {
    // Without a current unit a step out still reports its own failure code; other commands keep
    // kStepFailed.
    failure = MkEditCmd::kStepOutOfFile;
  }
  if (moved) {
    Publish();
  } else if (MkVControl* owner = GetOwner()) {
    owner->Machine(failure);
  }
}

MkDataDSU* MkSquirrel::StepInTarget() {
  if (!m_current) return nullptr;
  MkDataDSU* reached = m_current;
  MkEddData* last = m_current->GetDefinition();
  // Goes down through first element children until one is named. From the current unit over
  // unnamed A to named B the answer is B; if the chain ends at A, A is taken only when its
  // definition allows text.
  while (MkDataDSU* child = SquirrelFirstChildOfKind(reached, MkUnitKind::kElement)) {
    reached = child;
    last = child->GetDefinition();
    if (last && last->IsNamed()) return reached;
  }
  if (last && last->AllowsText() && reached != m_current) return reached;
  // The fallback looks at the direct children of m_current, not of the unit reached, and the order
  // of the kinds decides.
  for (std::int16_t kind : {MkUnitKind::kIncludedElement, MkUnitKind::kFileRefItem, MkUnitKind::kRefItem,
                            MkUnitKind::kDataItem}) {
    if (MkDataDSU* child = SquirrelFirstChildOfKind(m_current, kind)) return child;
  }
  return nullptr;
}

MkDataDSU* MkSquirrel::EnclosingTarget() {
  MkDataDSU* unit = m_current ? m_current->EnclosingElement() : nullptr;
  return unit && !SquirrelIsContainerUnit(unit) ? unit : nullptr;
}

MkDataDSU* MkSquirrel::ParentTarget() {
  MkDataDSU* unit = m_current ? vcast<MkDataDSU>(m_current->GetParent()) : nullptr;
  return unit && !SquirrelIsContainerUnit(unit) ? unit : nullptr;
}

std::int32_t MkSquirrel::StepIn() {
  MkDataDSU* target = StepInTarget();
  if (!target) return 0;
  m_current = target;
  return 1;
}

std::int32_t MkSquirrel::StepOut() {
  MkDataDSU* target = EnclosingTarget();
  if (!target) return 0;
  m_current = target;
  return 1;
}

std::int32_t MkSquirrel::StepToParent() {
  MkDataDSU* target = ParentTarget();
  if (!target) return 0;
  m_current = target;
  return 1;
}

// Only an element unit steps sideways; from an item the answer is 0.
std::int32_t MkSquirrel::StepNext(std::int32_t sameDefinition, std::int32_t elementsOnly) {
  if (!m_current || !SquirrelIsElementUnit(m_current)) return 0;
  auto* parent = vcast<MkDataDSU>(m_current->GetParent());
  MkDataDSU* next = parent ? parent->NextUnit(m_current, sameDefinition, elementsOnly) : nullptr;
  if (!next) return 0;
  m_current = next;
  return 1;
}

std::int32_t MkSquirrel::StepPrevious(std::int32_t sameDefinition, std::int32_t elementsOnly) {
  if (!m_current || !SquirrelIsElementUnit(m_current)) return 0;
  auto* parent = vcast<MkDataDSU>(m_current->GetParent());
  MkDataDSU* previous = parent ? parent->PreviousUnit(m_current, sameDefinition, elementsOnly) : nullptr;
  if (!previous) return 0;
  m_current = previous;
  return 1;
}

std::int32_t MkSquirrel::SameStep(bool forward) {
  MkDataDSU* start = m_current;
  if (!start) return 0;
  MkEddData* definition = start->GetDefinition();
  auto step = [&]() { return forward ? StepNext(1, 0) : StepPrevious(1, 0); };
  if (step()) return 1;
  MkOwner<MkIList> path = MkMake<MkIList>();
  for (;;) {
    MkEddData* node = m_current->GetDefinition();
    // The path grows at the front while climbing: a unit at index 2 inside a group at index 3
    // gives {2}, then {3, 2}. The loop below may have moved m_current, but only to a sibling of
    // the same definition, so the index and the parent still hold.
    path->PrependNumber(node ? node->IndexInParent() : 0);
    if (!StepToParent()) break;
    while (step()) {
      if (MkDataDSU* found = m_current->FindByPath(definition, path.get())) {
        m_current = found;
        if (!forward) {
          // Going backward, the nearest match is the last of its run, so the position moves on to
          // the end of it.
          while (StepNext(1, 0)) {
          }
        }
        return 1;
      }
    }
  }
  m_current = start;
  return 0;
}

std::int32_t MkSquirrel::NextSame() { return SameStep(true); }
std::int32_t MkSquirrel::PreviousSame() { return SameStep(false); }

// Tries the siblings in the given direction, then those of each parent further out, and takes the
// first text item met. Text inside the start itself is not looked at.
std::int32_t MkSquirrel::TextStep(bool forward) {
  MkDataDSU* start = m_current;
  if (!start) return 0;
  MkData* startParent = start->GetParent();
  MkDataDSU* text = nullptr;
  do {
    while (!text && (forward ? StepNext(0, 0) : StepPrevious(0, 0))) {
      text = forward ? m_current->FirstTextItem() : m_current->LastTextItem();
    }
  } while (!text && StepToParent());
  if (!text) {
    m_current = start;
    return 0;
  }
  auto* parent = vcast<MkDataDSU>(text->GetParent());
  // Stands on the unit around the text. Going forward, a text lying directly beside the start is
  // taken itself, as its parent is the unit that already holds the start.
  m_current = (forward && text->GetParent() == startParent) || !parent ? text : parent;
  return 1;
}

std::int32_t MkSquirrel::NextText() { return TextStep(true); }
std::int32_t MkSquirrel::PreviousText() { return TextStep(false); }

// When the text's parent is the current unit the answer is still 1, so Machine publishes although
// the position is the same.
std::int32_t MkSquirrel::TextInside() {
  MkDataDSU* text = m_current ? m_current->FirstTextItem() : nullptr;
  if (!text) return NextText();
  auto* parent = vcast<MkDataDSU>(text->GetParent());
  if (!parent) return 0;
  m_current = parent;
  return 1;
}

MkDataDSU* MkSquirrel::Normalize(MkDataDSU* unit) {
  if (!unit) return nullptr;
  // An item is never the position itself: the element around it is.
  if (!SquirrelIsElementUnit(unit)) {
    m_current = unit->EnclosingTextElement();
    return m_current;
  }
  for (;;) {
    // Set in each round, because StepInTarget starts from m_current.
    m_current = unit;
    MkEddData* definition = unit->GetDefinition();
    if (!definition || definition->IsNamed() || definition->AllowsText()) return unit;
    MkDataDSU* next = StepInTarget();
    if (!next) {
      auto* member = vcast<MkEddData>(definition->ChildAt(1));
      // With no child to go into, the definition's first member is made as a new child, so this
      // call can change the document.
      next = member ? unit->NewElementChild(member, 1) : nullptr;
    }
    // A group whose first member cannot be made keeps the position.
    if (!next || next == unit) return unit;
    unit = next;
  }
}
