// Arbitrary bytes as an .xml file opened as the editor opens one, then saved as XML by Save As,
// with the DTD written into the file or the document type kept as read (an input of odd length
// answers yes to that question), and saved in the editor's own format, which opened and written
// as XML must give the same text. No crash, hang or leak; a file that opened and was saved must
// open again, and saved again the same way it must give the same bytes: a save loses and adds
// nothing, the declarations it writes included (but what fuzzsupport::FirstSaveMayNormalise
// names: then the second and the third save must agree). No URL is fetched; a file the input names by
// path may be read; every other question is answered no.
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "dtd/MkEddMgr.h"
#include "dtd/MkPubCatMgr.h"
#include "foundation/base/MkOwner.h"
#include "foundation/document/MkDataDSU.h"
#include "foundation/document/MkDataDoc.h"
#include "foundation/document/MkOutputCodes.h"
#include "foundation/document/MkStyleQueries.h"
#include "foundation/files/MkEditorFile.h"
#include "foundation/files/MkFileCommands.h"
#include "foundation/files/MkMultiFile.h"
#include "fuzz/FuzzSupport.h"
#include "kit/core/vexception.h"
#include "kit/core/vfs.h"

namespace {

std::string g_folder;  // the opened file and the saved ones lie here

// Names the file a save chooser asks for and answers the DTD question; says no to the rest.
class SavingInteraction : public fuzzsupport::SilentInteraction {
 public:
  std::optional<std::string> ChooseFile(const vchooserRequest& request) override {
    if (!request.save) return std::nullopt;
    return target;
  }
  bool AskYesNo(const std::string&, const std::string&) override { return withDTD; }
  std::string target;
  bool withDTD = false;
};
SavingInteraction g_interaction;

// Saving writes markup while the preference is set, else the editor's own format.
class MarkupQueries : public MkStyleQueries {
 public:
  MarkupQueries() { Install(this); }
  std::int16_t GetOptions() override { return markup ? kOptionSaveAsMarkup : 0; }
  bool markup = true;
};
MarkupQueries* g_queries = nullptr;

struct File {
  MkMultiFile* file = nullptr;
  ~File() {
    if (file) file->DestroySelf();
  }
};

// Opens the file at `path` as a file of that kind; false when it did not open.
bool Open(File& opened, const std::string& path, std::int32_t kind = MkFileTypeCode::kXMLText) {
  opened.file = MkMultiFile::NewFileForType(kind);
  if (!opened.file) std::abort();
  opened.file->SetFileSpec(path);
  try {
    opened.file->Load();
  } catch (const vargumentError&) {
    return false;
  }
  return true;
}

// Saves the file under `path` by Save As and answers what was written.
std::string SaveAs(File& opened, const std::string& path) {
  g_interaction.target = path;
  if (opened.file->Save(MkFileCmd::kSaveAs, nullptr, nullptr) != MkSaveResult::Saved) {
    std::fprintf(stderr, "the save to %s failed\n", path.c_str());
    std::abort();
  }
  return vfs::ReadWhole(path);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzsupport::StartParsing();
  vinteractInstall(&g_interaction);
  static MarkupQueries queries;
  g_queries = &queries;
  char pattern[] = "/tmp/varek-fuzz-save-XXXXXX";
  if (!::mkdtemp(pattern)) std::abort();
  g_folder = pattern;
  // An empty catalog of the fuzzer's own: a public identifier is never found through the user's.
  static MkOwner<MkPubCatMgr> catalog = MkMake<MkPubCatMgr>();
  catalog->OpenCatalogAt(g_folder + "/catalog");
  MkPubCatMgr::SetGlobal(catalog.get());
  std::atexit([] {
    for (const char* name : {"/in.xml", "/saved.xml", "/saved.vko", "/generated.xml", "/again.xml", "/third.xml", "/catalog"}) std::remove((g_folder + name).c_str());
    ::rmdir(g_folder.c_str());
  });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::size_t used = std::min(size, fuzzsupport::kMaxParseInput);
  const std::string in = g_folder + "/in.xml";
  {
    std::FILE* file = std::fopen(in.c_str(), "wb");
    if (!file) std::abort();
    if (used > 0 && std::fwrite(data, 1, used, file) != used) std::abort();
    std::fclose(file);
  }
  g_interaction.withDTD = used % 2 == 1;
  std::string first;
  {
    File opened;
    if (!Open(opened, in)) return 0;
    first = SaveAs(opened, g_folder + "/saved.xml");
    // Saved in the editor's own format, opened from there and written as XML, it is the same.
    g_queries->markup = false;
    SaveAs(opened, g_folder + "/saved.vko");
    g_queries->markup = true;
  }
  {
    File own;
    if (!Open(own, g_folder + "/saved.vko", MkFileTypeCode::kEditorFile)) {
      std::fprintf(stderr, "the file saved in the editor's format does not open\n");
      std::abort();
    }
    // The units find their definitions as the editing window binds them.
    auto* editor = vcast<MkEditorFile>(own.file);
    MkDataDoc* document = editor ? editor->GetFirstDocument() : nullptr;
    if (!document) std::abort();
    if (MkDataDSU* root = document->GetRootUnit(); root && document->GetDTDModel()) {
      MkEddMgr manager(document->GetDTDModel());
      root->BindDefinitions(&manager);
    }
    g_interaction.target = g_folder + "/generated.xml";
    editor->Generate(MkOutputCode::kXML, nullptr, nullptr);
    const std::string written = vfs::ReadWhole(g_interaction.target);
    if (written != first) {
      std::fprintf(stderr, "saved as XML:\n%s\nsaved in the editor's format, then as XML:\n%s\n", first.c_str(),
                   written.c_str());
      std::abort();
    }
  }
  File again;
  if (!Open(again, g_folder + "/saved.xml")) {
    std::fprintf(stderr, "the file saved does not open:\n%s\n", first.c_str());
    std::abort();
  }
  const std::string second = SaveAs(again, g_folder + "/again.xml");
  if (second == first) return 0;
  if (!fuzzsupport::FirstSaveMayNormalise(std::string_view(reinterpret_cast<const char*>(data), used))) {
    std::fprintf(stderr, "saved once:\n%s\nsaved again:\n%s\n", first.c_str(), second.c_str());
    std::abort();
  }
  File third;
  if (!Open(third, g_folder + "/again.xml")) {
    std::fprintf(stderr, "the file saved again does not open:\n%s\n", second.c_str());
    std::abort();
  }
  const std::string last = SaveAs(third, g_folder + "/third.xml");
  if (last != second) {
    std::fprintf(stderr, "saved again:\n%s\nsaved a third time:\n%s\n", second.c_str(), last.c_str());
    std::abort();
  }
  return 0;
}
