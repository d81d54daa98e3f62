#include "parser/MkSGMLTextFile.h"

#include <utility>

#include "dtd/MkEntitySet.h"
#include "foundation/base/MkHandle.h"
#include "foundation/document/MkDataDoc.h"
#include "foundation/files/MkFileManager.h"
#include "foundation/files/MkFileRef.h"
#include "foundation/files/MkFileTypes.h"
#include "foundation/ports/MkFileCommands.h"
#include "foundation/ports/MkOutputCodes.h"
#include "foundation/ports/MkStyleQueries.h"
#include "kit/core/vexception.h"
#include "parser/MkParseMgrSGML.h"

VK_DEFINE_CLASS(MkSGMLTextFile, MkEditorFile)

void MkSGMLTextFile::Init() {
  MkEditorFile::Init();
  m_parsed = 0;
  m_successPending = 0;
  // The parse tells the file manager its outcome.
  SetCompleteOnLoad(0);
}

bool MkSGMLTextFile::SavesAsMarkup() {
  return (MkStyleQueries::Installed().GetOptions() & MkStyleQueries::kOptionSaveAsMarkup) != 0;
}

std::int32_t MkSGMLTextFile::Load() {
  const bool before = IsLoaded();
  const std::int32_t answer = MkMultiFile::Load();
  const bool tell = before || m_successPending;
  m_successPending = 0;
  // Told last: a file whose content does not fit where its reference stands leaves here.
  if (tell)
    if (MkFileManager* files = MkFileManager::Instance()) files->Machine(MkFileCmd::kReadComplete);
  return answer;
}

std::string MkSGMLTextFile::GetDefaultExtension() { return ".sgm"; }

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
  // A fragment's file may be refused once it is read, and end: not while it is still reading.
  const bool fragment = parse->IsFragment() != 0;
  if (fragment) parse->HoldSuccessForFile();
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
  m_successPending = fragment ? 1 : 0;
  return 1;
}

MkSaveResult MkSGMLTextFile::Save(std::int32_t command, MkFileRef* ref, MkManager* doc) {
  const std::int32_t savedBefore = GetSavedOnce();
  const MkSaveResult result = MkEditorFile::Save(command, ref, doc);
  if (result != MkSaveResult::Saved) return result;
  using namespace MkFileCmd;
  if (ref && (((command == kSave || command == kSaveAs) && !savedBefore) || command == kSaveAll))
    if (MkHandle* title = GetTitle()) ref->SetEntityText(doc, MkAdopt(title));
  if (GetFileType() != kTypeText) m_parsed = 0;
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
  const bool markup = WritesMarkup();
  const std::uint32_t type = markup ? kTypeText : kTypeInternal;
  // The internal format never replaces the markup file: it goes under a name of the editor's
  // own format, which the chooser asks for, and the document goes with it (a Save As).
  auto chosen = [&](std::int32_t chooser) {
    SetTargetSpec(ChooseOutputFile(chooser, nullptr));
    SetFileType(type);
    keepOriginal = 1;
    keepPath = 0;
    return 1;
  };
  auto replace = [&](std::int32_t answer) {
    SetTargetSpec(MakeTempFileSpec());
    SetFileType(type);
    keepOriginal = 0;
    keepPath = 1;
    return answer;
  };
  switch (command) {
    case kSaveAll:
    case kSave:
      if (markup) return replace(0);
      // Saved in the own format once, the file has that name: it is replaced in place.
      if (MkFileType::OpensInOwnFormat(GetFileSpec())) return replace(1);
      return chosen(kSaveInternal);
    case kSaveAs:
      return chosen(!markup && !savedOnce ? kSaveInternal : kSaveAs);
    case kSaveAllChosen:
      return chosen(!markup && !savedOnce ? kSaveInternal : kSaveAllChosen);
    case kSaveOnClose: {
      // The chooser offers the file's own name where that is what the save writes (markup text,
      // or the own format once the file has its name); only such a name passes it, so another
      // choice is a Save As and the markup file stays as it was.
      const std::string target = ChooseOutputFile(command, nullptr);
      SetTargetSpec(target);
      SetFileType(type);
      keepOriginal = 1;
      keepPath = 0;
      return markup ? 0 : 1;
    }
    default:
      MkEditorFile::PrepareOutput(command, savedOnce, keepOriginal, keepPath);
      return 0;
  }
}

bool MkSGMLTextFile::WritesMarkup() {
  // A markup document saved under a name of the editor's own format is kept in that format.
  return SavesAsMarkup() && !MkFileType::OpensInOwnFormat(GetFileSpec());
}

MkMultiFile* MkSGMLTextFile::NewFileOfSameKind() { return NewFileForType(MkFileTypeCode::kXMLText); }
