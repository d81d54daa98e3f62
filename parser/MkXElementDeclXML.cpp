#include "parser/MkXElementDeclXML.h"

#include "dtd/MkContentCodes.h"
#include "dtd/MkElement.h"
#include "parser/MkReservedNameCodes.h"
#include "parser/MkSGMLDataToken.h"

VK_DEFINE_CLASS(MkXElementDeclXML, MkXElementDecl)

void MkXElementDeclXML::DoXCheck() {
  MkSGMLDataToken* root = GetTokenTree();
  MkElement* element = UndeclaredElementOfName(ChildOfCode(root, MkDeclProduction::kName));
  if (element) {
    if (MkSGMLDataToken* model = ChildOfCode(root, MkDeclProduction::kContentModel)) {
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
