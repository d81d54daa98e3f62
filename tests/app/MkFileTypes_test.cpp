// The file class a name asks for: the text from the last "." of the last
// path component, in any case, chooses the type; every other name is
// markup text, read as XML.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "foundation/files/MkFileTypes.h"
#include "app/MkVAREKApp.h"
#include "foundation/ports/MkFileCommands.h"
#include "foundation/files/MkMultiFile.h"
#include "kit/core/vclass.h"

namespace {

struct NameCase {
  const char* path;
  std::int32_t code;
  const char* className;
};

const NameCase kNames[] = {
    {"Report.Xml", MkFileTypeCode::kXMLTextAlt, "MkXMLTextFile"},
    {"report.xml", MkFileTypeCode::kXMLTextAlt, "MkXMLTextFile"},
    {"archive.sgm", MkFileTypeCode::kXMLTextAlt, "MkXMLTextFile"},
    {"notes", MkFileTypeCode::kXMLText, "MkXMLTextFile"},
    {"data.txt", MkFileTypeCode::kXMLText, "MkXMLTextFile"},
    {"pic.GIF", MkFileTypeCode::kGIF, "MkGIFFile"},
    {"a.VKD", MkFileTypeCode::kEditorFile, "MkEditorFile"},
    {"a.vko", MkFileTypeCode::kEditorFile, "MkEditorFile"},
    {"new.tpl", MkFileTypeCode::kTemplate, "MkTemplateFile"},
    {"plain.dfp", MkFileTypeCode::kDummyParser, "MkDummyFileParser"},
    // From the last dot: a name the editor proposes ("test-4.5.vko") opens as what it was
    // written as.
    {"x.tar.gif", MkFileTypeCode::kGIF, "MkGIFFile"},
    {"a.b.xml", MkFileTypeCode::kXMLTextAlt, "MkXMLTextFile"},
    {"test-4.5.vko", MkFileTypeCode::kEditorFile, "MkEditorFile"},
    {"test-4.5.htm", MkFileTypeCode::kXMLText, "MkXMLTextFile"},
    // Only the last component counts, whatever the folders are called.
    {"/some.dir/plain", MkFileTypeCode::kXMLText, "MkXMLTextFile"},
    {"/some.vko/doc.GIF", MkFileTypeCode::kGIF, "MkGIFFile"},
    {"dir\\inner.vko", MkFileTypeCode::kEditorFile, "MkEditorFile"},
    // A name that is all extension, and a trailing dot.
    {".vko", MkFileTypeCode::kEditorFile, "MkEditorFile"},
    {"trailing.", MkFileTypeCode::kXMLText, "MkXMLTextFile"},
};

TEST(MkFileTypes, ANameChoosesItsTypeAndClass) {
  MkVAREKApp app;
  app.Init();
  for (const NameCase& c : kNames) {
    EXPECT_EQ(MkVAREKApp::TypeCodeForName(c.path), c.code) << c.path;
    std::unique_ptr<MkMultiFile> file(app.NewFileForName(0, c.path));
    // A kind whose class is not linked into this program gives no file.
    if (!vclassRegistry::Find(c.className)) {
      EXPECT_FALSE(file) << c.path;
      continue;
    }
    ASSERT_TRUE(file) << c.path;
    EXPECT_STREQ(file->GetClassInfo()->name, c.className) << c.path;
    EXPECT_EQ(file->GetFileSpec(), c.path) << "the file keeps the path it is given";
  }
}

TEST(MkFileTypes, CodesWithoutAClassGiveNoFile) {
  MkVAREKApp app;
  app.Init();
  EXPECT_EQ(app.NewFileForName(0, ""), nullptr);
  for (std::int32_t code : {MkFileType::kPict, 10008, 10009, 0, -1})
    EXPECT_EQ(app.NewFileForType(code), nullptr) << code;
  const struct {
    std::int32_t code;
    const char* className;
  } made[] = {
      {MkFileTypeCode::kTemplateAlt, "MkTemplateFile"},
      {MkFileTypeCode::kUnsupported, "MkUnsupportedFile"},
      {MkFileTypeCode::kEditorFile, "MkEditorFile"},
  };
  for (const auto& c : made) {
    std::unique_ptr<MkMultiFile> file(app.NewFileForType(c.code));
    ASSERT_TRUE(file) << c.code;
    EXPECT_STREQ(file->GetClassInfo()->name, c.className);
  }
  EXPECT_EQ(app.NewLogFile(MkFileTypeCode::kEditorFile, "text"), nullptr);
}

}  // namespace
