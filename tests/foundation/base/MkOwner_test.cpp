// Owners: each family's end runs when its owner goes, MkMake initialises once, MkAdopt takes
// over an object made elsewhere.
#include "foundation/base/MkOwner.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "foundation/base/MkBasicData.h"
#include "foundation/base/MkData.h"
#include "foundation/base/MkIList.h"
#include "foundation/base/MkList.h"
#include "foundation/base/MkVControl.h"

namespace {

using OwnerLog = std::vector<std::string>;
// Every class and test in this program shares this log: destructors and overridden end functions
// append to it as they run. A test clears it first and compares the whole vector at the end, so
// the order of the entries counts as well as their number.
OwnerLog g_log;

// An object whose deletion shows in the log.
class Plain : public MkBasicData {
 public:
  // Leaves Init to MkMake, so in the "delete" case the single "Init plain" entry comes from there.
  Plain() = default;
  // Runs Init itself, so the object is already initialised when MkMake or MkAdopt gets it.
  explicit Plain(const char* name) : m_name(name) { Init(); }
  ~Plain() override { g_log.push_back("deleted " + m_name); }
  void Init() override {
    g_log.push_back("Init " + m_name);
    MkBasicData::Init();
  }

 private:
  std::string m_name = "plain";
};

class OwnerNode : public MkData {
 public:
  // Logs before handing on, because the object may be gone once the base call returns. A child's
  // deletion comes through this override too, so a root with one child logs two entries.
  void DeleteTree(std::intptr_t arg) override {
    g_log.push_back("DeleteTree");
    MkData::DeleteTree(arg);
  }
};

class Control : public MkVControl {
 public:
  void DeleteSelf() override {
    g_log.push_back("DeleteSelf");
    MkVControl::DeleteSelf();
  }
};

// A family ended as files are (the file classes lie on a floor above this one).
class File : public vinstance {
 public:
  using MkLifeEnd = MkEnd::DestroySelf;
  // Needs an object made with new, and nothing may touch the object after this call.
  void DestroySelf() {
    g_log.push_back("DestroySelf");
    delete this;
  }
};

struct Case {
  const char* family;
  std::function<void()> ownAndDrop;
  OwnerLog expected;
};

TEST(MkOwnerTest, AnOwnerEndsItsObjectAsTheFamilyDoes) {
  const Case cases[] = {
      {"delete", [] { MkOwner<Plain> owner = MkMake<Plain>(); }, {"Init plain", "deleted plain"}},
      {"tree node", [] { MkOwner<OwnerNode> owner = MkMake<OwnerNode>(); }, {"DeleteTree"}},
      {"control", [] { MkOwner<Control> owner = MkMake<Control>(); }, {"DeleteSelf"}},
      {"file", [] { MkOwner<File> owner = MkMake<File>(); }, {"DestroySelf"}},
      {"list with its objects",
       [] {
         // The objects belong to the list under this end, and it deletes them last to first: b
         // goes before a.
         auto list = MkMake<MkList, MkEnd::WithObjects>();
         list->Append(new Plain("a"));
         list->Append(new Plain("b"));
       },
       {"Init a", "Init b", "deleted b", "deleted a"}},
      {"list alone",
       [] {
         // Lives on the stack and is declared before the list, so the list goes first. If the list
         // deleted its objects, "deleted kept" would be logged before the scope ended it a second
         // time.
         Plain kept("kept");
         auto list = MkMake<MkList>();
         list->Append(&kept);
       },
       {"Init kept", "deleted kept"}},
      {"keyed list with its objects",
       [] {
         auto list = MkMake<MkIList, MkEnd::WithObjects>();
         list->AppendNumberObject(1, new Plain("a"));
         list->AppendNumberObject(2, new Plain("b"));
       },
       {"Init a", "Init b", "deleted b", "deleted a"}},
      {"keyed list alone",
       [] {
         Plain kept("kept");
         auto list = MkMake<MkIList>();
         list->AppendNumberObject(1, &kept);
       },
       {"Init kept", "deleted kept"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.family);
    g_log.clear();
    c.ownAndDrop();
    EXPECT_EQ(g_log, c.expected);
  }
}

TEST(MkOwnerTest, AnOwnedNodeGoesWithItsSubtree) {
  g_log.clear();
  {
    MkOwner<OwnerNode> root = MkMake<OwnerNode>();
    // Made with plain new and initialised by hand, because the tree takes this node over and no
    // owner holds it.
    auto* child = new OwnerNode;
    child->Init();
    root->AppendChild(child);
    child->SetParent(root.get());
  }
  EXPECT_EQ(g_log, (OwnerLog{"DeleteTree", "DeleteTree"}));
}

TEST(MkOwnerTest, MakeRunsInitOnceAndAdoptTakesOver) {
  g_log.clear();
  {
    // The constructor ran Init: MkMake does not run it again.
    auto made = MkMake<Plain>("once");
    EXPECT_TRUE(made->IsInitialised());
  }
  EXPECT_EQ(g_log, (OwnerLog{"Init once", "deleted once"}));

  g_log.clear();
  auto* loose = new Plain("loose");
  {
    MkOwner<Plain> adopted = MkAdopt(loose);
    EXPECT_EQ(adopted.get(), loose);
  }
  EXPECT_EQ(g_log, (OwnerLog{"Init loose", "deleted loose"}));
}

}  // namespace
