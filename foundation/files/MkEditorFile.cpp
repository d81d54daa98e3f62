#include "foundation/files/MkEditorFile.h"

#include <exception>

#include "dtd/MkEddInfo.h"
#include "dtd/MkWriteDTD.h"
#include "dtd/MkEntityListMgr.h"
#include "dtd/MkEntitySet.h"
#include "foundation/base/MkGlobalMethods.h"
#include "foundation/base/MkHandle.h"
#include "foundation/base/MkList.h"
#include "foundation/base/MkMachineData.h"
#include "foundation/base/MkStream.h"
#include "foundation/document/MkDataDSU.h"
#include "foundation/document/MkDataDoc.h"
#include "foundation/ports/MkDocumentServices.h"
#include "foundation/ports/MkOutputCodes.h"
#include "foundation/document/MkPageLayoutData.h"
#include "foundation/ports/MkUnitKinds.h"
#include "foundation/ports/MkFileCommands.h"
#include "foundation/files/MkFileManager.h"
#include "foundation/files/MkFileRef.h"
#include "foundation/files/MkFileWriteMgr.h"
#include "kit/core/vassert.h"
#include "kit/core/vexception.h"
#include "kit/core/vpath.h"
#include "syntax/MkCharClasses.h"
#include "syntax/MkDocSyntax.h"
#include "syntax/MkDocSyntaxXML.h"

VK_DEFINE_CLASS(MkEditorFile, MkMultiFile)

namespace {
// The generated document's context word handed down the tree.
constexpr std::intptr_t kGenerateContext = 3100;

// Writes a text the DTD model made and deletes it.
void EditorFileWriteAndDelete(MkHandle* text, MkStream& stream) {
  if (!text) return;
  text->WriteText(stream);
  MkObject::Delete(text);
}
}  // namespace

// Out of line: the entity set's owner needs the whole class.
MkEditorFile::MkEditorFile() = default;

void MkEditorFile::Init() {
  MkMultiFile::Init();
  m_entitySet.reset(new MkEntitySet(this, new MkHandle(kUntitledSetName)));
  GetClients()->Prepend(MkMake<MkDataDoc>().release());
  m_completeOnLoad = 1;
}

void MkEditorFile::Destroy() {
  m_entitySet.reset();
  MkMultiFile::Destroy();
}

void MkEditorFile::NotifySaved() {
  MkMultiFile::NotifySaved();
  if (m_entitySet) m_entitySet->ClearChanged();
}

std::int32_t MkEditorFile::DetachClient(MkManager* doc, MkFileRef* ref, std::int32_t command) {
  if (DetachDepth()) return 0;
  ++DetachDepth();
  bool saved = false;
  try {
    saved = SaveBeforeDetach(doc, ref, command);
    if (saved) {
      if (MkDataDoc* first = GetFirstDocument()) first->ReleaseUse();
      DetachAfterSave(doc, ref);
    }
  } catch (...) {
    --DetachDepth();
    throw;
  }
  --DetachDepth();  // before the object may go below
  if (!saved) return -1;
  if (GetUsers() <= 1) {
    DestroySelf();  // the last user left: the file object is gone
    return 1;
  }
  ReleaseUser();
  return 0;
}

std::int32_t MkEditorFile::Load() {
  std::int32_t answer = MkMultiFile::Load();
  if (m_completeOnLoad) {
    if (MkFileManager* files = MkFileManager::Instance()) files->Machine(MkFileCmd::kReadComplete);
  }
  return answer;
}

std::string MkEditorFile::GetDefaultExtension() {
  return ".vko";
}

MkPageLayoutData* MkEditorFile::GetPageLayout() {
  MkDataDoc* doc = GetFirstDocument();
  return doc ? doc->GetPageLayout() : nullptr;
}

bool MkEditorFile::IsModified() {
  if (MkMultiFile::IsModified()) return true;
  return m_entitySet && m_entitySet->IsChanged();
}

std::int32_t MkEditorFile::ReadContents(MkStream& stream) {
  stream.SetByteOrder(static_cast<std::uint8_t>(stream.ReadByteValue()));
  MkBasicData* object = stream.ReadObject();
  auto* doc = vcast<MkDataDoc>(object);
  if (!doc) {
    // The file keeps the document it has: a file without one is never left.
    if (object) object->DeleteTree(0);
    vraise("MkEditorFile::ReadContents - the file holds no document");
  }
  MkBasicData* set = nullptr;
  try {
    set = stream.ReadObject();
  } catch (...) {
    doc->DeleteTree(0);
    throw;
  }
  if (auto* old = static_cast<MkBasicData*>(GetClients()->RemoveFirst())) old->DeleteTree(0);
  GetClients()->Prepend(doc);
  if (auto* entities = vcast<MkEntitySet>(set)) {
    m_entitySet.reset();
    m_entitySet.reset(entities);
    m_entitySet->SetOwnerFile(this);
  } else if (set) {
    set->DeleteTree(0);  // not an entity set: the file keeps its own
  }
  return 1;
}

void MkEditorFile::PrepareSave(std::int32_t command, MkManager* doc) {
  if (MkDataDoc* first = GetFirstDocument()) first->SaveReferenced(command, doc);
}

void MkEditorFile::WriteAsText(std::int32_t command, MkFileRef*, MkManager*) {
  SaveViaTemp(command);
}

void MkEditorFile::SetUpNewDocument() {
  MkDataDoc* doc = GetFirstDocument();
  if (!doc) return;
  auto* model = new MkEddInfo(doc);  // the document records it as its model
  doc->SetDTDModel(model);
  model->SetDocSyntax(MkMake<MkDocSyntaxXML>(0));
  MkFileManager* files = MkFileManager::Instance();
  for (std::int32_t number = kFirstNewModelName;; ++number) {
    MkOwner<MkHandle> name = MkMake<MkHandle>(std::string_view(std::to_string(number)));
    if (!files || !files->IsKnownDtdName(name.get())) {
      model->SetDoctypeName(std::move(name));
      break;
    }
  }
}

void MkEditorFile::SetPageLayout(MkPageLayoutData* layout) {
  if (MkDataDoc* doc = GetFirstDocument()) doc->SetPageLayoutCopy(layout);
}

std::int32_t MkEditorFile::PrepareOutput(std::int32_t command, std::int32_t, std::int32_t& keepOriginal,
                                         std::int32_t& keepPath) {
  using namespace MkFileCmd;
  using namespace MkOutputCode;
  switch (command) {
    case kSaveAs:
    case kSaveAllChosen:
      SetTargetSpec(ChooseOutputFile(command, nullptr));
      SetFileType(kTypeInternal);
      keepOriginal = 1;
      keepPath = 0;
      break;
    case kSGML:
    case kSGMLAlt:
    case kXML:
    case kXMLAlt:
    case kHTML:
    case kText:
    case kTeX:
    case kMathematica:
      SetTargetSpec(ChooseOutputFile(command, nullptr));
      SetFileType(kTypeText);
      keepOriginal = 1;
      keepPath = 1;
      break;
    case kTemplateDTD:
      SetTargetSpec(ChooseOutputFile(command, nullptr));
      SetFileType(kTypeTemplate);
      keepOriginal = 1;
      keepPath = 1;
      break;
    case kSaveOnClose: {
      std::string chosen = ChooseOutputFile(command, nullptr);
      SetFileType(kTypeInternal);
      // The chosen path is the one written: the file itself is replaced, another path is a
      // Save As, so what the user chose is never dropped for the file's own name.
      SetTargetSpec(chosen);
      const bool itself = NamesTheFile(chosen);
      keepOriginal = itself ? 0 : 1;
      keepPath = itself ? 1 : 0;
      break;
    }
    default:
      if (GetFileSpec().empty()) {
        // A file without a name yet has nothing to replace: it is saved as a chosen file.
        SetTargetSpec(ChooseOutputFile(kSaveAs, nullptr));
        SetFileType(kTypeInternal);
        keepOriginal = 1;
        keepPath = 0;
        break;
      }
      SetTargetSpec(MakeTempFileSpec());
      SetFileType(kTypeInternal);
      keepOriginal = 0;
      keepPath = 1;
      break;
  }
  return 0;
}

void MkEditorFile::CopyFrom(MkMultiFile* other) {
  MkMultiFile::CopyFrom(other);
  auto* editor = vcast<MkEditorFile>(other);
  if (!editor || editor == this) return;
  m_entitySet.reset();
  m_entitySet = std::move(editor->m_entitySet);
  if (m_entitySet) m_entitySet->SetOwnerFile(this);
}

std::int32_t MkEditorFile::WriteContents(MkStream& stream) {
  VAREK_ASSERT(!m_entitySet || m_entitySet->GetOwnerFile() == this);
  stream.WriteByte(kFileMark);
  stream.WriteObject(GetFirstDocument());
  if (MkFileManager::CurrentSaveFlags().first)
    stream.WriteObject(m_entitySet.get());
  else
    stream.WriteInt32(kMkNullObjectTag);
  return 1;
}

MkMultiFile* MkEditorFile::NewFileOfSameKind() {
  return MkMake<MkEditorFile>().release();
}

void MkEditorFile::SetRootUnit(MkDataDSU* unit) {
  if (MkDataDoc* doc = GetFirstDocument()) doc->SetRootUnit(MkAdopt(unit));
}

void MkEditorFile::Generate(std::int32_t command, MkManager* doc, MkFileRef* ref) {
  std::int32_t keepOriginal = 0;
  std::int32_t keepPath = 0;
  try {
    if (command == MkOutputCode::kSGMLAlt) {
      if (MkDataDoc* first = GetFirstDocument()) first->CheckBeforeGenerate(command, doc);
    }
    PrepareOutput(command, GetSavedOnce(), keepOriginal, keepPath);
    GenerateSGMLViaTemp(command, doc);
  } catch (const vabandon&) {
    SetTargetSpec({});
    throw;
  } catch (...) {
    std::exception_ptr error = std::current_exception();
    SetTargetSpec({});
    ReportSaveFailure(ReasonOf(error));
    std::rethrow_exception(error);
  }
  FinishOutput(ref, keepOriginal);
}

void MkEditorFile::FinishOutput(MkFileRef* ref, std::int32_t keepOriginal) {
  if (!keepOriginal) {
    // The target replaced the file whole: read on from the new contents.
    Close();
    NotifySaved();
    Open();
  } else if (ref) {
    ref->SetEntityValues(MkMake<MkHandle>(std::string_view(GetTargetSpec())),
                         MkMake<MkHandle>(std::string_view(vpath::LastPart(GetTargetSpec()))));
  }
  SetTargetSpec({});
}

MkEntitySet* MkEditorFile::GetEntitySet() {
  return m_entitySet.get();
}

std::int32_t MkEditorFile::WasParsed() {
  return 0;
}

std::int32_t MkEditorFile::IsMarkupText() {
  return 0;
}

void MkEditorFile::GenerateDocument(std::intptr_t context, std::int32_t command, MkStream& stream,
                                    MkManager* doc) {
  if (MkDataDoc* first = GetFirstDocument()) {
    first->Generate(context, command, stream, doc);
    MkEddInfo* model = first->GetDTDModel();
    if (doc && model) {
      if (std::uint8_t end = model->FunctionCharacter(MkCharClass::kRE)) {
        stream.WriteByte(end);
        // Plain text ends every line with CR LF: a lone CR at its end would be a line end of
        // another kind.
        if (command == MkOutputCode::kText && end == '\r') stream.WriteByte('\n');
      }
    }
  }
}

std::int32_t MkEditorFile::WriteDocumentText(MkStream& stream) {
  if (MkDataDoc* first = GetFirstDocument()) first->WriteText(stream);
  return 1;
}

MkEddInfo* MkEditorFile::GetDTDModel() const {
  MkDataDoc* doc = GetFirstDocument();
  return doc ? doc->GetDTDModel() : nullptr;
}

void MkEditorFile::SetDTDModel(MkEddInfo* model) {
  if (MkDataDoc* doc = GetFirstDocument()) doc->SetDTDModel(model);
}

void MkEditorFile::ReplaceEntitySet(MkOwner<MkEntitySet, MkEnd::Delete> set) {
  // The file's own set handed back would be ended by two owners.
  VAREK_ASSERT(!set || set != m_entitySet);
  VAREK_ASSERT(!set || set->GetOwnerFile() == this);
  m_entitySet.reset();
  m_entitySet = std::move(set);
}

void MkEditorFile::UnbindDefinitions() {
  if (MkDataDoc* doc = GetFirstDocument()) doc->UnbindRootDefinitions();
}

void MkEditorFile::StartGenerate(std::int32_t command, MkFileWriteMgr* writeMgr, MkManager* doc,
                                 MkFileRef* ref) {
  if (MkDocumentServices* services = MkDocumentServices::Of(doc)) {
    if (MkManager* edit = services->GetEditMgr())
      edit->Machine(MkFileCmd::kRegisterReads, MkMake<MkMachineData>(writeMgr));
  }
  if (!writeMgr) return;
  writeMgr->Machine(MkFileCmd::kWriteRequestDone);
  if (!writeMgr->Succeeded()) return;
  if (MkFileManager* files = MkFileManager::Instance())
    files->Machine(MkFileCmd::kGenerationPending, MkMake<MkMachineData>(command, ref));
}

void MkEditorFile::OutputDTD(std::int32_t command, MkManager*, MkFileRef* ref) {
  std::int32_t mode = command == MkFileCmd::kTemplateDTDEntities  ? 1
                      : command == MkFileCmd::kTemplateDTDContent ? 3
                                                                  : 0;
  MkFileManager* files = MkFileManager::Instance();
  std::int32_t keepOriginal = 1;
  std::int32_t keepPath = 1;
  try {
    if (files) files->Machine(MkFileManager::kCmdSetSaveFlags, MkMake<MkMachineData>(mode));
    PrepareOutput(MkFileCmd::kTemplateDTD, GetSavedOnce(), keepOriginal, keepPath);
    GenerateTemplateViaTemp();
  } catch (const vabandon&) {
    if (files) files->Machine(MkFileManager::kCmdResetSaveFlags);
    SetTargetSpec({});
    throw;
  } catch (...) {
    std::exception_ptr error = std::current_exception();
    if (files) files->Machine(MkFileManager::kCmdResetSaveFlags);
    SetTargetSpec({});
    ReportSaveFailure(ReasonOf(error));
    std::rethrow_exception(error);
  }
  if (files) files->Machine(MkFileManager::kCmdResetSaveFlags);
  // A template is an output beside the file: the file and its marks stay as they are.
  (void)ref;
  SetTargetSpec({});
}

MkDataDoc* MkEditorFile::GetFirstDocument() const {
  return GetClients() ? vcast<MkDataDoc>(GetClients()->GetAt(1)) : nullptr;
}

void MkEditorFile::GenerateSGMLViaTemp(std::int32_t command, MkManager* doc) {
  MkDataDSU* root = GetFirstRootUnit();
  const bool documentRoot = root && root->GetKind() == MkUnitKind::kDocumentRoot;
  bool declarations = false;
  bool doctypeAsRead = false;
  switch (command) {
    case MkOutputCode::kSGML:
    case MkOutputCode::kSGMLAlt:
      declarations = documentRoot;
      break;
    case MkOutputCode::kHTML:
      declarations = true;
      break;
    case MkOutputCode::kXML:
      // The document type declaration an SGML document was read with is no XML to keep, nor is
      // one read with what XML can not hold; and a document read without one whose references
      // the reader supplied entities for must declare them. Their DTD is written without asking.
      declarations = documentRoot && (ReadUnderSGML() || MustDeclareInXML() || MkAskUserA(kAskXMLDTDText) == 1);
      // Without a DTD of its own the document keeps naming the one it was read with.
      doctypeAsRead = documentRoot && !declarations;
      break;
    default:
      break;
  }
  try {
    OpenForWrite([&](MkStream& stream) {
      if (declarations) {
        WriteDeclarations(command, stream, doc);
        MkDocumentServices* services = MkDocumentServices::Of(doc);
        if (MkEntityListMgr* entities = services ? services->GetEntityListMgr() : nullptr)
          entities->SetExternalFlags(0);
      }
      if (doctypeAsRead) WriteDoctypeAsRead(command, stream, doc);
      GenerateDocument(kGenerateContext, command, stream, doc);
    });
  } catch (const vabandon&) {
    throw;
  } catch (...) {
    std::string reason = ReasonOf(std::current_exception());
    vraise(std::string(kGenerateFailureText) + ": " + reason);
  }
}

bool MkEditorFile::MustDeclareInXML() const {
  MkEddInfo* model = GetDTDModel();
  if (!model) return false;
  // Entities the read supplied are the file's, and declared only with a DTD of its own.
  const bool supplied = m_entitySet && m_entitySet->HasPlaceholders();
  if (model->WasReadWithDoctype(MkOutputCode::kXML))
    return !model->HasDoctypeAsRead(MkOutputCode::kXML) ||
           (!model->NamesExternalSubset() && (supplied || !model->SubsetAsReadDeclaresEveryEntity()));
  return supplied || MkWriteDTD(model, MkOutputCode::kXML).HasEntityDecls();
}

bool MkEditorFile::ReadUnderSGML() const {
  MkEddInfo* model = GetDTDModel();
  MkDocSyntax* syntax = model ? model->GetDocSyntax() : nullptr;
  return syntax && !vcast<MkDocSyntaxXML>(syntax);
}

void MkEditorFile::WriteDeclarations(std::int32_t command, MkStream& stream, MkManager* doc) {
  const bool withEntities = m_entitySet && m_entitySet->HasDeclarableEntities();
  MkEddInfo* model = GetDTDModel();
  if (model) EditorFileWriteAndDelete(model->WriteDTD(withEntities ? 1 : 0, command), stream);
  if (withEntities) m_entitySet->WriteDeclarations(command, 0, stream, doc);
  if (model) EditorFileWriteAndDelete(model->WriteDTDTrailer(withEntities ? 1 : 0, command), stream);
}

void MkEditorFile::WriteDoctypeAsRead(std::int32_t command, MkStream& stream, MkManager* doc) {
  MkEddInfo* model = GetDTDModel();
  if (!model || !model->HasDoctypeAsRead(command)) return;
  // Entities the document declares itself go into the internal subset, as with a DTD of its own;
  // not those the read supplied for names declared nowhere, which the subset named may declare.
  const bool withEntities = m_entitySet && m_entitySet->HasDeclarableEntities(false);
  EditorFileWriteAndDelete(model->WriteDoctypeAsRead(withEntities ? 1 : 0, command), stream);
  if (withEntities) m_entitySet->WriteDeclarations(command, 0, stream, doc, false);
  EditorFileWriteAndDelete(model->WriteDoctypeAsReadTrailer(withEntities ? 1 : 0, command), stream);
}

void MkEditorFile::GenerateTemplateViaTemp() {
  try {
    OpenForWrite([this](MkStream& stream) { WriteContents(stream); });
  } catch (const vabandon&) {
    throw;
  } catch (...) {
    std::string reason = ReasonOf(std::current_exception());
    vraise(std::string(kTemplateFailureText) + ": " + reason);
  }
}
