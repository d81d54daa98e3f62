// A link made over the DTD model's element match data reaches the document's edit manager, which
// tells its views the element that link was for: the element match data's current element, not
// the local styles' one, and no element at all when none is current.
#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "dtd/MkEddInfo.h"
#include "foundation/base/MkIList.h"
#include "foundation/ports/MkStyleQueries.h"
#include "tests/views/EditMgrTestSupport.h"
#include "views/MkDSUVCtrl.h"
#include "views/MkEditCommands.h"
#include "views/MkElementMmiData.h"

namespace {

// The style manager's side of the element match data: made over the model's elements and one
// element kind of its own.
class MatchQueries : public MkStyleQueries {
 public:
  MatchQueries() {
    kinds->AddNameNumberObject(std::make_unique<std::string>("text1"), 102, nullptr);
    Install(this);
  }
  ~MatchQueries() override { Remove(this); }
  MkSharedData* NewElementMatchData(MkIList* elements) override {
    made = MkMake<MkElementMmiData>(elements, kinds.get()).release();
    return made;  // the model owns it
  }
  MkElement* CurrentMatchElement(MkSharedData* data) override {
    auto* match = vcast<MkElementMmiData>(data);
    return match ? match->CurrentElement() : nullptr;
  }
  MkOwner<MkIList> kinds = MkMake<MkIList>();
  MkElementMmiData* made = nullptr;
};

// A view among the root view's sub-controls: it notes each style change it is told of.
class StyleChangeProbe : public MkDSUVCtrl {
 public:
  void StyleChanged(std::int32_t command, std::int16_t value) override { heard.emplace_back(command, value); }
  std::vector<std::pair<std::int32_t, std::int32_t>> heard;
};

class EditMgrStyleChangeTest : public EditMgrTest {
 protected:
  EditMgrStyleChangeTest() {
    m.model->EnsureElementMatchData();  // as the tree's building makes it once styles are there
    Opened();
    root = vcast<MkDSUVCtrl>(editor->GetRootView());
    if (!root) return;
    probe.Init();
    probe.SetParentControl(root);
    root->AppendSubControl(&probe);
  }
  ~EditMgrStyleChangeTest() override { TakeProbeOut(); }
  void TakeProbeOut() {
    if (!root) return;
    root->RemoveSubControl(&probe);
    probe.SetParentControl(nullptr);
    root = nullptr;
  }
  MatchQueries queries;
  MkDSUVCtrl* root = nullptr;
  StyleChangeProbe probe;
};

TEST_F(EditMgrStyleChangeTest, ALinkOverTheElementMatchTellsTheViewsItsCurrentElement) {
  ASSERT_TRUE(root && queries.made);
  MkElementMmiData* match = queries.made;
  const struct {
    const char* name;
    MkElement* current;
    std::int32_t key;
  } cases[] = {
      {"para linked", para, para->GetElementId()},
      {"doc linked", docElement, docElement->GetElementId()},
      {"none current", nullptr, 777},
  };
  for (const auto& c : cases) {
    probe.heard.clear();
    match->SetCurrent(0);
    if (c.current) match->SelectByNumber(c.current->GetElementId());
    ASSERT_EQ(match->CurrentElement(), c.current) << c.name;
    // As the link of a dialog over the match tells the match's other clients.
    match->MachineToClients(nullptr, MkEditCmd::kBroadcastMatchElement);
    EXPECT_EQ(probe.heard,
              (std::vector<std::pair<std::int32_t, std::int32_t>>{{MkEditCmd::kBroadcastMatchElement, c.key}}))
        << c.name;
  }
}

TEST_F(EditMgrStyleChangeTest, TheEditManagerLeavesTheElementMatchWhenItGoes) {
  ASSERT_TRUE(root && queries.made);
  MkIListExt* clients = queries.made->GetClients();
  ASSERT_TRUE(clients);
  std::int32_t entries = 0;
  for (std::int32_t p = 1; p <= clients->Count(); ++p) entries += clients->ObjectAt(p) == editor.get();
  EXPECT_EQ(entries, 1);
  // Gone, it is never told of a later link.
  TakeProbeOut();
  walker.reset();  // it names the edit manager as its owner
  editor.reset();
  EXPECT_EQ(clients->Count(), 0);
}

}  // namespace
