#include "foundation/files/MkGIFFile.h"

#include <string>

#include "dtd/MkEntitySet.h"
#include "foundation/base/MkGlobalMethods.h"
#include "foundation/base/MkList.h"
#include "foundation/document/MkDataDZU.h"
#include "foundation/document/MkDataDoc.h"
#include "foundation/document/MkDataItem.h"
#include "foundation/document/MkGIFData.h"
#include "foundation/files/MkGIFReader.h"
#include "foundation/ports/MkUnitKinds.h"
#include "kit/core/vexception.h"

VK_DEFINE_CLASS(MkGIFFile, MkEditorFile)

void MkGIFFile::Init() {
  MkEditorFile::Init();
  ReplaceEntitySet(nullptr);
}

bool MkGIFFile::IsModified() {
  return false;
}

std::int32_t MkGIFFile::ReadContents(MkStream& stream) {
  auto doc = MkMake<MkDataDoc>();
  auto* root = new MkDataDZU(MkUnitKind::kDocumentRoot, nullptr);
  auto pictureOwner = MkMake<MkGIFData, MkEnd::DeleteSelf>();
  MkGIFData* picture = pictureOwner.get();
  // The picture data passes to the item, the item to the root, the root to the document.
  root->AppendChild(
      new MkDataItem(MkUnitKind::kPicture, root, std::move(pictureOwner), MkItemCode::kPicture));
  doc->SetRootUnit(MkAdopt(root));

  MkGIFReader reader;
  if (vimage* image = reader.Read(stream)) picture->SetImage(MkAdopt(image));  // the image passes too
  doc->ClearChanged();
  // The empty document Init made gives its place to this one.
  if (auto* old = static_cast<MkBasicData*>(GetClients()->RemoveFirst())) old->DeleteTree(0);
  GetClients()->Prepend(doc.release());

  if (!reader.GetProblem().empty()) {
    std::string name = GetFileNamePart();
    std::string what = picture->GetImage() ? " is shown only in part: " : " cannot be shown: ";
    MkShowMessage("The GIF picture \"" + name + "\"" + what + reader.GetProblem() + ".");
  }
  return 1;
}

std::int32_t MkGIFFile::PrepareOutput(std::int32_t, std::int32_t, std::int32_t&, std::int32_t&) {
  // The save or the template that asked is refused with this reason before anything is opened.
  throw vargumentError(kMkUnset, kNotWrittenText);
}

std::int32_t MkGIFFile::WriteContents(MkStream&) {
  return 1;
}

void MkGIFFile::Generate(std::int32_t, MkManager*, MkFileRef*) {}

void MkGIFFile::GenerateDocument(std::intptr_t, std::int32_t, MkStream&, MkManager*) {}

std::int32_t MkGIFFile::WriteDocumentText(MkStream&) {
  return 1;
}
