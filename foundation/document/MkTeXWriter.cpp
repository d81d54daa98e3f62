/*
 * Walks a tree of document units and writes it as TeX, taking the texts around each element from
 * the forms by element name and a number. Generate finds the elements, and GenerateElement writes
 * one: its opening texts, a lead pass over its children, the main pass, a tail pass and its
 * closing texts. One child can therefore be written more than once. Groups, which are element
 * units without a named definition, are transparent: their children count as children of the
 * element around them. Positions and trigger answers are cached, so the tree must not change while
 * a writer is in use.
 */
#include "foundation/document/MkTeXWriter.h"

#include <memory>

#include "dtd/MkEddData.h"
#include "foundation/base/MkGlobalMethods.h"
#include "foundation/base/MkHandle.h"
#include "foundation/base/MkStream.h"
#include "foundation/document/MkDataDSU.h"
#include "foundation/document/MkDataItem.h"
#include "foundation/ports/MkTeXForms.h"
#include "foundation/ports/MkUnitKinds.h"

namespace {

bool IsElementKind(std::int16_t kind) {
  return kind == MkUnitKind::kElement || kind == MkUnitKind::kIncludedElement;
}

MkDataDSU* UnitAt(MkDataDSU* unit, std::int32_t position) {
  return vcast<MkDataDSU>(unit->ChildAt(position));
}

bool AttributeIs(MkDataDSU* unit, std::string_view name, std::string_view value) {
  std::unique_ptr<std::string> found = unit->GetAttributeValue(name);
  return found && *found == value;
}

}  // namespace

MkTeXWriter::MkTeXWriter(MkTeXForms& forms, std::intptr_t context, std::int32_t command, MkStream& stream,
                         MkManager* doc)
    : m_forms(forms), m_context(context), m_command(command), m_stream(stream), m_doc(doc) {}

void MkTeXWriter::WriteTableText(MkStream& stream, const std::string* text) {
  if (!text || text->empty()) return;
  std::string out;
  out.reserve(text->size() + 2);
  for (char c : *text) {
    // The cast keeps a byte above 127 from comparing as negative where char is signed.
    if (static_cast<unsigned char>(c) == kLineBreakMark)
      out += kLineBreak;
    else
      out += c;
  }
  stream.WriteBytes(out.data(), static_cast<std::int32_t>(out.size()));
}

// ---- what a unit is ------------------------------------------------------------------------------

bool MkTeXWriter::IsElement(MkDataDSU* unit) {
  if (!unit || !IsElementKind(unit->GetKind())) return false;
  MkEddData* definition = unit->GetDefinition();
  return definition && definition->IsNamed();
}

bool MkTeXWriter::IsGroup(MkDataDSU* unit) {
  return unit && IsElementKind(unit->GetKind()) && !IsElement(unit);
}

// The view points into the name object's own text and is good only while that text stands. A unit
// without a name gives an empty view.
std::string_view MkTeXWriter::NameOf(MkDataDSU* unit) {
  MkHandle* name = unit ? unit->GetElementName() : nullptr;
  const std::string* text = name ? name->GetText() : nullptr;
  return text ? std::string_view(*text) : std::string_view();
}

MkDataDSU* MkTeXWriter::Enclosing(MkDataDSU* unit) {
  for (MkDataDSU* up = vcast<MkDataDSU>(unit->GetParent()); up; up = vcast<MkDataDSU>(up->GetParent())) {
    // The containers above the top element carry the document element's definition: they are
    // no element of the tree.
    if (!IsElementKind(up->GetKind())) return nullptr;
    // Groups are passed over on the way up, which matches the way Number and MainChild look
    // through them on the way down.
    if (IsElement(up)) return up;
  }
  return nullptr;
}

std::int32_t MkTeXWriter::KeyFlag(std::string_view name) {
  return name == kMath || name == kEquation || name == kEquationArray ? 1 : 0;
}

bool MkTeXWriter::IsMath(MkDataDSU* unit) {
  // The root above a top-level element counts as one: no delimiters there.
  return !unit || m_forms.IsMathElement(NameOf(unit));
}

bool MkTeXWriter::IsContext(MkDataDSU* unit) {
  return unit && m_forms.IsContextElement(NameOf(unit));
}

// ---- counting ------------------------------------------------------------------------------------

void MkTeXWriter::Number(MkDataDSU* unit, std::int32_t& count) {
  if (IsElement(unit)) {
    // The count runs on through groups: for the children A, group(B, C), D the positions are 1, 2,
    // 3 and 4. Items take no number.
    m_positions[unit] = ++count;
    return;
  }
  if (!IsGroup(unit)) return;
  std::int32_t children = unit->ChildCount();
  for (std::int32_t p = 1; p <= children; ++p) Number(UnitAt(unit, p), count);
}

std::int32_t MkTeXWriter::Position(MkDataDSU* child, MkDataDSU* parent) {
  // The first question about a parent numbers all its children at once; later ones only look the
  // child up. A unit that was not numbered answers 0.
  if (!m_counted[parent]) {
    m_counted[parent] = true;
    std::int32_t count = 0;
    std::int32_t children = parent->ChildCount();
    for (std::int32_t p = 1; p <= children; ++p) Number(UnitAt(parent, p), count);
  }
  auto found = m_positions.find(child);
  return found == m_positions.end() ? 0 : found->second;
}

bool MkTeXWriter::HasTriggerChild(MkDataDSU* unit) {
  // The search looks through groups but not into child elements, and stops at the first trigger.
  // The answer is kept for groups as well.
  auto cached = m_triggerChild.find(unit);
  if (cached != m_triggerChild.end()) return cached->second;
  bool found = false;
  std::int32_t children = unit->ChildCount();
  for (std::int32_t p = 1; p <= children && !found; ++p) {
    MkDataDSU* child = UnitAt(unit, p);
    if (IsElement(child))
      found = m_forms.IsTriggerElement(NameOf(child));
    else if (IsGroup(child))
      found = HasTriggerChild(child);
  }
  m_triggerChild[unit] = found;
  return found;
}

// ---- the walk ------------------------------------------------------------------------------------

void MkTeXWriter::Generate(MkDataDSU* unit) {
  if (!unit) return;
  if (IsElement(unit)) return GenerateElement(unit);
  // An item writes itself. What remains is a container or a group, which writes nothing of its own
  // and only passes the walk on to its children.
  if (vcast<MkDataItem>(unit)) return GenerateItem(unit);
  std::int32_t children = unit->ChildCount();
  for (std::int32_t p = 1; p <= children; ++p) {
    MkData* child = unit->ChildAt(p);
    if (auto* childUnit = vcast<MkDataDSU>(child))
      Generate(childUnit);
    else if (child)
      child->GenerateTeX(m_context, m_command, m_stream, m_doc);
  }
}

void MkTeXWriter::GenerateItem(MkDataDSU* unit) {
  unit->GenerateTeX(m_context, m_command, m_stream, m_doc);
}

void MkTeXWriter::GenerateElement(MkDataDSU* unit) {
  std::string_view name = NameOf(unit);
  MkDataDSU* parent = Enclosing(unit);
  bool math = IsMath(unit);

  // The delimiters enclose everything else the element writes, its start and end texts included.
  MathDelimiter(unit, true);
  StartText(unit);
  // A trigger element first has its parent's children written, before any content of its own.
  if (parent && m_forms.IsTriggerElement(name)) SiblingPass(unit, parent);

  Write(m_forms.LeadPrefix(name, 0));
  PassChildren(Pass::kLead, unit, unit, nullptr);
  // Only a math element gets this suffix and the matching tail prefix after the main pass.
  if (math) Write(m_forms.LeadSuffix(name, KeyFlag(name)));

  std::int32_t children = unit->ChildCount();
  for (std::int32_t p = 1; p <= children; ++p) {
    MkData* child = unit->ChildAt(p);
    if (auto* childUnit = vcast<MkDataDSU>(child))
      MainChild(childUnit, unit);
    else if (child)
      child->GenerateTeX(m_context, m_command, m_stream, m_doc);
  }

  if (math) Write(m_forms.TailPrefix(name, KeyFlag(name)));
  PassChildren(Pass::kTail, unit, unit, nullptr);
  Write(m_forms.TailSuffix(name, 0));

  EndText(unit);
  MathDelimiter(unit, false);
}

void MkTeXWriter::MainChild(MkDataDSU* child, MkDataDSU* parent) {
  // The parent is handed down unchanged, so children of a group are looked up under the enclosing
  // element's name and position.
  if (IsGroup(child)) {
    std::int32_t children = child->ChildCount();
    for (std::int32_t p = 1; p <= children; ++p)
      if (MkDataDSU* below = UnitAt(child, p)) MainChild(below, parent);
    return;
  }
  if (!IsElement(child)) return GenerateItem(child);
  std::string_view parentName = NameOf(parent);
  std::int32_t position = Position(child, parent);
  // The forms take the position negated, so the third child is asked for as -3. A child skipped
  // here can still be written by the lead, sibling or tail pass, which do not ask this question.
  if (m_forms.IsSkippedChild(parentName, -position)) return;
  // The prefix number marks the first child and the suffix number each even one: four children get
  // prefixes 1, 0, 0, 0 and suffixes 0, 1, 0, 1.
  Write(m_forms.ChildPrefix(parentName, position == 1 ? 1 : 0));
  GenerateElement(child);
  Write(m_forms.ChildSuffix(parentName, position % 2 == 0 ? 1 : 0));
}

void MkTeXWriter::SiblingPass(MkDataDSU* trigger, MkDataDSU* parent) {
  std::string_view parentName = NameOf(parent);
  Write(m_forms.SiblingPrefix(parentName, 0));
  // The walk starts at the parent itself; below it, PassChildren changes the unit it walks but
  // keeps the parent that gives names and positions.
  PassChildren(Pass::kSibling, parent, parent, trigger);
  Write(m_forms.SiblingSuffix(parentName, 0));
}

void MkTeXWriter::PassChildren(Pass pass, MkDataDSU* unit, MkDataDSU* parent, MkDataDSU* trigger) {
  std::int32_t children = unit->ChildCount();
  for (std::int32_t p = 1; p <= children; ++p) {
    MkDataDSU* child = UnitAt(unit, p);
    if (IsGroup(child)) {
      PassChildren(pass, child, parent, trigger);
      continue;
    }
    // Items, and children that are no units, take no part in these passes; only the main pass
    // writes them.
    if (!IsElement(child)) continue;
    std::int32_t wrapper = WrapperNumber(pass, child, parent);
    if (wrapper == MkTeXForms::kNoWrapper) continue;
    switch (pass) {
      case Pass::kLead:
        Write(m_forms.LeadWrapOpen(wrapper));
        GenerateElement(child);
        Write(m_forms.LeadWrapClose(wrapper));
        break;
      case Pass::kSibling:
        // The trigger is itself a child of this parent, so the pass can reach it and
        // GenerateElement would start the pass again. Recording the trigger and child before the
        // child is written lets each pair in once and ends that recursion. The break leaves only
        // the switch, and the loop goes on with the next child.
        if (!m_siblingsEntered.insert({trigger, child}).second) break;
        Write(m_forms.SiblingWrapOpen(wrapper));
        GenerateElement(child);
        Write(m_forms.SiblingWrapClose(wrapper));
        break;
      case Pass::kTail:
        Write(m_forms.TailWrapOpen(wrapper));
        GenerateElement(child);
        Write(m_forms.TailWrapClose(wrapper));
        break;
    }
  }
}

std::int32_t MkTeXWriter::WrapperNumber(Pass pass, MkDataDSU* child, MkDataDSU* parent) {
  std::string_view parentName = NameOf(parent);
  std::int32_t position = Position(child, parent);
  switch (pass) {
    case Pass::kLead:
      return m_forms.LeadWrapNumber(parentName, -position);
    case Pass::kSibling:
      return m_forms.SiblingWrapNumber(parentName, -position);
    case Pass::kTail:
      // With a trigger among the parent's children, the second child is left out of the tail pass.
      if (position == 2 && HasTriggerChild(parent)) return MkTeXForms::kNoWrapper;
      return m_forms.TailWrapNumber(parentName, -position);
  }
  return MkTeXForms::kNoWrapper;
}

// ---- texts of an element -------------------------------------------------------------------------

void MkTeXWriter::MathDelimiter(MkDataDSU* unit, bool opening) {
  MkDataDSU* parent = Enclosing(unit);
  // Delimiters stand only where math begins, at a math element inside one that is not; nested math
  // gets none.
  if (!parent || !IsMath(unit) || IsMath(parent)) return;
  std::string_view name = NameOf(unit);
  bool second = name == kEquationArray || (name == kEquation && AttributeIs(unit, kTypeAttribute, kSetOut));
  std::int32_t number = second ? kSecondClosing : kClosing;
  // The choice above depends on the unit alone, so the opening and closing calls pick the same
  // kind and differ only by this offset.
  if (opening) number += kOpening;
  Write(m_forms.MathDelimiter(name, number));
}

std::int32_t MkTeXWriter::OperatorKey(MkDataDSU* unit, std::string_view name) {
  // A fraction is judged by its own layout attribute, the other operators by whether the element
  // around them is a context element. Without an enclosing element the answer is 0.
  if (name == kFraction) return AttributeIs(unit, kLayoutAttribute, kScriptStyle) ? 1 : 0;
  return IsContext(Enclosing(unit)) ? 1 : 0;
}

void MkTeXWriter::StartText(MkDataDSU* unit) {
  std::string_view name = NameOf(unit);
  if (name.empty()) return;
  if (name == kMathFragment || name == kMathDocument) {
    // The preamble is kept in a local string because Write takes a pointer. It replaces the start
    // text of these two elements.
    std::string preamble = m_forms.Preamble();
    Write(&preamble);
    return;
  }
  if (name == kReference || name == kCitation) {
    // Text 0 goes before the attribute's value and text 1 after it. With a missing or empty value
    // the two follow each other directly.
    Write(m_forms.StartText(name, 0));
    // The value is the document's: written as it stands.
    std::unique_ptr<std::string> value =
        unit->GetAttributeValue(name == kReference ? kIdAttribute : kRefIdAttribute);
    if (value && !value->empty())
      m_stream.WriteBytes(value->data(), static_cast<std::int32_t>(value->size()));
    Write(m_forms.StartText(name, 1));
    return;
  }
  std::int32_t key = 0;
  if (name == kEmphasis) {
    // An implied TYPE that was never given is no TYPE.
    std::unique_ptr<std::string> type = unit->GetAttributeValue(kTypeAttribute);
    // The number in the attribute selects the text directly, and 0 stands for none.
    key = type && !type->empty() ? MkStringToInt(*type) : 0;
  } else if (name == kFraction || name == kPlus || name == kTimes || name == kMinus) {
    key = OperatorKey(unit, name);
  }
  Write(m_forms.StartText(name, key));
}

void MkTeXWriter::EndText(MkDataDSU* unit) {
  std::string_view name = NameOf(unit);
  if (name.empty()) return;
  std::int32_t key = 0;
  // These four use the same key as in StartText, so the end text fits the start text. The square
  // root takes a key only here, from whether it has a trigger child; other elements ask with 0.
  if (name == kFraction || name == kPlus || name == kTimes || name == kMinus)
    key = OperatorKey(unit, name);
  else if (name == kSquareRoot)
    key = HasTriggerChild(unit) ? 1 : 0;
  Write(m_forms.EndText(name, key));
}
