// A text read through one language's parse manager over the program's grammar, with the
// syntax information cache the set-up asks for: what the XML and SGML manager tests share.
#pragma once

#include <cstdint>
#include <string>

#include "parser/MkParseMgr.h"
#include "parser/MkSGMLErr.h"
#include "syntax/MkSyntaxInfoMgr.h"
#include "tests/parser/ParseEngineSupport.h"

namespace parsetest {

template <class Manager, std::int32_t kSyntaxKind>
class LanguageParse : public EngineTest {
 protected:
  LanguageParse() {
    cache = MkMake<MkSyntaxInfoMgr>();
    MkSyntaxInfoMgr::SetInstance(cache.get());
  }
  ~LanguageParse() override {
    parse.reset();
    MkSyntaxInfoMgr::SetInstance(nullptr);
  }

  void Make(const std::string& text) {
    parse.reset();
    parse = MkMake<Manager>();
    parse->SetUpFromText(text, kSyntaxKind);
  }
  // Runs the parse; true when it completed.
  bool Run(const std::string& text) {
    Make(text);
    try {
      parse->Start();
      return true;
    } catch (const vargumentError& e) {
      raised = e.Text();
      return false;
    }
  }
  MkSGMLErr* Fatal() {
    for (std::int32_t i = 1; shell.log && i <= shell.log->Count(); ++i) {
      auto* error = vcast<MkSGMLErr>(shell.log->ObjectAt(i));
      if (error && error->GetSeverity() == MkSeverity::kFatal) return error;
    }
    return nullptr;
  }

  MkOwner<MkSyntaxInfoMgr> cache;
  MkOwner<Manager> parse;
  std::string raised;
};

}  // namespace parsetest
