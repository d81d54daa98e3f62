#include "parser/MkXElementDeclXML.h"

#include "foundation/tree/MkContentCodes.h"
#include "dtd/MkElement.h"
#include "parser/MkContentErrors.h"
#include "parser/MkParseCodes.h"
#include "parser/MkReservedNameCodes.h"
#include "parser/MkXModelGroup.h"
#include "syntax/MkDelimiterRoles.h"
#include "parser/MkSGMLDataToken.h"

VK_DEFINE_CLASS(MkXElementDeclXML, MkXElementDecl)

void MkXElementDeclXML::DoXCheck() {
  MkSGMLDataToken* root = GetTokenTree();
  MkElement* element = UndeclaredElementOfName(ChildOfCode(root, MkDeclProduction::kName));
  if (element) {
    if (MkSGMLDataToken* model = ChildOfCode(root, MkDeclProduction::kContentModel)) {
      MkSGMLDataToken* group = ChildOfCode(model, MkDeclProduction::kModelGroup);
      if (group && !MixedFormHolds(group, true)) {
        ReportErrorWithArgs(MkContentError::kBadMixedContent, group, MkSeverity::kFatal,
                            {StringOf(ChildOfCode(root, MkDeclProduction::kName))});
        ReleaseTokens();
        return;
      }
      ContentModel(element, model);
    } else {
      DeclaredContent(element);
    }
    AfterContent();
  }
  ReleaseTokens();
}

void MkXElementDeclXML::DeclaredContent(MkElement* element) {
  element->SetModel(MkConnector::kSingle, MkContentType::kEmpty, MkOccurrence::kOnce);
}

// SGML lets #PCDATA stand anywhere in a model; XML only as "(#PCDATA)" or
// "(#PCDATA|a|b)*": first, in the outermost group, with names only and none repeated alone.
bool MkXElementDeclXML::MixedFormHolds(MkSGMLDataToken* group, bool outermost) {
  auto reader = MkMake<MkXModelGroup>(group);
  const std::vector<MkSGMLDataToken*> members = reader->Members();
  auto isPCData = [this](MkSGMLDataToken* member) {
    MkSGMLDataToken* first = FirstChild(member);
    return first && first->GetCode() == MkDeclProduction::kPrimitiveToken && FirstChild(first) &&
           FirstChild(first)->GetCode() == MkDelimRole::kRni;
  };
  bool mixed = false;
  for (MkSGMLDataToken* member : members) mixed = mixed || isPCData(member);
  if (!mixed) {
    for (MkSGMLDataToken* member : members) {
      MkSGMLDataToken* first = FirstChild(member);
      if (first && first->GetCode() == MkDeclProduction::kModelGroup && !MixedFormHolds(first, false)) return false;
    }
    return true;
  }
  if (!outermost || !isPCData(members.front())) return false;
  const std::int32_t occurrence = reader->GetOccurrenceIndicator();
  if (members.size() == 1) return occurrence == 0 || occurrence == MkDelimRole::kRep;
  if (occurrence != MkDelimRole::kRep || reader->GetConnector() != MkDelimRole::kOr) return false;
  for (std::size_t i = 1; i < members.size(); ++i) {
    MkSGMLDataToken* first = FirstChild(members[i]);
    MkSGMLDataToken* element = first && first->GetCode() == MkDeclProduction::kPrimitiveToken ? FirstChild(first) : nullptr;
    if (!element || element->GetCode() != MkDeclProduction::kElementToken) return false;
    MkSGMLDataToken* indicator = NextSibling(FirstChild(element), true);
    if (indicator && MkXModelGroup::IsOccurrenceRole(indicator->GetCode())) return false;
  }
  return true;
}
