// A plain text kind of editor file: registered, never made by the editor itself. It reads
// nothing, tells no completion on loading and writes the internal format.
#pragma once

#include "foundation/files/MkEditorFile.h"

class MkTEXTFile : public MkEditorFile {
  VK_DECLARE_CLASS(MkTEXTFile)
 public:
  MkTEXTFile() = default;

  void Init() override;
  void Destroy() override;
  // The file base's: no completion message to the file manager.
  std::int32_t Load() override;
  // Reads nothing; answers 1.
  std::int32_t ReadContents(MkStream& stream) override;
  // The internal format.
  std::int32_t WriteContents(MkStream& stream) override;
  // The file for type code 10000 (an XML text file, parser/MkXMLTextFile).
  MkMultiFile* NewFileOfSameKind() override;
};
