// Arbitrary bytes read as a file in the editor's own format (the byte-order mark, the document
// object, the entity set object): no crash, hang or leak; a document read binds to its own DTD
// model, generates XML, and stores to bytes that read back to a document storing the same: its
// tree, and with the tree bound, the whole document.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "dtd/MkEddInfo.h"
#include "foundation/base/MkBasicData.h"
#include "foundation/base/MkHandle.h"
#include "foundation/base/MkHandleStream.h"
#include "foundation/base/MkStream.h"
#include "foundation/document/MkDataDSU.h"
#include "foundation/document/MkDataDoc.h"
#include "foundation/managers/MkEddMgr.h"
#include "foundation/ports/MkOutputCodes.h"
#include "fuzz/FuzzSupport.h"
#include "kit/core/vexception.h"
#include "syntax/MkOutputEscapes.h"

namespace {

using fuzzsupport::BufferStream;
using fuzzsupport::Store;

struct Read {
  MkDataDoc* document = nullptr;
  MkBasicData* entities = nullptr;
  ~Read() {
    if (document) document->DeleteTree(0);
    if (entities) entities->DeleteTree(0);
  }
};

// Reads the editor's format from the bytes; false when the stream gave up (a damaged file fails
// in order) or held no document.
bool ReadFile(std::string_view bytes, Read& read, bool& swapped) {
  if (bytes.empty()) return false;
  MkHandle handle(bytes);
  MkHandleStream stream(&handle);
  try {
    std::uint8_t mark = static_cast<std::uint8_t>(stream.ReadChar());
    stream.SetByteOrder(mark);
    swapped = mark == kMkSwappedOrder;
    MkBasicData* object = stream.ReadObject();
    read.document = vcast<MkDataDoc>(object);
    if (!read.document && object) object->DeleteTree(0);
    if (!read.document) return false;
    read.entities = stream.ReadObject();
  } catch (const vargumentError&) {
    return false;
  } catch (const vabandon&) {
    // A version the application refuses.
    return false;
  }
  return true;
}

std::string StoredFile(MkDataDoc* document) {
  BufferStream out;
  out.WriteChar('P');
  out.WriteObject(document);
  out.WriteObject(nullptr);
  return out.bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzsupport::InstallSilentInteraction();
  Read read;
  bool swapped = false;
  if (!ReadFile(std::string_view(reinterpret_cast<const char*>(data), size), read, swapped)) return 0;

  MkDataDoc* document = read.document;
  MkEddInfo* model = document->GetDTDModel();
  MkDataDSU* root = document->GetRootUnit();
  if (root && model) {
    MkEddMgr manager(model);
    root->BindDefinitions(&manager);
  }
  {
    BufferStream xml;
    try {
      document->Generate(0, MkOutputCode::kXML, xml, nullptr);
    } catch (const MkOutputEscapes::Unwritable& refused) {
      // What XML can not hold is refused, naming where it stands.
      if (!refused.IsNamed()) std::abort();
    }
  }

  // Stored again, read back and bound again, the tree stores the same. A swapped file's values
  // do not store back as its own bytes, but what is stored must then hold.
  const std::string first = StoredFile(document);
  Read again;
  bool ignored = false;
  if (!ReadFile(first, again, ignored)) std::abort();  // what was stored must read
  MkDataDSU* copy = again.document->GetRootUnit();
  if ((copy != nullptr) != (root != nullptr)) std::abort();
  if (copy && again.document->GetDTDModel()) {
    MkEddMgr manager(again.document->GetDTDModel());
    copy->BindDefinitions(&manager);
  }
  if (root && Store(root) != Store(copy)) std::abort();
  // The whole document too: its model and the rest store as they were read.
  if (StoredFile(document) != StoredFile(again.document)) std::abort();
  (void)swapped;
  return 0;
}
