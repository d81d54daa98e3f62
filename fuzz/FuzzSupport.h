// What the fuzz targets share: a silent interaction (a target must not print or wait) and one
// that counts what is told, temporary files for the input, what a parse needs, a stream
// that keeps what is written, and the check that stored bytes read back to the same.
#pragma once

#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "dtd/MkPubCatMgr.h"
#include "foundation/base/MkBasicData.h"
#include "foundation/base/MkHandle.h"
#include "foundation/base/MkHandleStream.h"
#include "foundation/base/MkStream.h"
#include "foundation/document/MkDataDSU.h"
#include "foundation/document/MkDataItem.h"
#include "foundation/document/MkDataText.h"
#include "foundation/ports/MkUnitKinds.h"
#include "kit/core/vinteraction.h"
#include "kit/core/vresource.h"
#include "kit/core/vutf8.h"
#include "syntax/MkSyntaxInfoMgr.h"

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

// Silent, but counts what is told: a writer tells what it leaves out.
class CountingInteraction : public SilentInteraction {
 public:
  void Message(const std::string&, const std::string&) override { ++told; }
  int told = 0;
};

// Where the targets' files lie: a folder in memory where there is one. A save makes its file
// and its folder durable, which on a disk costs more than the rest of an input.
inline const std::string& ScratchRoot() {
  static const std::string root = ::access("/dev/shm", W_OK | X_OK) == 0 ? "/dev/shm" : "/tmp";
  return root;
}

// Names to remove when the process ends, files before the folders they lie in.
inline void RemoveAtExit(std::string path, bool folder) {
  static std::vector<std::string> files, folders;
  static const bool registered = [] {
    std::atexit([] {
      for (const std::string& file : files) std::remove(file.c_str());
      for (const std::string& made : folders) ::rmdir(made.c_str());
    });
    return true;
  }();
  (void)registered;
  (folder ? folders : files).push_back(std::move(path));
}

// A new empty file in the scratch root whose name starts "varek-fuzz-" and the stem, removed when
// the process ends.
inline std::string TempFile(const char* stem) {
  std::string pattern = ScratchRoot() + "/varek-fuzz-" + stem + "-XXXXXX";
  int fd = ::mkstemp(pattern.data());
  if (fd < 0) std::abort();
  ::close(fd);
  RemoveAtExit(pattern, false);
  return pattern;
}

// A new empty folder in the scratch root, named as TempFile names, removed when the process
// ends (after the files in it that RemoveAtExit names).
inline std::string TempFolder(const char* stem) {
  std::string pattern = ScratchRoot() + "/varek-fuzz-" + stem + "-XXXXXX";
  if (!::mkdtemp(pattern.data())) std::abort();
  RemoveAtExit(pattern, true);
  return pattern;
}

// A first byte that selects SGML for the bytes after it; no XML text begins with it.
inline constexpr std::uint8_t kSGMLMode = 1;

// Inputs the parsing targets read are cut to this: a parse costs time in proportion to its
// input, and the fuzzer's time limit applies to each input.
inline constexpr std::size_t kMaxParseInput = 16 * 1024;
// Parameter entities may nest exponentially; the stack's own caps would let one input run for
// many seconds before it stops.
inline constexpr std::int64_t kMaxExpandedBytes = 1 << 20;
inline constexpr std::int32_t kMaxExpansions = 20000;

// What a parsing target reads of its input: the bytes cut to kMaxParseInput, without the first
// one where that selects SGML.
struct MarkupInput {
  std::string_view text;
  bool sgml = false;
};

inline MarkupInput ReadMarkupInput(const std::uint8_t* data, std::size_t size) {
  MarkupInput input{std::string_view(reinterpret_cast<const char*>(data), std::min(size, kMaxParseInput))};
  input.sgml = !input.text.empty() && static_cast<std::uint8_t>(input.text.front()) == kSGMLMode;
  if (input.sgml) input.text.remove_prefix(1);
  return input;
}

// What a parse needs of the program, made once per process as the program makes it once per
// start: the silent interaction, the resource file and the grammars, installed. Nothing of an
// input outlives it: what this makes, and what the parse keeps of it from one parse to the
// next (the resource file's texts, the reserved words and the character defaults), nobody
// changes; each input makes its own document, parse and syntax.
inline void StartParsing() {
  InstallSilentInteraction();
  vresource::SetCurrent(vresource::Load(vresource::ProgramFile()));
  static MkOwner<MkSyntaxInfoMgr> grammars = MkMake<MkSyntaxInfoMgr>();
  MkSyntaxInfoMgr::SetInstance(grammars.get());
}

// A public identifier is never found through the user's catalog: an empty one of the target's
// own, in `folder`, made once and installed.
inline void UseEmptyCatalog(const std::string& folder) {
  static MkOwner<MkPubCatMgr> catalog = MkMake<MkPubCatMgr>();
  catalog->OpenCatalogAt(folder + "/catalog");
  MkPubCatMgr::SetGlobal(catalog.get());
}

// The input as the whole content of the file at `path`.
inline void WriteInput(const std::string& path, const std::uint8_t* data, std::size_t size) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) std::abort();
  if (size > 0 && std::fwrite(data, 1, size, file) != size) std::abort();
  std::fclose(file);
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

// Whether the bytes are UTF-8 throughout.
inline bool IsUTF8(std::string_view bytes) {
  for (std::size_t at = 0; at < bytes.size();) {
    std::size_t length = 1;
    if (static_cast<unsigned char>(bytes[at]) >= 0x80) {
      vutf8Decode(bytes, at, length);
      if (length == 0) return false;
    }
    at += length;
  }
  return true;
}

// Whether a text item at or below the unit holds a carriage return.
inline bool HoldsCarriageReturn(MkDataDSU* unit) {
  if (!unit) return false;
  if (auto* item = vcast<MkDataItem>(unit); item && unit->GetKind() == MkUnitKind::kTextItem) {
    auto* data = vcast<MkDataText>(item->GetData());
    MkDataText::Text text = data ? data->GetString() : nullptr;
    return text && text->find('\r') != std::string::npos;
  }
  for (std::int32_t i = 1; i <= unit->ChildCount(); ++i)
    if (HoldsCarriageReturn(vcast<MkDataDSU>(unit->ChildAt(i)))) return true;
  return false;
}

// Whether a first save of a document read from these bytes (into the tree under `root`) may
// change what the document holds, as the editor knowingly does: a file that is no UTF-8 is read
// byte by byte and saved with each such byte as a character reference; a text that is one line
// end alone is no text, so a line end the first save writes next to a reference that stands for
// a character it read (">" written as "&gt;", a byte as "&#183;") is dropped when the saved
// file is read; and a carriage return in a text (a line break the text views type, or a
// reference to one) is written as a line end, which reads back as a line feed. From the second
// save on, what is saved must stay the same.
inline bool FirstSaveMayNormalise(std::string_view input, MkDataDSU* root) {
  return !IsUTF8(input) || input.find_first_of("\r\n") != std::string_view::npos || HoldsCarriageReturn(root);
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
