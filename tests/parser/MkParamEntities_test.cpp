// Parameter entity references in the document type declaration: the entity's text, or its
// file's, is read in place of the reference; an undeclared entity, a reference to an entity
// being read, and too much expansion end the parse at the reference.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "dtd/MkEntityMgr.h"
#include "dtd/MkEntityEntry.h"
#include "foundation/base/MkIListExt.h"
#include "kit/core/vfs.h"
#include "kit/core/vpath.h"
#include "parser/MkContentErrors.h"
#include "parser/MkPrologErrors.h"
#include "parser/MkXParamEntRef.h"
#include "tests/parser/PrologParseSupport.h"

namespace {

using prologtest::ParamEntity;

class ParamEntities : public prologtest::PrologParseTest {};

TEST_F(ParamEntities, AReferenceReadsTheEntitysTextInItsPlace) {
  const std::vector<ParamEntity> entities = {
      {"c", "<!-- c --><?p x?>"}, {"blank", "  "}, {"two", "%c; %blank;%c;"}, {"r", "%r;"},
      {"s", " %t; "},             {"t", "<!--t-->%s;"},
  };
  const struct {
    const char* text;
    std::int32_t fatal;  // 0: the parse completes
    const char* named;
  } cases[] = {
      {"<!DOCTYPE doc [ %c; ]><doc>t</doc>", 0, ""},
      {"<!DOCTYPE doc [%c;%c; %blank;]><doc>t</doc>", 0, ""},
      {"<!DOCTYPE doc [ %two; %two; ]><doc>t</doc>", 0, ""},
      {"<!DOCTYPE doc [ %nope; ]><doc>t</doc>", MkPrologError::kUndeclaredParamEntity, "nope"},
      // A general entity of the name is no parameter entity.
      {"<!DOCTYPE doc [ %lt; ]><doc>t</doc>", MkPrologError::kUndeclaredParamEntity, "lt"},
      {"<!DOCTYPE doc [ %r; ]><doc>t</doc>", MkContentError::kRecursiveEntity, "r"},
      {"<!DOCTYPE doc [ %s; ]><doc>t</doc>", MkContentError::kRecursiveEntity, "s"},
  };
  for (const auto& c : cases) {
    const bool completed = RunProlog(c.text, entities);
    EXPECT_EQ(completed, c.fatal == 0) << c.text << "\n" << shell.Reports();
    EXPECT_EQ(FatalNumber(), c.fatal) << c.text << "\n" << shell.Reports();
    if (completed) { EXPECT_EQ(Tree(), "doc{'t'}") << c.text; }
    if (c.fatal) { EXPECT_NE(shell.Reports().find(c.named), std::string::npos) << shell.Reports(); }
  }
}

TEST_F(ParamEntities, AnExponentialNestEndsAtTheCap) {
  std::vector<ParamEntity> entities = {{"a0", "<!--lol-->"}};
  for (int i = 1; i <= 9; ++i) {
    std::string text;
    for (int k = 0; k < 10; ++k) text += "%a" + std::to_string(i - 1) + ";";
    entities.push_back({"a" + std::to_string(i), text});
  }
  EXPECT_FALSE(RunProlog("<!DOCTYPE doc [ %a9; ]><doc>t</doc>", entities, {20000, 1000000}));
  EXPECT_EQ(FatalNumber(), MkContentError::kExpansionTooLarge) << shell.Reports();
  EXPECT_EQ(document->GetRootUnit(), nullptr);
  EXPECT_FALSE(RunProlog("<!DOCTYPE doc [ %a9; ]><doc>t</doc>", entities, {1 << 30, 500}));
  EXPECT_EQ(FatalNumber(), MkContentError::kExpansionTooLarge) << shell.Reports();
}

TEST_F(ParamEntities, MoreExpansionsThanTheEntryTreeHasNodeIds) {
  const std::int32_t ids = MkEntityMgr::kLastNodeId - MkEntityMgr::kFirstNodeId + 1;
  std::string subset;
  for (std::int32_t i = 0; i < ids + 200; ++i) subset += "%c;";
  ASSERT_TRUE(RunProlog("<!DOCTYPE doc [" + subset + "]><doc>t</doc>", {{"c", "<!--c--> "}})) << shell.Reports();
  EXPECT_EQ(Tree(), "doc{'t'}");
}

TEST_F(ParamEntities, AnErrorInsideAnEntityIsPlacedInItsText) {
  EXPECT_FALSE(RunProlog("<!DOCTYPE doc [ %c; ]><doc>t</doc>", {{"c", "<!--c-->\n %d;"}}));
  EXPECT_EQ(FatalNumber(), MkPrologError::kUndeclaredParamEntity);
  MkSGMLErr* fatal = FirstError(MkSeverity::kFatal);
  ASSERT_NE(fatal, nullptr);
  EXPECT_NE(shell.Reports().find("Internal Entity : c - Line : 2 Character : 3"), std::string::npos)
      << shell.Reports();
}

// An external parameter entity's file, named by an absolute path, a file: URL, or nothing
// that can be found; the user is asked for what is not found, twice at most.
class ExternalParamEntities : public prologtest::PrologParseTest {
 protected:
  ExternalParamEntities() {
    directory = (std::filesystem::temp_directory_path() / ("varek-pe-" + std::to_string(::getpid()))).string();
    std::filesystem::create_directories(directory);
    std::ofstream(vpath::Join(directory, "part.ent")) << "<!-- from the file -->";
    // A markup name, which would open as a document of its own: as an entity's text it is bytes.
    std::ofstream(vpath::Join(directory, "part.xml")) << "<!-- from the file -->";
  }
  ~ExternalParamEntities() override {
    std::error_code ignored;
    std::filesystem::remove_all(directory, ignored);
  }
  std::string directory;
};

TEST_F(ExternalParamEntities, TheFileIsReadInPlaceOfTheReference) {
  const std::string path = vpath::Join(directory, "part.ent");
  for (const std::string& identifier :
       {path, "file://" + path, "file:" + path, vpath::Join(directory, "part.xml")}) {
    EXPECT_TRUE(RunProlog("<!DOCTYPE doc [ %ext; ]><doc>t</doc>", {{"ext", identifier, true}}))
        << identifier << "\n" << shell.Reports();
    EXPECT_TRUE(script.Choosers().empty()) << identifier;
  }
}

TEST_F(ExternalParamEntities, WhatIsNotFoundTheUserIsAskedForTwice) {
  const std::string path = vpath::Join(directory, "part.ent");
  // Found the second time.
  script.ExpectChooser(std::nullopt);
  script.ExpectMessage();
  script.ExpectChooser(path);
  EXPECT_TRUE(RunProlog("<!DOCTYPE doc [ %ext; ]><doc>t</doc>", {{"ext", "http://example.org/part.ent", true}}))
      << shell.Reports();
  // Never found.
  script.ExpectChooser(std::nullopt);
  script.ExpectMessage();
  script.ExpectChooser(std::nullopt);
  script.ExpectMessage();
  EXPECT_FALSE(RunProlog("<!DOCTYPE doc [ %ext; ]><doc>t</doc>", {{"ext", "missing.ent", true}}));
  const std::vector<std::string> told = script.Messages();
  ASSERT_EQ(told.size(), 3u);
  EXPECT_NE(told[1].find("Choose it once more"), std::string::npos) << told[1];
  EXPECT_NE(told[2].find("stopped by the user"), std::string::npos) << told[2];
  EXPECT_EQ(document->GetRootUnit(), nullptr);
}

TEST_F(ExternalParamEntities, AFileThatCannotBeReadEndsTheParseNamingTheEntity) {
  // A directory is found but gives no text.
  script.ExpectChooser(directory);
  EXPECT_FALSE(RunProlog("<!DOCTYPE doc [ %ext; ]><doc>t</doc>", {{"ext", "", true}}));
  EXPECT_EQ(FatalNumber(), MkPrologError::kEntityFileUnreadable) << shell.Reports();
  EXPECT_NE(shell.Reports().find("ext"), std::string::npos) << shell.Reports();
}

}  // namespace
