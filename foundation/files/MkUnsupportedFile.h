// A file of a type the editor cannot show: one document whose root holds a single item that
// stands for the file. It has no entity set and nothing it could write back, so a save of it
// is refused and the file on disk is never replaced or emptied.
#pragma once

#include "foundation/files/MkEditorFile.h"

class MkUnsupportedFile : public MkEditorFile {
  VK_DECLARE_CLASS(MkUnsupportedFile)
 public:
  MkUnsupportedFile() = default;

  // The editor file's, without its entity set.
  void Init() override;
  // The file's document: a document root (2099) holding one item of kind 2014 with item code
  // 99 and no data, with its change marks clear. The stream is not read.
  std::int32_t ReadContents(MkStream& stream) override;
  // No target for any command: every save is refused (the user is told), none empties the file.
  std::int32_t PrepareOutput(std::int32_t command, std::int32_t savedOnce, std::int32_t& keepOriginal,
                             std::int32_t& keepPath) override;
  // Writes nothing; answers 1.
  std::int32_t WriteContents(MkStream& stream) override;
  // Nothing is generated from such a file.
  void Generate(std::int32_t command, MkManager* doc, MkFileRef* ref) override;
  // Writes nothing and touches no mark.
  void GenerateDocument(std::intptr_t context, std::int32_t command, MkStream& stream,
                        MkManager* doc) override;
  // Writes nothing; answers 1.
  std::int32_t WriteDocumentText(MkStream& stream) override;
};
