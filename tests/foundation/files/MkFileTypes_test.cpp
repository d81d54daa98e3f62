// The file types by name: tags hold their letters in reading order, and the names the editor
// opens in its own format (its documents and templates) are the ones it writes that format under.
#include <gtest/gtest.h>

#include "foundation/files/MkFileTypes.h"
#include "foundation/ports/MkFileCommands.h"

namespace {

TEST(MkFileType, TagsHoldTheirLettersInReadingOrder) {
  EXPECT_EQ(MkFileType::kTagText, 0x54455854u);
  EXPECT_EQ(MkFileType::kTagVKO, 0x00564B4Fu) << "a three-letter tag has a zero highest byte";
  EXPECT_EQ(MkFileType::CodeForTag(MkFileType::kTagSGML), MkFileTypeCode::kSGMLText);
  EXPECT_EQ(MkFileType::CodeForTag(MkFileType::kTagPict), MkFileType::kPict);
  EXPECT_EQ(MkFileType::CodeForTag(MkFileType::Tag("ABCD")), MkFileTypeCode::kUnsupported);
}

TEST(MkFileType, OnlyTheEditorsOwnNamesOpenInItsFormat) {
  const struct {
    const char* path;
    bool own;
    const char* kind;
  } cases[] = {
      {"a.vko", true, "VAREK's own format"},
      {"/x/b.VKD", true, "VAREK's own format"},
      {"letter.tpl", true, "VAREK's own format"},
      {"test-4.5.vko", true, "VAREK's own format"},
      {"a.xml", false, "markup text"},
      {"out.dtd", false, "markup text"},
      {"plain", false, "markup text"},
      {"a.vko.xml", false, "markup text"},
      {"/some.vko/doc", false, "markup text"},
      {"pic.gif", false, "a GIF picture"},
      {"model.dfp", false, "a \".DFP\" file"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(MkFileType::OpensInOwnFormat(c.path), c.own) << c.path;
    EXPECT_EQ(MkFileType::KindOfName(c.path), c.kind) << c.path;
  }
}

}  // namespace
