// The other-character dialog as the export manager keeps it: made once over the document's named
// characters, then retargeted and raised; its commands reach it through the export manager; the
// code typed goes to the target as 1814; a target forgotten gets nothing.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/MkDialog.h"
#include "app/MkExportMgr.h"
#include "app/MkOtherCharDial.h"
#include "foundation/base/MkIList.h"
#include "foundation/base/MkMachineData.h"
#include "foundation/base/MkManager.h"
#include "kit/core/vscriptedInteraction.h"
#include "kit/gui/vtextitem.h"
#include "tests/app/AppTestSupport.h"
#include "views/base/MkCommands.h"

namespace {

class CharacterTarget : public MkManager {
 public:
  CharacterTarget() { Init(); }
  using MkManager::Machine;
  // The data is owned by this call and freed on return, so its number is copied out. A command
  // that came without data is noted as -1, which tells it from one carrying 0.
  void Machine(std::int32_t command, MkOwner<MkMachineData> data) override {
    heard.push_back({command, data ? data->GetNumber() : -1});
  }
  std::vector<std::pair<std::int32_t, std::int32_t>> heard;
};

MkOwner<MkIList, MkEnd::WithObjects> CharacterNames(
    std::initializer_list<std::pair<const char*, std::int32_t>> entries) {
  auto list = MkMake<MkIList, MkEnd::WithObjects>();
  // An entry is a name and a code with no object. Entries go in sorted by name, so a position in
  // the list need not match the order in the braces.
  for (const auto& [name, code] : entries)
    list->InsertSortedByName(std::make_unique<std::string>(name), code, nullptr);
  return list;
}

class OtherCharExport : public ::testing::Test {
 protected:
  MkExportMgr* Exports() { return MkExportMgr::Instance(); }
  // Call it after the dialog was opened. A failed assertion here ends this helper, not the test
  // that called it.
  void TypeCode(const char* code) {
    auto* field = vcast<vtextitem>(
        Exports()->GetOtherCharDialog()->GetDialog()->FindItem(vnameIntern(MkOtherCharDial::kValueItem)));
    ASSERT_TRUE(field);
    field->SetText(code);
  }
  vscriptedInteraction script;
  vscriptedInteraction::Scope scope{script};
  StartedApp app;
  CharacterTarget first;
  CharacterTarget second;
};

TEST_F(OtherCharExport, OneDialogIsRetargetedAndItsInsertReachesTheTarget) {
  Exports()->Machine(MkCmd::kOcInsert);  // no dialog yet: ignored
  EXPECT_EQ(Exports()->GetOtherCharDialog(), nullptr);

  Exports()->OpenOtherCharDialog(&first, CharacterNames({{"amp", 38}, {"lt", 60}}));
  MkOtherCharDial* dialog = Exports()->GetOtherCharDialog();
  ASSERT_TRUE(dialog && dialog->GetDialog());
  EXPECT_TRUE(dialog->GetDialog()->IsOpen());
  EXPECT_EQ(dialog->GetList()->Count(), 2);
  // 65 is neither of the listed codes 38 and 60, so a 65 at the target shows that the field's text
  // was sent, turned into a number.
  TypeCode("65");
  Exports()->Machine(MkCmd::kOcInsert);
  EXPECT_EQ(first.heard, (std::vector<std::pair<std::int32_t, std::int32_t>>{{MkCmd::kOcInsert, 65}}));

  // Cancel closes the window but keeps the dialog object, so the pointer taken above can be
  // compared after the second open.
  Exports()->Machine(MkCmd::kOcCancel);
  EXPECT_FALSE(dialog->GetDialog()->IsOpen());
  Exports()->OpenOtherCharDialog(&second, CharacterNames({{"quot", 34}}));
  EXPECT_EQ(Exports()->GetOtherCharDialog(), dialog) << "no second dialog";
  EXPECT_TRUE(dialog->GetDialog()->IsOpen());
  EXPECT_EQ(dialog->GetTarget(), &second);
  EXPECT_EQ(dialog->GetList()->Count(), 1) << "the second document's names";
  // 0 names the first row, quot with code 34. Nothing is typed this time, so the 34 comes from the
  // choice.
  Exports()->Machine(MkCmd::kOcChoice, MkMake<MkMachineData>(0));
  Exports()->Machine(MkCmd::kOcInsert);
  EXPECT_EQ(second.heard, (std::vector<std::pair<std::int32_t, std::int32_t>>{{MkCmd::kOcInsert, 34}}))
      << "the choice put its code in the field";

  Exports()->ForgetOtherCharTarget(&first);
  EXPECT_EQ(dialog->GetTarget(), &second) << "another target stays";
  Exports()->ForgetOtherCharTarget(&second);
  Exports()->Machine(MkCmd::kOcInsert);
  EXPECT_EQ(second.heard.size(), 1U);
  // The count covers the whole test: the insert sent before there was a dialog made no beep, the
  // one after the target was forgotten did.
  EXPECT_EQ(script.Beeps(), 1) << "no target: the beep";
}

}  // namespace
