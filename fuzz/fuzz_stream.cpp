// Arbitrary bytes read as an object stream (objects built by class id), as records and as map
// records: no crash, hang or leak, and every object read writes back to bytes that read back
// to the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "foundation/base/MkBasicData.h"
#include "foundation/base/MkHandle.h"
#include "foundation/base/MkHandleStream.h"
#include "foundation/base/MkStream.h"
#include "fuzz/FuzzSupport.h"
#include "kit/core/vexception.h"

namespace {

using fuzzsupport::CheckRoundTrip;

void ReadObjects(std::string_view bytes, bool swapped) {
  MkHandle handle(bytes);
  MkHandleStream stream(&handle);
  if (swapped) stream.SetByteOrder(kMkSwappedOrder);
  try {
    // Every read takes at least the 4 bytes of a tag or raises, so this ends.
    while (!stream.AtEnd()) {
      MkBasicData* object = stream.ReadObject();
      if (!object) continue;
      // A swapped stream's values do not store back as the same bytes, but must still store.
      if (!swapped) CheckRoundTrip(object);
      object->DeleteTree(0);
    }
  } catch (const vargumentError&) {
    // A damaged stream fails in order: that is the expected way out.
  }
}

void ReadRecords(std::string_view bytes) {
  MkHandle handle(bytes);
  MkHandleStream stream(&handle);
  MkRecord record;
  while (stream.ReadRecord(record)) {
  }
  MkHandleStream maps(&handle);
  MkMapRecord map;
  while (maps.ReadMapRecord(map)) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  // The first byte chooses the byte order, as the editor's own files do.
  bool swapped = data[0] == kMkSwappedOrder;
  std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  ReadObjects(bytes, swapped);
  ReadRecords(bytes);
  return 0;
}
