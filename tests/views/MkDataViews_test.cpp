// The view controls that the leaf data make through the class registry: each registers with
// its data under its kind, takes the commands the data and the chunks send, and goes or stays
// when its data is deleted.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "foundation/base/MkHandle.h"
#include "foundation/base/MkIList.h"
#include "foundation/base/MkMachineData.h"
#include "foundation/base/MkManager.h"
#include "foundation/document/MkDataCompound.h"
#include "foundation/document/MkDataText.h"
#include "foundation/document/MkGIFData.h"
#include "foundation/document/MkSHRef.h"
#include "foundation/ports/MkDataView.h"
#include "kit/core/vtext.h"
#include "views/MkCompoundVC.h"
#include "views/MkGIFVCtrl.h"
#include "views/MkSHRefVCtl.h"
#include "views/MkTextVCtrl.h"

namespace {

// Another view of the same text: counts the change notices.
class Watcher : public MkVControl {
 public:
  explicit Watcher(MkSharedData* model) : MkVControl(nullptr, 0, model, nullptr, nullptr, nullptr, 11) {}
  using MkVControl::Machine;
  void Machine(std::int32_t command, MkOwner<MkMachineData>) override {
    if (command == MkSharedData::kCmdChanged) ++notices;
  }
  int notices = 0;
};

TEST(MkDataViewsTest, ATextMakesItsTextViewWhichCountsTypedChanges) {
  MkManager document;
  document.Init();
  auto* text = new MkDataText(nullptr, 0);
  MkVControl* made = text->CreateView(reinterpret_cast<std::intptr_t>(&document), 5, nullptr, nullptr);
  auto* view = vcast<MkTextVCtrl>(made);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->GetText(), text);
  EXPECT_EQ(text->ClientForKind(MkViewKind::kText), view);
  EXPECT_TRUE(view->HasId(&document));
  EXPECT_EQ(view->GetKey(), 5);

  Watcher other(text);
  text->GetKitText()->Insert(0, "typed");  // the chunk edits the store in place ...
  view->Machine(MkViewCommand::kTextEdited);  // ... and tells its control
  EXPECT_EQ(text->GetChangeCount(), 1);
  EXPECT_EQ(other.notices, 1);
  view->Machine(4711);  // ignored
  text->SetText(std::make_unique<std::string>("x"), nullptr, false, true);
  EXPECT_EQ(other.notices, 2);

  delete text;  // the text views go with it (this one only lets go, as it is not on the heap)
  EXPECT_EQ(other.GetModel(), nullptr);
}

TEST(MkDataViewsTest, ACompoundTextMakesACompoundViewThatSuppliesReferenceTexts) {
  auto* text = new MkDataCompound(nullptr, nullptr, 0);
  text->SetText(std::make_unique<std::string>("see "), nullptr, true, false);
  auto* view = vcast<MkCompoundVC>(text->CreateView(0, 0, nullptr, nullptr));
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(text->ClientForKind(MkViewKind::kCompound), view);
  EXPECT_EQ(view->GetText(), text);

  MkHandle name("chap1");
  auto* ref = new MkSHRef(&name, 101, nullptr, 0);
  auto* own = new MkTextVCtrl(0, 0, text, nullptr, nullptr);
  auto* refView = new MkSHRefVCtl(0, 0, ref, nullptr, nullptr, nullptr);
  MkIList run;
  run.Init();
  run.AppendNumberObject(MkViewKind::kText, own);
  run.AppendNumberObject(MkViewKind::kReference, refView);
  text->SetPieces(&run);
  EXPECT_EQ(text->GetKitText()->GetString(), "see &chap1;");
  text->RefreshItemPiece(MkViewCommand::kShowReferenceName, ref, nullptr);
  EXPECT_EQ(text->GetKitText()->GetString(), "see &chap1;");
  std::unique_ptr<MkHandle> plain(view->MakePieceText(text));
  EXPECT_EQ(plain, nullptr);
  text->DropPieces();

  delete text;  // its text view goes with it; the compound view is released, not deleted
  EXPECT_EQ(view->GetModel(), nullptr);
  delete view;
  ref->DeleteSelf();  // and its view with it
}

TEST(MkDataViewsTest, AReferenceViewIsFoundByItsEditManagerAndAsItsOwnTarget) {
  MkHandle name("x");
  auto* ref = new MkSHRef(&name, 101, nullptr, 0);
  MkVControl editManager(static_cast<MkSharedData*>(nullptr), 16);
  MkVControl* made = ref->CreateRefView(0, 3, nullptr, nullptr, &editManager);
  auto* view = vcast<MkSHRefVCtl>(made);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->GetReference(), ref);
  EXPECT_EQ(view->GetEditManager(), &editManager);
  EXPECT_EQ(view->GetKey(), 3);
  EXPECT_EQ(ref->ClientForKind(MkViewKind::kReference), view);
  EXPECT_EQ(ref->FindViewForEditor(&editManager), view);
  EXPECT_EQ(ref->FindViewByTarget(view), view);
  // A copy of the reference is a shorthand reference and builds its own view.
  std::unique_ptr<MkRef> copy(ref->CopyRef());
  auto* copyRef = vcast<MkSHRef>(copy.get());
  ASSERT_NE(copyRef, nullptr);
  MkVControl* copyView = copyRef->CreateRefView(0, 0, nullptr, nullptr, nullptr);
  EXPECT_NE(vcast<MkSHRefVCtl>(copyView), nullptr);
  copy.release()->DeleteSelf();
  ref->DeleteSelf();  // deletes its view
}

TEST(MkDataViewsTest, APictureMakesItsPictureView) {
  auto* data = new MkGIFData;
  data->Init();
  auto* view = vcast<MkGIFVCtrl>(data->CreateView(0, 0, nullptr, nullptr));
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->GetPicture(), data);
  data->DeleteSelf();
}

TEST(MkDataViewsTest, OnlyRegisteredDataViewsAreMade) {
  MkDataText text(nullptr, 0);
  EXPECT_EQ(MkMakeDataView("NoSuchView", {0, 0, &text, nullptr, nullptr, nullptr}), nullptr);
  // A registered class that is no view control, and a control that is no data view.
  EXPECT_EQ(MkMakeDataView("MkHandle", {0, 0, &text, nullptr, nullptr, nullptr}), nullptr);
  EXPECT_EQ(MkMakeDataView("MkVControl", {0, 0, &text, nullptr, nullptr, nullptr}), nullptr);
  EXPECT_EQ(text.GetClients(), nullptr);
}

}  // namespace
