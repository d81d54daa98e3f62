// Arbitrary bytes as a ".DFP" file, the DTD described as a list of tokens: no crash, hang or
// leak; a damaged file is refused by a raise. A file that reads gives a DTD model that is
// written as an XML and an SGML DTD, and whose stored bytes read back to a model that stores
// the same.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "dtd/MkEddInfo.h"
#include "foundation/base/MkHandle.h"
#include "foundation/document/MkOutputCodes.h"
#include "foundation/files/MkDummyFileParser.h"
#include "foundation/files/MkFileCommands.h"
#include "fuzz/FuzzSupport.h"
#include "kit/core/vexception.h"

namespace {

std::string g_path;  // each input is written here and read as the file

struct File {
  MkMultiFile* file = nullptr;
  ~File() {
    if (file) file->DestroySelf();
  }
};

void UseDTD(MkEddInfo* model, std::int32_t command) {
  std::unique_ptr<MkHandle> dtd(model->WriteDTD(0, command));
  std::unique_ptr<MkHandle> trailer(model->WriteDTDTrailer(0, command));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzsupport::InstallSilentInteraction();
  char pattern[] = "/tmp/varek-fuzz-dfp-XXXXXX";
  int fd = ::mkstemp(pattern);
  if (fd < 0) std::abort();
  ::close(fd);
  g_path = pattern;
  std::atexit([] { std::remove(g_path.c_str()); });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::FILE* out = std::fopen(g_path.c_str(), "wb");
  if (!out) std::abort();
  if (size > 0 && std::fwrite(data, 1, size, out) != size) std::abort();
  std::fclose(out);

  File read;
  read.file = MkMultiFile::NewFileForType(MkFileTypeCode::kDummyParser);
  auto* dfp = vcast<MkDummyFileParser>(read.file);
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
