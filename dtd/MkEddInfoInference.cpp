// Inference of content models: a parent's model is widened so that it admits a child seen (or
// placed) inside it, for documents without a DTD and for the DTD editor's new elements.
#include "dtd/MkEddInfo.h"

#include "dtd/MkEddData.h"
#include "dtd/MkElement.h"
#include "foundation/base/MkList.h"
#include "foundation/base/MkPairInt.h"
#include "foundation/tree/MkContentCodes.h"

namespace {
using namespace MkContentType;

bool HoldsText(std::int32_t type) {
  return type == kPCData || type == kMixed;
}

bool NamesElement(MkElement* group, std::int32_t id) {
  MkList* tokens = group->GetContentTokens();
  std::int32_t count = tokens ? tokens->Count() : 0;
  for (std::int32_t p = 1; p <= count; ++p)
    if (static_cast<MkPairInt*>(tokens->GetAt(p))->GetSecond() == id) return true;
  return false;
}
}  // namespace

void MkEddInfo::AddChildToOrGroup(MkEddData* node, MkElement* child) {
  AddChildToModel(node, child, MkConnector::kChoice);
}

void MkEddInfo::AddChildToModel(MkEddData* node, MkElement* child, std::int32_t connector) {
  if (!child) return;
  std::int32_t childType = child->GetContentType();
  if (!node) {
    SetRootElement(child);
    BuildTree();
    IndexElement(child, childType);
    return;
  }
  MkElement* parent = node->GetDefinition();
  if (!parent) return;
  std::int32_t id = static_cast<std::int16_t>(child->GetElementId());

  // The group that receives the child, and the element whose nodes show the change.
  MkElement* target = nullptr;
  MkElement* changed = nullptr;
  if (!parent->IsNamed()) {
    target = changed = parent;
  } else if (parent->CountContentTokens() == 0) {
    MkElement* group = NewGroupElement();
    if (!group) return;  // the element ids are used up
    std::int32_t type = parent->GetContentType();
    std::int32_t parentConnector = MkConnector::kSingle;
    std::int32_t parentType = kModelGroup;
    std::int32_t groupType = type;
    if (HoldsText(type)) {
      // Character data and elements: mixed content, one flat choice of the children, whatever
      // kind of group was asked for (any other form loses the text or is not valid markup).
      parentConnector = MkConnector::kChoice;
      parentType = kMixed;
      groupType = kMixedGroup;
    } else if (type == kEmpty) {
      groupType = kModelGroup;
    }
    group->SetModel(parent->GetConnector(), groupType, parent->GetOccurrence());
    parent->SetModel(parentConnector, parentType, MkOccurrence::kOnce);
    parent->AddContentToken(MkOccurrence::kZeroOrMore, group->GetElementId());
    target = group;
    changed = parent;
  } else {
    // The inferred shape is one token naming the group of the children. A model declared with
    // ordinary elements has no such group: it takes the child itself, so that no other
    // element's model changes.
    auto* first = static_cast<MkPairInt*>(parent->GetContentTokens()->GetAt(1));
    MkElement* group = ElementById(first->GetSecond());
    target = group && !group->IsNamed() ? group : parent;
    changed = parent;
  }

  if (!NamesElement(target, id)) {
    if (target->CountContentTokens() == 0) {
      std::int32_t kind = connector == MkConnector::kSingle ? MkConnector::kChoice : connector;
      if (target->GetContentType() == kMixedGroup) kind = MkConnector::kChoice;
      target->SetConnector(kind);
    }
    std::int32_t occurrence =
        target->GetConnector() == MkConnector::kSequence ? MkOccurrence::kOptional : MkOccurrence::kOnce;
    target->AddContentToken(occurrence, id);
    if (MkEddData* root = GetTreeRoot()) root->ModelTokenAdded(changed);
  }

  IndexElement(child, childType);
  // A parent that was EMPTY now has content.
  if (parent->IsNamed()) IndexElement(parent, parent->GetContentType());
}
