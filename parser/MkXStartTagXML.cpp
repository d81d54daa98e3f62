/*
 * Checks an XML start tag in one of two ways, chosen by the document type flag. With a document
 * type the inherited CheckStartTag places the element by its declared model; without one
 * InferDefinitions first widens the definitions so that the element fits, then opens it. Both ways
 * go on to the attributes and to AfterOpen, and the token tree is released only at the end, since
 * all of these steps read it.
 */
#include "parser/MkXStartTagXML.h"

#include "dtd/MkEddData.h"
#include "dtd/MkEddInfo.h"
#include "dtd/MkElement.h"
#include "foundation/base/MkHandle.h"
#include "foundation/document/MkDataDSU.h"
#include "foundation/tree/MkContentCodes.h"
#include "parser/MkContentErrors.h"
#include "parser/MkDocParseContext.h"
#include "parser/MkParseCodes.h"
#include "parser/MkParseMgrXML.h"
#include "parser/MkSGMLDataToken.h"
#include "parser/MkXAttListInstXML.h"

VK_DEFINE_CLASS(MkXStartTagXML, MkXStartTag)

void MkXStartTagXML::DoXCheck() {
  auto* manager = vcast<MkParseMgrXML>(GetContext());
  // The faults at the name and the attributes come first.
  const std::int32_t unclosed = UnclosedTagEnd();
  if (manager && manager->GetDocTypeFlag()) {
    CheckStartTag();
  } else {
    CheckStartTagWithoutDTD();
  }
  if (unclosed) ReportTagUnclosed(unclosed);
  ReleaseTokens();
}

void MkXStartTagXML::ProcessAttributes() {
  MkSGMLDataToken* list = FindFirst(GetTokenTree(), kAttSpecListCode);
  auto check = MkMake<MkXAttListInstXML>();
  check->Setup(list, GetCoordinator(), GetClause());
  check->SetTag(GetTokenTree());
  check->DoXCheck();
}

void MkXStartTagXML::CheckStartTagWithoutDTD() {
  // False means no unit was opened, so attributes would be checked against the wrong element.
  if (!InferDefinitions()) return;
  ProcessAttributes();
  AfterOpen();
}

bool MkXStartTagXML::InferDefinitions() {
  SaveContext();
  const std::string name = GetTagName();
  MkEddInfo* definitions = GetDefinitions();
  if (!definitions || name.empty()) return false;
  MkHandle handle{std::string_view(name)};
  MkElement* element = definitions->FindOrAddElement(&handle);
  if (!element) return false;
  SetElementId(element->GetElementId());
  const bool emptyTag = IsEmptyElementTag();
  const std::int32_t type = element->GetContentType();
  // The first tag settles the type of an element that has none. For example, <a/> makes it EMPTY,
  // a later <a> turns it to mixed, and a further <a/> leaves it mixed.
  if (type == 0 || type == kMkUnset) {
    element->SetContentType(emptyTag ? MkContentType::kEmpty : MkContentType::kMixed);
  } else if (type == MkContentType::kEmpty && !emptyTag) {
    // Seen empty first, now with content: the element holds text and elements from now on.
    element->SetContentType(MkContentType::kMixed);
  }
  MkParseMgr* manager = GetContext();
  MkDataDSU* unit = GetSavedUnit();
  if (!unit && !(manager && manager->IsFragment())) {
    if (manager && manager->TopUnitCount() > 0) {
      ReportErrorWithArgs(MkContentError::kSecondDocumentElement, GetNameToken(), MkSeverity::kFatal, {name});
      return false;
    }
    // The element joins the definitions without a parent before the tree root is read, and the
    // context is set to that root before the unit is opened.
    definitions->AddChildToOrGroup(nullptr, element);
    MkEddData* root = definitions->GetTreeRoot();
    if (GetDocContext()) GetDocContext()->Set(root, nullptr, 0, manager);
    return OpenElementHere(root, GetKind()) != nullptr;
  }
  if (!CheckNesting()) return false;
  // At the top of a fragment no unit is open, so the current definition serves as the parent.
  MkEddData* parent = unit ? ElementUnitOf(unit)->GetDefinition() : CurrentDefinition();
  if (!parent) return false;
  definitions->AddChildToOrGroup(parent, element);
  // The child is looked up after it was added, because the unit is opened with its definition
  // inside the parent's model.
  auto* found = vcast<MkEddData>(parent->FindElementInModel(element->GetElementId(), 0, 1, 1));
  if (!found) {
    ReportErrorWithArgs(MkContentError::kNotAllowed, GetNameToken(), MkSeverity::kFatal, {name, GetContextText()});
    return false;
  }
  return OpenElementHere(found, GetKind()) != nullptr;
}
