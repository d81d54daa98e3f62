// Arbitrary bytes as a ".DFP" file, the DTD described as a list of tokens: no crash, hang or
// leak; a damaged file is refused by a raise. A file that reads gives a DTD model that is
// written as an XML and an SGML DTD, and whose stored bytes read back to a model that stores
// the same.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "dtd/MkEddInfo.h"
#include "foundation/base/MkHandle.h"
#include "foundation/base/MkOwner.h"
#include "foundation/files/MkDummyFileParser.h"
#include "foundation/files/MkMultiFile.h"
#include "foundation/ports/MkFileCommands.h"
#include "foundation/ports/MkOutputCodes.h"
#include "fuzz/FuzzSupport.h"
#include "kit/core/vexception.h"
#include "syntax/MkOutputEscapes.h"

namespace {

std::string g_path;  // each input is written here and read as the file

void UseDTD(MkEddInfo* model, std::int32_t command) {
  try {
    std::unique_ptr<MkHandle> dtd(model->WriteDTD(0, command));
  } catch (const MkOutputEscapes::Unwritable& refused) {
    // A name or literal XML can not hold is refused, naming its declaration.
    if (!refused.IsNamed()) std::abort();
  }
  std::unique_ptr<MkHandle> trailer(model->WriteDTDTrailer(0, command));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzsupport::InstallSilentInteraction();
  g_path = fuzzsupport::TempFile("dfp");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzsupport::WriteInput(g_path, data, size);

  MkOwner<MkMultiFile> read(MkMultiFile::NewFileForType(MkFileTypeCode::kDummyParser));
  auto* dfp = vcast<MkDummyFileParser>(read.get());
  if (!dfp) std::abort();
  dfp->SetFileSpec(g_path);
  try {
    dfp->Load();
  } catch (const vargumentError&) {
    return 0;  // a damaged file is refused
  }
  MkEddInfo* model = dfp->GetDTDModel();
  if (!model) return 0;
  UseDTD(model, MkOutputCode::kXML);
  UseDTD(model, MkOutputCode::kSGML);
  fuzzsupport::CheckRoundTrip(model);
  return 0;
}
