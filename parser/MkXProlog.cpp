/*
 * Finishes the prolog's definitions in a fixed order. If the model has a document element,
 * undeclared elements are reported, then given a content model, and only then is the definition
 * tree built. In XML the unparsed entities are checked for declared notations next, whether or not
 * there is a document element. Entities of kind 102 are removed after that, and the tokens are
 * released last.
 */
#include "parser/MkXProlog.h"

#include <string>

#include "foundation/tree/MkContentCodes.h"
#include "dtd/MkEddInfo.h"
#include "dtd/MkDocEntSet.h"
#include "dtd/MkElement.h"
#include "dtd/MkEntity.h"
#include "dtd/MkEntityListMgr.h"
#include "dtd/MkEntityMgr.h"
#include "dtd/MkExceptionSet.h"
#include "dtd/MkExternalEntity.h"
#include "dtd/MkNotationMgr.h"
#include "dtd/MkNotationSet.h"
#include "foundation/base/MkHandle.h"
#include "foundation/base/MkIList.h"
#include "foundation/base/MkList.h"
#include "parser/MkContentErrors.h"
#include "parser/MkParseCodes.h"

VK_DEFINE_CLASS(MkXProlog, MkXxCheck)

void MkXProlog::DoXCheck() {
  MkEddInfo* model = GetDefinitions();
  MkExceptionSet* elements = model ? model->GetElementSet() : nullptr;
  // Without a document element the document has no DTD: nothing is undeclared then.
  if (elements && elements->GetRootElementId() != kMkUnset) {
    MkList* undeclared = model->MarkUndeclared();
    // The reports share one position, that of the entity manager when the prolog ends, or 1
    // without a manager.
    const std::int32_t position = GetEntityMgr() ? GetEntityMgr()->GetPosition() : 1;
    // XML lets a model name an element no declaration declares: a warning, not an error.
    const std::int32_t severity = InXML() ? MkSeverity::kWarning : MkSeverity::kError;
    // The list counts from 1 and is walked backwards, so its last element is reported first. A
    // missing list gives a count of 0 and no turn of the loop.
    for (std::int32_t p = undeclared ? undeclared->Count() : 0; p >= 1; --p) {
      auto* element = static_cast<MkElement*>(undeclared->GetAt(p));
      const MkHandle* name = element ? element->GetName() : nullptr;
      ReportError(MkContentError::kUndeclaredElement, position, severity,
                  {name && name->GetText() ? *name->GetText() : std::string(), kInTheDTD});
    }
    // The list is this method's to delete; the elements' names have been copied into the reports
    // by now.
    MkList::DeleteList(undeclared);
    // Must come before BuildTree, so that the tree is built with the undeclared elements' new
    // content in place.
    CompleteUndeclared();
    model->BuildTree();
  }
  if (InXML()) ReportUndeclaredNotations(GetEntityMgr() ? GetEntityMgr()->GetPosition() : 1);
  if (MkEntityListMgr* entities = GetEntityListMgr()) entities->RemoveKind102Entities();
  ReleaseTokens();
}

void MkXProlog::ReportUndeclaredNotations(std::int32_t position) {
  MkEntityListMgr* entities = GetEntityListMgr();
  MkDocEntSet* sets = entities ? entities->GetDocEntSet() : nullptr;
  MkNotationMgr* notationMgr = GetNotationMgr();
  MkNotationSet* notations = notationMgr ? notationMgr->GetNotations() : nullptr;
  // Both the sets and the entities in them count from 1; a missing set or list counts as empty.
  for (std::int32_t s = 1, n = sets ? sets->SetCount() : 0; s <= n; ++s) {
    MkIList* external = sets->ListForType(s, MkEntity::kTypeExternal);
    for (std::int32_t i = 1, count = external ? external->Count() : 0; i <= count; ++i) {
      auto* entity = vcast<MkExternalEntity>(external->ObjectAt(i));
      if (!entity || entity->GetDataKind() != MkExternalEntity::kDataNData) continue;
      MkHandle* notation = entity->GetNotationName();
      // An external entity without a notation name is passed over. Without a notation set, a
      // notation that is named counts as undeclared.
      if (!notation || (notations && notations->FindByName(notation))) continue;
      ReportError(MkContentError::kUndeclaredNotation, position, MkSeverity::kError,
                  {notation->GetText() ? *notation->GetText() : std::string()});
    }
  }
}

// Gives each named element of the undeclared content type a model in two levels: the element holds
// one token, a new group taken zero or more times, and the group is a choice among the DTD's named
// elements. With elements a, b and c, of which b is undeclared, b comes to admit (a | b | c)*,
// itself included.
void MkXProlog::CompleteUndeclared() {
  MkEddInfo* model = GetDefinitions();
  MkExceptionSet* elements = model ? model->GetElementSet() : nullptr;
  MkIList* all = elements ? elements->GetList() : nullptr;
  MkList* open = elements ? elements->ElementsOfContentType(MkContentType::kUndeclared) : nullptr;
  for (std::int32_t p = open ? open->Count() : 0; p >= 1; --p) {
    auto* element = static_cast<MkElement*>(open->GetAt(p));
    if (!element || !element->IsNamed()) continue;
    // The placement repeats groups by their tokens, not by an element's own occurrence: the
    // elements stand in a group that the element holds zero or more times.
    MkElement* group = model->NewGroupElement();
    if (!group) return;  // the element ids are used up
    element->SetModel(MkConnector::kChoice, MkContentType::kUndeclared, MkOccurrence::kZeroOrMore);
    element->SetContentTokens(MkMake<MkList, MkEnd::WithObjects>());
    element->AddContentToken(MkOccurrence::kZeroOrMore, group->GetElementId());
    group->SetModel(MkConnector::kChoice, MkContentType::kModelGroup, MkOccurrence::kOnce);
    for (std::int32_t i = 1, n = all ? all->Count() : 0; i <= n; ++i) {
      auto* member = static_cast<MkElement*>(all->ObjectAt(i));
      // Elements without a name stay out of the choice.
      if (member && member->IsNamed()) group->AddContentToken(MkOccurrence::kOnce, member->GetElementId());
    }
  }
  MkList::DeleteList(open);
}
