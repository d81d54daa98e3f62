// Arbitrary bytes read as an object stream (objects built by class id), as records and as map
// records: no crash, hang or leak, and every object read writes back to bytes that read back
// to the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "foundation/MkBasicData.h"
#include "foundation/MkHandle.h"
#include "foundation/MkHandleStream.h"
#include "foundation/MkStream.h"
#include "kit/core/vexception.h"

namespace {

// Appends what is written; reads nothing.
class BufferStream : public MkStream {
 public:
  BufferStream() { Init(); }
  ~BufferStream() override { DestroyIfInitialised(); }
  void WriteBytes(const void* buffer, std::int32_t count) override {
    if (count > 0) bytes.append(static_cast<const char*>(buffer), static_cast<std::size_t>(count));
  }
  std::string bytes;
};

std::string Store(MkBasicData* object) {
  BufferStream out;
  out.WriteObject(object);
  return out.bytes;
}

// Stored bytes of an object read back must read again to an object that stores the same.
void CheckRoundTrip(MkBasicData* object) {
  std::string first = Store(object);
  MkHandle handle(first);
  MkHandleStream again(&handle);
  MkBasicData* copy = again.ReadObject();  // raising here is a fault: let it escape
  std::string second = Store(copy);
  if (copy) copy->DeleteTree(0);
  if (first != second || !again.AtEnd()) std::abort();
}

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
