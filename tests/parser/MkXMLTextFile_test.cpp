// An .xml file read as the editor reads it: the parse gives the file's document its DTD model
// and root unit and tells the file manager once; a second read completes at once; a file that
// does not parse leaves the document and the file's entity set as they were.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "dtd/MkEntitySet.h"
#include "foundation/document/MkDataDoc.h"
#include "foundation/files/MkFileCommands.h"
#include "foundation/files/MkTEXTFile.h"
#include "parser/MkXMLTextFile.h"
#include "tests/parser/ParseEngineSupport.h"
#include "tests/parser/XMLParseSupport.h"

namespace {

class XMLTextFile : public parsetest::EngineTest {
 protected:
  XMLTextFile() {
    veventQueue::Main().Drain();
    files.Init();
    MkFileManager::SetInstance(&files);
    grammars = MkMake<MkSyntaxInfoMgr>();
    MkSyntaxInfoMgr::SetInstance(grammars.get());
    folder = std::filesystem::temp_directory_path() / ("xmltextfile-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
  }
  ~XMLTextFile() override {
    if (file) file->DestroySelf();
    MkSyntaxInfoMgr::SetInstance(nullptr);
    MkFileManager::SetInstance(nullptr);
    std::filesystem::remove_all(folder);
  }
  MkXMLTextFile* Make(const std::string& name, const std::string& text) {
    const std::string path = (folder / name).string();
    std::ofstream(path, std::ios::binary) << text;
    auto* made = vcast<MkXMLTextFile>(MkMultiFile::NewFileForType(MkFileTypeCode::kXMLText));
    EXPECT_TRUE(made);
    if (made) made->SetFileSpec(path);
    file = made;
    return made;
  }

  parsetest::RecordingFiles files;
  MkOwner<MkSyntaxInfoMgr> grammars;
  std::filesystem::path folder;
  MkXMLTextFile* file = nullptr;
};

TEST_F(XMLTextFile, AReadGivesTheDocumentItsModelAndTreeAndASecondReadCompletesAtOnce) {
  MkXMLTextFile* xml = Make("doc.xml", "<doc><p>t</p></doc>");
  ASSERT_TRUE(xml);
  xml->Load();
  MkDataDoc* document = xml->GetFirstDocument();
  ASSERT_TRUE(document);
  ASSERT_TRUE(document->GetDTDModel());
  ASSERT_TRUE(document->GetRootUnit());
  EXPECT_EQ(xmltest::DumpUnit(vcast<MkDataDSU>(document->GetRootUnit()->FirstChild()), document->GetDTDModel()),
            "doc{'' (p{'t'})}");
  EXPECT_EQ(files.heard[MkFileCmd::kReadComplete], 1) << "the parse told its outcome once";
  xml->Load();
  EXPECT_EQ(files.heard[MkFileCmd::kReadComplete], 2) << "a file read before completes at once";
  EXPECT_EQ(xml->GetDefaultExtension(), ".xml");
}

TEST_F(XMLTextFile, AFailedParseLeavesTheDocumentAndTheEntitySetAsTheyWere) {
  MkXMLTextFile* xml = Make("broken.xml", "<doc>&undefined;<p></doc>");
  ASSERT_TRUE(xml);
  EXPECT_THROW(xml->Load(), vargumentError);
  MkDataDoc* document = xml->GetFirstDocument();
  ASSERT_TRUE(document);
  EXPECT_EQ(document->GetRootUnit(), nullptr);
  EXPECT_EQ(xml->GetEntitySet()->HasEntities(), 0);
  EXPECT_EQ(files.heard[MkFileCmd::kReadComplete], 0);
}

TEST_F(XMLTextFile, EachTextKindMakesAnXMLTextFileOfTheSameKind) {
  const struct {
    std::int32_t code;
    const char* made;
  } cases[] = {
      {MkFileTypeCode::kXMLText, "MkXMLTextFile"},
      {MkFileTypeCode::kXMLTextAlt, "MkXMLTextFile"},
      {MkFileTypeCode::kSGMLText, "MkXMLTextFile"},
  };
  for (const auto& c : cases) {
    MkMultiFile* kind = MkMultiFile::NewFileForType(c.code);
    ASSERT_TRUE(kind) << c.code;
    MkMultiFile* same = kind->NewFileOfSameKind();
    ASSERT_TRUE(same) << c.code;
    EXPECT_TRUE(vcast<MkXMLTextFile>(same)) << c.code;
    same->DestroySelf();
    kind->DestroySelf();
  }
  auto text = MkMake<MkTEXTFile>();
  MkMultiFile* same = text->NewFileOfSameKind();
  EXPECT_TRUE(vcast<MkXMLTextFile>(same)) << "plain text opens as XML";
  if (same) same->DestroySelf();
}

TEST_F(XMLTextFile, AFreshlyParsedDocumentAsksToBeSavedInTheEditorsFormat) {
  MkXMLTextFile* xml = Make("doc.xml", "<doc/>");
  ASSERT_TRUE(xml);
  EXPECT_FALSE(xml->IsModified());
  xml->Load();
  xml->AfterParse();  // what the file manager's completion does
  EXPECT_TRUE(xml->IsModified());
}

}  // namespace
