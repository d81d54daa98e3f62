// The output walk over the document tree: every unit writes the start text of its element, its
// children and the end text, for the output code a generator passes down; and the same as SGML
// text without line breaks.
#include <memory>
#include <string>
#include <string_view>

#include "dtd/MkEddData.h"
#include "dtd/MkEddInfo.h"
#include "foundation/base/MkHandle.h"
#include "foundation/document/MkDataDSU.h"
#include "foundation/document/MkDataText.h"
#include "foundation/ports/MkOutputCodes.h"
#include "foundation/ports/MkUnitKinds.h"
#include "foundation/tree/MkContentCodes.h"
#include "syntax/MkCharClasses.h"
#include "syntax/MkOutputEscapes.h"

namespace {

bool IsElementUnit(std::int16_t kind) {
  return kind == MkUnitKind::kElement || kind == MkUnitKind::kIncludedElement;
}

bool IsTextItem(MkDataDSU* unit) {
  return unit && unit->GetKind() == MkUnitKind::kTextItem;
}

// A text the definition handed out goes through a new text object, after the line break when
// there is one; the text handed out is deleted.
void WriteTagText(MkStream& stream, MkHandle* tag, std::string_view lineBreak) {
  if (!tag) return;
  std::unique_ptr<MkHandle> owned(tag);  // a write that fails (a full disk) must not leak it
  MkHandle text(lineBreak);
  text.AppendHandle(tag);
  text.WriteText(stream);
}

// The document syntax's record end and record start, in this order; a model without a syntax
// has neither.
std::string LineBreak(MkEddData* definition) {
  std::string out;
  MkEddInfo* model = definition->GetModel();
  if (!model) return out;
  for (std::uint16_t function : {MkCharClass::kRE, MkCharClass::kRS})
    if (auto c = static_cast<char>(model->FunctionCharacter(function))) out += c;
  return out;
}

// SGML recognises no references in an element of declared content CDATA: a reference written
// there would read back as its own characters, so the text goes out as it is.
bool KeepsTextLiteral(MkEddData* definition, std::int32_t code) {
  bool sgml = code == MkOutputCode::kSGML || code == MkOutputCode::kSGMLAlt;
  return sgml && definition && definition->GetContentType() == MkContentType::kCData;
}

// Whether the unit stands where its parent's content takes text: a line break written before
// it there would be read as data of the document (in XML always, in SGML mostly). Units of
// anonymous groups are looked through to the element they belong to.
bool StandsInText(MkDataDSU* unit) {
  for (auto* up = vcast<MkDataDSU>(unit->GetParent()); up; up = vcast<MkDataDSU>(up->GetParent())) {
    if (up->GetKind() == MkUnitKind::kDocumentRoot) return false;
    MkEddData* definition = up->GetDefinition();
    if (!definition) return false;
    if (definition->AllowsText()) return true;
    if (definition->IsNamed()) return false;
  }
  return false;
}

}  // namespace

void MkDataDSU::Generate(std::intptr_t context, std::int32_t command, MkStream& stream, MkManager* doc) {
  if (command == MkOutputCode::kTeX) {
    GenerateTeX(context, command, stream, doc);
    return;
  }
  std::int32_t flag = FirstItemContent();
  // What XML can not hold is told of the innermost element that holds it.
  try {
    MkEddData* definition = IsElementUnit(m_kind) ? m_definition : nullptr;
    if (definition) {
      MkHandle* start = definition->StartText(ReadAttributes(), command, flag);
      // Elements an inclusion admits, and elements among text, stay in the line of the text
      // around them; element content is written a start tag a line. In HTML an element with text
      // that the map gives no tag begins its line all the same: the reader takes the line break
      // for the space that separated its text from its sibling's in the document, which element
      // content keeps nowhere else.
      const bool inLine = definition->IsInExceptionGroup() || StandsInText(this);
      if (start)
        WriteTagText(stream, start, inLine ? std::string() : LineBreak(definition));
      else if (command == MkOutputCode::kHTML && flag && !inLine)
        WriteTagText(stream, new MkHandle(""), LineBreak(definition));
    }
    bool literal = KeepsTextLiteral(definition, command);
    std::int32_t count = ChildCount();
    for (std::int32_t p = 1; p <= count; ++p) {
      MkData* child = ChildAt(p);
      if (!child) continue;
      if (literal && IsTextItem(ChildUnitAt(p)))
        child->WriteText(stream);
      else
        child->Generate(context, command, stream, doc);
    }
    if (definition) WriteTagText(stream, definition->EndText(command, flag), {});
  } catch (const MkOutputEscapes::Unwritable& unwritable) {
    if (unwritable.IsNamed()) throw;
    const MkHandle* name = IsElementUnit(m_kind) ? GetElementName() : nullptr;
    if (name && name->GetText()) throw unwritable.In("The element \"" + *name->GetText() + "\"");
    throw;
  }
}

void MkDataDSU::WriteText(MkStream& stream) {
  std::int32_t flag = FirstItemContent();
  MkEddData* definition = IsElementUnit(m_kind) ? m_definition : nullptr;
  if (definition) WriteTagText(stream, definition->StartText(ReadAttributes(), MkOutputCode::kSGML, flag), {});
  bool literal = KeepsTextLiteral(definition, MkOutputCode::kSGML);
  std::int32_t count = ChildCount();
  for (std::int32_t p = 1; p <= count; ++p) {
    MkData* child = ChildAt(p);
    if (!child) continue;
    MkDataDSU* unit = ChildUnitAt(p);
    MkDataText* text = IsTextItem(unit) && !literal ? unit->FirstTextData() : nullptr;
    // A text's own text form is its raw characters; as SGML it is data of the markup around it.
    if (text)
      text->Generate(0, MkOutputCode::kSGML, stream, nullptr);
    else
      child->WriteText(stream);
  }
  if (definition) WriteTagText(stream, definition->EndText(MkOutputCode::kSGML, flag), {});
}
