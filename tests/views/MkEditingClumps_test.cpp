// The clumps of the editing view: the chooser's markers and key receiver, the tag markers, the
// special indicators, the outline box, the attribute name, the small reference view and the
// numeric entry field.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "foundation/base/MkVControl.h"
#include "kit/core/vbuttonEvent.h"
#include "kit/core/vcontainer.h"
#include "kit/core/vevent.h"
#include "kit/core/vkeystroke.h"
#include "kit/core/vscriptedInteraction.h"
#include "views/MkAdornClumpSIHolder.h"
#include "views/MkAdornMarker.h"
#include "views/MkAttView.h"
#include "views/MkClumpHost.h"
#include "views/MkClumpTags.h"
#include "views/MkILRefView.h"
#include "views/MkMarker.h"
#include "views/MkOutLineBox.h"
#include "views/MkSpecialIndicatorX.h"
#include "views/MkTextItem.h"
#include "views/MkUnitViewCommands.h"
#include "views/MkUserTalker.h"

namespace {

// A controller that notes the commands its clumps send and answers their questions.
class NotingHost : public MkVControl, public MkClumpHost {
 public:
  using MkVControl::Machine;
  // Commands are noted instead of carried out, so a test can compare the whole sequence, including
  // its order.
  void Machine(std::int32_t command) override { heard.push_back(command); }
  std::int32_t ViewStatus() const override { return status; }
  std::int32_t OfferedWidth() const override { return width; }
  bool ShowsEmpties() const override { return empties; }
  bool IsCollapsed() const override { return collapsed; }
  std::vector<std::int32_t> heard;
  // These are the answers the clumps get when they ask. They are public so that a test can change
  // one between two calls on the same clump.
  std::int32_t status = kStatusNormal;
  std::int32_t width = 600;
  bool empties = true;
  bool collapsed = false;
};

class EditingClumps : public ::testing::Test {
 protected:
  EditingClumps() {
    // The main queue is shared by the whole process, so anything an earlier test left in it is run
    // off before this host exists.
    veventQueue::Main().Drain();
    container.Init();
    container.SetBounds({0, 0, 600, 400});
    host.Init();
  }
  ~EditingClumps() override {
    // Posted commands are delivered while the host is still there to take them; after that the
    // host goes, and the container last.
    veventQueue::Main().Drain();
    host.Destroy();
    container.Destroy();
  }
  vscriptedInteraction script;
  vscriptedInteraction::Scope scope{script};
  vcontainer container;
  NotingHost host;
};

vkeystroke ClumpKey(std::uint32_t code, std::uint32_t modifiers = 0) {
  return vkeystroke{code, modifiers, ""};
}

TEST(MkMarkerSize, WiderThanOfferedWrapsAndNoOfferDoesNotWrap) {
  struct Case {
    std::int32_t length;
    std::int32_t offered;
    vsize size;
  };
  // Each unit of length counts 8 wide. A length of 40 needs 320, and in 100 that gives 320 / 100 =
  // 3 by whole division, so the height is 3 * 20 + 22 = 82. A length of 5 needs just 40: it fits
  // in 80, so the minimum of 120 gives way to the column and the height stays at 18.
  const Case cases[] = {
      {20, 100, {100, 42}},  // 160 wide in 100: (160 / 100) * 20 + 22
      {20, 200, {160, 18}},
      {5, 300, {120, 18}},   // never narrower than 120 when the column has it
      {5, 80, {80, 18}},
      {40, 100, {100, 82}},
      {20, 0, {160, 18}},    // nothing offered: one line, no division
      {20, -8, {160, 18}},
  };
  for (const Case& c : cases) EXPECT_EQ(MkMarker::SizeFor(c.length, c.offered), c.size) << c.length << " in " << c.offered;
}

TEST(MkAdornMarkerSize, TheTagMarkerWrapsByItsOwnRule) {
  // The same minimum of 120 holds, but one line is 16 high here and not 18. Offered 50, the marker
  // takes that width and grows to 30; an offer of zero or less counts as no limit.
  EXPECT_EQ(MkAdornMarker::SizeFor(10, 300), (vsize{120, 16}));
  EXPECT_EQ(MkAdornMarker::SizeFor(10, 50), (vsize{50, 30}));
  EXPECT_EQ(MkAdornMarker::SizeFor(10, 0), (vsize{120, 16}));
  EXPECT_EQ(MkAdornMarker::SizeFor(10, -1), (vsize{120, 16}));
}

// With no subject there is nothing to show, so the marker has no text and takes no room. It still
// has its border and still answers clicks.
TEST_F(EditingClumps, AMarkerWithoutSubjectIsHiddenAndEmpty) {
  auto marker = MkMake<MkMarker>(nullptr, &container, &host, nullptr, MkClumpTag::kChooserOpening);
  EXPECT_EQ(marker->GetDisplayState(), MkClumpState::kHidden);
  EXPECT_EQ(marker->GetText(), "");
  EXPECT_EQ(marker->PlaceAt(0, 0), (vsize{0, 0}));
  EXPECT_TRUE(marker->HasBorder());
  // A double click toggles the outline; a single one is left to the kit.
  vbuttonEvent press;
  EXPECT_FALSE(marker->HandleButtonDown(press));
  press.clicks = 2;
  EXPECT_TRUE(marker->HandleButtonDown(press));
  // Two presses, one command: the single click returned false and sent nothing.
  EXPECT_EQ(host.heard, std::vector<std::int32_t>{MkViewCmd::kOutlineLocal});
}

TEST(MkUserTalkerKeys, CommandAndPlainKeysAsATable) {
  const std::uint32_t cmd = vkey::kCommand | vkey::kControl;
  struct Case {
    vkeystroke key;
    // What CommandKey gives, looked up only for keys with the command modifier held.
    std::optional<std::int32_t> command;
    // What PlainKey gives, asked for each key whether or not the command modifier is held.
    std::optional<std::int32_t> plain;
  };
  // Return and Enter with the command modifier have an answer in both columns: Return gives 1917
  // and 1903, Enter 1811 and 1962. Alt changes the sideways arrows, so Left is 1957 without it and
  // 1953 with it. Codes 28 and 191 have to map like the backslash and the slash, and a shifted Z
  // like a plain z.
  const Case cases[] = {
      {ClumpKey('z', cmd), 1923, std::nullopt},
      {ClumpKey('z'), std::nullopt, std::nullopt},
      {ClumpKey('c', cmd), 1922, std::nullopt},
      {ClumpKey('d', cmd), 1211, std::nullopt},
      {ClumpKey('l', cmd), 1963, std::nullopt},
      {ClumpKey('r', cmd), 1964, std::nullopt},
      {ClumpKey('v', cmd), 1921, std::nullopt},
      {ClumpKey('x', cmd), 1920, std::nullopt},
      {ClumpKey('y', cmd), 1365, std::nullopt},
      {ClumpKey('Z', cmd | vkey::kShift), 1923, std::nullopt},
      {ClumpKey('\\', cmd), 1967, std::nullopt},
      {ClumpKey(28, cmd), 1967, std::nullopt},
      {ClumpKey('/', cmd), 1960, std::nullopt},
      {ClumpKey(191, cmd), 1960, std::nullopt},
      {ClumpKey(vkey::kBackspace, cmd), 1918, std::nullopt},
      {ClumpKey(vkey::kReturn, cmd), 1917, 1903},
      {ClumpKey(vkey::kReturn), std::nullopt, 1903},
      {ClumpKey(vkey::kLeft, cmd), 1957, std::nullopt},
      {ClumpKey(vkey::kLeft, cmd | vkey::kAlt), 1953, std::nullopt},
      {ClumpKey(vkey::kRight, cmd), 1958, std::nullopt},
      {ClumpKey(vkey::kRight, cmd | vkey::kAlt), 1952, std::nullopt},
      {ClumpKey(vkey::kUp, cmd), 1954, std::nullopt},
      {ClumpKey(vkey::kDown, cmd), 1955, std::nullopt},
      {ClumpKey(vkey::kDown, vkey::kAlt), std::nullopt, 1962},
      {ClumpKey(vkey::kDown), std::nullopt, std::nullopt},
      {ClumpKey(vkey::kEnter, cmd), 1811, 1962},
      {ClumpKey(vkey::kEnter), std::nullopt, 1962},
      {ClumpKey('q', cmd), std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    const bool withCommand = c.key.Has(vkey::kCommand);
    // Without the command modifier CommandKey is not called at all, and an empty result stands in
    // for it.
    EXPECT_EQ(withCommand ? MkUserTalker::CommandKey(c.key) : std::nullopt, c.command) << c.key.ToText();
    EXPECT_EQ(MkUserTalker::PlainKey(c.key), c.plain) << c.key.ToText();
  }
}

TEST_F(EditingClumps, TheTalkerSendsWhatItsKeysMapToAndLeavesTheRest) {
  auto talker = MkMake<MkUserTalker>(nullptr, &container, &host, nullptr);
  // The talker is there for its keys alone: it stays hidden and takes no room, yet HandleKey
  // works.
  EXPECT_EQ(talker->GetDisplayState(), MkClumpState::kHidden);
  EXPECT_EQ(talker->PlaceAt(0, 0), (vsize{0, 0}));
  const std::uint32_t cmd = vkey::kCommand | vkey::kControl;
  EXPECT_TRUE(talker->HandleKey(ClumpKey('z', cmd)));
  EXPECT_FALSE(talker->HandleKey(ClumpKey('z')));
  EXPECT_TRUE(talker->HandleKey(ClumpKey(vkey::kReturn)));
  EXPECT_FALSE(talker->HandleKey(ClumpKey('q', cmd)));  // no document controller's menu keys here
  EXPECT_FALSE(talker->HandleKey(ClumpKey(vkey::kShiftL)));
  // Five keys went in and two were mapped. The three that returned false must leave no trace here.
  EXPECT_EQ(host.heard, (std::vector<std::int32_t>{1923, 1903}));
}

TEST_F(EditingClumps, IndicatorIconsByTagAndSizesByHolderKind) {
  struct IconCase {
    std::int32_t tag;
    std::int32_t icon;
  };
  // The icons follow no fixed offset: 320 gives 1030, 322 gives 1028 and 324 gives 1037. A tag
  // without an entry comes back as its own icon, which holds for 777 and also for 330, although
  // its neighbours on both sides are mapped.
  const IconCase icons[] = {{105, 105},  {106, 106},  {320, 1030}, {321, 1029}, {322, 1028}, {323, 1034},
                            {324, 1037}, {325, 1035}, {326, 1036}, {327, 1038}, {328, 1039}, {329, 1040},
                            {331, 1043}, {332, 1042}, {333, 1041}, {334, 1044}, {335, 1045}, {330, 330},
                            {777, 777}};
  for (const IconCase& c : icons) EXPECT_EQ(MkSpecialIndicatorX::IconIdForTag(c.tag), c.icon) << c.tag;

  // A hidden clump is placed at size zero, so the controller is shown before the holders are made.
  host.SetState(MkClumpState::kShown);
  const std::pair<std::int16_t, vsize> sizes[] = {
      {MkHolderKind::kDiagram, {12, 12}}, {MkHolderKind::kDiagramNarrow, {4, 12}}, {MkHolderKind::kEditingView, {16, 16}}};
  for (const auto& [kind, size] : sizes) {
    auto holder = MkMake<MkAdornClumpSIHolder>(nullptr, &container, &host, nullptr, 324, kind);
    // The size returned is the indicator's, chosen by the holder kind; the tag is the same 324 in
    // all three rounds.
    EXPECT_EQ(holder->PlaceAt(5, 7), size) << kind;
    EXPECT_EQ(holder->GetSize(), (vsize{0, 0})) << "the holder takes no room itself";
    EXPECT_EQ(holder->GetIndicator()->GetPosition(), (vpoint{5, 7}));
    // The indicator sits directly in the outer container, not inside the holder. That is why the
    // position given to the holder, {5, 7}, is the indicator's own position unchanged.
    EXPECT_EQ(holder->GetIndicator()->GetContainer(), &container);
  }
}

TEST_F(EditingClumps, TheHolderShowsByStateTagAndTheShowEmptiesFlag) {
  struct Case {
    std::int32_t tag;
    std::int16_t state;
    bool empties;
    bool shown;
  };
  // Tag 324 shows in states 2, 3, 4 and 10 and hides in 1, 5 and 7, while 322 hides in 3 as well.
  // Tags 328 and 334 also need the host to show empties; 329 appears in state 4 without that.
  const Case cases[] = {
      {324, 4, true, true},  {324, 10, true, true}, {324, 2, true, true},  {324, 3, true, true},
      {324, 5, true, false}, {324, 1, true, false}, {324, 7, true, false}, {322, 3, true, false},
      {322, 4, true, true},  {328, 4, false, false}, {334, 4, false, false}, {328, 4, true, true},
      {329, 4, false, true},
  };
  for (const Case& c : cases) {
    host.empties = c.empties;
    auto holder = MkMake<MkAdornClumpSIHolder>(nullptr, &container, &host, nullptr, c.tag, MkHolderKind::kEditingView);
    holder->SetDisplayState(c.state);
    // The state that comes out is one of two, whatever went in: state 10 on tag 324 is read back
    // as kShown, not as 10.
    const std::int16_t expected = c.shown ? MkClumpState::kShown : MkClumpState::kHidden;
    EXPECT_EQ(holder->GetDisplayState(), expected) << c.tag << " in " << c.state;
    EXPECT_EQ(holder->GetIndicator()->GetDisplayState(), expected) << c.tag << " in " << c.state;
  }
}

TEST_F(EditingClumps, APressOnAnIndicatorPostsMakeCurrentToItsController) {
  host.SetState(MkClumpState::kShown);
  auto holder = MkMake<MkAdornClumpSIHolder>(nullptr, &container, &host, nullptr, 328, MkHolderKind::kEditingView);
  vbuttonEvent press;
  // The press puts the command on the queue, and the controller hears it when the queue is
  // drained.
  holder->GetIndicator()->HandleButtonDown(press);
  EXPECT_TRUE(host.heard.empty()) << "posted, not sent";
  veventQueue::Main().Drain();
  EXPECT_EQ(host.heard, std::vector<std::int32_t>{MkViewCmd::kMakeCurrentByIndicator});
}

// Notes what it hears where the test can still read it after the controller went.
class SinkHost : public NotingHost {
 public:
  // The vector is borrowed, not owned, and must outlive the controller. The test declares it first
  // and reads it after the controller has gone.
  explicit SinkHost(std::vector<std::int32_t>& sink) : m_sink(sink) {}
  void Machine(std::int32_t command) override { m_sink.push_back(command); }

 private:
  std::vector<std::int32_t>& m_sink;
};

TEST_F(EditingClumps, ACommandPostedByAHolderIsDroppedWhenItsControllerGoes) {
  std::vector<std::int32_t> sink;
  // Made with new because DeleteSelf frees it below. The fixture's host would not do, since it has
  // to live until the fixture's destructor.
  auto* controller = new SinkHost(sink);
  controller->Init();
  controller->SetState(MkClumpState::kShown);
  auto holder = MkMake<MkAdornClumpSIHolder>(nullptr, &container, controller, nullptr, 328, MkHolderKind::kEditingView);
  holder->SendCommand(MkViewCmd::kMakeCurrentByIndicator);
  // The command is already on the queue when the holder goes, and the controller follows. The
  // drain comes last on purpose: a command still waiting for the controller would then reach freed
  // memory.
  holder.reset();
  controller->DeleteSelf();
  veventQueue::Main().Drain();
  EXPECT_TRUE(sink.empty()) << "nothing delivered to a freed controller";
}

TEST_F(EditingClumps, APictureIndicatorIsAtMostOneLineHighInOutline) {
  // No picture here: the size follows the tag's rule with nothing to show.
  host.SetState(MkClumpState::kShown);
  host.status = MkClumpHost::kStatusOutline;
  auto holder = MkMake<MkAdornClumpSIHolder>(nullptr, &container, &host, nullptr, MkClumpTag::kPicture,
                                             MkHolderKind::kEditingView);
  // Checked as an upper limit and not as an exact size, because no picture is loaded to give one.
  EXPECT_LE(holder->PlaceAt(0, 0).height, MkSpecialIndicatorX::kOutlineHeight);
  // Its press sends 1913, not 1818.
  holder->SendCommand(MkViewCmd::kMakeCurrentByIndicator);
  veventQueue::Main().Drain();
  // The holder exchanges the command for a picture's tag. Tag 328, given the same
  // kMakeCurrentByIndicator in an earlier test, passes it on as it is.
  EXPECT_EQ(host.heard, std::vector<std::int32_t>{MkViewCmd::kReferenceClicked});
}

TEST_F(EditingClumps, TheOutlineBoxShowsOnlyWhileCollapsedAndTakesClicksAndKeys) {
  host.SetState(MkClumpState::kShown);
  auto box = MkMake<MkOutLineBox>(nullptr, &container, &host);
  // The controller is shown, but that is not enough: the box stays hidden while nothing is
  // collapsed.
  EXPECT_EQ(box->GetDisplayState(), MkClumpState::kHidden);
  host.collapsed = true;
  box->SetDisplayState(MkClumpState::kShownInReference);
  // Once collapsed, the box keeps the state it was given and does not reduce kShownInReference to
  // kShown.
  EXPECT_EQ(box->GetDisplayState(), MkClumpState::kShownInReference);
  host.width = 300;
  // The box is as wide as the offer, 300 here, and one line of 16 high.
  EXPECT_EQ(box->PlaceAt(0, 0), (vsize{300, 16}));
  vbuttonEvent press;
  box->HandleButtonDown(press);
  press.clicks = 2;
  EXPECT_TRUE(box->HandleButtonDown(press));
  EXPECT_TRUE(box->HandleKey(ClumpKey(vkey::kBackspace)));
  EXPECT_TRUE(box->HandleKey(ClumpKey(vkey::kReturn)));
  EXPECT_FALSE(box->HandleKey(ClumpKey('a')));
  // In order: the single press, the double press, Backspace and Return. The letter was not handled
  // and adds nothing.
  EXPECT_EQ(host.heard, (std::vector<std::int32_t>{1834, 1835, 1918, 1903}));
}

TEST_F(EditingClumps, TheAttributeNameAndTheReferenceViewTurnPressesIntoCommands) {
  auto name = MkMake<MkAttView>(nullptr, &container, &host, nullptr);
  EXPECT_EQ(name->GetClumpTag(), MkClumpTag::kAttributeName);
  EXPECT_EQ(name->PlaceAt(0, 0), (vsize{120, 20}));
  vbuttonEvent press;
  // False does not mean that nothing happened: the single press still sends 1905 and then leaves
  // the event to others. The marker's single click, by contrast, sends nothing.
  EXPECT_FALSE(name->HandleButtonDown(press));
  press.clicks = 2;
  EXPECT_TRUE(name->HandleButtonDown(press));
  EXPECT_EQ(host.heard, (std::vector<std::int32_t>{1905, 1473}));

  host.heard.clear();
  const std::uint32_t cmd = vkey::kCommand | vkey::kControl;
  // These keys differ from the talker's. Backspace with the command modifier is 1912 here and 1918
  // there, and Left reaches 1953 without Alt, where the talker gives 1957.
  EXPECT_EQ(MkILRefView::KeyCommand(ClumpKey(vkey::kBackspace, cmd)), 1912);
  EXPECT_EQ(MkILRefView::KeyCommand(ClumpKey(vkey::kReturn, cmd)), 1917);
  EXPECT_EQ(MkILRefView::KeyCommand(ClumpKey(vkey::kLeft, cmd)), 1953);
  EXPECT_EQ(MkILRefView::KeyCommand(ClumpKey(vkey::kReturn)), 1903);
  EXPECT_EQ(MkILRefView::KeyCommand(ClumpKey('a')), std::nullopt);
}

TEST(MkTextItemValue, ATextThatIsNoNumberBeepsAndBringsTheLastValueBack) {
  vscriptedInteraction script;
  vscriptedInteraction::Scope scope{script};
  auto item = MkMake<MkTextItem>();
  EXPECT_EQ(item->GetLastValue(), 0);
  item->SetLastValue(7);
  item->SetText("12a");
  // Reading the value does more than parse. On bad text it beeps, puts the last value back into
  // the field and returns it, so "12a" is not taken as 12.
  EXPECT_EQ(item->GetIntegerValue(), 7);
  EXPECT_EQ(item->GetText(), "7");
  EXPECT_EQ(script.Beeps(), 1);
  item->SetText("42");
  EXPECT_EQ(item->GetIntegerValue(), 42);
  // Reading 42 does not make it the value to fall back on; that changes through SetLastValue.
  EXPECT_EQ(item->GetLastValue(), 7) << "a good parse keeps the last valid value";
  item->SetIntegerText(-3);
  EXPECT_EQ(item->GetText(), "-3");
  // SetIntegerText writes the text alone and leaves the fallback at 7.
  EXPECT_EQ(item->GetLastValue(), 7);
}

}  // namespace
