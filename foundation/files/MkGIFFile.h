// A GIF picture opened as a document of its own: a document root holding one picture item. The
// editor reads GIF and writes none, so a save or template of a GIF file is refused with a
// message and the picture on disk is never replaced or emptied.
#pragma once

#include <cstdint>

#include "foundation/files/MkEditorFile.h"

class MkGIFFile : public MkEditorFile {
  VK_DECLARE_CLASS(MkGIFFile)
 public:
  static constexpr const char* kNotWrittenText = "VAREK reads GIF pictures but does not write them.";

  MkGIFFile() = default;

  // The editor file's, without its entity set: a picture declares no entities.
  void Init() override;

  // Never: nothing in the file could be written back, so leaving it never asks for a save that
  // would only be refused and keep the document from closing.
  bool IsModified() override;
  // The file's document: a document root (2099) holding one picture item (kind 2016, code 90)
  // whose data holds the picture, when the file has one it can read; the change marks cleared.
  // A picture that cannot be read, or only in part, is told to the user with the reason; the
  // document is made all the same. Answers 1.
  std::int32_t ReadContents(MkStream& stream) override;
  // Chooses no target and raises the reason, so every save and template is refused with a
  // message and writes nothing.
  std::int32_t PrepareOutput(std::int32_t command, std::int32_t savedOnce, std::int32_t& keepOriginal,
                             std::int32_t& keepPath) override;
  // Writes nothing; answers 1.
  std::int32_t WriteContents(MkStream& stream) override;
  // Nothing is generated from a picture.
  void Generate(std::int32_t command, MkManager* doc, MkFileRef* ref) override;
  // Writes nothing and touches no mark.
  void GenerateDocument(std::intptr_t context, std::int32_t command, MkStream& stream,
                        MkManager* doc) override;
  // Writes nothing; answers 1.
  std::int32_t WriteDocumentText(MkStream& stream) override;
};
