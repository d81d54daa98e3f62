// Declarations read by a parse, and the DTD model they built written as text: an element as
// "type/connector{tokens}", each token its element's name (a group element's own model in
// brackets) with its occurrence sign; the errors of the parse as "number@severity" lines.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "dtd/MkEddInfo.h"
#include "dtd/MkElement.h"
#include "foundation/base/MkHandle.h"
#include "foundation/base/MkList.h"
#include "foundation/base/MkPairInt.h"
#include "foundation/tree/MkContentCodes.h"
#include "parser/MkParseMgrSGML.h"
#include "parser/MkSGMLErr.h"
#include "tests/parser/LanguageParseSupport.h"
#include "tests/parser/XMLParseSupport.h"

namespace decltest {

inline std::string NameOf(const MkHandle* handle) {
  const std::string* text = handle ? handle->GetText() : nullptr;
  return text ? *text : std::string();
}

inline std::string OccurrenceSign(std::int32_t occurrence) {
  switch (occurrence) {
    case MkOccurrence::kOptional:
      return "?";
    case MkOccurrence::kZeroOrMore:
      return "*";
    case MkOccurrence::kOneOrMore:
      return "+";
    case MkOccurrence::kOnce:
      return "";
    default:
      return "!" + std::to_string(occurrence);
  }
}

inline std::string DescribeElement(MkEddInfo* model, MkElement* element, int depth = 0) {
  if (!element) return "none";
  std::string out = std::to_string(element->GetContentType()) + "/" + std::to_string(element->GetConnector());
  MkList* tokens = element->GetContentTokens();
  out += "{";
  for (std::int32_t i = 1; tokens && i <= tokens->Count(); ++i) {
    auto* pair = static_cast<MkPairInt*>(tokens->GetAt(i));
    MkElement* member = model->ElementById(pair->GetSecond());
    if (i > 1) out += " ";
    if (member && !member->IsNamed() && depth < 8) {
      out += "(" + DescribeElement(model, member, depth + 1) + ")";
    } else {
      out += member ? NameOf(member->GetName()) : std::string("?");
    }
    out += OccurrenceSign(pair->GetFirst());
  }
  return out + "}";
}

inline std::string DescribeByName(MkEddInfo* model, const std::string& name) {
  if (!model) return "no model";
  MkHandle handle{std::string_view(name)};
  return DescribeElement(model, model->ElementByName(&handle));
}

inline MkElement* ElementNamed(MkEddInfo* model, const std::string& name) {
  MkHandle handle{std::string_view(name)};
  return model ? model->ElementByName(&handle) : nullptr;
}

// "number@severity" for every error of the log, one a line.
inline std::string ErrorList(MkIList* log) {
  std::string out;
  for (std::int32_t i = 1; log && i <= log->Count(); ++i) {
    auto* error = vcast<MkSGMLErr>(log->ObjectAt(i));
    if (error) out += std::to_string(error->GetNumber()) + "@" + std::to_string(error->GetSeverity()) + "\n";
  }
  return out;
}

// A declaration whose group mixes connectors: fatal where it stands.
inline constexpr const char* kFatalDeclaration = "<!ELEMENT z (a, b | c)>";

class XMLDeclParse : public xmltest::XMLParseTest {
 protected:
  // A complete parse hands its model to the document.
  MkEddInfo* Model() {
    if (document && document->GetDTDModel()) return document->GetDTDModel();
    return parse ? parse->GetDefinitions() : nullptr;
  }
  std::string Describe(const std::string& name) { return DescribeByName(Model(), name); }
  std::string Errors() { return ErrorList(shell.log.get()); }
  // A parse without errors hands no log: each run starts without one.
  bool Run(const std::string& text) {
    shell.log.reset();
    return xmltest::XMLParseTest::Run(text);
  }
  // The parse set up, not started.
  void MakeOnly(const std::string& text) {
    shell.log.reset();
    parse.reset();
    NewDocument();
    parse = MkMake<MkParseMgrXML>();
    parse->SetTargetDocument(document.get());
    parse->SetUpFromText(text, MkParseMgr::kXML);
  }
  bool Start() {
    try {
      parse->Start();
      return true;
    } catch (const vargumentError& e) {
      raised = e.Text();
      return false;
    }
  }
  // The declarations alone, read as a DTD's text is; a fatal declaration after them ends the
  // parse before the prolog does, which would drop the parameter entities.
  void Make(const std::string& declarations) {
    MakeOnly("<!DOCTYPE d [" + declarations + kFatalDeclaration + "]><d/>");
    Start();
  }
};

class SGMLDeclParse : public parsetest::LanguageParse<MkParseMgrSGML, MkParseMgr::kSGML> {
 protected:
  MkEddInfo* Model() { return parse ? parse->GetDefinitions() : nullptr; }
  std::string Describe(const std::string& name) { return DescribeByName(Model(), name); }
  std::string Errors() { return ErrorList(shell.log.get()); }
  bool Run(const std::string& text) {
    shell.log.reset();
    return parsetest::LanguageParse<MkParseMgrSGML, MkParseMgr::kSGML>::Run(text);
  }
};

}  // namespace decltest
