// What the fuzz targets share: a silent interaction (a target must not print or wait), a
// stream that keeps what is written, and the check that stored bytes read back to the same.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "foundation/base/MkBasicData.h"
#include "foundation/base/MkHandle.h"
#include "foundation/base/MkHandleStream.h"
#include "foundation/base/MkStream.h"
#include "foundation/document/MkOutputEscapes.h"
#include "kit/core/vinteraction.h"

namespace fuzzsupport {

// Answers every question with no and tells nothing.
class SilentInteraction : public vinteraction {
 public:
  void Message(const std::string&, const std::string&) override {}
  bool AskYesNo(const std::string&, const std::string&) override { return false; }
  bool AskOkCancel(const std::string&, const std::string&) override { return false; }
  std::optional<std::string> ChooseFile(const vchooserRequest&) override { return std::nullopt; }
  void ProgressBegin(const std::string&, const std::string&, long) override {}
  void ProgressStep(long) override {}
  void ProgressEnd() override {}
  void Beep() override {}
};

inline void InstallSilentInteraction() {
  static SilentInteraction silent;
  vinteractInstall(&silent);
}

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

inline std::string Store(MkBasicData* object) {
  BufferStream out;
  out.WriteObject(object);
  return out.bytes;
}

// Whether the bytes are UTF-8 throughout: the writers leave such a text as it is. A file that
// is not is read byte by byte and saved with each byte that is no UTF-8 as a character
// reference, so its first save may split a text where the file held one (a lone line end next
// to such a byte is then no longer text).
inline bool IsUTF8(std::string_view text) { return MkOutputEscapes::UTF8Text(text) == text; }

// Stored bytes of an object must read again to an object that stores the same.
inline void CheckRoundTrip(MkBasicData* object) {
  std::string first = Store(object);
  MkHandle handle(first);
  MkHandleStream again(&handle);
  MkBasicData* copy = again.ReadObject();  // raising here is a fault: let it escape
  std::string second = Store(copy);
  if (copy) copy->DeleteTree(0);
  if (first != second || !again.AtEnd()) std::abort();
}

}  // namespace fuzzsupport
