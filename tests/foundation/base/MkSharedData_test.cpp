// Clients of shared data: registration by kind, lookups, broadcasts and
// change notices, and the client deletions.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/base/MkData.h"
#include "foundation/base/MkIListExt.h"
#include "foundation/base/MkMachineData.h"
#include "foundation/base/MkSharedData.h"
#include "foundation/base/MkVControl.h"

namespace {

// Registers logging controls with shared data objects and records what reaches them: commands as
// text in calls, deletions as a count in deaths. Clients are made with new and register while they
// are constructed, so many tests keep no pointer to them. They go through their own DeleteSelf or
// through the model's deletions. Each writes to the log from its destructor, so the log has to
// outlive every client.
struct SharedDataLog {
  std::vector<std::string> calls;
  int deaths = 0;
};

// A control that logs the commands it receives and its deletion.
class Client : public MkVControl {
 public:
  // Handing model and kind to the base constructor registers the control. An id and a key are
  // optional, and FindClient and DeleteClients select by them.
  Client(SharedDataLog* log, std::string name, MkSharedData* model, std::int32_t kind,
         MkManager* id = nullptr, std::intptr_t key = 0)
      : MkVControl(id, key, model, nullptr, nullptr, nullptr, kind), m_log(log), m_name(std::move(name)) {}
  ~Client() override { ++m_log->deaths; }

  // Builds entries such as "a:1101(model)" from the name, the command and whether the data's
  // object is this client's own model. The data belongs to this call and goes when it returns.
  void Machine(std::int32_t command, MkOwner<MkMachineData> data) override {
    std::string entry = m_name + ":" + std::to_string(command);
    if (data) {
      entry += data->GetObject() == GetModel() ? "(model)" : "(other)";
      dataSeen.push_back(data.get());
    }
    m_log->calls.push_back(entry);
    // Runs after the entry is logged, so a handler that deletes clients cannot lose the record of
    // the call in progress.
    if (onCommand) onCommand();
  }
  // Passes on null data, so the entry has no suffix, as in "a:7".
  void Machine(std::int32_t command) override { Machine(command, nullptr); }

  std::vector<MkMachineData*> dataSeen;  // identities only; deleted already
  std::function<void()> onCommand;

 private:
  SharedDataLog* m_log;
  std::string m_name;
};

class MkSharedDataClientTest : public ::testing::Test {
 protected:
  MkSharedDataClientTest() { model = new MkSharedData(nullptr); }
  ~MkSharedDataClientTest() override {
    // The log member is still alive while this body runs, so clients deleted along with the model
    // can still count themselves.
    if (model) model->DeleteSelf();
  }
  // Three clients of kinds 1, 2, 3.
  void AddThree() {
    // The order of registration is the order in which broadcasts reach them.
    a = new Client(&log, "a", model, 1);
    b = new Client(&log, "b", model, 2);
    c = new Client(&log, "c", model, 3);
  }
  SharedDataLog log;
  MkSharedData* model = nullptr;
  Client* a = nullptr;
  Client* b = nullptr;
  Client* c = nullptr;
};

TEST_F(MkSharedDataClientTest, NoClientsUntilTheFirstRegisters) {
  // There is no client list at all before the first registration, so the look-ups, the removal,
  // the notice and the deletion below must each cope with a null list.
  EXPECT_EQ(model->GetClients(), nullptr);
  EXPECT_EQ(model->ClientForKind(0), nullptr);
  EXPECT_EQ(model->FindClient(nullptr, 0), nullptr);
  model->RemoveClient(nullptr);
  model->NotifyChanged();
  model->DeleteAllClients();
  AddThree();
  ASSERT_NE(model->GetClients(), nullptr);
  EXPECT_EQ(model->GetClients()->Count(), 3);
}

TEST_F(MkSharedDataClientTest, NotifyChangedSendsEachClientItsOwnData) {
  AddThree();
  model->NotifyChanged();
  EXPECT_EQ(log.calls, (std::vector<std::string>{"a:1101(model)", "b:1101(model)", "c:1101(model)"}));
  EXPECT_NE(a->dataSeen[0], nullptr);
  EXPECT_EQ(log.deaths, 0);
  log.calls.clear();
  model->NotifyChangedExcept(b);
  EXPECT_EQ(log.calls, (std::vector<std::string>{"a:1101(model)", "c:1101(model)"}));
}

TEST_F(MkSharedDataClientTest, BroadcastsInBothOrders) {
  AddThree();
  model->MachineToClients(nullptr, 7);
  // The client passed first is left out: the reverse order without a is c, then b. Null above
  // leaves out nobody.
  model->MachineToClientsReverse(a, 8);
  EXPECT_EQ(log.calls, (std::vector<std::string>{"a:7", "b:7", "c:7", "c:8", "b:8"}));
}

// A handler that deletes another client: the deleted one is not called.
TEST_F(MkSharedDataClientTest, BroadcastSkipsAClientDeletedMeanwhile) {
  AddThree();
  // a is called first, so c disappears while the broadcast is still under way and has yet to reach
  // it. Setting c to null keeps the handler from deleting it twice.
  a->onCommand = [this] {
    if (c) {
      c->DeleteSelf();
      c = nullptr;
    }
  };
  model->NotifyChanged();
  EXPECT_EQ(log.calls, (std::vector<std::string>{"a:1101(model)", "b:1101(model)"}));
  EXPECT_EQ(log.deaths, 1);
  EXPECT_EQ(model->GetClients()->Count(), 2);
}

TEST_F(MkSharedDataClientTest, LookupsByKindOwnerIdAndKey) {
  AddThree();
  MkManager doc;
  doc.Init();
  auto* keyed = new Client(&log, "k", model, 4, &doc, 5);
  auto* owned = new Client(&log, "o", model, 2);
  owned->SetOwner(a);
  EXPECT_EQ(model->ClientForKind(2), b);  // the first of that kind
  EXPECT_EQ(model->ClientForKind(9), nullptr);
  EXPECT_EQ(model->ClientWithOwner(a), owned);
  // A null owner is matched like any other value: a is the first client without one.
  EXPECT_EQ(model->ClientWithOwner(nullptr), a);
  EXPECT_EQ(model->FindClient(&doc, 5), keyed);
  EXPECT_EQ(model->FindClient(&doc, 0), nullptr);
  EXPECT_EQ(model->FindClient(nullptr, 0), owned);  // the last with id 0 and key 0
  owned->SetOwner(nullptr);
  // Removal only takes the client off the list. It stays alive, so the death count is still 0 and
  // the test has to delete it itself.
  model->RemoveClient(keyed);
  EXPECT_EQ(model->FindClient(&doc, 5), nullptr);
  EXPECT_EQ(log.deaths, 0);
  keyed->DeleteSelf();
  EXPECT_EQ(log.deaths, 1);
}

TEST_F(MkSharedDataClientTest, DeleteClientsMatchesIdAndKeyZeroMatchingAny) {
  MkManager doc;
  doc.Init();
  new Client(&log, "x", model, 1, &doc, 5);
  new Client(&log, "y", model, 1, &doc, 6);
  new Client(&log, "z", model, 1, nullptr, 5);
  new Client(&log, "w", model, 1, nullptr, 0);
  // Null or 0 matches anything. This call takes only x, the next takes z by key 5 under any id,
  // the third takes y by id under any key, and the last takes w, the only one left.
  model->DeleteClients(&doc, 5);
  EXPECT_EQ(log.deaths, 1);
  model->DeleteClients(nullptr, 5);
  EXPECT_EQ(log.deaths, 2);
  model->DeleteClients(&doc, 0);
  EXPECT_EQ(log.deaths, 3);
  model->DeleteClients(nullptr, 0);
  EXPECT_EQ(log.deaths, 4);
  EXPECT_EQ(model->GetClients()->Count(), 0);
}

TEST_F(MkSharedDataClientTest, ReleaseClientsTellsThemTheModelIsGone) {
  AddThree();
  model->ReleaseClients();
  EXPECT_EQ(log.deaths, 3);  // the base control deletes itself
  EXPECT_EQ(model->GetClients()->Count(), 0);
}

TEST_F(MkSharedDataClientTest, DeleteSelfDeletesClientsAndTellsTheOwner) {
  // Records which children report their removal. It lives on the stack, so the owned model must be
  // deleted before the test ends.
  struct Owner : MkSharedData {
    std::vector<MkSharedData*> removed;
    void ChildRemoved(MkSharedData* child) override { removed.push_back(child); }
  } owner;
  owner.Init();
  auto* owned = new MkSharedData(&owner, 42);
  EXPECT_EQ(owned->GetKey(), 42);
  EXPECT_EQ(owned->GetOwner(), &owner);
  new Client(&log, "v", owned, 1);
  new Client(&log, "w", owned, 1);
  owned->DeleteSelf();
  EXPECT_EQ(log.deaths, 2);
  // Only the address is compared, since the object is deleted by now.
  EXPECT_EQ(owner.removed, (std::vector<MkSharedData*>{owned}));
}

TEST_F(MkSharedDataClientTest, DeleteClientsMatchingReachesTheWholeTree) {
  auto* root = new MkData;
  root->Init();
  auto* child = new MkData(root, nullptr);
  root->AppendChild(child);
  new Client(&log, "r", root, 1);
  new Client(&log, "c", child, 1);
  // Null and 0 match every client, on the child as well as on the root. The nodes themselves stay,
  // so the tree is deleted separately.
  root->DeleteClientsMatching(nullptr, 0);
  EXPECT_EQ(log.deaths, 2);
  root->DeleteTree(0);
}

// Delete on a node takes its clients with it.
TEST_F(MkSharedDataClientTest, DeleteOfANodeTakesItsClients) {
  auto* parent = new MkData;
  parent->Init();
  auto* node = new MkData(parent, nullptr);
  parent->AppendChild(node);
  new Client(&log, "d", node, 1);
  new Client(&log, "e", node, 1);
  node->Delete(0);
  EXPECT_EQ(log.deaths, 2);
  // The node has also left its parent's list, so the parent's deletion below does not meet it
  // again.
  EXPECT_EQ(parent->ChildCount(), 0);
  parent->DeleteTree(0);
}

// A view for each node, the children's views stacked under their parent's.
class ViewNode : public MkData {
 public:
  explicit ViewNode(ViewNode* parent) : MkData(parent, nullptr) {
    if (parent) parent->AppendChild(this);
  }
  // The view gets this node as its model and kind 1, which is how ClientForKind(1) finds it later.
  // The parent view passed in is what stacks it.
  MkVControl* CreateView(std::intptr_t, std::intptr_t, vinstance*, MkVControl* parent) override {
    return new MkVControl(this, parent, 1);
  }
};

TEST(MkDataViewsTest, BuildViewsMirrorsTheTree) {
  ViewNode root(nullptr);
  ViewNode first(&root);
  ViewNode second(&root);
  ViewNode grand(&second);
  MkVControl* view = root.BuildViews(0, 0, nullptr, nullptr);
  ASSERT_NE(view, nullptr);
  // Sub-controls count from 1 and follow the order of the child nodes.
  ASSERT_EQ(view->SubControlCount(), 2);
  EXPECT_EQ(view->SubControlAt(1)->GetModel(), &first);
  EXPECT_EQ(view->SubControlAt(2)->GetModel(), &second);
  ASSERT_EQ(view->SubControlAt(2)->SubControlCount(), 1);
  EXPECT_EQ(view->SubControlAt(2)->SubControlAt(1)->GetModel(), &grand);
  EXPECT_EQ(root.ClientForKind(1), view);
  // Deleting the top view takes the stacked views along, and each one leaves the client list of
  // its own node.
  view->DeleteSelf();
  EXPECT_EQ(root.GetClients()->Count(), 0);
  EXPECT_EQ(grand.GetClients()->Count(), 0);
  // The nodes live on the stack, so the parents give up their children before the destructors run:
  // second lets go of grand, then root of first and second. Taking child 1 until the count is 0
  // avoids skipping any as the rest move up.
  for (MkData* n : {static_cast<MkData*>(&second), static_cast<MkData*>(&root)})
    while (n->ChildCount()) n->RemoveChild(n->ChildAt(1));
}

}  // namespace
