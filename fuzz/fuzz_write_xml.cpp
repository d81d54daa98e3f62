// Arbitrary bytes parsed as an XML document as fuzz_parse_xml does, or after a first byte of 1
// (seeds `sgml-*`) the bytes after it as an SGML document; a document that parses is then
// written by every generator (SGML, HTML, text, TeX, Mathematica, XML): no crash, hang or
// leak. What the XML generator writes is well-formed (libxml2 reads it, fuzz/XMLCheck.h), unless it
// refused to write. An XML document without a document type declaration must read back from the
// XML written: that text parses, and written again it gives the same bytes, so a save loses and adds nothing
// (but what fuzzsupport::FirstSaveMayNormalise names: then the second and the third write must
// agree).
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "dtd/MkEddInfo.h"
#include "dtd/MkEntityMgr.h"
#include "dtd/MkWriteDTD.h"
#include "foundation/base/MkOwner.h"
#include "foundation/document/MkDataDSU.h"
#include "foundation/document/MkDataDoc.h"
#include "foundation/ports/MkOutputCodes.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/XMLCheck.h"
#include "kit/core/vexception.h"
#include "parser/MkParseMgrSGML.h"
#include "parser/MkParseMgrXML.h"
#include "syntax/MkOutputEscapes.h"

namespace {

// The context the editor's files generate with.
constexpr std::intptr_t kGenerateContext = 3100;

// The document parsed from the text, or none when the parse failed.
MkOwner<MkDataDoc> Parse(std::string_view text, bool sgml = false) {
  MkOwner<MkDataDoc> document = MkMake<MkDataDoc>();
  MkOwner<MkParseMgrML> parse = sgml ? MkOwner<MkParseMgrML>(MkMake<MkParseMgrSGML>().release())
                                     : MkOwner<MkParseMgrML>(MkMake<MkParseMgrXML>().release());
  parse->SetTargetDocument(document.get());
  parse->SetUpFromText(text, sgml ? MkParseMgr::kSGML : MkParseMgr::kXML);
  parse->GetEntityMgr()->SetExpansionLimits(fuzzsupport::kMaxExpandedBytes, fuzzsupport::kMaxExpansions);
  try {
    parse->Start();
  } catch (const vargumentError&) {
    return nullptr;
  }
  return document;
}

std::string Written(MkDataDoc* document, std::int32_t command) {
  fuzzsupport::BufferStream out;
  document->Generate(kGenerateContext, command, out, nullptr);
  return out.bytes;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzsupport::StartParsing();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto [text, sgml] = fuzzsupport::ReadMarkupInput(data, size);
  MkOwner<MkDataDoc> document = Parse(text, sgml);
  if (!document) return 0;
  for (std::int32_t command : {MkOutputCode::kSGML, MkOutputCode::kHTML, MkOutputCode::kText, MkOutputCode::kTeX,
                               MkOutputCode::kMathematica})
    Written(document.get(), command);
  std::string first;
  try {
    first = Written(document.get(), MkOutputCode::kXML);
  } catch (const MkOutputEscapes::Unwritable& refused) {
    // Refused: a name or a character the tree holds has no form in XML, and nothing is written.
    // The refusal names the element or declaration that holds it.
    if (!refused.IsNamed()) {
      std::fprintf(stderr, "refused without naming where: %s\n", refused.Text().c_str());
      std::abort();
    }
    return 0;
  }
  // A document type declaration is written by the file, not the tree: only a document without
  // one reads back from the tree's text alone, and an SGML document always has one. Where it has
  // one, the tree's text stands behind a declaration naming an external subset, which declares
  // the entities it refers to.
  // So too where the reader supplied an entity for a reference to one declared nowhere: the
  // file declares it (in a DTD of its own), the tree's text does not.
  MkEddInfo* model = document->GetDTDModel();
  if (sgml || text.find("<!DOCTYPE") != std::string_view::npos ||
      (model && MkWriteDTD(model, MkOutputCode::kXML).HasEntityDecls())) {
    fuzzsupport::CheckWellFormedXML("<!DOCTYPE any SYSTEM \"any.dtd\">" + first, "the XML written");
    return 0;
  }
  fuzzsupport::CheckWellFormedXML(first, "the XML written");
  MkOwner<MkDataDoc> again = Parse(first);
  if (!again) {
    std::fprintf(stderr, "the XML written does not parse:\n%s\n", first.c_str());
    std::abort();
  }
  const std::string second = Written(again.get(), MkOutputCode::kXML);
  if (second == first) return 0;
  if (!fuzzsupport::FirstSaveMayNormalise(text, document->GetRootUnit())) {
    std::fprintf(stderr, "written once:\n%s\nwritten again:\n%s\n", first.c_str(), second.c_str());
    std::abort();
  }
  MkOwner<MkDataDoc> third = Parse(second);
  if (!third || Written(third.get(), MkOutputCode::kXML) != second) {
    std::fprintf(stderr, "written again:\n%s\ndoes not read back to the same\n", second.c_str());
    std::abort();
  }
  return 0;
}
