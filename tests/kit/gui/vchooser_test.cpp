// The file and font choosers through the interaction service: the script
// answers them, a refused choice brings the chooser back, cancelling
// chooses nothing.
#include <gtest/gtest.h>

#include "kit/core/vscriptedInteraction.h"
#include "kit/gui/vfilechsr.h"
#include "kit/gui/vfont.h"
#include "kit/gui/vfontchsr.h"

namespace {

// Refuses paths that do not end in ".xml", as an owner's hook would.
class XmlOnly : public vfilechsr {
 public:
  // Each path is noted before it is judged, so the refused ones are on record too. The length must
  // exceed four, which refuses a bare ".xml" and keeps the subtraction from wrapping below zero.
  bool Accept(const std::string& path) override {
    asked.push_back(path);
    return path.size() > 4 && path.compare(path.size() - 4, 4, ".xml") == 0;
  }
  std::vector<std::string> asked;
};

class BigOnly : public vfontchsr {
 public:
  bool Accept(const vfont* font) override { return font->GetSize() >= 12; }
};

TEST(vfilechsr, ARefusedPathBringsTheChooserBackUntilOneIsTaken) {
  vscriptedInteraction script;
  vscriptedInteraction::Scope scope(script);
  // The answers are used in order, one for each time the chooser is shown: the .txt path is
  // refused by the hook and the chooser comes back for the second.
  script.ExpectChooser("/tmp/notes.txt");
  script.ExpectChooser("/tmp/doc.xml");
  XmlOnly chooser;
  chooser.Init();
  chooser.SetMode(vfilechsr::Mode::kSave);
  chooser.SetTitle("Save As");
  chooser.SetDefaultName("doc.xml");
  EXPECT_TRUE(chooser.Run());
  EXPECT_EQ(chooser.GetChosen(), "/tmp/doc.xml");
  EXPECT_EQ(chooser.asked, (std::vector<std::string>{"/tmp/notes.txt", "/tmp/doc.xml"}));
  EXPECT_EQ(script.Verify(), "");
  // One request is recorded for each showing, so a single Run that was refused once leaves two.
  ASSERT_EQ(script.Choosers().size(), 2u);
  EXPECT_TRUE(script.Choosers()[0].save);
  EXPECT_EQ(script.Choosers()[0].defaultName, "doc.xml");
}

TEST(vfilechsr, CancellingChoosesNothing) {
  vscriptedInteraction script;
  vscriptedInteraction::Scope scope(script);
  // No value stands for the user cancelling.
  script.ExpectChooser(std::nullopt);
  vfilechsr chooser;
  chooser.Init();
  EXPECT_FALSE(chooser.Run());
  EXPECT_EQ(chooser.GetChosen(), "");
  EXPECT_EQ(script.Verify(), "");
}

TEST(vfontchsr, TheScriptChoosesAFontAndTheHookMayRefuseIt) {
  vscriptedInteraction script;
  vscriptedInteraction::Scope scope(script);
  script.ExpectFontChooser("family:Arial-size:9");
  // Size 9 is under the hook's 12 and is refused, so the first Run goes on to size 14. The third
  // answer, a cancel, is left for the second Run.
  script.ExpectFontChooser("family:Arial-face:bold-size:14");
  script.ExpectFontChooser(std::nullopt);
  BigOnly chooser;
  chooser.Init();
  chooser.SetFont(vfont::FindFromSpec("family:helvetica-size:12"));
  EXPECT_TRUE(chooser.Run());
  // Compares pointers: asking for the same spec again must give the same font object.
  EXPECT_EQ(chooser.GetChosen(), vfont::FindFromSpec("family:Arial-face:bold-size:14"));
  EXPECT_TRUE(chooser.GetChosen()->IsBold());
  EXPECT_FALSE(chooser.Run());
  EXPECT_EQ(script.Verify(), "");
  EXPECT_EQ(script.Log()[0].text, "family:helvetica-size:12") << "the chooser offers the font it was given";
}

}  // namespace
