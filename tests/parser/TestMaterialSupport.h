// The public DTDs, entity sets and example documents that test-only packages install, found
// through the build's VAREK_TEST_MATERIAL (the folder they keep their files below), and the
// editor's own catalog file written for the public identifiers a test uses.
//
//   VAREK_SKIP_WITHOUT_TEST_MATERIAL();
//   testmaterial::WriteCatalog(path, {testmaterial::kDocBook45, testmaterial::kXHTML10Strict});
//   MkPubCatMgr::Global()->OpenCatalogAt(path);
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace testmaterial {

// Which folder a file of the material is below: the packages' (VAREK_TEST_MATERIAL) or the
// LinuxDoc DTDs' own (VAREK_TEST_LINUXDOC).
enum class Root { kPackages, kLinuxDoc };

// A public identifier and the file that holds it, relative to its material folder.
struct PublicFile {
  const char* publicId;
  const char* relativePath;
  Root root = Root::kPackages;
};

inline constexpr PublicFile kDocBook45{"-//OASIS//DTD DocBook XML V4.5//EN", "xml/docbook/schema/dtd/4.5/docbookx.dtd"};
inline constexpr PublicFile kXHTML10Strict{"-//W3C//DTD XHTML 1.0 Strict//EN",
                                           "xml/w3c-sgml-lib/schema/dtd/REC-xhtml1-20020801/xhtml1-strict.dtd"};
inline constexpr PublicFile kXHTML10Transitional{
    "-//W3C//DTD XHTML 1.0 Transitional//EN", "xml/w3c-sgml-lib/schema/dtd/REC-xhtml1-20020801/xhtml1-transitional.dtd"};
inline constexpr PublicFile kXHTML10Frameset{"-//W3C//DTD XHTML 1.0 Frameset//EN",
                                             "xml/w3c-sgml-lib/schema/dtd/REC-xhtml1-20020801/xhtml1-frameset.dtd"};
inline constexpr PublicFile kHTML401Strict{"-//W3C//DTD HTML 4.01//EN", "sgml/html/dtd/4.01/strict.dtd"};
inline constexpr PublicFile kHTML401Transitional{"-//W3C//DTD HTML 4.01 Transitional//EN",
                                                 "sgml/html/dtd/4.01/loose.dtd"};
inline constexpr PublicFile kHTML401Frameset{"-//W3C//DTD HTML 4.01 Frameset//EN", "sgml/html/dtd/4.01/frameset.dtd"};
inline constexpr PublicFile kISOLatin1SGML{"ISO 8879:1986//ENTITIES Added Latin 1//EN",
                                           "sgml/entities/sgml-iso-entities-8879.1986/ISOlat1.ent"};
inline constexpr PublicFile kISOLatin1XML{"ISO 8879:1986//ENTITIES Added Latin 1//EN//XML",
                                          "xml/entities/xml-iso-entities-8879.1986/ISOlat1.ent"};
// XHTML 1.0's entity sets: the package keeps them with the modularization's files, not beside
// the DTDs that name them, and finds them through its catalog.
inline constexpr PublicFile kXHTMLLatin1{"-//W3C//ENTITIES Latin 1 for XHTML//EN",
                                         "xml/w3c-sgml-lib/schema/dtd/REC-xhtml-modularization-20100729/xhtml-lat1.ent"};
inline constexpr PublicFile kXHTMLSymbols{
    "-//W3C//ENTITIES Symbols for XHTML//EN",
    "xml/w3c-sgml-lib/schema/dtd/REC-xhtml-modularization-20100729/xhtml-symbol.ent"};
inline constexpr PublicFile kXHTMLSpecial{
    "-//W3C//ENTITIES Special for XHTML//EN",
    "xml/w3c-sgml-lib/schema/dtd/REC-xhtml-modularization-20100729/xhtml-special.ent"};
inline constexpr PublicFile kLinuxDoc96{"-//LinuxDoc//DTD LinuxDoc 96//EN", "sgml/dtd/linuxdoc96.dtd",
                                        Root::kLinuxDoc};
// w3c-sgml-lib's copies of the HTML 4.01 DTDs, with their entity sets beside them.
inline constexpr PublicFile kW3CHTML401Strict{"-//W3C//DTD HTML 4.01//EN",
                                              "xml/w3c-sgml-lib/schema/dtd/REC-html401-19991224/strict.dtd"};
inline constexpr PublicFile kW3CHTML401Transitional{"-//W3C//DTD HTML 4.01 Transitional//EN",
                                                    "xml/w3c-sgml-lib/schema/dtd/REC-html401-19991224/loose.dtd"};
inline constexpr PublicFile kW3CHTML401Frameset{"-//W3C//DTD HTML 4.01 Frameset//EN",
                                                "xml/w3c-sgml-lib/schema/dtd/REC-html401-19991224/frameset.dtd"};
// sgml-data keeps HTML 4.01's entity sets in a folder of their own, found through its catalog.
inline constexpr PublicFile kHTMLLatin1{"-//W3C//ENTITIES Latin1//EN//HTML", "sgml/html/entities/HTMLlat1.ent"};
inline constexpr PublicFile kHTMLSymbols{"-//W3C//ENTITIES Symbols//EN//HTML", "sgml/html/entities/HTMLsymbol.ent"};
inline constexpr PublicFile kHTMLSpecial{"-//W3C//ENTITIES Special//EN//HTML", "sgml/html/entities/HTMLspecial.ent"};
// The ISO entity sets that LinuxDoc's DTD names by public identifier alone.
inline constexpr PublicFile kISODiacriticalSGML{"ISO 8879:1986//ENTITIES Diacritical Marks//EN",
                                                "sgml/entities/sgml-iso-entities-8879.1986/ISOdia.ent"};
inline constexpr PublicFile kISOGreek3SGML{"ISO 8879:1986//ENTITIES Greek Symbols//EN",
                                           "sgml/entities/sgml-iso-entities-8879.1986/ISOgrk3.ent"};
inline constexpr PublicFile kISONumericSGML{"ISO 8879:1986//ENTITIES Numeric and Special Graphic//EN",
                                            "sgml/entities/sgml-iso-entities-8879.1986/ISOnum.ent"};
inline constexpr PublicFile kISOPublishingSGML{"ISO 8879:1986//ENTITIES Publishing//EN",
                                               "sgml/entities/sgml-iso-entities-8879.1986/ISOpub.ent"};
// The SGML declaration sgml-data ships for HTML 4.01.
inline constexpr const char* kHTML401Declaration = "sgml/html/dtd/4.01/HTML4.decl";

// DocBook XML 4.5's example documents: one that names the DTD by its public identifier and a
// URL, one by its public identifier and a bare file name, one by a URL alone.
inline constexpr const char* kDocBookExample = "doc/docbook-xml/examples/test-4.5.xml";
inline constexpr const char* kDocBookExampleBadSystemId = "doc/docbook-xml/examples/test-bad-si-4.5.xml";
inline constexpr const char* kDocBookExampleURLOnly = "doc/docbook-xml/examples/test-si-url-oasis-4.5.xml";

// Every file above, for the test that the material is where the setting says.
inline constexpr PublicFile kPublicFiles[] = {kDocBook45,          kXHTML10Strict,          kXHTML10Transitional,
                                              kXHTML10Frameset,    kHTML401Strict,          kHTML401Transitional,
                                              kHTML401Frameset,    kISOLatin1SGML,          kISOLatin1XML,
                                              kXHTMLLatin1,        kXHTMLSymbols,           kXHTMLSpecial,
                                              kLinuxDoc96,         kW3CHTML401Strict,       kW3CHTML401Transitional,
                                              kW3CHTML401Frameset, kHTMLLatin1,             kHTMLSymbols,
                                              kHTMLSpecial,        kISODiacriticalSGML,     kISOGreek3SGML,
                                              kISONumericSGML,     kISOPublishingSGML};
inline constexpr const char* kExamples[] = {kDocBookExample, kDocBookExampleBadSystemId, kDocBookExampleURLOnly,
                                            kHTML401Declaration};

// The material folder the build names; empty when it names none.
inline std::string Folder(Root root = Root::kPackages) {
  if (root == Root::kLinuxDoc) {
#ifdef VAREK_TEST_LINUXDOC
    return VAREK_TEST_LINUXDOC;
#else
    return {};
#endif
  }
#ifdef VAREK_TEST_MATERIAL
  return VAREK_TEST_MATERIAL;
#else
  return {};
#endif
}

// A file of the material by its path below its folder.
inline std::string PathOf(std::string_view relativePath, Root root = Root::kPackages) {
  return (std::filesystem::path(Folder(root)) / relativePath).string();
}
inline std::string PathOf(const PublicFile& file) { return PathOf(file.relativePath, file.root); }

// The catalog line the editor reads and writes: PUBLIC "id" "file" CR LF.
inline std::string CatalogLine(std::string_view publicId, std::string_view file) {
  return "PUBLIC \"" + std::string(publicId) + "\" \"" + std::string(file) + "\"\r\n";
}

// Writes the editor's catalog file at `path`: a line for each identifier, in the order given,
// naming the material's file. A quote in an identifier or a path would not read back: it fails
// the test instead of being written.
inline void WriteCatalog(const std::string& path, const std::vector<PublicFile>& entries) {
  std::string text;
  for (const PublicFile& entry : entries) {
    const std::string file = PathOf(entry);
    if (std::string_view(entry.publicId).find('"') != std::string_view::npos || file.find('"') != std::string::npos) {
      ADD_FAILURE() << "a catalog line cannot hold a quote: " << entry.publicId << " " << file;
      return;
    }
    text += CatalogLine(entry.publicId, file);
  }
  std::FILE* out = std::fopen(path.c_str(), "wb");
  ASSERT_NE(out, nullptr) << "cannot write the catalog " << path;
  const bool written = std::fwrite(text.data(), 1, text.size(), out) == text.size();
  const bool closed = std::fclose(out) == 0;
  EXPECT_TRUE(written && closed) << "cannot write the catalog " << path;
}

}  // namespace testmaterial

// Ends the test as skipped, saying why, when the build names no material folder.
#define VAREK_SKIP_WITHOUT_TEST_MATERIAL()                                                              \
  do {                                                                                                \
    if (testmaterial::Folder().empty())                                                               \
      GTEST_SKIP() << "no test material: configure with -DVAREK_TEST_MATERIAL=<folder> once the "     \
                      "packages of scripts/setup.sh are installed";                                   \
  } while (0)

// The same for the LinuxDoc DTDs, which scripts/setup.sh unpacks into a folder of their own.
#define VAREK_SKIP_WITHOUT_LINUXDOC()                                                                  \
  do {                                                                                                \
    if (testmaterial::Folder(testmaterial::Root::kLinuxDoc).empty())                                  \
      GTEST_SKIP() << "no LinuxDoc DTDs: configure with -DVAREK_TEST_LINUXDOC=<folder> once "         \
                      "scripts/setup.sh has unpacked them";                                           \
  } while (0)
