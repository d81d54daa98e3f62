// A GIF file opened as a document: one picture item under a document root holding the picture
// read from the file, a picture that cannot be read told with its reason, and every save and
// template refused with the picture on disk left exactly as it was.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/base/MkList.h"
#include "foundation/document/MkDataDSU.h"
#include "foundation/document/MkDataItem.h"
#include "foundation/document/MkGIFData.h"
#include "foundation/files/MkGIFFile.h"
#include "foundation/ports/MkFileCommands.h"
#include "foundation/ports/MkOutputCodes.h"
#include "foundation/ports/MkUnitKinds.h"
#include "kit/core/vexception.h"
#include "kit/core/vimage.h"
#include "kit/core/vscriptedInteraction.h"
#include "tests/foundation/files/MkFileTestSupport.h"
#include "tests/foundation/files/MkGIFTestSupport.h"

namespace {

// Two entries of three bytes make a 6-byte colour table, the 6 in the byte offsets used below.
const std::vector<giftest::Rgb> kTwo = {{0, 0, 0}, {255, 128, 0}};

std::string GIFFileText(const giftest::Bytes& bytes) {
  return std::string(bytes.begin(), bytes.end());
}

class GIFFileTest : public ::testing::Test {
 protected:
  GIFFileTest() : scope(script) {}
  // The client documents are deleted before the file itself. Verify comes last, so messages shown
  // while closing are checked too. The pointer is null when a test has already deleted its file.
  ~GIFFileTest() override {
    if (file) {
      file->DeleteClientDocuments(0);
      delete file;
    }
    EXPECT_EQ(script.Verify(), "");
  }

  // A GIF file object as the application makes it, loaded from `bytes`.
  void Open(const std::string& name, const std::string& bytes) {
    file = vcast<MkGIFFile>(MkMultiFile::NewFileForType(MkFileTypeCode::kGIF));
    ASSERT_NE(file, nullptr);
    path = folder.Write(name, bytes);
    // Load takes no path, so the bytes must be on disk and the file spec set before it runs.
    file->SetFileSpec(path);
    file->Load();
  }
  // Children are counted from 1, so ChildAt(1) is the first. A root with none or several gives
  // null, which makes the callers fail instead of checking the wrong item.
  MkDataItem* PictureItem() {
    MkDataDSU* root = file->GetFirstRootUnit();
    if (!root || root->ChildCount() != 1) return nullptr;
    return vcast<MkDataItem>(root->ChildAt(1));
  }
  MkGIFData* Picture() {
    MkDataItem* item = PictureItem();
    return item ? vcast<MkGIFData>(item->GetData()) : nullptr;
  }

  ScratchFolder folder;
  vscriptedInteraction script;
  vscriptedInteraction::Scope scope;
  MkGIFFile* file = nullptr;
  std::string path;
};

TEST_F(GIFFileTest, ThePictureBecomesTheOneItemOfADocumentRoot) {
  giftest::Image image;
  image.width = 3;
  image.height = 2;
  image.pixels = {0, 1, 1, 1, 0, 0};
  image.interlaced = true;
  Open("logo.gif", GIFFileText(giftest::MakeGIF(kTwo, {image}, true)));

  EXPECT_EQ(file->GetEntitySet(), nullptr);
  EXPECT_EQ(file->GetClients()->Count(), 1);
  MkDataDSU* root = file->GetFirstRootUnit();
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->GetKind(), MkUnitKind::kDocumentRoot);
  MkDataItem* item = PictureItem();
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->GetKind(), MkUnitKind::kPicture);
  EXPECT_EQ(item->GetItemCode(), MkItemCode::kPicture);
  ASSERT_NE(Picture(), nullptr);
  vimage* picture = Picture()->GetImage();
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(giftest::ShownColours(*picture), giftest::ExpectedColours(image, kTwo));
  EXPECT_FALSE(file->IsModified());
}

TEST_F(GIFFileTest, APictureThatCannotBeReadIsToldAndTheItemHoldsNoImage) {
  struct Case {
    const char* name;
    std::string bytes;
    const char* told;
  };
  giftest::Image image;
  image.width = 2;
  image.height = 2;
  image.pixels = {0, 1, 1, 0};
  giftest::Bytes zeroWidth = giftest::MakeGIF(kTwo, {image});
  // The index is 24: the separator byte and two 2-byte positions come before the width. The width
  // is stored low byte first and is 2, so clearing this one byte makes it 0 and the message says 0
  // x 2.
  zeroWidth[13 + 6 + 5] = 0;  // header, 2-colour table, then the descriptor's width
  giftest::Bytes badCodeSize = giftest::MakeGIF(kTwo, {image});
  // Index 29 is the byte after the 10-byte image descriptor, where the LZW code size stands; 11 is
  // above the highest allowed value, 8.
  badCodeSize[13 + 6 + 10] = 11;
  const Case cases[] = {
      {"text.gif", "not a picture",
       "\"text.gif\" cannot be shown: it does not begin with the GIF signature."},
      {"empty.gif", "", "cannot be shown: it does not begin with the GIF signature"},
      {"zero.gif", GIFFileText(zeroWidth), "\"zero.gif\" cannot be shown: its image has no pixels (0 x 2)."},
      {"code.gif", GIFFileText(badCodeSize), "its LZW code size 11 is outside 2 to 8"},
  };
  for (const Case& c : cases) {
    // The message comes while the file loads, so it must be expected before Open. The expected
    // text may be just a part of what is shown.
    script.ExpectMessage(c.told);
    Open(c.name, c.bytes);
    ASSERT_NE(Picture(), nullptr) << c.name;
    EXPECT_EQ(Picture()->GetImage(), nullptr) << c.name;
    EXPECT_EQ(ScratchFolder::Read(path), c.bytes) << c.name;
    // Each round closes its own file, and the null pointer keeps the fixture's destructor from
    // deleting the last one again.
    file->DeleteClientDocuments(0);
    delete file;
    file = nullptr;
  }
}

TEST_F(GIFFileTest, APictureCutShortIsShownInPartAndSaysSo) {
  giftest::Image image;
  image.width = 16;
  image.height = 16;
  // Integer division gives runs of three equal pixels: i = 2 gives 14 / 3 = 4 and colour 0, i = 3
  // gives 7 and colour 1.
  for (int i = 0; i < 256; ++i) image.pixels.push_back(static_cast<std::uint8_t>((i * 7 / 3) % 2));
  giftest::Bytes bytes = giftest::MakeGIF(kTwo, {image});
  bytes.resize(13 + 6 + 10 + 4);  // the code size, a sub-block's size and two of its bytes
  script.ExpectMessage("\"cut.gif\" is shown only in part: its raster data ends after");
  Open("cut.gif", GIFFileText(bytes));
  ASSERT_NE(Picture(), nullptr);
  // Unlike a picture that cannot be read, a cut one keeps its image, at the full width its
  // descriptor gives.
  ASSERT_NE(Picture()->GetImage(), nullptr);
  EXPECT_EQ(Picture()->GetImage()->GetWidth(), 16);
}

TEST_F(GIFFileTest, EverySaveAndTemplateIsRefusedAndThePictureStaysAsItWas) {
  giftest::Image image;
  image.width = 2;
  image.height = 1;
  image.pixels = {1, 0};
  const std::string bytes = GIFFileText(giftest::MakeGIF(kTwo, {image}));
  Open("keep.gif", bytes);
  // The file is marked changed before the saves, yet IsModified is expected to be false at the
  // end.
  file->SetModified(1);
  for (std::int32_t command : {MkFileCmd::kSave, MkFileCmd::kSaveAll, MkFileCmd::kSaveAs,
                               MkFileCmd::kSaveAllChosen, MkFileCmd::kSaveOnClose}) {
    script.ExpectMessage("\"" + path +
                         "\" was not saved.\nVAREK reads GIF pictures but does not write them.");
    // A refused save returns Failed, while a refused template throws after its message.
    EXPECT_EQ(file->Save(command, nullptr, nullptr), MkSaveResult::Failed) << command;
  }
  for (std::int32_t command :
       {MkFileCmd::kTemplateDTD, MkFileCmd::kTemplateDTDEntities, MkFileCmd::kTemplateDTDContent}) {
    script.ExpectMessage("does not write them");
    EXPECT_THROW(file->OutputDTD(command, nullptr, nullptr), vargumentError) << command;
  }
  file->Generate(MkOutputCode::kHTML, nullptr, nullptr);
  // Even the commands that would ask for a name must refuse before a file chooser opens.
  EXPECT_TRUE(script.Choosers().empty());
  EXPECT_EQ(ScratchFolder::Read(path), bytes);
  // No temporary or backup file may be left beside the picture.
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"keep.gif"});
  // Closing never asks for the save it would refuse.
  EXPECT_FALSE(file->IsModified());
  ASSERT_NE(Picture()->GetImage(), nullptr);
}

}  // namespace
