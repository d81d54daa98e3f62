// The map file reader: the records of a byte stream as a table of cases (separators, comments,
// empty and bad fields, the end without 9999, an incomplete last record), and each record
// routed to the manager whose code it has.
#include <gtest/gtest.h>

#include <string>

#include "app/MkExportMgr.h"
#include "app/MkTeXMapFile.h"
#include "app/MkTeXMgr.h"
#include "foundation/base/MkHandle.h"
#include "tests/foundation/base/MkStreamTestSupport.h"

namespace {

// Every entry of every TeX table, as "code:name,number,text,number;" in code and file order.
std::string Tables(const MkTeXMgr& tex) {
  std::string out;
  for (std::int32_t code = MkTeXMgr::kFirstCode; code <= MkTeXMgr::kLastCode; ++code)
    for (const MkMapTable::Entry& e : tex.Table(code)->Entries())
      out += std::to_string(code) + ":" + e.keyName + "," + std::to_string(e.keyNumber) + "," + e.valueText +
             "," + std::to_string(e.valueNumber) + ";";
  return out;
}

std::string ReadInto(MkManager* owner, const std::string& bytes) {
  MemoryStream stream(bytes);
  MkTeXMapFile file(owner);
  file.Init();
  EXPECT_EQ(file.ReadContents(stream), 1);
  file.Destroy();
  return {};
}

TEST(MkTeXMapFile, RecordsReadAsTheyStand) {
  struct Case {
    const char* what;
    std::string bytes;
    const char* tables;
  };
  const Case cases[] = {
      {"one line, ? between the fields", "524?X?1?\\x?0\r\n9999", "524:X,1,\\x,0;"},
      {"five lines", "524\r\nX\r\n1\r\n\\x\r\n0\r\n9999\r\n", "524:X,1,\\x,0;"},
      {"line feeds are skipped, inside fields too", "52\n4?X?\n1?a\nb?0?9999", "524:X,1,ab,0;"},
      {"a comment line, ? and all", "@ note ? 524?Y?0?y?0\r\n524?X?1?x?0?9999", "524:X,1,x,0;"},
      {"two ? make no empty field", "524??X?1?x?0?9999", "524:X,1,x,0;"},
      {"a bad number", "524?X?one?x?1.5?9999", "524:X,-7777,x,-7777;"},
      {"a minus sign", "505?E?-2?s?0?9999", "505:E,-2,s,0;"},
      {"a plus sign, as every integer of a text record reads", "505?E?+2?s?0?9999", "505:E,2,s,0;"},
      {"spaces are kept", "524? X ?0? x ?0?9999", "524: X ,0, x ,0;"},
      {"the first of two records wins, both are kept", "524?X?0?a?0?524?X?0?b?0?9999",
       "524:X,0,a,0;524:X,0,b,0;"},
      {"no 9999: read to the end", "524?X?0?a?0\r\n525?X?0?b?0\r\n", "524:X,0,a,0;525:X,0,b,0;"},
      {"an incomplete last record is dropped", "524?X?0?a?0\r\n525?X?0", "524:X,0,a,0;"},
      {"nothing after 9999", "524?X?0?a?0?9999?525?X?0?b?0", "524:X,0,a,0;"},
      {"a code of no table", "500?X?0?a?0?527?X?0?b?0?-1?X?0?c?0?zz?X?0?d?0?9999", ""},
      {"HTML codes are not the TeX manager's", "601?X?0?H1?0?524?X?0?a?0", "524:X,0,a,0;"},
      {"an empty file", "", ""},
  };
  for (const Case& c : cases) {
    auto tex = MkMake<MkTeXMgr, MkEnd::Delete>();
    ReadInto(tex.get(), c.bytes);
    EXPECT_EQ(Tables(*tex), c.tables) << c.what;
  }
}

TEST(MkTeXMapFile, HTMLRecordsGoToTheExportManagerOnly) {
  auto exports = MkMake<MkExportMgr, MkEnd::Delete>();
  ReadInto(exports.get(), "604?&x;?0?<B>x</B>?0?524?&x;?0?tex?0?526?&y;?0?y?0?9999");
  MkHandle known("&x;"), other("&y;");
  std::unique_ptr<MkHandle> mapped(exports->MapEntityText(&known, nullptr));
  ASSERT_NE(mapped, nullptr);
  EXPECT_EQ(*mapped->GetText(), "<B>x</B>");
  EXPECT_EQ(exports->MapEntityText(&other, nullptr), nullptr);
}

}  // namespace
