// Arbitrary bytes parsed as an XML document entity by the XML parse manager over the program's
// grammar into a document: nothing but the input is read, no chooser or message waits, and every
// parse ends, complete or failed, without a crash, hang or leak. A complete parse leaves the
// document a tree under its root; a failed one leaves the document without one.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "foundation/base/MkOwner.h"
#include "foundation/document/MkDataDSU.h"
#include "foundation/document/MkDataDoc.h"
#include "fuzz/FuzzSupport.h"
#include "kit/core/vexception.h"
#include "kit/core/vresource.h"
#include "parser/MkParseMgrXML.h"
#include "syntax/MkSyntaxInfoMgr.h"

namespace {

// Inputs longer than this are cut: a parse costs time in proportion to its input, and the
// fuzzer's time limit applies to each input.
constexpr std::size_t kMaxInput = 16 * 1024;

MkSyntaxInfoMgr* Grammars() {
  static MkOwner<MkSyntaxInfoMgr> cache = [] {
    MkOwner<MkSyntaxInfoMgr> made = MkMake<MkSyntaxInfoMgr>();
    MkSyntaxInfoMgr::SetInstance(made.get());
    return made;
  }();
  return cache.get();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzsupport::InstallSilentInteraction();
  vresource::SetCurrent(vresource::Load(vresource::ProgramFile()));
  Grammars();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size < kMaxInput ? size : kMaxInput);
  MkOwner<MkDataDoc> document = MkMake<MkDataDoc>();
  bool complete = false;
  {
    MkOwner<MkParseMgrXML> parse = MkMake<MkParseMgrXML>();
    parse->SetTargetDocument(document.get());
    parse->SetUpFromText(text, MkParseMgr::kXML);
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
