// The edit manager's one-line queries in the real application, where the managers they reach
// exist: a definition's style from the element-definition manager, the preference word from the
// style manager, the document's syntax from its syntax manager, asked once.
#include <gtest/gtest.h>

#include "app/MkMultiFileDoc.h"
#include "app/MkVAREKApp.h"
#include "dtd/MkEddData.h"
#include "foundation/document/MkDataDSU.h"
#include "foundation/managers/MkEddMgr.h"
#include "syntax/MkDocSyntaxMgr.h"
#include "tests/app/AppTestSupport.h"
#include "tests/app/MemoWindowSupport.h"
#include "views/MkEditMgrVCtrl.h"
#include "views/MkStyleMgr.h"

namespace {

using EditMgrQueriesWindow = MemoWithTextsWindow;

TEST_F(EditMgrQueriesWindow, TheQueriesReachTheDocumentsManagers) {
  auto* document = dynamic_cast<MkMultiFileDoc*>(app->OpenByName(memo));
  ASSERT_TRUE(document);
  DrainPosted();
  MkEditMgrVCtrl* edit = document->GetEditManager();
  ASSERT_TRUE(edit);
  auto* definitions = vcast<MkEddMgr>(edit->GetOwner());
  ASSERT_TRUE(definitions);
  MkDataDSU* top = edit->FirstContentUnit();
  ASSERT_TRUE(top);
  MkEddData* memoDefinition = top->GetDefinition();
  ASSERT_TRUE(memoDefinition);
  EXPECT_NE(edit->StyleFor(memoDefinition), nullptr);
  EXPECT_EQ(edit->StyleFor(memoDefinition), definitions->StyleForNode(memoDefinition));
  EXPECT_EQ(edit->StyleFor(nullptr), nullptr);

  MkStyleMgr* styles = MkStyleMgr::Instance();
  ASSERT_TRUE(styles);
  EXPECT_EQ(edit->GetPreferences(), styles->GetOptions());

  MkDocSyntaxMgr* syntax = document->GetDocSyntaxMgr();
  ASSERT_TRUE(syntax);
  MkDocSyntax* asked = edit->GetSyntaxInfo();
  EXPECT_EQ(asked, syntax->GetDocSyntax());
  EXPECT_EQ(edit->GetSyntaxInfo(), asked) << "kept, or none asked again";
  EXPECT_EQ(edit->ZeroQuery(), 0);
  EXPECT_EQ(script.Beeps(), 0);
}

}  // namespace
