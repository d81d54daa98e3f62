// The attribute dialogs read their items as the attribute manager's codes: each choice of the
// two pop-ups is its declared value or default kind, a shown definition comes back as it was,
// and the name group is the names typed.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/MkAttAssignDial.h"
#include "app/MkAttEditDial.h"
#include "app/MkDialog.h"
#include "app/MkSelectList.h"
#include "dtd/MkAttDefinition.h"
#include "dtd/MkAttributeCodes.h"
#include "foundation/base/MkHandle.h"
#include "foundation/base/MkIList.h"
#include "kit/core/vscriptedInteraction.h"
#include "kit/gui/vcomboPopdown.h"
#include "kit/gui/vtextitem.h"

namespace {

class AttributeEdit : public ::testing::Test {
 protected:
  // The dialog member is already made when this body runs, so every test starts with an open
  // dialog and empty answers to be read from its items.
  AttributeEdit() { dialog->Open(nullptr, nullptr); }
  template <class Item>
  Item* Find(const char* name) {
    return vcast<Item>(dialog->GetDialog()->FindItem(vnameIntern(name)));
  }
  void TearDown() override { EXPECT_EQ(script.Verify(), ""); }

  vscriptedInteraction script;
  vscriptedInteraction::Scope scope{script};
  // Declared last and so destroyed first, while the script still answers for it.
  MkOwner<MkAttEditDial> dialog = MkMake<MkAttEditDial>();
};

TEST_F(AttributeEdit, EachChoiceIsItsCode) {
  using namespace MkDeclaredValue;
  using namespace MkDefaultKind;
  // The order is that of the pop-up's rows, counted from 0: row 0 is kCData and row 15 kNameGroup.
  // A row moved in the layout has to move here as well.
  const std::int16_t declared[] = {kCData,   kEntity, kEntities, kId,      kIdRef,   kIdRefs,
                                   kName,    kNames,  kNmToken,  kNmTokens, kNumber, kNumbers,
                                   kNuToken, kNuTokens, kNotation, kNameGroup};
  const std::int16_t kinds[] = {kFixed, kRequired, kCurrent, kConref, kImplied, kValue};
  auto* types = Find<vcomboPopdown>(MkAttEditDial::kTypesItem);
  auto* rule = Find<vcomboPopdown>(MkAttEditDial::kRuleItem);
  ASSERT_TRUE(types && rule);
  // The first two loops go from a row to its code. The two after them go from a code to its row
  // and back, which is how a stored definition is shown.
  for (int row = 0; row < 16; ++row) {
    types->SelectRow(row);
    EXPECT_EQ(dialog->GetDeclaredValue(), declared[row]) << row;
  }
  for (int row = 0; row < 6; ++row) {
    rule->SelectRow(row);
    EXPECT_EQ(dialog->GetDefaultKind(), kinds[row]) << row;
  }
  // Each code shows its own choice.
  for (std::int16_t code : declared) {
    dialog->SetDeclaredValue(code);
    EXPECT_EQ(dialog->GetDeclaredValue(), code);
  }
  for (std::int16_t code : kinds) {
    dialog->SetDefaultKind(code);
    EXPECT_EQ(dialog->GetDefaultKind(), code);
  }
}

TEST_F(AttributeEdit, AnEmptyNameIsToldAndAnswersNothing) {
  script.ExpectMessage(MkAttEditDial::kNameRequiredText);
  // The name field is still empty, so the answer is null and the one scripted message is used up.
  // The next call finds a name and must not complain again.
  EXPECT_EQ(dialog->GetName(), nullptr);
  Find<vtextitem>(MkAttEditDial::kNameItem)->SetText("status");
  // The handle returned belongs to the caller, so the test deletes it.
  std::unique_ptr<MkHandle> name(dialog->GetName());
  EXPECT_EQ(*name->GetText(), "status");
}

TEST_F(AttributeEdit, AShownDefinitionReadsBack) {
  MkAttDefinition definition(2001, new MkHandle("status"), MkDeclaredValue::kNmToken, MkDefaultKind::kValue,
                             new MkHandle("draft"));
  dialog->ShowDefinition(&definition);
  std::unique_ptr<MkHandle> name(dialog->GetName());
  // Both handles are deleted here, so they have to be new ones and not those of the definition
  // shown.
  std::unique_ptr<MkHandle> value(dialog->GetDefaultValue());
  EXPECT_EQ(*name->GetText(), "status");
  EXPECT_EQ(*value->GetText(), "draft");
  EXPECT_EQ(dialog->GetDeclaredValue(), MkDeclaredValue::kNmToken);
  EXPECT_EQ(dialog->GetDefaultKind(), MkDefaultKind::kValue);
}

TEST_F(AttributeEdit, TheNameGroupIsTheNamesTyped) {
  // Parentheses, bars, commas and blanks only separate: "(gif | png , jpeg)" gives three names. A
  // name typed twice counts once, and blanks alone give no name.
  const struct {
    const char* typed;
    int count;
    const char* first;
  } cases[] = {{"", 0, ""}, {"  ", 0, ""}, {"gif", 1, "gif"}, {"(gif | png , jpeg)", 3, "gif"}, {"a a", 1, "a"}};
  auto* group = Find<vtextitem>(MkAttEditDial::kGroupItem);
  ASSERT_TRUE(group);
  for (const auto& c : cases) {
    group->SetText(c.typed);
    std::unique_ptr<MkIList> names(dialog->GetNameGroup());
    // A null answer counts as no names, so the blank cases need no list.
    EXPECT_EQ(names ? names->Count() : 0, c.count) << c.typed;
    if (names) { EXPECT_EQ(*names->NameAt(1), c.first) << c.typed; }
  }
}

// The pair is the attribute's position and then the element's, both from 1, with 0 for nothing
// selected. Rows count from 0, so selecting row 1 reads as 2.
TEST(AttributeAssign, TheSelectionIsTheTwoRows) {
  auto dialog = MkMake<MkAttAssignDial>();
  dialog->Open(nullptr, nullptr);
  auto attributes = MkMake<MkIList>();
  auto elements = MkMake<MkIList>();
  for (const char* name : {"id", "status"}) attributes->AppendName(std::make_unique<std::string>(name));
  for (const char* name : {"memo", "to", "body"}) elements->AppendName(std::make_unique<std::string>(name));
  dialog->SetAttributeList(attributes.get());
  dialog->SetElementList(elements.get());
  EXPECT_EQ(dialog->GetSelection(), std::make_pair(0, 0));
  dialog->GetAttributes()->SelectRow(1);
  EXPECT_EQ(dialog->GetSelection(), std::make_pair(2, 0));
  dialog->GetElements()->SelectRow(2);
  EXPECT_EQ(dialog->GetSelection(), std::make_pair(2, 3));
  // The dialog was made first and is destroyed last, so the lists are taken away from it while
  // they still exist.
  dialog->SetAttributeList(nullptr);
  dialog->SetElementList(nullptr);
}

}  // namespace
