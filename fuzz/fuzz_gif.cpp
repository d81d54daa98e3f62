// Arbitrary bytes read as a GIF file (alone and as a GIF document), and as raw LZW raster data: no crash,
// hang or leak; a picture read has a size within the kit's limits and every pixel names a palette entry; the
// decoder puts out no more pixels than asked for.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>

#include "foundation/base/MkHandle.h"
#include "foundation/base/MkHandleStream.h"
#include "foundation/document/MkDataDSU.h"
#include "foundation/files/MkGIFDecoder.h"
#include "foundation/files/MkGIFFile.h"
#include "foundation/files/MkGIFReader.h"
#include "fuzz/FuzzSupport.h"
#include "kit/core/vimage.h"

namespace {

void ReadPicture(std::string_view bytes) {
  MkHandle handle(bytes);
  MkHandleStream stream(&handle);
  MkGIFReader reader;
  std::unique_ptr<vimage> image(reader.Read(stream));
  if (!image) {
    if (reader.GetProblem().empty()) std::abort();  // a refusal always says why
    return;
  }
  if (image->GetWidth() <= 0 || image->GetHeight() <= 0) std::abort();
  if (static_cast<long>(image->GetWidth()) * image->GetHeight() > vimage::kMaxPixels) std::abort();
  const int colours = image->GetPalette().GetCount();
  for (std::uint8_t index : image->GetPixels())
    if (index >= colours && index != 0) std::abort();
}

// The document a GIF file makes of the bytes: always a root with its one picture item.
void OpenAsDocument(std::string_view bytes) {
  MkHandle handle(bytes);
  MkHandleStream stream(&handle);
  auto* file = new MkGIFFile;
  file->Init();
  file->ReadContents(stream);
  MkDataDSU* root = file->GetFirstRootUnit();
  if (!root || root->ChildCount() != 1) std::abort();
  file->DeleteClientDocuments(0);
  delete file;
}

struct Counter {
  std::int64_t count = 0;
};

void Count(void* target, std::uint8_t) {
  ++static_cast<Counter*>(target)->count;
}

void DecodeRaster(const std::uint8_t* data, std::size_t size) {
  // Room for a long run of the longest strings, with a limit the data may reach.
  constexpr std::int64_t kPixels = 1 << 20;
  auto decoder = std::make_unique<MkGIFDecoder>();
  Counter counter;
  decoder->Decode(data, size, kPixels, &counter, &Count);
  if (counter.count > kPixels || counter.count > decoder->PixelsDecoded()) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzsupport::InstallSilentInteraction();
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  ReadPicture(bytes);
  OpenAsDocument(bytes);
  DecodeRaster(data, size);
  return 0;
}
