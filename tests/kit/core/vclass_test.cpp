/*
 * Exercises the run-time class records, the Init and Destroy protocol of instances, interned
 * names, and frames that catch raised errors. Two small classes register themselves through the
 * macros, and the tests then find, create and compare them through the registry. Their static
 * counters are shared by the whole program, so the test that reads them sets them to zero first.
 */
#include <gtest/gtest.h>

#include "kit/core/vexception.h"
#include "kit/core/vinstance.h"

// A child defined (and so registered) before its parent in this file.
class TestParent;
class TestChild;

class TestParent : public vinstance {
  VK_DECLARE_CLASS(TestParent)
 public:
  TestParent() = default;
  // The base Init runs first; value then turns from 0 to 1, which lets a test see that Init ran.
  void Init() override {
    vinstance::Init();
    value = 1;
    ++inits;
  }
  void Destroy() override {
    ++destroys;
    vinstance::Destroy();
  }
  int value = 0;
  static inline int inits = 0;
  static inline int destroys = 0;
};

class TestChild : public TestParent {
  VK_DECLARE_CLASS(TestChild)
 public:
  TestChild() = default;
  // Counts itself and then passes on to the parent, so one destruction raises both counters by
  // one.
  void Destroy() override {
    ++childDestroys;
    TestParent::Destroy();
  }
  static inline int childDestroys = 0;
};

// The child stands first on purpose: static objects in one file are initialised in order, so the
// child registers while its parent is still unknown.
VK_DEFINE_CLASS(TestChild, TestParent)
VK_DEFINE_CLASS(TestParent, vinstance)

TEST(VClass, ChildRegisteredBeforeParentIsLinkedUnderIt) {
  const vclass* parent = vclassRegistry::Find("TestParent");
  const vclass* child = vclassRegistry::Find("TestChild");
  ASSERT_NE(parent, nullptr);
  ASSERT_NE(child, nullptr);
  auto kids = parent->Children();
  EXPECT_NE(std::find(kids.begin(), kids.end(), child), kids.end());
  TestChild c;
  EXPECT_TRUE(c.IsKindOf(TestParent::ClassRecord()));
  EXPECT_TRUE(c.IsKindOf(vinstance::ClassRecord()));
  // The relation holds in one direction: a child is a kind of its parent, not the reverse.
  TestParent p;
  EXPECT_FALSE(p.IsKindOf(TestChild::ClassRecord()));
}

TEST(VClass, CreateByRecordRunsInitAndSecondInitRaises) {
  // Create both makes the object and runs Init, and the caller must delete the result. A second
  // Init raises instead of running again.
  vinstance* made = vclassRegistry::Create(vclassRegistry::Find("TestChild"));
  ASSERT_NE(made, nullptr);
  EXPECT_TRUE(made->IsInitialised());
  EXPECT_TRUE(made->IsOnHeap());
  EXPECT_EQ(vcast<TestChild>(made)->value, 1);
  EXPECT_THROW(made->Init(), vargumentError);
  delete made;
}

TEST(VClass, FactoryAloneDoesNotInitialise) {
  // The bare factory skips Init. Destroy then raises, but such an object can still be deleted.
  vinstance* made = TestChild::ClassRecord()->factory();
  EXPECT_FALSE(made->IsInitialised());
  EXPECT_THROW(made->Destroy(), vargumentError);
  delete made;
  TestChild onStack;
  EXPECT_FALSE(onStack.IsOnHeap());
}

TEST(VClass, DestroyRunsOnceMostDerivedFirst) {
  TestChild::childDestroys = 0;
  TestParent::destroys = 0;
  {
    // No Destroy is called here; leaving the block has to run it through both classes.
    TestChild c;
    c.Init();
  }
  EXPECT_EQ(TestChild::childDestroys, 1);
  EXPECT_EQ(TestParent::destroys, 1);

  // After an explicit Destroy, the delete must not run it again: the counters go from 1 to 2, not
  // 3.
  auto* explicitly = new TestChild;
  explicitly->Init();
  explicitly->Destroy();
  delete explicitly;
  EXPECT_EQ(TestChild::childDestroys, 2);
  EXPECT_EQ(TestParent::destroys, 2);
}

TEST(VClass, DuplicateNameIsNotRegisteredTwice) {
  // The twin is static so that its record outlives the test. The name keeps leading to the record
  // registered first.
  static vclass twin{"TestParent", 1, nullptr, nullptr};
  vclassRegistry::Register(&twin);
  EXPECT_EQ(vclassRegistry::Find("TestParent"), TestParent::ClassRecord());
}

TEST(VName, SameTextSamePointer) {
  // The second text is built from two pieces so that the strings have separate storage, and equal
  // pointers can come only from interning. Case counts, and vnameFind looks a text up without
  // adding it.
  std::string a = "Dialogs";
  std::string b = "Dial";
  b += "ogs";
  EXPECT_EQ(vnameIntern(a), vnameIntern(b));
  EXPECT_NE(vnameIntern("Dialogs"), vnameIntern("dialogs"));
  EXPECT_EQ(vnameFind("never-interned-text"), nullptr);
}

TEST(VFrame, StopsAndReports) {
  // A raise without a code reports 777. Abandoning is told apart by its own flag, and a frame in
  // which nothing is raised reports none.
  auto r = vframe([] { vraise("MkX::Y - bad"); });
  EXPECT_TRUE(r.raised);
  EXPECT_EQ(r.code, 777);
  EXPECT_EQ(r.text, "MkX::Y - bad");
  auto a = vframe([] { vraiseAbandon(); });
  EXPECT_TRUE(a.abandoned);
  EXPECT_FALSE(vframe([] {}).raised);
}
