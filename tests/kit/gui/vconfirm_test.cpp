// Modal dialogs from layouts: the script answers with a button and values
// without showing anything; on screen the buttons end the run.
#include <gtest/gtest.h>

#include <QTimer>

#include "GuiTestSupport.h"
#include "kit/core/vscriptedInteraction.h"
#include "kit/gui/vbutton.h"
#include "kit/gui/vconfirm.h"
#include "kit/gui/vsimulate.h"
#include "kit/gui/vtextitem.h"
#include "kit/gui/vtoggle.h"

namespace {

// The names of the items matter: the script sets values by them, and the button's name is what a
// run answers with. "Ok" is also the default button, which Return pushes.
constexpr const char* kEntityName = R"({"Dialogs": {"GetEntNameDlog": {
  "title": "Entity name",
  "layout": {"column": [
    {"kind": "text", "name": "GetEntName", "text": "amp"},
    {"kind": "toggle", "name": "EntityData", "title": "Data"},
    {"row": [{"kind": "button", "name": "Ok", "title": "OK", "default": true},
             {"kind": "button", "name": "Cancel", "title": "Cancel"}]}
  ]}}}})";

TEST(vconfirm, TheScriptAnswersWithAButtonAndTheItemsValues) {
  GuiResources resources(kEntityName);
  vscriptedInteraction script;
  vscriptedInteraction::Scope scope(script);
  script.ExpectDialog("GetEntNameDlog", "Ok", {{"GetEntName", "nbsp"}, {"EntityData", "On"}});
  // An empty button name is a dialog left without pushing any button, which Process reports as 2
  // below; Ok gives 1.
  script.ExpectDialog("GetEntNameDlog", "");
  vconfirm dialog;
  dialog.Init();
  ASSERT_TRUE(dialog.LoadNamed("GetEntNameDlog"));
  EXPECT_EQ(dialog.Process(), 1);
  EXPECT_EQ(vcast<vtextitem>(dialog.FindItem("GetEntName"))->GetText(), "nbsp");
  EXPECT_TRUE(vcast<vtoggle>(dialog.FindItem("EntityData"))->IsOn());
  EXPECT_FALSE(dialog.IsOpen()) << "nothing is shown to a script";
  EXPECT_EQ(dialog.Process(), 2);
  EXPECT_EQ(script.Verify(), "");
  ASSERT_EQ(script.Dialogs().size(), 2u);
  // Taken from the first request, although the item itself already holds "nbsp" by now: the values
  // were copied before the script's were put in.
  EXPECT_EQ(script.Dialogs()[0].values.at("GetEntName"), "amp") << "the request shows the values before the run";
  EXPECT_EQ(script.Dialogs()[0].values.at("EntityData"), "Off");
}

TEST(vconfirm, OnScreenAButtonOrTheCloseBoxEndsTheRun) {
  GuiResources resources(kEntityName);
  vconfirm dialog;
  dialog.Init();
  ASSERT_TRUE(dialog.LoadNamed("GetEntNameDlog"));
  // RunModal does not return until the dialog ends, so the click has to be queued beforehand. The
  // zero timer fires once the modal loop is turning and the dialog is up.
  QTimer::singleShot(0, [&] { vsimulate::Click(*dialog.FindItem("Cancel")); });
  EXPECT_EQ(dialog.RunModal(), "Cancel");
  EXPECT_FALSE(dialog.IsOpen());
  // The same dialog runs again after being closed, so a run must leave nothing behind that would
  // end or answer the next one.
  QTimer::singleShot(0, [&] { vsimulate::CloseBox(dialog); });
  EXPECT_EQ(dialog.RunModal(), "");
  QTimer::singleShot(0, [&] { vsimulate::Key(dialog, vkeystroke{vkey::kReturn, 0, {}}); });
  EXPECT_EQ(dialog.Process(), 1) << "Return pushes the default button, named Ok";
}

}  // namespace
