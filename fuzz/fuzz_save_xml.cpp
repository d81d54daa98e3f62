// Arbitrary bytes as an .xml file opened as the editor opens one, then saved as XML by Save As,
// or, after a first byte of 1 (seeds `sgml-*`), the bytes after it as an .sgm file saved as SGML;
// with the DTD written into the file or the document type kept as read (an input of odd length
// answers yes to that question), and saved in the editor's own format, which opened and written
// as markup must give the same text. No crash, hang or leak; a file that opened and was saved must
// open again, and saved again the same way it must give the same bytes: a save loses and adds
// nothing, the declarations it writes included (but what fuzzsupport::FirstSaveMayNormalise
// names: then the second and the third save must agree). No URL is fetched; a file the input names by
// path may be read; every other question is answered no.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "foundation/base/MkOwner.h"
#include "foundation/document/MkDataDSU.h"
#include "foundation/document/MkDataDoc.h"
#include "foundation/files/MkEditorFile.h"
#include "foundation/files/MkMultiFile.h"
#include "foundation/managers/MkEddMgr.h"
#include "foundation/ports/MkFileCommands.h"
#include "foundation/ports/MkOutputCodes.h"
#include "foundation/ports/MkStyleQueries.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/XMLCheck.h"
#include "kit/core/vexception.h"
#include "kit/core/vfs.h"

namespace {

std::string g_folder;  // the opened file and the saved ones lie here

// The kind of file the input is opened as: its type code, its extension and what it saves as.
struct Kind {
  std::int32_t type;
  const char* extension;
  std::int32_t markup;
};
constexpr Kind kXMLFile{MkFileTypeCode::kXMLText, ".xml", MkOutputCode::kXML};
constexpr Kind kSGMLFile{MkFileTypeCode::kSGMLText, ".sgm", MkOutputCode::kSGML};

// Names the file a save chooser asks for and answers the DTD question; says no to the rest, and
// counts what it is told.
class SavingInteraction : public fuzzsupport::SilentInteraction {
 public:
  void Message(const std::string&, const std::string&) override { ++told; }
  int told = 0;
  std::optional<std::string> ChooseFile(const vchooserRequest& request) override {
    if (!request.save) return std::nullopt;
    return target;
  }
  bool AskYesNo(const std::string&, const std::string&) override {
    ++asked;
    return withDTD;
  }
  std::string target;
  bool withDTD = false;
  int asked = 0;  // questions of the last save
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

// Opens the file at `path` as a file of that type; false when it did not open.
bool Open(MkOwner<MkMultiFile>& opened, const std::string& path, std::int32_t type) {
  opened.reset(MkMultiFile::NewFileForType(type));
  if (!opened) std::abort();
  opened->SetFileSpec(path);
  try {
    opened->Load();
  } catch (const vargumentError&) {
    return false;
  }
  return true;
}

// Saves the file under `path` by Save As and answers what was written; an XML file must be
// well-formed. A save the editor refused (a name or a character with no form in the markup)
// answers nothing and writes nothing there.
std::optional<std::string> SaveAs(MkOwner<MkMultiFile>& opened, const std::string& path) {
  g_interaction.target = path;
  std::remove(path.c_str());
  g_interaction.told = 0;
  g_interaction.asked = 0;
  if (opened->Save(MkFileCmd::kSaveAs, nullptr, nullptr) != MkSaveResult::Saved) {
    if (g_interaction.told > 0 && !vfs::Exists(path)) return std::nullopt;
    std::fprintf(stderr, "the save to %s failed untold or left a file\n", path.c_str());
    std::abort();
  }
  std::string written = vfs::ReadWhole(path);
  if (path.ends_with(kXMLFile.extension)) fuzzsupport::CheckWellFormedXML(written, path.c_str());
  return written;
}

// A save that must go through: one that the first save of the same document let through.
std::string MustSaveAs(MkOwner<MkMultiFile>& opened, const std::string& path) {
  std::optional<std::string> written = SaveAs(opened, path);
  if (!written) {
    std::fprintf(stderr, "the save to %s was refused\n", path.c_str());
    std::abort();
  }
  return *written;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzsupport::StartParsing();
  vinteractInstall(&g_interaction);
  static MarkupQueries queries;
  g_queries = &queries;
  g_folder = fuzzsupport::TempFolder("save");
  for (const char* name : {"/catalog", "/saved.vko", "/generated-from-sgml.xml"}) fuzzsupport::RemoveAtExit(g_folder + name, false);
  for (const char* stem : {"/in", "/saved", "/generated", "/again", "/third"})
    for (const char* extension : {kXMLFile.extension, kSGMLFile.extension})
      fuzzsupport::RemoveAtExit(g_folder + stem + extension, false);
  fuzzsupport::UseEmptyCatalog(g_folder);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto [text, sgml] = fuzzsupport::ReadMarkupInput(data, size);
  const Kind& kind = sgml ? kSGMLFile : kXMLFile;
  auto named = [&](const char* stem) { return g_folder + "/" + stem + kind.extension; };
  const std::string in = named("in");
  fuzzsupport::WriteInput(in, reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
  g_interaction.withDTD = text.size() % 2 == 1;
  std::string first;
  bool mayNormalise = false;
  bool firstAsked = false;
  {
    MkOwner<MkMultiFile> opened;
    if (!Open(opened, in, kind.type)) return 0;
    auto* read = vcast<MkEditorFile>(opened.get());
    MkDataDoc* document = read ? read->GetFirstDocument() : nullptr;
    mayNormalise = fuzzsupport::FirstSaveMayNormalise(text, document ? document->GetRootUnit() : nullptr);
    std::optional<std::string> saved = SaveAs(opened, named("saved"));
    if (!saved) return 0;
    first = *saved;
    firstAsked = g_interaction.asked > 0;
    // Saved in the editor's own format, opened from there and written as markup, it is the same.
    g_queries->markup = false;
    MustSaveAs(opened, g_folder + "/saved.vko");
    g_queries->markup = true;
  }
  {
    MkOwner<MkMultiFile> own;
    if (!Open(own, g_folder + "/saved.vko", MkFileTypeCode::kEditorFile)) {
      std::fprintf(stderr, "the file saved in the editor's format does not open\n");
      std::abort();
    }
    // The units find their definitions as the editing window binds them.
    auto* editor = vcast<MkEditorFile>(own.get());
    MkDataDoc* document = editor ? editor->GetFirstDocument() : nullptr;
    if (!document) std::abort();
    if (MkDataDSU* root = document->GetRootUnit(); root && document->GetDTDModel()) {
      MkEddMgr manager(document->GetDTDModel());
      root->BindDefinitions(&manager);
    }
    g_interaction.target = named("generated");
    editor->Generate(kind.markup, nullptr, nullptr);
    const std::string written = vfs::ReadWhole(g_interaction.target);
    if (sgml) {
      // Written as XML, an SGML document is well-formed XML too, or refused with a message.
      const std::string xml = g_folder + "/generated-from-sgml.xml";
      g_interaction.target = xml;
      g_interaction.told = 0;
      std::remove(xml.c_str());
      try {
        editor->Generate(MkOutputCode::kXML, nullptr, nullptr);
        fuzzsupport::CheckWellFormedXML(vfs::ReadWhole(xml), "the SGML document written as XML");
      } catch (const vargumentError&) {
        if (g_interaction.told == 0 || vfs::Exists(xml)) {
          std::fprintf(stderr, "the SGML document written as XML failed untold or left a file\n");
          std::abort();
        }
      }
    }
    if (written != first) {
      std::fprintf(stderr, "saved as markup:\n%s\nsaved in the editor's format, then as markup:\n%s\n", first.c_str(),
                   written.c_str());
      std::abort();
    }
  }
  MkOwner<MkMultiFile> again;
  if (!Open(again, named("saved"), kind.type)) {
    std::fprintf(stderr, "the file saved does not open:\n%s\n", first.c_str());
    std::abort();
  }
  const std::string second = MustSaveAs(again, named("again"));
  if (second == first) return 0;
  // A document read without a document type declaration whose references the reader supplied
  // entities for is saved with a DTD of its own, unasked; saved again, it has a declaration as
  // read, which it keeps when the question is answered no: the white space after the prolog
  // differs once.
  if (!firstAsked && g_interaction.asked > 0 && !g_interaction.withDTD) mayNormalise = true;
  if (!mayNormalise) {
    std::fprintf(stderr, "saved once:\n%s\nsaved again:\n%s\n", first.c_str(), second.c_str());
    std::abort();
  }
  MkOwner<MkMultiFile> third;
  if (!Open(third, named("again"), kind.type)) {
    std::fprintf(stderr, "the file saved again does not open:\n%s\n", second.c_str());
    std::abort();
  }
  const std::string last = MustSaveAs(third, named("third"));
  if (last != second) {
    std::fprintf(stderr, "saved again:\n%s\nsaved a third time:\n%s\n", second.c_str(), last.c_str());
    std::abort();
  }
  return 0;
}
