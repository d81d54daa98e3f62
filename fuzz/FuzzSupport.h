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

// Whether a first save of a document read from these bytes may change what the document holds,
// as the editor knowingly does: a file that is no UTF-8 is read byte by byte and saved with
// each such byte as a character reference; and a text that is one line end alone is no text,
// so a line end the first save writes next to a reference that stands for a character it read
// (">" written as "&gt;", a byte as "&#183;") is dropped when the saved file is read. From the
// second save on, what is saved must stay the same.
inline bool FirstSaveMayNormalise(std::string_view input) {
  return MkOutputEscapes::UTF8Text(input) != input || input.find_first_of("\r\n") != std::string_view::npos;
}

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
