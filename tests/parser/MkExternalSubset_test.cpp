// The external DTD subset a document type declaration names: found through the catalog, beside
// the document, by a file: URL, or asked for; its marked sections kept or skipped.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "dtd/MkPubCatMgr.h"
#include "foundation/base/MkHandle.h"
#include "kit/core/vpath.h"
#include "parser/MkPrologErrors.h"
#include "parser/MkXExternalID.h"
#include "tests/parser/PrologParseSupport.h"

namespace {

using prologtest::ParamEntity;

// A catalog that lists one public identifier; the user, asked for any other, chooses none.
class ListingCatalog : public MkPubCatMgr {
 public:
  // The catalog is the global one for as long as the object lives. The destructor takes it out
  // again, so that no later test reaches a destroyed catalog.
  explicit ListingCatalog(std::string file) : m_file(std::string_view(file)) {
    Init();
    SetGlobal(this);
  }
  ~ListingCatalog() override { SetGlobal(nullptr); }
  // The handle returned is the catalog's own member: it stays valid only while the catalog lives,
  // and the caller must not delete it.
  MkHandle* FindPublicId(const MkHandle* publicId) const override {
    return publicId && publicId->EqualsText(kListed) ? const_cast<MkHandle*>(&m_file) : nullptr;
  }
  // Counts the requests that could put a question to the user, so that a test can show that none
  // were made.
  MkHandle* ResolvePublicId(const MkHandle* publicId) override {
    ++asked;
    return FindPublicId(publicId);
  }
  static constexpr const char* kListed = "-//Test//DTD Listed//EN";
  int asked = 0;

 private:
  MkHandle m_file;
};

class ExternalSubset : public prologtest::PrologParseTest {
 protected:
  // The process id in the folder's name keeps test programs running at the same time apart. The
  // dtds folder is made here because Write does not create folders.
  ExternalSubset() {
    directory = (std::filesystem::temp_directory_path() / ("varek-subset-" + std::to_string(::getpid()))).string();
    std::filesystem::create_directories(vpath::Join(directory, "dtds"));
  }
  ~ExternalSubset() override {
    // With an error code the removal does not throw, which a destructor must not do.
    std::error_code ignored;
    std::filesystem::remove_all(directory, ignored);
  }
  std::string Write(const std::string& name, const std::string& text) {
    const std::string path = vpath::Join(directory, name);
    // The stream is a temporary, so the file is written out and closed before the parse reads it.
    // An existing file of that name is replaced.
    std::ofstream(path) << text;
    return path;
  }
  std::string directory;
};

// bad.dtd cannot be parsed, so the first case completes only if the catalog's file is taken in its
// place. The document's path is passed along because relative identifiers are looked for in its
// folder.
TEST_F(ExternalSubset, TheFileIsFoundInTheOrderOfTheCatalogTheIdentifierAndTheUser) {
  const std::string listed = Write("dtds/listed.dtd", "<!-- the catalog's -->");
  const std::string beside = Write("beside.dtd", "<!-- beside the document -->");
  const std::string chosen = Write("dtds/chosen.dtd", "<!-- chosen -->");
  Write("bad.dtd", "<<not a declaration");
  const std::string document = vpath::Join(directory, "doc.xml");
  ListingCatalog catalog(listed);
  const struct {
    const char* name;
    std::string identifier;
    std::vector<std::optional<std::string>> chooser;  // the answers, in order
    bool completes;
  } cases[] = {
      {"a catalog hit, whatever the system identifier says",
       std::string("PUBLIC \"") + ListingCatalog::kListed + "\" \"bad.dtd\"", {}, true},
      {"a catalog miss with a relative system identifier, beside the document",
       "PUBLIC \"-//Test//DTD Unlisted//EN\" \"beside.dtd\"", {}, true},
      {"a relative system identifier", "SYSTEM \"beside.dtd\"", {}, true},
      {"a file: URL", "SYSTEM \"file://" + chosen + "\"", {}, true},
      {"a URL with the catalog", std::string("PUBLIC \"") + ListingCatalog::kListed + "\" \"http://example.org/x.dtd\"",
       {}, true},
      {"a URL without the catalog, the user choosing the file", "SYSTEM \"http://example.org/x.dtd\"", {chosen},
       true},
      {"a file nowhere, chosen the second time", "SYSTEM \"nowhere.dtd\"", {std::nullopt, chosen}, true},
      {"the chooser cancelled twice", "SYSTEM \"nowhere.dtd\"", {std::nullopt, std::nullopt}, false},
  };
  for (const auto& c : cases) {
    // The script keeps the choosers of all cases so far, so each case counts from here.
    std::size_t choosers = script.Choosers().size();
    for (const auto& answer : c.chooser) {
      script.ExpectChooser(answer);
      // A message is expected for a cancelled chooser but not for a final answer that names a
      // file: none for {chosen}, one for {nullopt, chosen}, two when both are cancelled. The
      // address test needs the loop to go by reference; a copy would never be the last element.
      if (!answer || &answer != &c.chooser.back()) script.ExpectMessage();
    }
    const bool completed = RunPrologFile(document, "<!DOCTYPE doc " + c.identifier + "><doc>t</doc>");
    EXPECT_EQ(completed, c.completes) << c.name << "\n" << shell.Reports();
    EXPECT_EQ(script.Choosers().size() - choosers, c.chooser.size()) << c.name;
    if (completed) { EXPECT_EQ(Tree(), "doc{'t'}") << c.name; }
  }
  // The files were found through FindPublicId alone; ResolvePublicId, which may ask the user, was
  // not called in any case.
  EXPECT_EQ(catalog.asked, 0);
}

TEST_F(ExternalSubset, AFileThatGivesNoTextEndsTheParseNamingTheEntity) {
  const std::string document = vpath::Join(directory, "doc.xml");
  // The user names a file that is not there.
  script.ExpectChooser(vpath::Join(directory, "gone.dtd"));
  EXPECT_FALSE(RunPrologFile(document, "<!DOCTYPE doc SYSTEM \"http://x/y.dtd\"><doc>t</doc>"));
  EXPECT_EQ(FatalNumber(), MkPrologError::kEntityFileUnreadable) << shell.Reports();
  // The report names the identifier written in the document, not the path the user chose.
  EXPECT_NE(shell.Reports().find("http://x/y.dtd"), std::string::npos) << shell.Reports();
}

// <<junk ends the parse wherever it is read, so a case that holds it and completes proves that the
// text was skipped. IGNORE wins over INCLUDE and CDATA in either order.
TEST_F(ExternalSubset, MarkedSectionsAreKeptOrSkipped) {
  // With three starts nested, as in the row with <![ x ]]>, the junk after the second end is still
  // skipped, since the third end closes the outer section. In the comment row the first ]]>
  // already closes it, and the rest is read as declarations and fails.
  const struct {
    const char* subset;
    std::int32_t fatal;  // 0: the parse completes; -1: it fails otherwise
  } cases[] = {
      {"<![IGNORE[ <<junk ]]>", 0},
      {"<![INCLUDE[ <<junk ]]>", -1},
      {"<![INCLUDE[ <!-- kept --> ]]>", 0},
      {"<![ INCLUDE IGNORE [ <<junk ]]>", 0},
      {"<![ IGNORE INCLUDE [ <<junk ]]>", 0},
      {"<![ CDATA IGNORE [ <<junk ]]>", 0},
      // A nested start of any status counts; everything up to the second end is skipped.
      {"<![IGNORE[ <![INCLUDE[ <<junk ]]> <<junk ]]><!-- after -->", 0},
      {"<![IGNORE[ <![IGNORE[ <![ x ]]> ]]> <<junk ]]>", 0},
      // The skipping looks for the two delimiters only, inside comments too.
      {"<![IGNORE[ <!-- ]]> --> ]]>", -1},
      {"<![%ign;[ <<junk ]]>", 0},
      {"<![%inc;[ <!-- kept --> ]]>", 0},
      // Separators around a keyword that a reference brings, as DocBook's modules write them.
      {"<![ %ign; [ <<junk ]]>", 0},
      {"<![ %ign;[ <<junk ]]>", 0},
      {"<![ %inc; [ <!-- kept --> ]]>", 0},
      {"<![ %inc; [ <<junk ]]>", -1},
      {"<![\n %ign;\n [ <<junk ]]>", 0},
      {"<![IGNORE[ never closed", MkPrologError::kIgnoreUnterminated},
      {"<![IGNORE[ <![IGNORE[ ]]> never closed", MkPrologError::kIgnoreUnterminated},
  };
  // The subsets refer to ign and inc without declaring them; the run is given both from outside,
  // in every case.
  const std::vector<ParamEntity> entities = {{"ign", "IGNORE"}, {"inc", "INCLUDE"}};
  for (const auto& c : cases) {
    const std::string dtd = Write("marked.dtd", c.subset);
    const bool completed =
        RunPrologFile(vpath::Join(directory, "doc.xml"), "<!DOCTYPE doc SYSTEM \"marked.dtd\"><doc>t</doc>", entities);
    EXPECT_EQ(completed, c.fatal == 0) << c.subset << "\n" << shell.Reports();
    // The number is compared only where the table names one; for -1 it is enough that the parse
    // fails.
    if (c.fatal > 0) { EXPECT_EQ(FatalNumber(), c.fatal) << c.subset << "\n" << shell.Reports(); }
    if (completed) { EXPECT_EQ(Tree(), "doc{'t'}") << c.subset; }
  }
}

TEST_F(ExternalSubset, AnExternalParameterEntityIsFoundBesideTheFileThatRefersToIt) {
  Write("dtds/main.dtd", "<!-- main --> %part;");
  Write("dtds/part.ent", "<!-- part -->");
  // part.ent stands beside main.dtd, not beside the document.
  EXPECT_TRUE(RunPrologFile(vpath::Join(directory, "doc.xml"), "<!DOCTYPE doc SYSTEM \"dtds/main.dtd\"><doc>t</doc>",
                            {{"part", "part.ent", true}}))
      << shell.Reports();
  // No chooser came up, so part.ent was found without asking the user.
  EXPECT_TRUE(script.Choosers().empty());
}

}  // namespace
