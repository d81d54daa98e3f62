// Arbitrary bytes parsed as an XML document entity by the XML parse manager over the program's
// grammar into a document: no chooser or message waits, and every parse ends, complete or
// failed, without a crash, hang or leak. A complete parse leaves the document a tree under its
// root; a failed one leaves the document without one. Bytes after the first zero byte are an
// external DTD subset, read where the document type declaration ends, so that marked sections
// and parameter entities among declarations are reached without a file. A first byte of 1
// selects the SGML grammar for the bytes after it (the SGML parse manager, omitted tags, the SGML
// declaration); any other input is XML as it stands.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "foundation/base/MkOwner.h"
#include "foundation/document/MkDataDSU.h"
#include "foundation/document/MkDataDoc.h"
#include "foundation/base/MkHandle.h"
#include "foundation/files/MkMemoryFileRef.h"
#include "dtd/MkEntityMgr.h"
#include "fuzz/FuzzSupport.h"
#include "kit/core/vexception.h"
#include "parser/MkParseMgrSGML.h"
#include "parser/MkParseMgrXML.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzsupport::StartParsing();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto [text, sgml] = fuzzsupport::ReadMarkupInput(data, size);
  const std::size_t zero = text.find('\0');
  MkHandle subset{zero == std::string_view::npos ? std::string_view() : text.substr(zero + 1)};
  if (zero != std::string_view::npos) text = text.substr(0, zero);
  MkOwner<MkDataDoc> document = MkMake<MkDataDoc>();
  bool complete = false;
  {
    MkOwner<MkParseMgrML> parse = sgml ? MkOwner<MkParseMgrML>(MkMake<MkParseMgrSGML>().release())
                                       : MkOwner<MkParseMgrML>(MkMake<MkParseMgrXML>().release());
    parse->SetTargetDocument(document.get());
    parse->SetUpFromText(text, sgml ? MkParseMgr::kSGML : MkParseMgr::kXML);
    parse->GetEntityMgr()->SetExpansionLimits(fuzzsupport::kMaxExpandedBytes, fuzzsupport::kMaxExpansions);
    if (zero != std::string_view::npos)
      parse->GetEntityMgr()->SetPendingSubset(MkAdopt<MkRef>(new MkMemoryFileRef(&subset, nullptr)), 0, 0, nullptr);
    try {
      parse->Start();
      complete = true;
    } catch (const vargumentError&) {
      // A failed parse ends by a raise.
    }
  }
  MkDataDSU* root = document->GetRootUnit();
  if (complete != (root != nullptr && root->ChildCount() == 1)) std::abort();
  return 0;
}
