/*
 * Presents a placeholder document instead of the file's content and turns the output steps into
 * steps without effect. PrepareOutput refuses by answering 0, while the write methods answer 1 and
 * leave the stream alone.
 */
#include "foundation/files/MkUnsupportedFile.h"

#include "dtd/MkEntitySet.h"
#include "foundation/base/MkList.h"
#include "foundation/document/MkDataDZU.h"
#include "foundation/document/MkDataDoc.h"
#include "foundation/document/MkDataItem.h"
#include "foundation/ports/MkUnitKinds.h"

VK_DEFINE_CLASS(MkUnsupportedFile, MkEditorFile)

void MkUnsupportedFile::Init() {
  MkEditorFile::Init();
  ReplaceEntitySet(nullptr);
}

std::int32_t MkUnsupportedFile::ReadContents(MkStream&) {
  auto doc = MkMake<MkDataDoc>();
  auto* root = new MkDataDZU(MkUnitKind::kDocumentRoot, nullptr);
  root->AppendChild(
      new MkDataItem(MkUnitKind::kUnsupportedFile, root, nullptr, MkItemCode::kUnsupportedFile));
  doc->SetRootUnit(MkAdopt(root));
  // Comes after the tree is complete, so that marks set while building it do not make the file
  // look edited.
  doc->ClearChanged();
  // The empty document Init made gives its place to this one.
  if (auto* old = static_cast<MkBasicData*>(GetClients()->RemoveFirst())) old->DeleteTree(0);
  // The new document takes the first place, the one the old document was removed from; release
  // hands it over to the client list.
  GetClients()->Prepend(doc.release());
  return 1;
}

std::int32_t MkUnsupportedFile::PrepareOutput(std::int32_t, std::int32_t, std::int32_t&, std::int32_t&) {
  return 0;
}

std::int32_t MkUnsupportedFile::WriteContents(MkStream&) {
  return 1;
}

void MkUnsupportedFile::Generate(std::int32_t, MkManager*, MkFileRef*) {}

void MkUnsupportedFile::GenerateDocument(std::intptr_t, std::int32_t, MkStream&, MkManager*) {}

std::int32_t MkUnsupportedFile::WriteDocumentText(MkStream&) {
  return 1;
}
