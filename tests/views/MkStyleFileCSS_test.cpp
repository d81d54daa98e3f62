// The CSS style sheet: one rule per element matched to a text style, byte for byte.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <unistd.h>

#include "foundation/base/MkHandle.h"
#include "foundation/base/MkList.h"
#include "kit/core/vfs.h"
#include "kit/core/vscriptedInteraction.h"
#include "kit/gui/vfont.h"
#include "views/MkMatchRule.h"
#include "views/MkStyleFileCSS.h"
#include "views/MkStyleText.h"

namespace {

// Checks the CSS text made from match rules, for a single rule and for a saved file. The rules
// borrow the styles made here, so the style owners must outlive them; Save then takes its path
// from a scripted chooser, and the file is read back as bytes. Underline and colour are set on
// each style, yet the expected text has neither, which pins the output to family, slant, weight
// and size.
MkOwner<MkStyleText> CssStyle(const char* font, bool bold, bool italic) {
  auto style = MkMake<MkStyleText>(2000, MkMake<MkHandle>(std::string_view("s")));
  style->SetFont(vfont::FindFromSpec(font));
  style->SetBold(bold);
  style->SetItalic(italic);
  style->SetUnderline(true);
  style->SetColour(102);
  return style;
}

TEST(MkStyleFileCSSTest, WritesEachRuleByteForByte) {
  auto title = CssStyle("family:helvetica-size:12", true, false);
  auto note = CssStyle("family:times-size:10.5", false, true);
  // Sizes come out in whole points, rounded to the nearest: 10.4 gives 10pt here, while 10.5 above
  // gives 11pt.
  auto small = CssStyle("family:courier-size:10.4", false, false);
  MkList rules;
  rules.Init();
  rules.Append(new MkMatchRule("title", title.get()));
  rules.Append(new MkMatchRule("note", note.get()));
  rules.Append(new MkMatchRule("code", small.get()));
  rules.Append(new MkMatchRule("head", title.get()));
  auto* nested = new MkMatchRule("em", small.get());
  // Positions count from 1, so the outer rule is "note" and the selector becomes "note em". The
  // nested rule is not appended to the list, so it is absent from the saved bytes and is deleted
  // on its own.
  nested->SetOuter(static_cast<MkMatchRule*>(rules.GetAt(2)));
  EXPECT_EQ(MkStyleFileCSS::RuleText(nested),
            "note em { font-family:courier;\nfont-style:normal;\nfont-weight:normal;\nfont-size:10pt;\n } ");
  delete nested;
  const std::string path =
      (std::filesystem::temp_directory_path() / ("varek-css-" + std::to_string(::getpid()) + ".css")).string();
  vscriptedInteraction script;
  vscriptedInteraction::Scope scope(script);
  script.ExpectChooser(path);
  MkStyleFileCSS file(&rules);
  EXPECT_EQ(file.Save(MkStyleFileCSS::kOutputCommand, nullptr, nullptr), MkSaveResult::Saved);
  EXPECT_EQ(vfs::ReadWhole(path),
            "title { font-family:helvetica;\nfont-style:normal;\nfont-weight:bold;\nfont-size:12pt;\n } \r\n"
            "note { font-family:times;\nfont-style:italic;\nfont-weight:normal;\nfont-size:11pt;\n } \r\n"
            "code { font-family:courier;\nfont-style:normal;\nfont-weight:normal;\nfont-size:10pt;\n } \r\n"
            "head { font-family:helvetica;\nfont-style:normal;\nfont-weight:bold;\nfont-size:12pt;\n } \r\n");
  EXPECT_EQ(script.Verify(), "");
  std::filesystem::remove(path);
  // Deleted by hand while the styles the rules point to still live.
  for (std::int32_t p = 1; p <= rules.Count(); ++p) delete rules.GetAt(p);
}

TEST(MkStyleFileCSSTest, NoRulesWriteAnEmptyFileAndOtherCommandsNothing) {
  MkList rules;
  rules.Init();
  const std::string path =
      (std::filesystem::temp_directory_path() / ("varek-css-empty-" + std::to_string(::getpid()) + ".css")).string();
  vscriptedInteraction script;
  vscriptedInteraction::Scope scope(script);
  script.ExpectChooser(path);
  MkStyleFileCSS file(&rules);
  EXPECT_EQ(file.Save(MkStyleFileCSS::kOutputCommand, nullptr, nullptr), MkSaveResult::Saved);
  EXPECT_EQ(vfs::ReadWhole(path), "");
  std::filesystem::remove(path);
  std::int32_t keep = 0, keepPath = 0;
  // Save has used the one scripted chooser answer, so a command that is not for output must return
  // 0 without asking.
  EXPECT_EQ(file.PrepareOutput(3151, 0, keep, keepPath), 0);
  EXPECT_EQ(script.Verify(), "");
}

}  // namespace
