/*
 * Narrows an editor file: loading goes straight to MkMultiFile, past MkEditorFile's own version,
 * reading leaves the stream untouched, and writing is passed on to MkEditorFile.
 */
#include "foundation/files/MkTEXTFile.h"

#include "foundation/ports/MkFileCommands.h"

VK_DEFINE_CLASS(MkTEXTFile, MkEditorFile)

void MkTEXTFile::Init() {
  MkEditorFile::Init();
}

void MkTEXTFile::Destroy() {
  MkEditorFile::Destroy();
}

std::int32_t MkTEXTFile::Load() {
  return MkMultiFile::Load();
}

std::int32_t MkTEXTFile::ReadContents(MkStream&) {
  return 1;
}

std::int32_t MkTEXTFile::WriteContents(MkStream& stream) {
  return MkEditorFile::WriteContents(stream);
}

MkMultiFile* MkTEXTFile::NewFileOfSameKind() {
  return NewFileForType(MkFileTypeCode::kXMLText);
}
