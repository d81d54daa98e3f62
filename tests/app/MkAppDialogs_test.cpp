// The application's small dialogs from the program's own layouts: the
// preference word to the items and back, the progress window's message and
// count, and the other-character dialog's checks, insert and preview.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/MkAppInteraction.h"
#include "app/MkDialog.h"
#include "app/MkOtherCharDial.h"
#include "app/MkPrefsDial.h"
#include "app/MkProgressDialog.h"
#include "foundation/base/MkIList.h"
#include "foundation/base/MkMachineData.h"
#include "foundation/base/MkManager.h"
#include "kit/core/vinteraction.h"
#include "kit/core/vscriptedInteraction.h"
#include "kit/gui/vapplication.h"
#include "kit/gui/vradioGroup.h"
#include "kit/gui/vsimulate.h"
#include "kit/gui/vtextitem.h"
#include "kit/gui/vtoggle.h"
#include "tests/app/AppTestSupport.h"
#include "views/base/MkCommands.h"
#include "views/base/MkPopUp.h"

namespace {

// A target that records what it gets: "1391=1024", "1815".
class Target : public MkManager {
 public:
  using MkManager::Machine;
  // A command without data is kept as its bare number, so got also shows which of the two forms
  // was used.
  void Machine(std::int32_t command) override { got.push_back(std::to_string(command)); }
  void Machine(std::int32_t command, MkOwner<MkMachineData> data) override {
    // A call of this form with null data is recorded as -1, as in "1391=-1", which tells it apart
    // from a bare "1391". The data belongs to this call, so only its number is kept.
    got.push_back(std::to_string(command) + "=" + std::to_string(data ? data->GetNumber() : -1));
  }
  std::vector<std::string> got;
};

// The style manager as it serves the word while its dialog exists.
class StyleManager : public Target {
 public:
  // With a dialog set, the word is read from the items at each call and the stored one is ignored,
  // which lets a test see a click before anything is sent.
  std::uint16_t Word() { return dialog ? dialog->ReadItems() : word; }
  // Not owned. It is set after SetupItems, so that the items already hold the stored word when
  // Word starts to read them.
  MkPrefsDial* dialog = nullptr;
  std::uint16_t word = 0;
};

class AppDialogs : public ::testing::Test {
 protected:
  // The target is initialised here, before a test hands it to a dialog.
  AppDialogs() { target.Init(); }
  // Verify answers with an empty string when every scripted expectation was met, so its text is
  // the failure message.
  void TearDown() override { EXPECT_EQ(script.Verify(), ""); }
  vscriptedInteraction script;
  // Declared after script and so destroyed before it: the script is never in place after its own
  // end. The dialogs of the derived fixtures go earlier still, while script and target exist.
  vscriptedInteraction::Scope scope{script};
  Target target;
};

// --- Preferences ---

class Preferences : public AppDialogs {
 protected:
  Preferences() { dialog.Init(); }
  vtoggle* Toggle(const char* name) { return vcast<vtoggle>(dialog.GetDialog()->FindItem(vnameIntern(name))); }
  // Three outcomes stay apart: a mode name or "" is the group's value, "?" a group that has no
  // value, and "(no item)" a layout without the group. The cases below expect "" where no mode bit
  // is set.
  std::string Mode() {
    auto* mode = vcast<vradioGroup>(dialog.GetDialog()->FindItem(vnameIntern(MkPrefsDial::kModeItem)));
    return mode ? mode->GetValue().value_or("?") : "(no item)";
  }
  // The names of the toggles that are on.
  std::vector<std::string> TogglesOn() {
    std::vector<std::string> on;
    // The names come out in the order of kToggles, and the vectors are compared in order, so the
    // lists expected in the cases must follow that order too.
    for (const MkPrefsDial::Item& item : MkPrefsDial::kToggles) {
      vtoggle* toggle = Toggle(item.name);
      // A toggle missing from the layout is listed under a text no case expects, so the comparison
      // fails and names it instead of calling through null.
      if (!toggle) on.push_back(std::string("(no ") + item.name + ")");
      else if (toggle->IsOn()) on.push_back(item.name);
    }
    return on;
  }
  MkPrefsDial dialog;
};

// Each word goes into the items and is read back from them. The toggles hold one bit each, while
// the mode is two bits taken together: 0x0020, 0x0040, or both as 0x0060.
TEST_F(Preferences, EachBitShowsInItsItemAndReadsBack) {
  using V = std::vector<std::string>;
  // The last column is the word less the bits no item carries. For 0xFFFF the toggles give 0x0F0E
  // and the mode 0x0060, together 0x0F6E; 0x0091 has only bits without an item and gives 0.
  const struct {
    std::uint16_t word;
    V on;
    const char* mode;
    std::uint16_t read;
  } cases[] = {
      {0x0000, {}, "", 0x0000},
      {0x0002, {"prefsFileRefs"}, "", 0x0002},
      {0x0004, {"prefsSHRef"}, "", 0x0004},
      {0x0008, {"prefsSHText"}, "", 0x0008},
      {0x0100, {"prefsOutlineText"}, "", 0x0100},
      {0x0200, {"prefsWPEmbeddedFiles"}, "", 0x0200},
      {0x0400, {"prefsNativeOnSave"}, "", 0x0400},  // a word with no mode
      {0x0800, {"prefsIndentTags"}, "", 0x0800},
      {0x0020, {}, "prefsUnder", 0x0020},
      {0x0040, {}, "prefsColour", 0x0040},
      {0x0060, {}, "prefsUnderColour", 0x0060},
      {0x0466, {"prefsFileRefs", "prefsSHRef", "prefsNativeOnSave"}, "prefsUnderColour", 0x0466},
      // Bits no item carries come out 0.
      {0xFFFF,
       {"prefsFileRefs", "prefsSHRef", "prefsSHText", "prefsOutlineText", "prefsWPEmbeddedFiles", "prefsNativeOnSave",
        "prefsIndentTags"},
       "prefsUnderColour",
       0x0F6E},
      {0x0091, {}, "", 0x0000},
  };
  dialog.Setup(nullptr, &target);
  for (const auto& c : cases) {
    // The same dialog takes all the words in turn, so setting the items must also clear what the
    // last word left: 0x0091 comes right after 0xFFFF and must show nothing on.
    dialog.SetupItems(&target, c.word);
    // Checked before ReadItems, because until then the dialog holds the whole word given, unknown
    // bits included. ReadItems replaces it with what the items say, which the last check of the
    // loop sees.
    EXPECT_EQ(dialog.GetWord(), c.word);
    EXPECT_EQ(TogglesOn(), c.on) << std::hex << c.word;
    EXPECT_EQ(Mode(), c.mode) << std::hex << c.word;
    EXPECT_EQ(dialog.ReadItems(), c.read) << std::hex << c.word;
    EXPECT_EQ(dialog.GetWord(), c.read) << "the word read is kept";
  }
  EXPECT_TRUE(target.got.empty()) << "setting items sends nothing";
}

// The word is followed through two clicks: 0x0400 with 0x0800 from the toggle is 0x0C00, and
// 0x0040 from the mode makes it 0x0C40.
TEST_F(Preferences, ATurnedToggleIsTheStyleManagersWordBeforePrefsSet) {
  StyleManager styles;
  styles.Init();
  styles.word = 0x0400;
  dialog.Setup(nullptr, &styles);
  dialog.SetupItems(&styles, styles.word);
  // From here Word reads the items instead of the stored word, which stays 0x0400 throughout.
  styles.dialog = &dialog;
  dialog.Show();
  vsimulate::Idle();

  vsimulate::Click(*Toggle("prefsIndentTags"));
  EXPECT_EQ(styles.Word(), 0x0C00) << "the user's toggle counts at once";
  auto* mode = vcast<vradioGroup>(dialog.GetDialog()->FindItem(vnameIntern(MkPrefsDial::kModeItem)));
  ASSERT_TRUE(mode);
  vsimulate::Click(*mode->FindEntry(vnameIntern("prefsColour")));
  EXPECT_EQ(styles.Word(), 0x0C40);
  EXPECT_TRUE(styles.got.empty()) << "nothing is sent before prefsSet";

  // Activation must send nothing: got is compared as a whole after both notices, so an extra entry
  // would fail the test.
  dialog.Notify(MkCmd::kDialogActivated);
  dialog.Notify(MkCmd::kPrefsSet);
  // 0x0C40 is 3072 + 64 = 3136; the target writes the number in decimal.
  EXPECT_EQ(styles.got, std::vector<std::string>{"1391=3136"}) << "0x0C40 as the data's number";
  dialog.Close();
}

// A null target is allowed in both set-up calls. The command is then dropped and the word stays as
// set.
TEST_F(Preferences, PrefsSetWithoutATargetSendsNothing) {
  dialog.Setup(nullptr, nullptr);
  dialog.SetupItems(nullptr, 0x0002);
  dialog.Notify(MkCmd::kPrefsSet);
  EXPECT_EQ(dialog.GetWord(), 0x0002);
}

// --- Progress ---

std::string ItemText(MkDialogML& dialog, const char* name) {
  auto* item = vcast<vtextitem>(dialog.GetDialog()->FindItem(vnameIntern(name)));
  // A missing item gives a text of its own, so a changed layout shows up as a readable mismatch.
  return item ? item->GetText() : "(no item)";
}

// The count and the field that shows it can differ: SetCount(0) resets the count but the field
// keeps "42".
TEST_F(AppDialogs, TheProgressWindowShowsItsMessageAndCount) {
  MkProgressDialog progress;
  progress.Init();
  progress.Setup(nullptr, nullptr);
  EXPECT_EQ(progress.GetCount(), 0);
  progress.SetMessage("Reading memo.xml");
  EXPECT_EQ(ItemText(progress, MkProgressDialog::kMessageItem), "Reading memo.xml");
  progress.SetCount(42);
  EXPECT_EQ(progress.GetCount(), 42);
  EXPECT_EQ(ItemText(progress, MkProgressDialog::kNumberItem), "42");
  progress.SetCount(0);
  EXPECT_EQ(progress.GetCount(), 0);
  EXPECT_EQ(ItemText(progress, MkProgressDialog::kNumberItem), "42") << "a count of 0 leaves the field";
  // With no message waiting, a refresh must leave the text already shown alone.
  progress.Refresh(true, false);
  EXPECT_EQ(ItemText(progress, MkProgressDialog::kMessageItem), "Reading memo.xml") << "nothing pending";
}

// The service is called directly here, covering the script, so the test can tell what it shows in
// its own window from what it passes on.
TEST_F(AppDialogs, TheApplicationsServiceShowsAReadInItsProgressWindow) {
  MkAppInteraction service(&script);
  // Empty title and message stand for the defaults, and the count starts at 1 rather than 0.
  service.ProgressBegin("", "", 200);
  MkProgressDialog* progress = service.GetProgress();
  ASSERT_TRUE(progress);
  EXPECT_EQ(progress->GetDialog()->GetTitle(), MkAppInteraction::kDefaultTitle);
  EXPECT_EQ(ItemText(*progress, MkProgressDialog::kMessageItem), MkAppInteraction::kDefaultMessage);
  EXPECT_EQ(ItemText(*progress, MkProgressDialog::kNumberItem), "1");
  EXPECT_TRUE(progress->GetDialog()->IsOpen());
  // Only a step of more than five percent shows.
  const struct {
    // Values are out of 200, and each result depends on the count shown before it. 12 is 6
    // percent, only five above 1, so 1 stays; 14 is 7 percent, six above, and shows. 24 is 12
    // percent and waits, 26 is 13 and shows. 500 is held to 100, and -3 does not bring the count
    // back.
    long value;
    std::int32_t shown;
  } steps[] = {{10, 1}, {12, 1}, {14, 7}, {24, 7}, {26, 13}, {500, 100}, {-3, 100}};
  for (const auto& s : steps) {
    service.ProgressStep(s.value);
    EXPECT_EQ(progress->GetCount(), s.shown) << s.value;
    EXPECT_EQ(ItemText(*progress, MkProgressDialog::kNumberItem), std::to_string(s.shown)) << s.value;
  }
  // The end drops the dialog, so the progress pointer taken above must not be used after this
  // call.
  service.ProgressEnd();
  EXPECT_EQ(service.GetProgress(), nullptr);
  service.ProgressStep(50);  // after the end: nothing

  service.ProgressBegin("Reading memo.xml", "memo.xml", 0);
  ASSERT_TRUE(service.GetProgress());
  EXPECT_EQ(service.GetProgress()->GetDialog()->GetTitle(), "Reading memo.xml");
  EXPECT_EQ(ItemText(*service.GetProgress(), MkProgressDialog::kMessageItem), "memo.xml");
  // One step of a total taken as 1 is 100 percent, so even a total of 0 leads to a count that can
  // be shown.
  service.ProgressStep(1);
  EXPECT_EQ(service.GetProgress()->GetCount(), 100) << "a total of 0 counts as 1";
  service.ProgressEnd();

  // Everything else is the covered service's.
  script.ExpectMessage("hello");
  // Messages and beeps go on to the script given to the constructor, which is how the scripted
  // "hello" is met.
  service.Message("VAREK", "hello");
  service.Beep();
  EXPECT_EQ(script.Beeps(), 1);
  EXPECT_TRUE(script.Progress().empty()) << "progress never reaches the covered service";
}

// Not a test of the fixture above, since that puts a script in place at once and this one must
// begin with the screen's own service answering.
TEST(AppInteraction, TheApplicationCoversTheScreensServiceOnlyWhileItLives) {
  vinteraction* screen = vapplication::ScreenInteraction();
  ASSERT_TRUE(screen);
  ASSERT_EQ(&vinteract(), screen);
  {
    // The inner block sets the application's lifetime: the cover must be there inside it and gone
    // after the brace.
    StartedApp app;
    EXPECT_EQ(&vinteract(), &MkAppInteraction::OverScreen(screen));
  }
  EXPECT_EQ(&vinteract(), screen);
  vscriptedInteraction script;
  // With a script put in place first, starting an application must not cover it, and ending the
  // application must not remove it either.
  vscriptedInteraction::Scope scope(script);
  {
    StartedApp app;
    EXPECT_EQ(&vinteract(), &script) << "a test's script keeps answering";
  }
  EXPECT_EQ(&vinteract(), &script);
}

// --- Other character ---

class OtherCharacter : public AppDialogs {
 protected:
  // The list keeps the order of adding, so the positions are 1 for 160, 2 for 169 and 3 for 233.
  OtherCharacter() {
    names = MkMake<MkIList>();
    names->AddNameNumberObject(std::make_unique<std::string>("nbsp"), 160, nullptr);
    names->AddNameNumberObject(std::make_unique<std::string>("copy"), 169, nullptr);
    names->AddNameNumberObject(std::make_unique<std::string>("eacute"), 233, nullptr);
    dialog.Init();
  }
  vtextitem* Value() { return vcast<vtextitem>(dialog.GetDialog()->FindItem(vnameIntern(MkOtherCharDial::kValueItem))); }
  std::string Preview() { return ItemText(dialog, MkOtherCharDial::kPreviewItem); }
  // The dialog gets this list as a plain pointer. Declared before the dialog, it is destroyed
  // after it.
  MkOwner<MkIList> names;
  MkOtherCharDial dialog;
};

TEST_F(OtherCharacter, TheListsChoiceFillsTheCodeField) {
  dialog.Setup(&target, names.get());
  EXPECT_EQ(dialog.GetList(), names.get());
  auto* popup = vcast<MkPopUp>(dialog.GetDialog()->FindItem(vnameIntern(MkOtherCharDial::kPopupItem)));
  ASSERT_TRUE(popup);
  EXPECT_EQ(popup->SelectedIndex(), 1) << "the first name shown";
  dialog.Show();
  vsimulate::Idle();
  // Choose counts from 0 while the dialog sends a position counted from 1, so 2 here picks the
  // third name and arrives as 3.
  vsimulate::Choose(*popup, 2);
  EXPECT_EQ(target.got, std::vector<std::string>{"1815=3"}) << "the target hears the pick";
  // The pick only tells the target. The field is checked once the command has come back to the
  // dialog.
  dialog.Notify(MkCmd::kOcChoice);  // as the target passes it back
  EXPECT_EQ(Value()->GetText(), "233");
  // Positions outside the list, 0 and 4 with three names, put "0" in the field rather than leaving
  // the last code there.
  const struct {
    std::int32_t position;
    const char* shown;
  } choices[] = {{1, "160"}, {2, "169"}, {3, "233"}, {0, "0"}, {4, "0"}};
  for (const auto& c : choices) {
    dialog.ShowChoice(c.position);
    EXPECT_EQ(Value()->GetText(), c.shown) << c.position;
  }
  dialog.Close();
}

// Insert and preview share one rule, tried at both ends of the range and just past them, and with
// text that is no number.
TEST_F(OtherCharacter, InsertAndPreviewTakeOnlyACodeFrom0To255) {
  dialog.Setup(&target, names.get());
  const struct {
    const char* typed;
    bool good;
  } cases[] = {{"65", true},   {"0", true},    {"255", true}, {"256", false},
               {"-1", false},  {"-9999", false}, {"abc", false}, {"", false}};
  for (const auto& c : cases) {
    target.got.clear();
    Value()->SetText(c.typed);
    // In a bad case this is what the last good one left: the preview of 255 must last through all
    // the cases after it.
    const std::string previewBefore = Preview();
    // One expectation answers one message, and insert and preview each complain, so it is set
    // again before the second command.
    if (!c.good) script.ExpectMessage("0 to 255");
    dialog.Notify(MkCmd::kOcInsert);
    if (!c.good) script.ExpectMessage("0 to 255");
    dialog.Notify(MkCmd::kOcPreview);
    // Verified within the loop so that a missing message is reported with the text that caused it.
    EXPECT_EQ(script.Verify(), "") << c.typed;
    if (c.good) {
      // Exactly one entry: insert sends the code and preview sends nothing to the target.
      EXPECT_EQ(target.got, std::vector<std::string>{"1814=" + std::string(c.typed)}) << c.typed;
      // The code becomes a single byte, as 65 becomes "A". The string is built with a length, so
      // code 0 is expected as one zero byte and not as an empty text.
      EXPECT_EQ(Preview(), std::string(1, static_cast<char>(std::stoi(c.typed)))) << c.typed;
    } else {
      EXPECT_TRUE(target.got.empty()) << c.typed << ": nothing is sent";
      EXPECT_EQ(Preview(), previewBefore) << c.typed;
    }
  }
}

// The code is checked before the target: a good one with nowhere to go beeps, while a bad one
// gives the message and no beep.
TEST_F(OtherCharacter, WithoutATargetInsertBeeps) {
  dialog.Setup(nullptr, names.get());
  Value()->SetText("65");
  dialog.Insert();
  EXPECT_EQ(script.Beeps(), 1);
  script.ExpectMessage("0 to 255");
  Value()->SetText("300");
  dialog.Insert();
  EXPECT_EQ(script.Beeps(), 1) << "a bad code is told, not beeped";

  Target other;
  other.Init();
  MkOwner<MkIList> fewer = MkMake<MkIList>();
  fewer->AddNameNumberObject(std::make_unique<std::string>("pound"), 163, nullptr);
  // Target and list are replaced together: position 1 now gives 163 where the first list had 160,
  // and the insert reaches the new target.
  dialog.Retarget(&other, fewer.get());
  EXPECT_EQ(dialog.GetTarget(), &other);
  dialog.ShowChoice(1);
  EXPECT_EQ(Value()->GetText(), "163");
  dialog.Insert();
  EXPECT_EQ(other.got, std::vector<std::string>{"1814=163"});
}

TEST_F(OtherCharacter, CancelClosesAndActivationIsIgnored) {
  dialog.Setup(&target, names.get());
  dialog.Show();
  // Activation comes in two ways, as a notice and from the window itself, and neither may reach
  // the target.
  dialog.Notify(MkCmd::kDialogActivated);
  dialog.GetDialog()->Activate();
  EXPECT_TRUE(target.got.empty());
  dialog.Notify(MkCmd::kOcCancel);
  EXPECT_FALSE(dialog.GetDialog()->IsOpen());
}

}  // namespace
