// Small DTD models for the document-tree tests, and a compact spelling of a tree of units:
// "book(title('Hi') chapter(title('') -))" names each element unit by its element, an anonymous
// group as {...}, an included element with a leading '+', a text item by its text in quotes, a
// marker of an EMPTY element as '-' (first state) or '*' (second), a reference item as '&'.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>

#include <gtest/gtest.h>

#include "dtd/MkContentCodes.h"
#include "dtd/MkEddData.h"
#include "dtd/MkEddInfo.h"
#include "dtd/MkEddMgr.h"
#include "dtd/MkElement.h"
#include "dtd/MkExceptionSet.h"
#include "foundation/MkDataDSU.h"
#include "foundation/MkDataItem.h"
#include "foundation/MkDataText.h"
#include "foundation/MkHandle.h"
#include "foundation/MkIList.h"
#include "foundation/MkUnitKinds.h"

// A content token: an element (or group) and its occurrence.
struct UnitToken {
  MkElement* element;
  std::int32_t occurrence = MkOccurrence::kOnce;
};

inline UnitToken Opt(MkElement* e) {
  return {e, MkOccurrence::kOptional};
}
inline UnitToken Star(MkElement* e) {
  return {e, MkOccurrence::kZeroOrMore};
}
inline UnitToken Plus(MkElement* e) {
  return {e, MkOccurrence::kOneOrMore};
}

// One DTD model on the heap (units bound to it must go first), with its manager.
class UnitModel {
 public:
  UnitModel() : model(new MkEddInfo), manager(nullptr) {
    model->Init();
    manager.SetEddInfo(model);
  }
  ~UnitModel() { delete model; }
  UnitModel(const UnitModel&) = delete;
  UnitModel& operator=(const UnitModel&) = delete;

  // A declared element; with tokens its model has the connector.
  MkElement* Element(const char* name, std::int32_t type = MkContentType::kPCData,
                     std::int32_t connector = MkConnector::kSingle,
                     std::initializer_list<UnitToken> tokens = {}) {
    MkHandle handle(name);
    MkElement* element = model->FindOrAddElement(&handle);
    Define(element, connector, type, tokens);
    return element;
  }
  // An anonymous model group.
  MkElement* Group(std::int32_t connector, std::initializer_list<UnitToken> tokens,
                   std::int32_t type = MkContentType::kModelGroup) {
    MkElement* group = model->GetElementSet()->NewAnonymousElement();
    Define(group, connector, type, tokens);
    return group;
  }
  static void Define(MkElement* element, std::int32_t connector, std::int32_t type,
                     std::initializer_list<UnitToken> tokens) {
    element->SetGroupModel(connector, type);
    for (const UnitToken& token : tokens)
      element->AddContentToken(token.occurrence, token.element->GetElementId());
  }
  // The tree from the root element.
  MkEddData* Build(MkElement* root) {
    model->SetRootElement(root);
    model->BuildTree();
    return model->GetTreeRoot();
  }
  // The node at child indexes (and -19000 steps) from the root.
  MkEddData* Node(std::initializer_list<std::int32_t> path) {
    auto* list = new MkIList;
    list->Init();
    for (std::int32_t step : path) list->AppendNumber(step);
    MkEddData* node = model->NodeAtPath(list);
    MkIList::DeleteList(list);
    return node;
  }

  MkEddInfo* model;
  MkEddMgr manager;
};

inline std::string TextOf(MkDataText* text) {
  if (!text) return "(none)";
  MkDataText::Text string = text->GetString();
  return string ? *string : std::string();
}

inline std::string Spell(MkDataDSU* unit) {
  if (!unit) return "null";
  std::string out;
  switch (unit->GetKind()) {
    case MkUnitKind::kTextItem:
      return "'" + TextOf(unit->FirstTextData()) + "'";
    case MkUnitKind::kMarkerOff:
      return "-";
    case MkUnitKind::kMarkerOn:
      return "*";
    case MkUnitKind::kFileRefItem:
    case MkUnitKind::kRefItem:
      return "&";
    case MkUnitKind::kIncludedElement:
      out = "+";
      break;
    default:
      break;
  }
  MkEddData* definition = unit->GetDefinition();
  bool group = definition && !definition->IsNamed();
  if (!definition) {
    out += "?";
  } else if (!group) {
    MkHandle* name = definition->GetName();
    out += name && name->GetText() ? *name->GetText() : std::string();
  }
  std::int32_t count = unit->ChildCount();
  if (count == 0 && !group) return out;
  out += group ? "{" : "(";
  for (std::int32_t p = 1; p <= count; ++p) {
    if (p > 1) out += " ";
    out += Spell(vcast<MkDataDSU>(unit->ChildAt(p)));
  }
  out += group ? "}" : ")";
  return out;
}

// Deletes a unit tree that is nobody's.
struct UnitTree {
  explicit UnitTree(MkDataDSU* root = nullptr) : root(root) {}
  ~UnitTree() {
    if (root) root->DeleteTree(0);
  }
  UnitTree(const UnitTree&) = delete;
  UnitTree& operator=(const UnitTree&) = delete;
  MkDataDSU* operator->() const { return root; }
  MkDataDSU* root;
};

// A text item holding the text, appended to the unit.
inline MkDataItem* AppendTextItem(MkDataDSU* unit, const std::string& text) {
  auto* data = new MkDataText(nullptr, 0);
  data->SetText(std::make_unique<std::string>(text), nullptr, true, false);
  MkDataItem* item = unit->NewTextItem(data);
  unit->AppendUnit(item);
  return item;
}

// The first text item below the unit gets the text.
inline void SetFirstText(MkDataDSU* unit, const std::string& text) {
  MkDataText* data = unit->FirstTextItem() ? unit->FirstTextItem()->FirstTextData() : nullptr;
  ASSERT_NE(data, nullptr);
  data->SetText(std::make_unique<std::string>(text), nullptr, true, false);
}
