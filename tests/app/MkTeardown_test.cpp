// The application deleted without a Quit (an error on the way out, a test): every document ends
// first, while the managers it uses are still there, and nothing is asked or left behind, even
// for documents that are still changed.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "app/MkMultiFileDoc.h"
#include "foundation/files/MkDocsFileRef.h"
#include "foundation/files/MkFileManager.h"
#include "kit/core/vscriptedInteraction.h"
#include "tests/app/AppTestSupport.h"
#include "tests/app/DocumentTestSupport.h"
#include "views/MkStyleMgr.h"
#include "views/base/MkResourceMgr.h"

namespace {

// Notes, as it ends, whether the managers a document uses are still there.
class WitnessDocument : public StandInDocument {
 public:
  WitnessDocument(MkVAREKApp* application, bool* managersThere)
      : StandInDocument(application, true), m_managersThere(managersThere) {}
  ~WitnessDocument() override {
    *m_managersThere = MkStyleMgr::Instance() && MkFileManager::Instance() && MkResourceMgr::Instance();
  }

 private:
  bool* m_managersThere;
};

TEST(MkTeardown, EveryDocumentEndsBeforeTheManagersItUses) {
  bool first = false, last = false;
  std::optional<StartedApp> app(std::in_place);
  new WitnessDocument(app->app, &first);
  new WitnessDocument(app->app, &last);
  app.reset();
  EXPECT_TRUE(first);
  EXPECT_TRUE(last);
}

TEST(MkTeardown, ChangedDocumentsEndingWithTheApplicationAskNothingAndLeaveNothing) {
  TempFolder folder;
  const std::string memo = folder.Path("memo.vko");
  ASSERT_TRUE(WriteMemo(memo));
  const auto written = std::filesystem::last_write_time(memo);
  TempFile page("<doc><p>a parsed page, then changed</p></doc>", ".xml");
  vscriptedInteraction script;
  vscriptedInteraction::Scope scope(script);
  std::optional<StartedApp> app(std::in_place);
  auto* changed = dynamic_cast<MkMultiFileDoc*>((*app)->OpenByName(memo));
  ASSERT_TRUE(changed);
  changed->GetFileRef()->SetModified(true);
  auto* parsed = dynamic_cast<MkMultiFileDoc*>((*app)->OpenByName(page.Path()));
  ASSERT_TRUE(parsed);
  // A page only read is no changed document; one edited since is.
  parsed->GetFileRef()->SetModified(true);
  ASSERT_TRUE(changed->HasChangedFiles());
  ASSERT_TRUE(parsed->HasChangedFiles());
  ASSERT_TRUE(script.Log().empty());

  app.reset();  // a leak checker sees what a document left behind
  EXPECT_EQ(script.Verify(), "");
  EXPECT_TRUE(script.Log().empty()) << "the first question: " << script.Log().front().text;
  EXPECT_EQ(std::filesystem::last_write_time(memo), written) << "nothing saved";
}

}  // namespace
