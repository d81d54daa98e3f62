#include "parser/MkXElementDecl.h"

#include <string>

#include "dtd/MkEddInfo.h"
#include "dtd/MkElement.h"
#include "foundation/base/MkHandle.h"
#include "foundation/tree/MkContentCodes.h"
#include "parser/MkDeclErrors.h"
#include "parser/MkParseCodes.h"
#include "parser/MkReservedNameCodes.h"
#include "parser/MkSGMLDataToken.h"
#include "parser/MkXModelGroup.h"
#include "syntax/MkDelimiterRoles.h"
#include "syntax/MkDocSyntaxMgr.h"
#include "syntax/MkMLFeatures.h"

VK_DEFINE_CLASS(MkXElementDecl, MkXxDecl)

void MkXElementDecl::Init() {
  MkXxDecl::Init();
  m_names.clear();
  m_newElements.clear();
  m_stack.clear();
}

MkElement* MkXElementDecl::ElementOfName(MkSGMLDataToken* name) {
  MkEddInfo* model = GetDefinitions();
  if (!name || !model) return nullptr;
  FoldCase(name, kFoldGeneral);
  return model->FindOrAddElement(name->Text());
}

MkElement* MkXElementDecl::UndeclaredElementOfName(MkSGMLDataToken* name) {
  MkElement* element = ElementOfName(name);
  if (element && element->GetContentType() != kMkUnset) {
    ReportErrorWithArgs(MkDeclError::kElementDeclaredTwice, name, MkSeverity::kWarning, {StringOf(name)});
    return nullptr;
  }
  return element;
}

void MkXElementDecl::DoXCheck() {
  MkSGMLDataToken* root = GetTokenTree();
  MkSGMLDataToken* type = FirstChild(ChildOfCode(root, MkDeclProduction::kElementType));
  MkElement* element = nullptr;
  if (type && type->GetCode() == MkDeclProduction::kNameGroup) {
    m_names = NameGroupNames(type);
    GroupElements();
    if (!m_newElements.empty()) {
      element = m_newElements.front();
      m_newElements.erase(m_newElements.begin());
    }
  } else if (type && type->GetCode() == MkDeclProduction::kName) {
    element = UndeclaredElementOfName(type);
  }
  if (element) {
    BeforeContent();
    if (MkSGMLDataToken* model = ChildOfCode(root, MkDeclProduction::kContentModel)) {
      ContentModel(element, model);
      Exceptions(element, model);
    } else {
      DeclaredContent(element);
    }
    Minimization(element);
    AfterContent();
    Comments(element);
    CopyToGroup(element);
  }
  ReleaseTokens();
}

void MkXElementDecl::GroupElements() {
  for (MkSGMLDataToken* name : m_names) {
    if (MkElement* element = UndeclaredElementOfName(name)) m_newElements.push_back(element);
  }
  m_names.clear();
}

void MkXElementDecl::Minimization(MkElement* element) {
  MkSGMLDataToken* root = GetTokenTree();
  MkSGMLDataToken* minimization = ChildOfCode(root, MkDeclProduction::kMinimization);
  std::int32_t start = 0;
  std::int32_t end = 0;
  if (minimization) {
    constexpr std::int32_t kStartPart = 123;
    constexpr std::int32_t kEndPart = 124;
    MkSGMLDataToken* startToken = FirstChild(ChildOfCode(minimization, kStartPart));
    MkSGMLDataToken* endToken = FirstChild(ChildOfCode(minimization, kEndPart));
    start = startToken && startToken->GetCode() == MkReservedName::kOmit ? 1 : 0;
    end = endToken && endToken->GetCode() == MkReservedName::kOmit ? 1 : 0;
    const bool empty = element->GetContentType() == MkContentType::kEmpty;
    const std::string name =
        element->GetName() && element->GetName()->GetText() ? *element->GetName()->GetText() : "";
    if (empty && start)
      ReportErrorWithArgs(MkDeclError::kEmptyStartTagOmitted, startToken, MkSeverity::kError, {name});
    if (empty && !end)
      ReportErrorWithArgs(MkDeclError::kEmptyEndTagKept, endToken, MkSeverity::kError, {name});
  } else {
    MkDocSyntaxMgr* syntax = GetDocSyntaxMgr();
    if (syntax && syntax->GetFeature(MkMLFeatures::kOMITTAG))
      ReportErrorWithArgs(MkDeclError::kMinimizationMissing, FirstChild(root), MkSeverity::kError, {});
  }
  element->SetTagOmission(start, end);
}

void MkXElementDecl::ContentModel(MkElement* element, MkSGMLDataToken* model) {
  MkSGMLDataToken* first = FirstChild(model);
  if (!first) return;
  if (first->GetCode() == MkDeclProduction::kModelGroup) {
    ModelGroup(first, element, true);
  } else if (first->GetCode() == MkReservedName::kAny) {
    SetAny(element);
  }
}

void MkXElementDecl::DeclaredContent(MkElement* element) {
  MkSGMLDataToken* root = GetTokenTree();
  struct KeywordType {
    std::int32_t keyword;
    std::int32_t type;
  };
  static constexpr KeywordType kDeclared[] = {{MkReservedName::kCData, MkContentType::kCData},
                                              {MkReservedName::kRCData, MkContentType::kRCData},
                                              {MkReservedName::kEmpty, MkContentType::kEmpty}};
  for (const KeywordType& declared : kDeclared) {
    if (!ChildOfCode(root, declared.keyword)) continue;
    element->SetModel(MkConnector::kSingle, declared.type, MkOccurrence::kOnce);
    return;
  }
}

void MkXElementDecl::Exceptions(MkElement* element, MkSGMLDataToken* model) {
  MkSGMLDataToken* exceptions = ChildOfCode(model, MkDeclProduction::kExceptions);
  const std::int32_t count = exceptions ? exceptions->ChildCount() : 0;
  for (std::int32_t i = 1; i <= count; ++i) {
    MkSGMLDataToken* part = exceptions->ChildToken(i);
    if (part && (part->GetCode() == MkDeclProduction::kInclusions ||
                 part->GetCode() == MkDeclProduction::kExclusions))
      ExceptionGroup(element, part);
  }
}

void MkXElementDecl::ExceptionGroup(MkElement* element, MkSGMLDataToken* exception) {
  MkSGMLDataToken* group = ChildOfCode(exception, MkDeclProduction::kNameGroup);
  if (!group) return;
  const bool inclusion = exception->GetCode() == MkDeclProduction::kInclusions;
  for (MkSGMLDataToken* name : NameGroupNames(group)) {
    MkElement* member = ElementOfName(name);
    if (!member) continue;
    if (inclusion) {
      element->AddInclusion(member->GetElementId());
    } else {
      element->AddExclusion(member->GetElementId());
    }
  }
}

void MkXElementDecl::SetAny(MkElement* element) {
  element->SetModel(MkConnector::kChoice, MkContentType::kUndeclared, MkOccurrence::kZeroOrMore);
}

void MkXElementDecl::Comments(MkElement* element) {
  AttachTrailingComment(element);
}

void MkXElementDecl::CopyToGroup(MkElement* element) {
  for (MkElement* other : m_newElements) {
    other->CopyDefinition(element);
    // A copy of a definition leaves the flags out; the declaration gives them to every name.
    other->SetTagOmission(element->IsStartTagOmissible(), element->IsEndTagOmissible());
  }
  m_newElements.clear();
}

void MkXElementDecl::ApplyElementTokenRule(MkElement* element) {
  switch (element->GetContentType()) {
    case kMkUnset:
    case MkContentType::kModelGroup:
      element->SetContentType(MkContentType::kModelGroup);
      return;
    case MkContentType::kPCData:
    case MkContentType::kMixed:
      element->SetContentType(MkContentType::kMixed);
      MarkEnclosingMixed();
      return;
    default:
      return;
  }
}

void MkXElementDecl::ModelGroup(MkSGMLDataToken* group, MkElement* element, bool outermost) {
  MkEddInfo* model = GetDefinitions();
  if (!model) return;
  m_stack.push_back(element);
  auto reader = MkMake<MkXModelGroup>(group);
  const std::int32_t connector = ConnectorOf(reader->GetConnector());
  const std::int32_t occurrence = OccurrenceOf(reader->GetOccurrenceIndicator());
  if (outermost && occurrence != MkOccurrence::kOnce) {
    // The group repeats or is optional: the element holds it once, as a group element.
    element->SetModel(MkConnector::kSingle, MkContentType::kModelGroup, MkOccurrence::kOnce);
    MkElement* inner = model->NewGroupElement();
    element->AddContentToken(occurrence, inner->GetElementId());
    ModelGroup(group, inner, false);
  } else {
    element->SetModel(connector, kMkUnset, MkOccurrence::kOnce);
    for (MkSGMLDataToken* member : reader->Members()) {
      MkSGMLDataToken* first = FirstChild(member);
      if (!first) continue;
      if (first->GetCode() == MkDeclProduction::kModelGroup) {
        MkElement* inner = model->NewGroupElement();
        auto nested = MkMake<MkXModelGroup>(first);
        element->AddContentToken(OccurrenceOf(nested->GetOccurrenceIndicator()), inner->GetElementId());
        ApplyElementTokenRule(element);
        ModelGroup(first, inner, false);
      } else if (first->GetCode() == MkDeclProduction::kPrimitiveToken) {
        PrimitiveToken(first, element);
      }
    }
  }
  m_stack.pop_back();
}

void MkXElementDecl::PrimitiveToken(MkSGMLDataToken* token, MkElement* element) {
  MkSGMLDataToken* first = FirstChild(token);
  if (!first) return;
  if (first->GetCode() == MkDeclProduction::kElementToken) {
    MkElement* member = ElementOfName(NameOnChain(first));
    if (!member) return;
    MkSGMLDataToken* indicator = NextSibling(FirstChild(first), true);
    const std::int32_t occurrence = indicator && MkXModelGroup::IsOccurrenceRole(indicator->GetCode())
                                        ? OccurrenceOf(indicator->GetCode())
                                        : MkOccurrence::kOnce;
    ApplyElementTokenRule(element);
    element->AddContentToken(occurrence, member->GetElementId());
  } else if (first->GetCode() == MkDelimRole::kRni) {
    switch (element->GetContentType()) {
      case MkContentType::kModelGroup:
      case MkContentType::kMixedGroup:
        element->SetContentType(MkContentType::kMixed);
        MarkEnclosingMixed();
        return;
      case kMkUnset:
        element->SetContentType(MkContentType::kPCData);
        MarkEnclosingMixed();
        return;
      default:
        return;
    }
  }
}

void MkXElementDecl::MarkEnclosingMixed() {
  for (std::size_t i = 0; i + 1 < m_stack.size(); ++i) {
    if (m_stack[i]->GetContentType() == MkContentType::kModelGroup)
      m_stack[i]->SetContentType(MkContentType::kMixedGroup);
  }
}
