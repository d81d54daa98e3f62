// An SGML text parsed by the SGML parse manager into a document of the test's, with the tree
// written as XMLParseSupport.h writes it and the errors as "number@severity" lines.
#pragma once

#include <string>

#include "foundation/base/MkHandle.h"
#include "foundation/files/MkMultiFile.h"
#include "parser/MkParseMgrSGML.h"
#include "parser/MkSGMLErr.h"
#include "tests/foundation/base/MkStreamTestSupport.h"
#include "tests/parser/DeclarationParseSupport.h"
#include "tests/parser/XMLParseSupport.h"

namespace sgmltest {

class SGMLInstanceParse : public parsetest::EngineTest {
 protected:
  SGMLInstanceParse() {
    cache = MkMake<MkSyntaxInfoMgr>();
    MkSyntaxInfoMgr::SetInstance(cache.get());
  }
  ~SGMLInstanceParse() override {
    parse.reset();
    document.reset();
    mainFile.reset();
    MkSyntaxInfoMgr::SetInstance(nullptr);
  }
  // Runs the parse into a fresh document; true when it completed.
  bool Run(const std::string& text) {
    shell.log.reset();
    parse.reset();
    document = MkMake<MkDataDoc>();
    parse = MkMake<MkParseMgrSGML>();
    parse->SetTargetDocument(document.get());
    parse->SetUpFromText(text, MkParseMgr::kSGML);
    try {
      parse->Start();
      return true;
    } catch (const vargumentError& e) {
      raised = e.Text();
      return false;
    }
  }
  // The same for the text of a file at `path`, read as the parse's main entity: what it refers
  // to is found beside it and through the catalog.
  bool RunFile(const std::string& path, const std::string& text) {
    shell.log.reset();
    parse.reset();
    document = MkMake<MkDataDoc>();
    mainFile = MkMake<MkMultiFile, MkEnd::Delete>();
    mainFile->SetFileSpec(path);
    parse = MkMake<MkParseMgrSGML>();
    parse->SetTargetDocument(document.get());
    MemoryStream stream(text);
    parse->SetUp(mainFile.get(), &stream, MkParseMgr::kSGML);
    try {
      parse->Start();
      return true;
    } catch (const vargumentError& e) {
      raised = e.Text();
      return false;
    }
  }
  std::string Tree() {
    MkDataDSU* root = document ? document->GetRootUnit() : nullptr;
    MkDataDSU* top = root ? vcast<MkDataDSU>(root->FirstChild()) : nullptr;
    return xmltest::DumpUnit(top, document->GetDTDModel());
  }
  std::string Errors() { return decltest::ErrorList(shell.log.get()); }
  std::int32_t FatalNumber() {
    for (std::int32_t i = 1; shell.log && i <= shell.log->Count(); ++i) {
      auto* error = vcast<MkSGMLErr>(shell.log->ObjectAt(i));
      if (error && error->GetSeverity() == MkSeverity::kFatal) return error->GetNumber();
    }
    return 0;
  }
  // The message of the fatal report, its arguments filled in.
  std::string FatalMessage() {
    for (std::int32_t i = 1; shell.log && i <= shell.log->Count(); ++i) {
      auto* error = vcast<MkSGMLErr>(shell.log->ObjectAt(i));
      if (!error || error->GetSeverity() != MkSeverity::kFatal) continue;
      MkHandle* report = error->GetReport();
      const std::string text = report && report->GetText() ? *report->GetText() : std::string();
      const std::size_t start = text.find('\t') + 1;
      return text.substr(start, text.find('\n') - start);
    }
    return {};
  }

  MkOwner<MkSyntaxInfoMgr> cache;
  MkOwner<MkDataDoc> document;
  MkOwner<MkParseMgrSGML> parse;
  MkOwner<MkMultiFile, MkEnd::Delete> mainFile;
  std::string raised;
};

}  // namespace sgmltest
