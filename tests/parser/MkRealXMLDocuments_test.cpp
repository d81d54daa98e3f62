// Real XML documents that Debian packages install as documentation, read as File > Open reads
// them against their public DTDs through the editor's catalog: two DocBook documents (DocBook
// XML 4.1.2 and 4.2, which xmllint --valid accepts) and XHTML 1.0 pages, which also need
// XHTML's three entity sets. Each opens with no error record; written back by Generate XML,
// each holds every character of its text, as xmllint reads both files.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "dtd/MkPubCatMgr.h"
#include "foundation/document/MkDataDoc.h"
#include "foundation/files/MkEditorFile.h"
#include "foundation/files/MkMultiFile.h"
#include "foundation/ports/MkOutputCodes.h"
#include "parser/MkParseCodes.h"
#include "parser/MkSGMLErr.h"
#include "syntax/MkSyntaxInfoMgr.h"
#include "tests/parser/ParseEngineSupport.h"
#include "tests/parser/TestMaterialSupport.h"

namespace {

namespace fs = std::filesystem;

// Where scripts/setup.sh unpacks the two DocBook documents, each from its package.
constexpr const char* kDocumentsFolder = "/opt/varek-test-material";

struct RealDocument {
  const char* path;  // below kDocumentsFolder, or absolute
  bool gzipped;
};

constexpr RealDocument kDocBookDocuments[] = {
    {"shared-mime-info/usr/share/doc/shared-mime-info/shared-mime-info-spec.xml.gz", true},
    {"libexpat1-dev/usr/share/doc/libexpat1-dev/expat.html/xmlwf.xml.gz", true},
};
// XHTML 1.0 pages: expat's reference, which scripts/setup.sh unpacks too, and where they are
// installed a few of libxslt's.
constexpr RealDocument kXHTMLPages[] = {
    {"libexpat1-dev/usr/share/doc/libexpat1-dev/expat.html/reference.html", false},
    {"/usr/share/doc/libxslt1-dev/html/html/index.html", false},
    {"/usr/share/doc/libxslt1-dev/html/html/libxslt-xslt.html", false},
    {"/usr/share/doc/libxslt1-dev/html/APIchunk7.html", false},
};

constexpr testmaterial::PublicFile kDocBook412{"-//OASIS//DTD DocBook XML V4.1.2//EN",
                                               "xml/docbook/schema/dtd/4.1.2/docbookx.dtd"};
constexpr testmaterial::PublicFile kDocBook42{"-//OASIS//DTD DocBook XML V4.2//EN",
                                              "xml/docbook/schema/dtd/4.2/docbookx.dtd"};

const std::vector<testmaterial::PublicFile>& Identifiers() {
  static const std::vector<testmaterial::PublicFile> identifiers{
      kDocBook412,
      kDocBook42,
      testmaterial::kXHTML10Strict,
      testmaterial::kXHTML10Transitional,
      testmaterial::kXHTMLLatin1,
      testmaterial::kXHTMLSymbols,
      testmaterial::kXHTMLSpecial};
  return identifiers;
}

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// The output of a shell command; empty when it fails.
std::string Output(const std::string& command) {
  std::string out;
  std::FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return out;
  char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
  return ::pclose(pipe) == 0 ? out : std::string();
}

class RealXMLDocuments : public parsetest::EngineTest {
 protected:
  RealXMLDocuments() {
    veventQueue::Main().Drain();
    files.Init();
    MkFileManager::SetInstance(&files);
    grammars = MkMake<MkSyntaxInfoMgr>();
    MkSyntaxInfoMgr::SetInstance(grammars.get());
    folder = fs::temp_directory_path() / ("varek-realxml-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    if (testmaterial::Folder().empty()) return;
    testmaterial::WriteCatalog((folder / "catalog").string(), Identifiers());
    catalog = MkMake<MkPubCatMgr>();
    catalog->OpenCatalogAt((folder / "catalog").string());
    MkPubCatMgr::SetGlobal(catalog.get());
    // The same identifiers for xmllint.
    std::string xml =
        "<?xml version=\"1.0\"?>\n<catalog xmlns=\"urn:oasis:names:tc:entity:xmlns:xml:catalog\" "
        "prefer=\"public\">\n";
    for (const testmaterial::PublicFile& file : Identifiers())
      xml += "  <public publicId=\"" + std::string(file.publicId) + "\" uri=\"file://" + testmaterial::PathOf(file) +
             "\"/>\n";
    std::ofstream((folder / "catalog.xml").string(), std::ios::binary) << xml << "</catalog>\n";
  }
  ~RealXMLDocuments() override {
    if (file) file->DestroySelf();
    MkPubCatMgr::SetGlobal(nullptr);
    MkSyntaxInfoMgr::SetInstance(nullptr);
    MkFileManager::SetInstance(nullptr);
    std::error_code ignored;
    fs::remove_all(folder, ignored);
  }

  static fs::path PathOf(const RealDocument& document) {
    const fs::path path(document.path);
    return path.is_absolute() ? path : fs::path(kDocumentsFolder) / path;
  }

  // The document as a file of the scratch folder, unpacked where it comes gzipped.
  fs::path Copy(const RealDocument& document) {
    const fs::path from = PathOf(document);
    fs::path to = folder / from.filename();
    if (document.gzipped) {
      to.replace_extension();
      EXPECT_EQ(std::system(("gzip -dc '" + from.string() + "' > '" + to.string() + "'").c_str()), 0) << from;
    } else {
      fs::copy_file(from, to, fs::copy_options::overwrite_existing);
    }
    return to;
  }

  // "number@severity line:column text" for every error record of the parse, one a line.
  std::string ErrorRecords() {
    std::string out;
    for (std::int32_t i = 1; shell.log && i <= shell.log->Count(); ++i) {
      auto* error = vcast<MkSGMLErr>(shell.log->ObjectAt(i));
      if (!error || error->GetSeverity() > MkSeverity::kError) continue;
      out += std::to_string(error->GetNumber()) + "@" + std::to_string(error->GetSeverity()) + " " +
             std::to_string(error->GetLine()) + ":" + std::to_string(error->GetCharacter()) + " " +
             (error->GetReport() && error->GetReport()->GetText() ? *error->GetReport()->GetText() : "") + "\n";
    }
    return out;
  }

  // Opens the file as File > Open does; whether it opened.
  bool Open(const fs::path& path) {
    if (file) file->DestroySelf();
    shell.log = {};
    file = MkMultiFile::NewFileForType(MkFileTypeCode::kXMLText);
    if (!file) return false;
    file->SetFileSpec(path.string());
    try {
      file->Load();
    } catch (const vargumentError&) {
      return false;
    }
    auto* editor = vcast<MkEditorFile>(file);
    MkDataDoc* document = editor ? editor->GetFirstDocument() : nullptr;
    return document && document->GetRootUnit();
  }

  // Writes the open document with Generate XML, naming its DTD as it did.
  bool Generate(const fs::path& to) {
    script.ExpectChooser(to.string());
    script.ExpectYesNo("Generate XML DTD", false);
    auto* editor = vcast<MkEditorFile>(file);
    if (!editor) return false;
    editor->Generate(MkOutputCode::kXML, nullptr, nullptr);
    EXPECT_EQ(script.Verify(), "");
    return fs::exists(to);
  }

  // Every character of the document's text as xmllint reads it, its entities replaced, with
  // no white space that stands between the children of an element of element content.
  std::string TextOf(const fs::path& path) {
    return Output("XML_CATALOG_FILES='" + (folder / "catalog.xml").string() +
                  "' xmllint --nonet --noent --loaddtd --noblanks --xpath 'string(/)' '" + path.string() +
                  "' 2>/dev/null");
  }

  // Opens the document, writes it back and compares their texts.
  void OpensAndWritesBack(const RealDocument& document) {
    SCOPED_TRACE(document.path);
    const fs::path path = Copy(document);
    ASSERT_TRUE(Open(path)) << shell.Reports();
    EXPECT_EQ(ErrorRecords(), "");
    const fs::path written = folder / ("written-" + path.filename().string());
    ASSERT_TRUE(Generate(written));
    if (std::system("xmllint --version >/dev/null 2>&1") != 0) return;
    const std::string text = TextOf(path);
    ASSERT_FALSE(text.empty()) << "xmllint reads no text in " << path;
    EXPECT_EQ(TextOf(written), text) << ReadAll(written);
  }

  parsetest::RecordingFiles files;
  MkOwner<MkSyntaxInfoMgr> grammars;
  MkOwner<MkPubCatMgr> catalog;
  fs::path folder;
  MkMultiFile* file = nullptr;
};

TEST_F(RealXMLDocuments, TwoDocBookDocumentsOpenWithNoErrorAndWriteBackTheirText) {
  VAREK_SKIP_WITHOUT_TEST_MATERIAL();
  for (const RealDocument& document : kDocBookDocuments) {
    if (!fs::exists(PathOf(document))) GTEST_SKIP() << PathOf(document) << " is missing: run scripts/setup.sh";
  }
  for (const RealDocument& document : kDocBookDocuments) OpensAndWritesBack(document);
}

TEST_F(RealXMLDocuments, XHTMLPagesOpenWithNoErrorAndWriteBackEveryCharacterOfTheirText) {
  VAREK_SKIP_WITHOUT_TEST_MATERIAL();
  if (!fs::exists(PathOf(kXHTMLPages[0]))) GTEST_SKIP() << PathOf(kXHTMLPages[0]) << " is missing: run scripts/setup.sh";
  for (const RealDocument& page : kXHTMLPages)
    if (fs::exists(PathOf(page))) OpensAndWritesBack(page);
}

}  // namespace
