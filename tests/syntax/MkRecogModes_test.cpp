// Recognition modes: the mode table of both languages, the mode stack and its unwinding, the
// SGML content rows chosen by the open element, and the first characters of a row.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>

#include "foundation/base/MkOwner.h"
#include "syntax/MkDelimiterRoles.h"
#include "syntax/MkDelimitersXML.h"
#include "syntax/MkOpenElementContext.h"
#include "syntax/MkRecogModeEntry.h"
#include "syntax/MkRecogModesSGML.h"
#include "syntax/MkRecogModesXML.h"

namespace {

namespace R = MkDelimRole;

// Drives the mode stack and the table of roles that decide which delimiters are recognised. A test
// pushes a mode with its delimiter and level, and IsRecognised and CurrentRowChars then answer
// from the row of the top entry. XML uses the row of the mode itself, while SGML may pick another
// row for modes 0 and 10 by the content type of the open element; this class supplies that type as
// a fixed number. CurrentRowChars also needs delimiters bound beforehand, since the table holds
// roles and not characters.
class FixedContent : public MkOpenElementContext {
 public:
  explicit FixedContent(std::int32_t type) : m_type(type) {}
  std::int32_t OpenElementContentType() override { return m_type; }

 private:
  std::int32_t m_type;
};

// The count is a number of bytes, while CurrentRowChars returns the index of the last one, so
// callers pass its result plus one.
std::string Bytes(const std::array<std::uint8_t, 35>& buffer, int count) {
  return std::string(buffer.begin(), buffer.begin() + count);
}

TEST(RecogModes, AnEmptyStackRecognisesEveryRole) {
  MkRecogModesXML modes(nullptr);
  MkDelimitersXML delimiters(nullptr);
  modes.BindDelimiters(&delimiters);
  // 33 and 500 are what an empty stack answers for mode and delimiter; no entry holds them.
  EXPECT_EQ(modes.CurrentMode(), 33);
  EXPECT_EQ(modes.GetModeDelimiter(), 500);
  for (std::int16_t role = R::kFirst; role <= R::kLast; ++role) EXPECT_TRUE(modes.IsRecognised(role)) << role;
  EXPECT_TRUE(modes.IsMarkupMode());
  std::array<std::uint8_t, 35> buffer;
  // Filled with a non-zero byte so that the check below shows the call clears the whole buffer,
  // even when it returns -1.
  buffer.fill(0xAA);
  EXPECT_EQ(modes.CurrentRowChars(buffer.data()), -1);
  for (std::uint8_t b : buffer) EXPECT_EQ(b, 0);
  EXPECT_EQ(modes.PopMode(), nullptr);
}

TEST(RecogModes, WhatTheXMLModesRecognise) {
  const struct {
    std::int32_t mode;
    std::int16_t role;
    bool recognised;
  } cases[] = {
      {21, R::kEtago, false}, {21, R::kCommentOpen, true}, {21, R::kCommentClose, false},
      {21, R::kMdo, true},    {24, R::kCommentOpen, true},  {24, R::kStago, true},
      {24, R::kVi, false},    {25, R::kVi, true},           {25, R::kNet, true},
      {28, R::kMsc, true},    {28, R::kDsc, false},         {30, R::kCommentClose, true},
      {30, R::kMinus, false}, {0, R::kStago, false},        // the SGML rows stay empty
      {40, R::kStago, false},                               // no such mode
  };
  for (const auto& c : cases) {
    // A new set for each case, so the pushed mode is the only entry on the stack.
    MkRecogModesXML modes(nullptr);
    modes.PushMode(c.mode, R::kNone, -1);
    EXPECT_EQ(modes.IsRecognised(c.role), c.recognised) << c.mode << " " << c.role;
  }
}

TEST(RecogModes, TheFirstCharactersOfTheContentRowStopAtItsEmptyCell) {
  MkRecogModesXML modes(nullptr);
  MkDelimitersXML delimiters(nullptr);
  modes.BindDelimiters(&delimiters);
  modes.PushMode(MkRecogModesXML::kContent, R::kTagc, -1);
  std::array<std::uint8_t, 35> buffer;
  buffer.fill(0xAA);
  // The result is the index of the last character written: 5 stands for six characters, and -1 for
  // none.
  EXPECT_EQ(modes.CurrentRowChars(buffer.data()), 5);
  EXPECT_EQ(Bytes(buffer, 6), "<&&<<<");  // STAGO ERO CRO ETAGO marked section PIO
  for (int i = 6; i < 35; ++i) EXPECT_EQ(buffer[i], 0) << i;
  EXPECT_TRUE(modes.IsRecognised(R::kCommentOpen));  // past the empty cell, still in the row

  // The mode is pushed but no delimiters are bound, so there are no characters to take and the
  // result is -1.
  MkRecogModesXML unbound(nullptr);
  unbound.PushMode(MkRecogModesXML::kContent, R::kTagc, -1);
  EXPECT_EQ(unbound.CurrentRowChars(buffer.data()), -1);
}

TEST(RecogModes, MarkupModesOfXML) {
  for (std::int32_t mode = 21; mode <= 33; ++mode) {
    MkRecogModesXML modes(nullptr);
    // 33 is what the empty stack reports, so that case is tested without a push.
    if (mode != 33) modes.PushMode(mode, R::kNone, -1);
    bool markup = mode == 21 || mode == 25 || mode == 31 || mode == 32 || mode == 33;
    EXPECT_EQ(modes.IsMarkupMode(), markup) << mode;
  }
  MkRecogModesSGML sgml(nullptr);
  sgml.PushMode(5, R::kLit, 0);
  EXPECT_TRUE(sgml.IsMarkupMode());
}

TEST(RecogModes, ToggleTwiceReturnsTheStackToWhereItWas) {
  MkRecogModesXML modes(nullptr);
  modes.PushMode(MkRecogModesXML::kContent, R::kTagc, -1);
  // Comment is not the top mode yet, so the first toggle pushes it. The second finds it on top and
  // pops it, which is why the depth ends at 1 and not at 3.
  modes.ToggleMode(MkRecogModesXML::kComment, R::kCommentOpen, 2);
  EXPECT_EQ(modes.CurrentMode(), MkRecogModesXML::kComment);
  EXPECT_EQ(modes.GetModeDelimiter(), R::kCommentOpen);
  modes.ToggleMode(MkRecogModesXML::kComment, R::kCommentOpen, 2);
  EXPECT_EQ(modes.CurrentMode(), MkRecogModesXML::kContent);
  EXPECT_EQ(modes.Depth(), 1);
}

TEST(RecogModes, PopToLevelUnwindsDownToTheInitialEntry) {
  MkRecogModesXML modes(nullptr);
  modes.PushMode(21, R::kMdo, -1);
  modes.PushMode(24, R::kStago, 0);
  modes.PushMode(25, R::kStago, 1);
  // Entries on top whose level is at least the given one are removed. The levels here are -1, 0
  // and 1: PopToLevel(1) takes the last, PopToLevel(0) the middle one, and a repeated 0 finds
  // nothing more. The entry at -1 goes only when -1 itself is given.
  modes.PopToLevel(1);
  EXPECT_EQ(modes.Depth(), 2);
  modes.PopToLevel(0);
  EXPECT_EQ(modes.Depth(), 1);
  modes.PopToLevel(0);
  EXPECT_EQ(modes.Depth(), 1);
  EXPECT_EQ(modes.CurrentMode(), 21);
  modes.PopToLevel(-1);
  EXPECT_EQ(modes.Depth(), 0);
}

TEST(RecogModes, RetopChangesTheTopOnlyAndNothingOnAnEmptyStack) {
  MkRecogModesXML modes(nullptr);
  // None of the three setters pushes an entry when the stack is empty, so the depth stays 0.
  modes.SetTop(25, R::kStago, 4);
  modes.SetTopMode(25);
  modes.SetTopModeDelimiter(25, R::kStago);
  EXPECT_EQ(modes.Depth(), 0);

  modes.PushMode(25, R::kStago, 3);
  // Mode and delimiter change, but the level 3 given at the push stays, as the popped entry shows.
  modes.SetTopModeDelimiter(24, R::kTagc);
  // Popping hands the entry to the caller, who can give it back through PushEntry.
  MkOwner<MkRecogModeEntry> top = modes.PopMode();
  ASSERT_TRUE(top);
  EXPECT_EQ(top->GetMode(), 24);
  EXPECT_EQ(top->GetDelimiter(), R::kTagc);
  EXPECT_EQ(top->GetLevel(), 3);

  modes.PushEntry(std::move(top));
  // SetTop replaces mode, delimiter and level together; SetTopMode below leaves the delimiter kMdo
  // in place.
  modes.SetTop(21, R::kMdo, 7);
  EXPECT_EQ(modes.CurrentMode(), 21);
  modes.SetTopMode(30);
  EXPECT_EQ(modes.CurrentMode(), 30);
  EXPECT_EQ(modes.GetModeDelimiter(), R::kMdo);
}

TEST(RecogModes, SGMLContentRowsFollowTheOpenElement) {
  const struct {
    std::int32_t mode;
    std::int32_t contentType;  // 0: no context supplied
    std::int16_t role;
    bool recognised;
  } cases[] = {
      {0, 2, R::kNet, false},  // RCDATA: row 14, which lacks NET
      {0, 3, R::kNet, false},  // CDATA: row 14
      {0, 4, R::kNet, true},   // model group: row 0
      {0, 7, R::kNet, true},
      {0, 1, R::kNet, false},  // #PCDATA in mode 0: row 14
      {0, 5, R::kStago, true},
      {10, 1, R::kNet, true},  // #PCDATA after a NET-enabling tag: row 17
      {10, 2, R::kNet, false},
      {10, 4, R::kNet, false},  // row 10 is empty
      {0, 0, R::kNet, true},
      {9, 2, R::kVi, true},  // other modes use their own row
      {21, 4, R::kMdo, false},  // the XML rows stay empty in the SGML variant
  };
  for (const auto& c : cases) {
    MkRecogModesSGML modes(nullptr);
    FixedContent content(c.contentType);
    // The set asks this object when a role is looked up, so it must still exist then. Without a
    // context the mode's own row is used: mode 0 then recognises NET, as it does for a model
    // group.
    if (c.contentType != 0) modes.SetContext(&content);
    modes.PushMode(c.mode, R::kTagc, -1);
    EXPECT_EQ(modes.IsRecognised(c.role), c.recognised) << c.mode << " " << c.contentType << " " << c.role;
  }
}

TEST(RecogModes, TheTablesOfBothLanguages) {
  MkRecogModesSGML sgml(nullptr);
  MkRecogModesXML xml(nullptr);
  MkRecogModes base(nullptr);
  EXPECT_EQ(sgml.Cell(0, 0), R::kCro);
  EXPECT_EQ(sgml.Cell(6, 13), R::kOpt);
  // 500 marks an empty cell. Row 6 has its last role in cell 13 and is empty from there on.
  EXPECT_EQ(sgml.Cell(6, 14), 500);
  EXPECT_EQ(sgml.Cell(21, 0), 500);
  // A tag's literals recognise entity references and their own close, not "%".
  EXPECT_EQ(sgml.Cell(MkRecogModesSGML::kLitValue, 0), R::kEro);
  EXPECT_EQ(sgml.Cell(MkRecogModesSGML::kLitValue, 2), R::kLit);
  EXPECT_EQ(sgml.Cell(MkRecogModesSGML::kLitaValue, 2), R::kLita);
  EXPECT_EQ(xml.Cell(21, 24), R::kCommentOpen);
  // Cell 6 of this row is empty while cell 7 holds a role. A search for a role must therefore go
  // on past an empty cell, although CurrentRowChars stops at one.
  EXPECT_EQ(xml.Cell(24, 6), 500);
  EXPECT_EQ(xml.Cell(24, 7), R::kCommentOpen);
  EXPECT_EQ(xml.Cell(4, 0), 500);
  // The base class carries the SGML table, so a change to one must be made to the other as well.
  for (std::int32_t mode = 0; mode < MkRecogModes::kModes; ++mode)
    for (std::int32_t cell = 0; cell < MkRecogModes::kCells; ++cell)
      EXPECT_EQ(base.Cell(mode, cell), sgml.Cell(mode, cell)) << mode << " " << cell;
}

}  // namespace
