// Templates (".tpl"): editor files that are shown under an untitled name until they are first
// saved, so that a new document made from "new.tpl" asks for its own name and never writes over
// the template by accident.
#pragma once

#include "foundation/files/MkEditorFile.h"

class MkTemplateFile : public MkEditorFile {
  VK_DECLARE_CLASS(MkTemplateFile)
 public:
  MkTemplateFile();

  // The editor file's, with no untitled name yet.
  void Init() override;
  // The untitled name, then the editor file's.
  void Destroy() override;

  // ".tpl".
  std::string GetDefaultExtension() override;
  // Once saved, the file's own title; before, the untitled name taken on the first call (which
  // also marks the file not loaded, so the next Load reads the template again).
  MkHandle* GetTitle() override;
  std::int32_t TakesUntitledName() override;
  // The editor file's internal format; answers 0.
  std::int32_t ReadContents(MkStream& stream) override;
  // Save As, 3022 and a first save: a chosen file the template becomes; a later save: the
  // file itself; the save on close: the chosen path (the file itself replaced, another path
  // saved as). Answers 1 for these; every other command as the editor file.
  std::int32_t PrepareOutput(std::int32_t command, std::int32_t savedOnce, std::int32_t& keepOriginal,
                             std::int32_t& keepPath) override;
  MkMultiFile* NewFileOfSameKind() override;

 private:
  MkOwner<MkHandle> m_untitledName;
};
