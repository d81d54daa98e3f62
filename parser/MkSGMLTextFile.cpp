#include "parser/MkSGMLTextFile.h"

#include <utility>

#include "dtd/MkEntitySet.h"
#include "foundation/base/MkHandle.h"
#include "foundation/document/MkDataDoc.h"
#include "foundation/document/MkOutputCodes.h"
#include "foundation/document/MkStyleQueries.h"
#include "foundation/files/MkFileCommands.h"
#include "foundation/files/MkFileManager.h"
#include "foundation/files/MkFileRef.h"
#include "kit/core/vexception.h"
#include "parser/MkParseMgrSGML.h"

VK_DEFINE_CLASS(MkSGMLTextFile, MkEditorFile)

void MkSGMLTextFile::Init() {
  MkEditorFile::Init();
  m_parsed = 0;
  // The parse tells the file manager its outcome.
  SetCompleteOnLoad(0);
}

bool MkSGMLTextFile::SavesAsMarkup() {
  return (MkStyleQueries::Installed().GetOptions() & MkStyleQueries::kOptionSaveAsMarkup) != 0;
}

std::int32_t MkSGMLTextFile::Load() {
  const bool before = IsLoaded();
  const std::int32_t answer = MkMultiFile::Load();
  if (before)
    if (MkFileManager* files = MkFileManager::Instance()) files->Machine(MkFileCmd::kReadComplete);
  return answer;
}

std::string MkSGMLTextFile::GetDefaultExtension() { return ".sgm"; }

bool MkSGMLTextFile::IsModified() {
  if (m_parsed && !SavesAsMarkup()) return true;
  return MkEditorFile::IsModified();
}

void MkSGMLTextFile::AfterParse() { m_parsed = 1; }

MkOwner<MkParseMgrML> MkSGMLTextFile::NewParseMgr() {
  return MkOwner<MkParseMgrML>(MkMake<MkParseMgrSGML>().release());
}

std::int32_t MkSGMLTextFile::GetSyntaxKind() const { return MkParseMgr::kSGML; }

std::int32_t MkSGMLTextFile::GetMarkupCommand() const { return MkOutputCode::kSGML; }

std::int32_t MkSGMLTextFile::ReadContents(MkStream& stream) {
  if (MkEntitySet* set = GetEntitySet()) set->SetOwnerFile(this);
  MkOwner<MkParseMgrML> parse = NewParseMgr();
  // The read handle stays open, as an editor file's does: it is how a second document finds
  // the file already open and shares it.
  parse->SetUp(this, &stream, GetSyntaxKind());
  // Start runs the whole parse; a failure raises through here to the read's caller, which tells
  // the user why in the words of the parse's first fatal record. The user who stopped the read
  // by cancelling a chooser has been told so: that is a cancel.
  try {
    parse->Start();
  } catch (const vargumentError&) {
    if (parse->WasStoppedByUser()) vraiseAbandon();
    if (!parse->GetFatalText().empty()) vraise(parse->GetFatalText());
    vraise(kParseFailedText);
  }
  // What the parse built is what the file holds: nothing is changed yet.
  if (MkDataDoc* document = GetFirstDocument()) document->ClearChanged();
  if (MkEntitySet* set = GetEntitySet()) set->ClearChanged();
  SetModified(0);
  return 1;
}

MkSaveResult MkSGMLTextFile::Save(std::int32_t command, MkFileRef* ref, MkManager* doc) {
  const std::int32_t savedBefore = GetSavedOnce();
  const MkSaveResult result = MkEditorFile::Save(command, ref, doc);
  if (result != MkSaveResult::Saved) return result;
  using namespace MkFileCmd;
  if (ref && (((command == kSave || command == kSaveAs) && !savedBefore) || command == kSaveAll))
    if (MkHandle* title = GetTitle()) ref->SetEntityText(doc, MkAdopt(title));
  if (!SavesAsMarkup()) m_parsed = 0;
  return result;
}

void MkSGMLTextFile::WriteAsText(std::int32_t command, MkFileRef* ref, MkManager* doc) {
  (void)command;
  (void)ref;
  GenerateSGMLViaTemp(GetMarkupCommand(), doc);
}

std::int32_t MkSGMLTextFile::PrepareOutput(std::int32_t command, std::int32_t savedOnce, std::int32_t& keepOriginal,
                                           std::int32_t& keepPath) {
  using namespace MkFileCmd;
  const bool markup = SavesAsMarkup();
  // A markup file written in the internal format under its own name would lose the markup:
  // the first save chooses a new file instead.
  auto chooseInternal = [&](std::int32_t chooser) {
    SetTargetSpec(ChooseOutputFile(chooser, nullptr));
    SetFileType(kTypeInternal);
    keepOriginal = 1;
    keepPath = 0;
    return 1;
  };
  switch (command) {
    case kSaveAll:
    case kSave:
      if (markup) {
        SetTargetSpec(MakeTempFileSpec());
        SetFileType(kTypeText);
        keepOriginal = 0;
        keepPath = 1;
        return 0;
      }
      if (!savedOnce) return chooseInternal(kSaveInternal);
      SetTargetSpec(MakeTempFileSpec());
      SetFileType(kTypeInternal);
      keepOriginal = 0;
      keepPath = 1;
      return 1;
    case kSaveAs:
      return chooseInternal(!markup && !savedOnce ? kSaveInternal : kSaveAs);
    case kSaveAllChosen:
      return chooseInternal(!markup && !savedOnce ? kSaveInternal : kSaveAllChosen);
    case kSaveOnClose: {
      const std::string chosen = ChooseOutputFile(command, nullptr);
      // The document goes where the user chose; another name is a Save As, never a write over
      // the markup file under its own name.
      const bool itself = NamesTheFile(chosen);
      SetTargetSpec(chosen);
      SetFileType(itself || !markup ? kTypeInternal : kTypeText);
      keepOriginal = 1;
      keepPath = 0;
      return itself || !markup ? 1 : 0;
    }
    default:
      MkEditorFile::PrepareOutput(command, savedOnce, keepOriginal, keepPath);
      return 0;
  }
}

MkMultiFile* MkSGMLTextFile::NewFileOfSameKind() { return NewFileForType(MkFileTypeCode::kXMLText); }
