// The TeX manager: each lookup's key and answer, the map it loads, and the outputs it refuses
// with the message that says why nothing is written.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include <unistd.h>

#include "app/MkTeXMgr.h"
#include "foundation/base/MkHandle.h"
#include "foundation/ports/MkTeXForms.h"
#include "kit/core/vscriptedInteraction.h"
#include "views/base/MkCommands.h"

namespace {

std::string TeXMgrText(const std::string* text) {
  return text ? *text : "(none)";
}

class TeXMgrTest : public ::testing::Test {
 protected:
  TeXMgrTest() : tex(MkMake<MkTeXMgr, MkEnd::Delete>()) {}
  void Add(std::int32_t code, const char* name, std::int32_t key, const char* value,
           std::int32_t number = 0) {
    tex->AddTexMapEntry(code, name, key, value, number);
  }
  MkOwner<MkTeXMgr, MkEnd::Delete> tex;
};

TEST_F(TeXMgrTest, ItIsTheInstalledTeXFormsWhileItLives) {
  EXPECT_EQ(&MkTeXForms::Installed(), static_cast<MkTeXForms*>(tex.get()));
  tex.reset();
  EXPECT_EQ(MkTeXForms::Installed().StartText("X", 0), nullptr);
}

TEST_F(TeXMgrTest, TextLookupsByNameAndNumber) {
  using Lookup = std::function<const std::string*(MkTeXMgr&, std::string_view, std::int32_t)>;
  struct Case {
    std::int32_t code;
    Lookup lookup;
  };
  const Case cases[] = {
      {501, [](MkTeXMgr& t, std::string_view n, std::int32_t k) { return t.ChildSuffix(n, k); }},
      {502, [](MkTeXMgr& t, std::string_view n, std::int32_t k) { return t.ChildPrefix(n, k); }},
      {503, [](MkTeXMgr& t, std::string_view n, std::int32_t k) { return t.MathDelimiter(n, k); }},
      {517, [](MkTeXMgr& t, std::string_view n, std::int32_t k) { return t.LeadPrefix(n, k); }},
      {518, [](MkTeXMgr& t, std::string_view n, std::int32_t k) { return t.LeadSuffix(n, k); }},
      {519, [](MkTeXMgr& t, std::string_view n, std::int32_t k) { return t.SiblingPrefix(n, k); }},
      {520, [](MkTeXMgr& t, std::string_view n, std::int32_t k) { return t.SiblingSuffix(n, k); }},
      {521, [](MkTeXMgr& t, std::string_view n, std::int32_t k) { return t.TailPrefix(n, k); }},
      {522, [](MkTeXMgr& t, std::string_view n, std::int32_t k) { return t.TailSuffix(n, k); }},
      {524, [](MkTeXMgr& t, std::string_view n, std::int32_t k) { return t.StartText(n, k); }},
      {525, [](MkTeXMgr& t, std::string_view n, std::int32_t k) { return t.EndText(n, k); }},
  };
  for (const Case& c : cases) {
    tex = MkMake<MkTeXMgr, MkEnd::Delete>();
    Add(c.code, "X", 1, "x1");
    Add(c.code, "X", 1, "second");
    Add(c.code, "*", 0, "any0");
    Add(c.code + (c.code == 525 ? -1 : 1), "X", 2, "other table");
    EXPECT_EQ(TeXMgrText(c.lookup(*tex, "X", 1)), "x1") << c.code;
    EXPECT_EQ(TeXMgrText(c.lookup(*tex, "Y", 0)), "any0") << c.code;
    EXPECT_EQ(TeXMgrText(c.lookup(*tex, "X", 0)), "any0") << c.code;
    EXPECT_EQ(TeXMgrText(c.lookup(*tex, "Y", 1)), "(none)") << c.code;
    EXPECT_EQ(TeXMgrText(c.lookup(*tex, "x", 1)), "(none)") << c.code;
    EXPECT_EQ(TeXMgrText(c.lookup(*tex, "X", 2)), "(none)") << c.code;
  }
}

TEST_F(TeXMgrTest, PresenceByNameAndBySkippedPosition) {
  Add(504, "CTX", 0, "");
  Add(506, "M", 7, "");
  Add(507, "*", 0, "");
  Add(505, "E", -2, "");
  Add(505, "*", -4, "");
  EXPECT_TRUE(tex->IsContextElement("CTX"));
  EXPECT_FALSE(tex->IsContextElement("M"));
  EXPECT_TRUE(tex->IsMathElement("M"));  // the number is not consulted
  EXPECT_FALSE(tex->IsMathElement("m"));
  EXPECT_TRUE(tex->IsTriggerElement("anything"));
  EXPECT_TRUE(tex->IsSkippedChild("E", -2));
  EXPECT_FALSE(tex->IsSkippedChild("E", -3));
  EXPECT_FALSE(tex->IsSkippedChild("F", -2));
  EXPECT_TRUE(tex->IsSkippedChild("F", -4));
}

TEST_F(TeXMgrTest, WrapperNumbersAndTheirTexts) {
  for (std::int32_t code : {508, 509, 510}) {
    tex = MkMake<MkTeXMgr, MkEnd::Delete>();
    Add(code, "E", -2, "", 5);
    Add(code, "E", -3, "", 0);
    Add(code, "*", -4, "", 6);
    auto number = [&](std::string_view name, std::int32_t key) {
      return code == 508   ? tex->LeadWrapNumber(name, key)
             : code == 509 ? tex->SiblingWrapNumber(name, key)
                           : tex->TailWrapNumber(name, key);
    };
    EXPECT_EQ(number("E", -2), 5) << code;
    EXPECT_EQ(number("E", -3), MkTeXForms::kNoWrapper) << code;  // value 0: no wrapper
    EXPECT_EQ(number("E", -1), MkTeXForms::kNoWrapper) << code;
    EXPECT_EQ(number("F", -4), 6) << code;
  }
  // By key number alone: the names are not consulted, "*" included.
  for (std::int32_t code = 511; code <= 516; ++code)
    Add(code, "ignored", 5, ("t" + std::to_string(code)).c_str());
  Add(511, "*", 6, "star");
  EXPECT_EQ(TeXMgrText(tex->LeadWrapOpen(5)), "t511");
  EXPECT_EQ(TeXMgrText(tex->LeadWrapClose(5)), "t512");
  EXPECT_EQ(TeXMgrText(tex->SiblingWrapOpen(5)), "t513");
  EXPECT_EQ(TeXMgrText(tex->SiblingWrapClose(5)), "t514");
  EXPECT_EQ(TeXMgrText(tex->TailWrapOpen(5)), "t515");
  EXPECT_EQ(TeXMgrText(tex->TailWrapClose(5)), "t516");
  EXPECT_EQ(TeXMgrText(tex->LeadWrapOpen(6)), "star");
  EXPECT_EQ(TeXMgrText(tex->LeadWrapOpen(7)), "(none)");
}

TEST_F(TeXMgrTest, PreambleAndEntityTexts) {
  EXPECT_EQ(tex->Preamble(), "");
  for (const char* name : {"x", "y", "z"}) Add(523, name, 0, "value");
  EXPECT_EQ(tex->Preamble(), "xyz");
  Add(526, "&alpha;", 0, "\\alpha");
  std::unique_ptr<MkHandle> form(tex->TeXForm("&alpha;"));
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(*form->GetText(), "\\alpha");
  EXPECT_EQ(tex->TeXForm("&beta;"), nullptr);
}

// A map file of its own in the temporary directory.
struct MapFile {
  explicit MapFile(const std::string& content) {
    path = (std::filesystem::temp_directory_path() / ("varek-texmap-" + std::to_string(::getpid()) + ".txt"))
               .string();
    std::ofstream(path, std::ios::binary) << content;
  }
  ~MapFile() { std::filesystem::remove(path); }
  std::string path;
};

TEST_F(TeXMgrTest, TeXIsRefusedUntilAMapWasReadAndMathematicaAlways) {
  vscriptedInteraction script;
  vscriptedInteraction::Scope scope(script);
  script.ExpectMessage("TeXMap.txt");
  EXPECT_FALSE(tex->AcceptsCommand(MkCmd::kGenTeX));
  script.ExpectMessage("Mathematica output is not available");
  EXPECT_FALSE(tex->AcceptsCommand(MkCmd::kGenMathematica));
  EXPECT_FALSE(tex->LoadMapFrom("/nonexistent/TeXMap.txt"));

  {
    // Even an empty map enables TeX.
    MapFile empty("");
    EXPECT_TRUE(tex->LoadMapFrom(empty.path));
  }
  EXPECT_TRUE(tex->AcceptsCommand(MkCmd::kGenTeX));
  script.ExpectMessage("Nothing was written");
  EXPECT_FALSE(tex->AcceptsCommand(MkCmd::kGenMathematica));
  EXPECT_EQ(script.Verify(), "");
}

TEST_F(TeXMgrTest, ALoadedMapFillsTheTables) {
  MapFile map("@ the start text of X\r\n524?X?0?\\begin{x}?0\r\n507?T?0?-?0\r\n9999\r\n");
  ASSERT_TRUE(tex->LoadMapFrom(map.path));
  EXPECT_EQ(TeXMgrText(tex->StartText("X", 0)), "\\begin{x}");
  EXPECT_TRUE(tex->IsTriggerElement("T"));
}

}  // namespace
