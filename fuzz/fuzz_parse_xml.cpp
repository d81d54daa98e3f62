// Arbitrary bytes parsed as an XML document entity by the XML parse manager over the program's
// grammar: nothing but the input is read, no chooser or message waits, and every parse ends,
// complete or failed, without a crash, hang or leak.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "foundation/base/MkOwner.h"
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
  MkOwner<MkParseMgrXML> parse = MkMake<MkParseMgrXML>();
  parse->SetUpFromText(text, MkParseMgr::kXML);
  try {
    parse->Start();
  } catch (const vargumentError&) {
    // A parse ends by a raise, complete or failed.
  }
  return 0;
}
