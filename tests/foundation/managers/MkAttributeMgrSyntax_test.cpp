// The attribute manager's value checks with a syntax manager that has no syntax (a document
// whose model brought none): nothing to check against, so a value is not refused.
#include <gtest/gtest.h>

#include "dtd/MkAttributeCodes.h"
#include "foundation/base/MkHandle.h"
#include "foundation/managers/MkAttributeMgr.h"
#include "syntax/MkDocSyntaxMgr.h"

namespace {

TEST(AttributeChecksWithoutSyntax, AcceptWhatNoSyntaxCanRefuse) {
  MkDocSyntaxMgr syntax(nullptr, static_cast<MkDocSyntax*>(nullptr), nullptr);
  MkAttributeMgr manager(nullptr, &syntax, nullptr);
  for (std::int16_t declared : {MkDeclaredValue::kCData, MkDeclaredValue::kName, MkDeclaredValue::kNmTokens,
                                MkDeclaredValue::kNumber}) {
    MkHandle value("draft");
    EXPECT_EQ(manager.CheckValue(&value, declared), MkAttributeMgr::kValid) << declared;
  }
}

}  // namespace
