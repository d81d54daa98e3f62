// Small DTD models for the document-tree tests, and a compact spelling of a tree of units:
// "book(title('Hi') chapter(title('') -))" names each element unit by its element, an anonymous
// group as {...}, an included element with a leading '+', a text item by its text in quotes, a
// marker of an EMPTY element as '-' (first state) or '*' (second), a reference item as '&'.
#pragma once

#include <cctype>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "dtd/MkEddData.h"
#include "dtd/MkEddInfo.h"
#include "dtd/MkElement.h"
#include "dtd/MkExceptionSet.h"
#include "foundation/base/MkHandle.h"
#include "foundation/base/MkIList.h"
#include "foundation/document/MkDataCompound.h"
#include "foundation/document/MkDataDSU.h"
#include "foundation/document/MkDataItem.h"
#include "foundation/document/MkDataText.h"
#include "foundation/document/MkSHRef.h"
#include "foundation/managers/MkEddMgr.h"
#include "foundation/ports/MkUnitKinds.h"
#include "foundation/tree/MkContentCodes.h"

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
    MkOwner<MkIList> list = MkMake<MkIList>();
    for (std::int32_t step : path) list->AppendNumber(step);
    return model->NodeAtPath(list.get());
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
  auto data = MkMake<MkDataText, MkEnd::DeleteSelf>(nullptr, 0);
  data->SetText(std::make_unique<std::string>(text), nullptr, true, false);
  MkDataItem* item = unit->NewTextItem(std::move(data));
  unit->AppendUnit(item);
  return item;
}

// The first text item below the unit gets the text.
inline void SetFirstText(MkDataDSU* unit, const std::string& text) {
  MkDataText* data = unit->FirstTextItem() ? unit->FirstTextItem()->FirstTextData() : nullptr;
  ASSERT_NE(data, nullptr);
  data->SetText(std::make_unique<std::string>(text), nullptr, true, false);
}

// The unit and everything below it as if an edit of this session had made them (what a file
// read gives is not: it stays when left empty).
inline void MarkMadeHere(MkDataDSU* unit) {
  if (!unit) return;
  unit->SetMadeHere(true);
  for (std::int32_t p = 1; p <= unit->ChildCount(); ++p) MarkMadeHere(vcast<MkDataDSU>(unit->ChildAt(p)));
}

// A compound text holding the text, as the editor's text items hold theirs.
inline MkDataCompound* NewCompound(const std::string& text) {
  auto* data = new MkDataCompound(nullptr, nullptr, 0);
  data->SetText(std::make_unique<std::string>(text), nullptr, true, false);
  return data;
}

// Makes the tree that Spell would spell as `text`, from a unit of `root` down: each element
// or group is looked up among the members of its parent's definition (a group as the first
// anonymous member, an included element among the inclusions); texts are compound texts; '&'
// is an internal reference. A unit spelled without children gets none, not even the text or
// marker its definition would give it. Null for a text that names what the model lacks.
class UnitBuilder {
 public:
  static MkDataDSU* Build(MkEddData* root, std::string_view text) {
    UnitBuilder builder(text);
    MkDataDSU* unit = builder.Element(nullptr, root);
    if (!unit || builder.m_at != text.size()) {
      ADD_FAILURE() << "cannot build " << text << " (stopped at " << builder.m_at << ")";
      if (unit) unit->DeleteTree(0);
      return nullptr;
    }
    return unit;
  }

 private:
  explicit UnitBuilder(std::string_view text) : m_text(text) {}

  char Peek() const { return m_at < m_text.size() ? m_text[m_at] : '\0'; }

  std::string Name() {
    std::string name;
    while (std::isalnum(static_cast<unsigned char>(Peek()))) name += m_text[m_at++];
    return name;
  }

  static MkEddData* Member(MkEddData* parent, const std::string& name, bool group, bool included) {
    if (!parent) return nullptr;
    if (included) {
      for (std::int32_t p = 1; MkEddData* member = parent->InclusionChildAt(p); ++p)
        if (member->GetName() && member->GetName()->EqualsText(name)) return member;
      return nullptr;
    }
    for (std::int32_t p = 1; p <= parent->ChildCount(); ++p) {
      auto* member = vcast<MkEddData>(parent->ChildAt(p));
      if (!member) continue;
      if (group && !member->IsNamed()) return member;
      if (!group && member->IsNamed() && member->GetName() && member->GetName()->EqualsText(name))
        return member;
    }
    return nullptr;
  }

  // An element or group unit; `root` for the first one.
  MkDataDSU* Element(MkDataDSU* parent, MkEddData* root) {
    bool included = Peek() == '+';
    if (included) ++m_at;
    bool group = Peek() == '{';
    std::string name = group ? std::string() : Name();
    MkEddData* definition = parent ? Member(parent->GetDefinition(), name, group, included) : root;
    if (!definition) return nullptr;
    std::int16_t kind = included ? MkUnitKind::kIncludedElement : MkUnitKind::kElement;
    auto* unit = new MkDataDSU(kind, definition, parent);
    unit->DeleteChildren(0);
    if (parent) parent->AppendUnit(unit);
    char open = Peek();
    if (open != '(' && open != '{') return unit;
    char close = open == '(' ? ')' : '}';
    ++m_at;
    while (Peek() != close) {
      if (Peek() == ' ') ++m_at;
      if (!Child(unit)) return nullptr;
    }
    ++m_at;
    return unit;
  }

  bool Child(MkDataDSU* parent) {
    switch (Peek()) {
      case '\'': {
        std::size_t end = m_text.find('\'', m_at + 1);
        if (end == std::string_view::npos) return false;
        std::string text(m_text.substr(m_at + 1, end - m_at - 1));
        m_at = end + 1;
        parent->AppendUnit(parent->NewTextItem(MkAdopt<MkDataText, MkEnd::DeleteSelf>(NewCompound(text))));
        return true;
      }
      case '-':
        ++m_at;
        parent->AppendNewItem2017();
        return true;
      case '*':
        ++m_at;
        parent->AppendNewItem2013();
        return true;
      case '&': {
        ++m_at;
        // References share their entity's name and never delete it.
        static MkHandle name("ent");
        auto reference = MkMake<MkSHRef, MkEnd::DeleteSelf>(&name, MkItemCode::kInternalRef, nullptr, 0);
        parent->AppendUnit(parent->NewRefItem(MkItemCode::kInternalRef, std::move(reference)));
        return true;
      }
      default:
        return Element(parent, nullptr) != nullptr;
    }
  }

  std::string_view m_text;
  std::size_t m_at = 0;
};

// The unit at 1-based child positions from `unit` down.
inline MkDataDSU* UnitAt(MkDataDSU* unit, std::initializer_list<std::int32_t> positions) {
  for (std::int32_t p : positions) unit = unit ? vcast<MkDataDSU>(unit->ChildAt(p)) : nullptr;
  return unit;
}

// What is wrong with the links of a tree: a child whose parent is another unit, a text whose
// owner is not its item. Empty when the tree holds together.
inline std::string TreeFaults(MkDataDSU* unit) {
  std::string faults;
  if (MkDataText* text = unit->IsItem() ? unit->FirstTextData() : nullptr)
    if (text->GetOwner() != unit) faults += "text not owned by its item; ";
  for (std::int32_t p = 1; p <= unit->ChildCount(); ++p) {
    auto* child = vcast<MkDataDSU>(unit->ChildAt(p));
    if (!child) {
      faults += "null child; ";
      continue;
    }
    if (child->GetParent() != unit) faults += "child " + std::to_string(p) + " has another parent; ";
    faults += TreeFaults(child);
  }
  return faults;
}
