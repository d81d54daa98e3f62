/*
 * Shows an editor file under an untitled name until its first save and chooses the output path for
 * the save commands. GetTitle takes the name once and keeps it, so repeated calls give the same
 * text until GetSavedOnce answers 1. PrepareOutput sets the target path and two flags, which are
 * opposites in each case it decides itself; other commands go to MkEditorFile.
 */
#include "foundation/files/MkTemplateFile.h"

#include "foundation/base/MkHandle.h"
#include "foundation/ports/MkFileCommands.h"

VK_DEFINE_CLASS(MkTemplateFile, MkEditorFile)

// Out of line: the name's owner needs the whole class.
MkTemplateFile::MkTemplateFile() = default;

void MkTemplateFile::Init() {
  MkEditorFile::Init();
  m_untitledName = nullptr;
}

void MkTemplateFile::Destroy() {
  m_untitledName.reset();
  MkEditorFile::Destroy();
}

std::string MkTemplateFile::GetDefaultExtension() {
  return ".tpl";
}

MkHandle* MkTemplateFile::GetTitle() {
  if (GetSavedOnce() == 1) {
    m_untitledName.reset();
    return MkMultiFile::GetTitle();
  }
  if (!m_untitledName) m_untitledName = MkAdopt(TakeUntitledName());
  const std::string* text =
      m_untitledName ? static_cast<const MkHandle*>(m_untitledName.get())->GetText() : nullptr;
  // The caller gets a new handle with a copy of the text, so m_untitledName stays here for the
  // next call.
  return new MkHandle(std::string_view(text ? *text : std::string()));
}

std::int32_t MkTemplateFile::TakesUntitledName() {
  return 1;
}

std::int32_t MkTemplateFile::ReadContents(MkStream& stream) {
  MkEditorFile::ReadContents(stream);
  return 0;
}

std::int32_t MkTemplateFile::PrepareOutput(std::int32_t command, std::int32_t savedOnce,
                                           std::int32_t& keepOriginal, std::int32_t& keepPath) {
  using namespace MkFileCmd;
  switch (command) {
    case kSaveAs:
    case kSaveAllChosen:
      SetTargetSpec(ChooseOutputFile(command, nullptr));
      keepOriginal = 1;
      keepPath = 0;
      break;
    case kSaveAll:
    case kSave:
      // A later save goes to a temporary file first, and the file keeps its path. A first save has
      // no path of its own yet and is handled like Save As.
      if (savedOnce) {
        SetTargetSpec(MakeTempFileSpec());
        keepOriginal = 0;
        keepPath = 1;
      } else {
        SetTargetSpec(ChooseOutputFile(command, nullptr));
        keepOriginal = 1;
        keepPath = 0;
      }
      break;
    case kSaveOnClose: {
      // What the user chose is what is written: the file itself is replaced, another path
      // becomes the file.
      std::string chosen = ChooseOutputFile(command, nullptr);
      SetTargetSpec(chosen);
      // Choosing the file itself gives 0 and 1, as for a later save; another path gives 1 and 0,
      // as for Save As.
      const bool itself = NamesTheFile(chosen);
      keepOriginal = itself ? 0 : 1;
      keepPath = itself ? 1 : 0;
      break;
    }
    default:
      return MkEditorFile::PrepareOutput(command, savedOnce, keepOriginal, keepPath);
  }
  SetFileType(kTypeInternal);
  return 1;
}

MkMultiFile* MkTemplateFile::NewFileOfSameKind() {
  return MkMake<MkTemplateFile>().release();
}
