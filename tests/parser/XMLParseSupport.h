// An XML text parsed by the XML parse manager into a document of the test's, and the tree the
// parse built written as a line: element names with their attributes in brackets (those with a
// value) and their children in braces, group units as "(...)", texts quoted, references as &name;.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "dtd/MkAttDefinition.h"
#include "dtd/MkAttListSet.h"
#include "dtd/MkEddData.h"
#include "dtd/MkEddInfo.h"
#include "foundation/base/MkHandle.h"
#include "foundation/base/MkList.h"
#include "dtd/MkAttInst.h"
#include "foundation/document/MkDataDoc.h"
#include "foundation/document/MkDataDSU.h"
#include "foundation/document/MkDataItem.h"
#include "foundation/document/MkDataText.h"
#include "foundation/document/MkRef.h"
#include "foundation/ports/MkUnitKinds.h"
#include "parser/MkParseMgrXML.h"
#include "syntax/MkSyntaxInfoMgr.h"
#include "tests/parser/ParseEngineSupport.h"

namespace xmltest {

inline std::string TextOf(const MkHandle* handle) {
  const std::string* text = handle ? handle->GetText() : nullptr;
  return text ? *text : std::string();
}

inline std::string DumpUnit(MkDataDSU* unit, MkEddInfo* model) {
  if (!unit) return "-";
  if (auto* item = vcast<MkDataItem>(unit)) {
    if (unit->GetKind() == MkUnitKind::kTextItem) {
      auto* data = vcast<MkDataText>(item->GetData());
      auto text = data ? data->GetString() : nullptr;
      return "'" + (text ? *text : std::string()) + "'";
    }
    if (auto* ref = vcast<MkRef>(item->GetData())) {
      auto* name = vcast<MkHandle>(ref->GetEntityName());
      return (unit->GetKind() == MkUnitKind::kFileRefItem ? "&file:" : "&") + TextOf(name) + ";";
    }
    return "#" + std::to_string(unit->GetKind());
  }
  std::string out;
  MkEddData* definition = unit->GetDefinition();
  const bool named = definition && definition->IsNamed();
  out += named ? TextOf(definition->GetName()) : std::string(definition ? "" : "?");
  MkList* attributes = unit->ReadAttributes();
  MkAttListSet* set = model ? model->GetAttListSet() : nullptr;
  std::string values;
  for (std::int32_t i = 1; attributes && i <= attributes->Count(); ++i) {
    auto* instance = vcast<MkAttInst>(attributes->GetAt(i));
    // An attribute without a value is one the tag left out and the DTD gives nothing.
    if (!instance || !instance->GetValue() || !instance->GetValue()->GetText()) continue;
    MkAttDefinition* att = set ? set->AttributeByIndex(instance->GetIndex()) : nullptr;
    if (!values.empty()) values += " ";
    values += (att ? TextOf(att->GetName()) : std::string("?")) + "=" + TextOf(instance->GetValue());
  }
  if (!values.empty()) out += "[" + values + "]";
  const std::int32_t count = unit->ChildCount();
  if (count == 0 && named) return out;
  out += named ? "{" : "(";
  for (std::int32_t i = 1; i <= count; ++i) {
    if (i > 1) out += " ";
    out += DumpUnit(vcast<MkDataDSU>(unit->ChildAt(i)), model);
  }
  out += named ? "}" : ")";
  return out;
}

class XMLParseTest : public parsetest::EngineTest {
 protected:
  XMLParseTest() {
    cache = MkMake<MkSyntaxInfoMgr>();
    MkSyntaxInfoMgr::SetInstance(cache.get());
    document = MkMake<MkDataDoc>();
  }
  ~XMLParseTest() override {
    parse.reset();
    DropDocument();
    MkSyntaxInfoMgr::SetInstance(nullptr);
  }
  void DropDocument() { document.reset(); }
  // A fresh document for each parse: a complete parse gives the document its DTD model, which
  // the document ends with itself.
  void NewDocument() {
    DropDocument();
    document = MkMake<MkDataDoc>();
  }

  // Runs the parse into the document; true when it completed.
  bool Run(const std::string& text) {
    parse.reset();
    NewDocument();
    parse = MkMake<MkParseMgrXML>();
    parse->SetTargetDocument(document.get());
    parse->SetUpFromText(text, MkParseMgr::kXML);
    try {
      parse->Start();
      return true;
    } catch (const vargumentError& e) {
      raised = e.Text();
      return false;
    }
  }
  // The document element's subtree.
  std::string Tree() {
    MkDataDSU* root = document->GetRootUnit();
    MkDataDSU* top = root ? vcast<MkDataDSU>(root->FirstChild()) : nullptr;
    return DumpUnit(top, document->GetDTDModel());
  }
  MkSGMLErr* FirstError(std::int32_t severity) {
    for (std::int32_t i = 1; shell.log && i <= shell.log->Count(); ++i) {
      auto* error = vcast<MkSGMLErr>(shell.log->ObjectAt(i));
      if (error && error->GetSeverity() == severity) return error;
    }
    return nullptr;
  }
  std::int32_t FatalNumber() {
    MkSGMLErr* fatal = FirstError(MkSeverity::kFatal);
    return fatal ? fatal->GetNumber() : 0;
  }

  MkOwner<MkSyntaxInfoMgr> cache;
  MkOwner<MkDataDoc> document;
  MkOwner<MkParseMgrXML> parse;
  std::string raised;
};

}  // namespace xmltest
