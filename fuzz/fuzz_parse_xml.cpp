// Arbitrary bytes parsed as an XML document entity by the XML parse manager over the program's
// grammar into a document: no chooser or message waits, and every parse ends, complete or
// failed, without a crash, hang or leak. A complete parse leaves the document a tree under its
// root; a failed one leaves the document without one. Bytes after the first zero byte are an
// external DTD subset, read where the document type declaration ends, so that marked sections
// and parameter entities among declarations are reached without a file. A first byte of 1
// selects the SGML grammar for the bytes after it (the SGML parse manager, omitted tags, the SGML
// declaration); any other input is XML as it stands. Each input is parsed twice, with the
// clauses' shortcuts and without: the outcomes and the documents stored must be the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "foundation/base/MkOwner.h"
#include "foundation/document/MkDataDSU.h"
#include "foundation/document/MkDataDoc.h"
#include "foundation/base/MkHandle.h"
#include "foundation/files/MkMemoryFileRef.h"
#include "dtd/MkEntityMgr.h"
#include "fuzz/FuzzSupport.h"
#include "kit/core/vexception.h"
#include "parser/MkClause.h"
#include "parser/MkParseMgrSGML.h"
#include "parser/MkParseMgrXML.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzsupport::StartParsing();
  return 0;
}

namespace {

struct Outcome {
  bool complete = false;
  std::string stored;  // the document in the editor's own format
};

Outcome Parse(std::string_view text, MkHandle* subset, bool sgml) {
  MkOwner<MkDataDoc> document = MkMake<MkDataDoc>();
  Outcome outcome;
  {
    MkOwner<MkParseMgrML> parse = sgml ? MkOwner<MkParseMgrML>(MkMake<MkParseMgrSGML>().release())
                                       : MkOwner<MkParseMgrML>(MkMake<MkParseMgrXML>().release());
    parse->SetTargetDocument(document.get());
    parse->SetUpFromText(text, sgml ? MkParseMgr::kSGML : MkParseMgr::kXML);
    parse->GetEntityMgr()->SetExpansionLimits(fuzzsupport::kMaxExpandedBytes, fuzzsupport::kMaxExpansions);
    if (subset)
      parse->GetEntityMgr()->SetPendingSubset(MkAdopt<MkRef>(new MkMemoryFileRef(subset, nullptr)), 0, 0, nullptr);
    try {
      parse->Start();
      outcome.complete = true;
    } catch (const vargumentError&) {
      // A failed parse ends by a raise.
    }
  }
  MkDataDSU* root = document->GetRootUnit();
  if (outcome.complete != (root != nullptr && root->ChildCount() == 1)) std::abort();
  outcome.stored = fuzzsupport::Store(document.get());
  return outcome;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto [text, sgml] = fuzzsupport::ReadMarkupInput(data, size);
  const std::size_t zero = text.find('\0');
  MkHandle subset{zero == std::string_view::npos ? std::string_view() : text.substr(zero + 1)};
  if (zero != std::string_view::npos) text = text.substr(0, zero);
  MkHandle* external = zero == std::string_view::npos ? nullptr : &subset;
  const Outcome shortcuts = Parse(text, external, sgml);
  // The clauses' shortcuts must give what the clauses give.
  MkClause::SetShortcuts(false);
  const Outcome clauses = Parse(text, external, sgml);
  MkClause::SetShortcuts(true);
  if (shortcuts.complete != clauses.complete || shortcuts.stored != clauses.stored) std::abort();
  return 0;
}
