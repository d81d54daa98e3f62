/*
 * Ties a named entity to a file object: finds or makes the file, loads it, hands it on for saving
 * and output, and leaves it when the reference ends. The usual path runs from the entity name
 * through the document's entity list to a path, then to a file object that ReadFile loads;
 * afterwards the file's first client is the document that queries such as the key and the
 * principal ask. The shared state is m_file: while it is null, queries give a neutral answer such
 * as null, false or 0. LeaveFile is the way to give a file up, and the file may refuse. Reads and
 * whole generations are requested through the installed file manager, which is also told when a
 * read fails.
 */
#include "foundation/files/MkFileRef.h"

#include <exception>
#include <memory>
#include <string>

#include "dtd/MkEddData.h"
#include "dtd/MkEddInfo.h"
#include "dtd/MkEntityListMgr.h"
#include "dtd/MkEntitySet.h"
#include "foundation/base/MkClassIds.h"
#include "foundation/base/MkFileStream.h"
#include "foundation/base/MkGlobalMethods.h"
#include "foundation/base/MkHandle.h"
#include "foundation/base/MkIListExt.h"
#include "foundation/base/MkList.h"
#include "foundation/base/MkMachineData.h"
#include "foundation/base/MkObjectFactory.h"
#include "foundation/base/MkStream.h"
#include "foundation/base/MkVControl.h"
#include "foundation/document/MkDataDSU.h"
#include "foundation/document/MkDataDZU.h"
#include "foundation/document/MkDataDoc.h"
#include "foundation/files/MkEditorFile.h"
#include "foundation/files/MkFileManager.h"
#include "foundation/files/MkFileWriteMgr.h"
#include "foundation/files/MkPParseData.h"
#include "foundation/files/MkStartReadEvnt.h"
#include "foundation/ports/MkDataView.h"
#include "foundation/ports/MkDocumentServices.h"
#include "foundation/ports/MkFileCommands.h"
#include "foundation/ports/MkOutputCodes.h"
#include "foundation/ports/MkShellQueries.h"
#include "kit/core/vassert.h"
#include "kit/core/vcontainer.h"
#include "kit/core/vexception.h"
#include "syntax/MkCharClasses.h"

VK_DEFINE_CLASS(MkFileRef, MkRef)

// Whatever class wrote a file reference, it reads back as a plain one.
static MkClassIdRegistrar s_idFileRef{MkClassId::kFileRef, &MkMakeObject<MkFileRef>};

namespace {
constexpr const char* kFileRefRefViewClass = "MkFileRefVCtl";

void FileRefWriteChars(MkStream& stream, const std::string* text) {
  if (text && !text->empty()) stream.WriteBytes(text->data(), static_cast<std::int32_t>(text->size()));
}

// With no manager installed the command is dropped, so a read can fail without one.
void FileRefTellFileManager(std::int32_t command) {
  if (MkFileManager* files = MkFileManager::Instance()) files->Machine(command);
}

// Why a read stopped, for a message that names the file already: a file error on the file
// itself says only its reason.
std::string ReadFailure(const std::exception_ptr& failure, const std::string& path) {
  // Rethrowing is the way to sort a stored exception by type. The special types stand before
  // std::exception, because the first matching handler wins.
  try {
    std::rethrow_exception(failure);
  } catch (const vfileError& e) {
    // An error about some other path keeps its full text, since the message built around this
    // reason names only the reference's own file.
    return e.Path() == path ? e.Reason() : e.what();
  } catch (const vargumentError& e) {
    return e.Text();
  } catch (const vabandon&) {
    return {};
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return {};
  }
}

// The pointer must hold an exception: rethrowing a null one is undefined. ReadFile calls this only
// after a failure was caught.
bool IsAbandon(const std::exception_ptr& failure) {
  try {
    std::rethrow_exception(failure);
  } catch (const vabandon&) {
    return true;
  } catch (...) {
    return false;
  }
}
}  // namespace

// Out of line: the write manager's owner needs the whole class.
MkFileRef::MkFileRef() = default;

// Starts collapsed and without a file; the file is made later from the entity name, when a read or
// a stream first needs it.
MkFileRef::MkFileRef(MkBasicData* name, std::int32_t kind, MkSharedData* owner, std::intptr_t key)
    : MkRef(name, kind, owner, key) {
  m_firstWord = 0;
  m_expanded = 0;
  m_file = nullptr;
  m_chosen = 0;
}

// For a file object that exists already: there is no entity name, kind or owner, and the reference
// counts as expanded from the start.
MkFileRef::MkFileRef(MkMultiFile* file) : MkRef(nullptr, kMkUnset, nullptr, 0) {
  m_firstWord = 0;
  m_expanded = 1;
  m_file = file;
  m_chosen = 0;
}

// The output document and its watch are cleared together, because SetEntityValues relies on the
// watch to judge the pointer.
void MkFileRef::Init() {
  MkRef::Init();
  m_firstWord = 0;
  m_expanded = 0;
  m_file = nullptr;
  m_chosen = 0;
  m_writer = nullptr;
  m_outputDoc = nullptr;
  m_outputDocLife = {};
}

// The life token ends first, so that whoever watches this reference finds it gone before the
// writer and the file are let go.
void MkFileRef::Destroy() {
  m_life.End();
  m_writer.reset();
  // Deleted without Release (a plain delete of the item's data): the file must not keep a
  // user that is gone, and no one can be asked about a save here.
  if (m_file) LeaveFile(nullptr, MkFileCmd::kDetachNoSave);
  // LeaveFile keeps the pointer when the file refuses. A refusal cannot stop the destruction, so
  // the pointer is dropped regardless.
  m_file = nullptr;
  MkRef::Destroy();
}

// The number is the document's manager, passed as an integer to suit the general tree interface.
void MkFileRef::DeleteTree(std::intptr_t arg) { End(reinterpret_cast<MkManager*>(arg)); }

// The ending that cannot be refused: the file is left without a save and the answer is ignored.
// The object deletes itself, so the caller must not touch it afterwards. Release is the ending
// that can be refused.
void MkFileRef::End(MkManager* doc) {
  if (m_file) LeaveFile(doc, MkFileCmd::kDetachNoSave);
  m_file = nullptr;
  m_expanded = 0;
  DeleteAllClients();
  delete this;
}

std::int16_t MkFileRef::GetClassId() const {
  return MkClassId::kFileRef;
}

MkFileRef* MkFileRef::Clone() {
  return CopyRef();
}

MkSharedData* MkFileRef::CloneShared() {
  return CopyRef();
}

// The copy has the kind, the key as last stored and the shared name, but no owner and no file.
// When it is read, ReadFile finds the file that is already open and shares it.
MkFileRef* MkFileRef::CopyRef() {
  auto* copy = new MkFileRef(nullptr, GetKind(), nullptr, m_key);
  copy->ShareName(GetEntityName(), NameIsCounted());
  return copy;
}

MkVControl* MkFileRef::CreateRefView(std::intptr_t id, std::intptr_t key, vinstance* container,
                                     MkVControl* parent, MkVControl* editManager) {
  return MkMakeDataView(kFileRefRefViewClass,
                        {id, key, this, vcast<vcontainer>(container), parent, editManager});
}

// ---- the file ------------------------------------------------------------------------------------

MkEditorFile* MkFileRef::EditorFile() const {
  // Null when the file is of another kind; the methods that need an editor file use this as their
  // test.
  return vcast<MkEditorFile>(m_file);
}

// Null until the file has a client list with a document at its head, so callers must expect null
// before a read.
MkDataDoc* MkFileRef::FirstDocument() const {
  MkList* clients = m_file ? m_file->GetClients() : nullptr;
  return clients && clients->Count() > 0 ? vcast<MkDataDoc>(clients->First()) : nullptr;
}

MkEntityListMgr* MkFileRef::EntitiesOf(MkManager* doc) const {
  MkDocumentServices* services = MkDocumentServices::Of(doc);
  return services ? services->GetEntityListMgr() : nullptr;
}

// Gives up the file and returns whether that worked. A negative answer is a refusal: m_file stays
// and the result is false. With 1 this was the last user, and a file that is not the editor's kind
// is destroyed here. With 0 the pointer is just dropped and the file object is left alone.
bool MkFileRef::LeaveFile(MkManager* doc, std::int32_t code) {
  MkMultiFile* file = m_file;
  if (!file) return true;
  // Asked before detaching, because an editor file may end itself inside DetachClient and could
  // not be asked afterwards.
  const bool endsItself = vcast<MkEditorFile>(file) != nullptr;
  const std::int32_t answer = file->DetachClient(doc, this, code);
  if (answer < 0) return false;
  // The last user's leaving took the client documents and their list with it.
  VAREK_ASSERT(answer != 1 || endsItself || !file->GetClients());
  m_file = nullptr;
  // The editor's kinds end themselves with their last user; any other kind is ended here.
  if (answer == 1 && !endsItself) file->DestroySelf();
  return true;
}

// Only sets the fields: a file held before is not detached, so the caller must have left it or
// passed it on.
void MkFileRef::SetFields(std::int32_t firstWord, std::int32_t expanded, MkMultiFile* file) {
  m_firstWord = firstWord;
  m_expanded = expanded;
  m_file = file;
}

MkMultiFile* MkFileRef::FileIfOpenAs(MkMultiFile* other) {
  return m_file && other && m_file->IsOpenAs(other) ? m_file : nullptr;
}

// An empty path means that nothing was found or chosen, and m_file stays as it was. The callers
// here come only while m_file is null, since a file already held would be overwritten without
// being left.
void MkFileRef::MakeFile(const MkHandle* name) {
  std::string path = LocateOrChoose(name, {});
  if (path.empty()) return;
  m_file = MkShellQueries::Installed().NewFileForName(MkFileTypeCode::kEditorFile, path);
}

// Without an entity list or a name the text is null, and LocateOrChoose has to settle the path
// without it.
void MkFileRef::MakeFileFromEntity(MkEntityListMgr* entities) {
  const auto* name = vcast<MkHandle>(GetEntityName());
  MkHandle* text = entities && name ? entities->GetEntText(name, GetKind()) : nullptr;
  MakeFile(text);
  // Chosen in the editor, not in a parse: nothing will keep or drop the answer later.
  if (m_file && WasChosen()) RememberChosenFile(entities, m_file->GetFileSpec(), true);
}

bool MkFileRef::EnsureFileByName(const MkHandle* name) {
  if (!m_file) MakeFile(name);
  return m_file != nullptr;
}

bool MkFileRef::EnsureFileByEntity(MkEntityListMgr* entities) {
  if (!m_file) MakeFileFromEntity(entities);
  return m_file != nullptr;
}

// ---- reading -------------------------------------------------------------------------------------

void MkFileRef::RequestRead(MkManager* doc) {
  if (MkFileManager* files = MkFileManager::Instance())
    files->Machine(MkFileManager::kCmdStartRead, MkMake<MkStartReadEvnt>(doc, this));
}

void MkFileRef::RequestReadWithData(MkManager* doc, MkOwner<MkPParseData> request) {
  // Looked up before the request is released: with no manager, the request is still owned here and
  // goes when the method returns.
  MkFileManager* files = MkFileManager::Instance();
  if (!files) return;
  // The event's third value carries the request; the file manager takes it from there.
  files->Machine(MkFileManager::kCmdStartReadWithRequest,
                 MkMake<MkStartReadEvnt>(doc, this, request.release()));
}

std::int32_t MkFileRef::StartRead(MkManager* doc) {
  return ReadFile(doc);
}

// Returns 1 only when the file was loaded. An entity with a notation kind goes to an application
// instead, and that gives 0, as does a path that was not found. A failure is stored and dealt with
// after the try block; it gives 0 too, except for the document's own file, where it is raised to
// the caller.
std::int32_t MkFileRef::ReadFile(MkManager* doc) {
  const std::int32_t idKind = GetNotationIdKind(doc);
  if (idKind != kMkUnset) {
    LaunchApplication(doc, idKind);
    return 0;
  }
  std::int32_t result = 0;
  std::exception_ptr failure;
  try {
    // Reset for each read, so that SetEntityTextToPath later acts only on a path chosen during
    // this one.
    m_chosen = 0;
    if (!m_file) MakeFileFromEntity(EntitiesOf(doc));
    if (m_file) {
      // A file that another document has open is shared: one object per file on disk.
      MkMultiFile* open = MkShellQueries::Installed().FindOpenFile(m_file);
      // The reference switches to the open object before its own is destroyed, so m_file never
      // names a destroyed file.
      if (open && open != m_file) {
        MkMultiFile* own = m_file;
        m_file = open;
        own->DestroySelf();
      }
      m_file->Load();
      result = 1;
    }
  } catch (...) {
    failure = std::current_exception();
  }
  if (!failure) return result;
  if (m_file) {
    // The reason is worked out while the file still exists: LeaveFile may end it, and its path is
    // needed for the comparison in ReadFailure.
    const std::string reason = ReadFailure(failure, m_file->GetFileSpec());
    LeaveFile(doc, MkFileCmd::kDetachNoSave);
    m_file = nullptr;
    // Told before anything is raised, because the raise leaves this method and the manager would
    // not hear of the failure from here.
    FileRefTellFileManager(MkFileCmd::kReadFailed);
    // The document's own file: the failure, and why, must reach whoever asked to open it; a
    // cancel (the user was told already) stays a cancel.
    if (IsDocumentsFile()) {
      if (IsAbandon(failure)) vraiseAbandon();
      // An exception without a usable text gives an empty reason, and the fixed text takes its
      // place so that the message is not blank.
      vraise(reason.empty() ? std::string(kFatalParseText) : reason);
    }
    return 0;
  }
  // The failure came before there was a file object, for example while locating it. The manager
  // gets a different command from the one for a failed read, and nothing is raised.
  FileRefTellFileManager(MkFileManager::kCmdNoFile);
  return 0;
}

// Unset also when the document has no entity list or the reference no name; ReadFile then takes
// the entity for a file to load.
std::int32_t MkFileRef::GetNotationIdKind(MkManager* doc) {
  MkEntityListMgr* entities = EntitiesOf(doc);
  const auto* name = vcast<MkHandle>(GetEntityName());
  return entities && name ? entities->GetNotationIdKind(name, GetKind()) : kMkUnset;
}

MkHandle* MkFileRef::GetNotationText(MkManager* doc) {
  MkEntityListMgr* entities = EntitiesOf(doc);
  const auto* name = vcast<MkHandle>(GetEntityName());
  return entities && name ? entities->GetNotationText(name, GetKind()) : nullptr;
}

// Writes the path back to the entity only if the user chose it; a path that came from the entity
// itself needs no change. If the file gives no path, the entity keeps its text.
void MkFileRef::SetEntityTextToPath(MkManager* doc) {
  if (!m_chosen || !m_file) return;
  if (MkOwner<MkHandle> path = MkAdopt(m_file->GetAbsolutePathText())) SetEntityText(doc, std::move(path));
}

// ---- saving, output and the end ------------------------------------------------------------------

MkSaveResult MkFileRef::Save(std::int32_t command, MkManager* doc) {
  // Without a file there is nothing to write, and that counts as saved, so a caller saving several
  // references is not stopped by it.
  return m_file ? m_file->Save(command, this, doc) : MkSaveResult::Saved;
}

void MkFileRef::SaveReferenced(std::int32_t command, MkManager* doc) {
  Save(command, doc);
}

void MkFileRef::GenerateFile(MkManager* doc, std::int32_t command) {
  MkEditorFile* file = EditorFile();
  if (!file) return;
  // The write manager of an earlier generation has reported long since.
  m_writer.reset();
  // The reference keeps the write manager because the file receives only a plain pointer to it; it
  // must outlive the generation that StartGenerate begins.
  m_writer = MkMake<MkFileWriteMgr>(nullptr, file, this, doc);
  SetOutputDocument(doc);
  file->StartGenerate(command, m_writer.get(), doc, this);
}

void MkFileRef::GenerateRequest(MkManager* doc, std::int32_t command) {
  MkFileManager* files = MkFileManager::Instance();
  if (!m_file || !files) return;
  SetOutputDocument(doc);
  // The order matters: the manager first gets the output command with this reference, then the
  // controller, and only then the command that runs the generation, which carries no data and
  // relies on the two before it.
  files->Machine(MkFileManager::kCmdGenerationRequestByRef, MkMake<MkMachineData>(command, this));
  files->Machine(MkFileManager::kCmdGenerationController, MkMake<MkMachineData>(static_cast<vinstance*>(doc)));
  files->Machine(command);
}

void MkFileRef::OutputDTD(MkManager* doc, std::int32_t command) {
  MkEditorFile* file = EditorFile();
  if (!file) return;
  SetOutputDocument(doc);
  file->OutputDTD(command, doc, this);
}

// Without an entity list or a name there is no flag to ask, and the generation goes ahead.
void MkFileRef::CheckBeforeGenerate(std::int32_t command, MkManager* doc) {
  MkEntityListMgr* entities = EntitiesOf(doc);
  const auto* name = vcast<MkHandle>(GetEntityName());
  // An entity referred to several times is generated once per run.
  if (entities && name && entities->GetEntityFlag(name, GetKind())) return;
  MkEditorFile* file = EditorFile();
  if (!file) {
    MkShowMessage(kNotExpandedText);
    return;
  }
  SetOutputDocument(doc);
  file->Generate(command, doc, this);
}

// Returns 0 when the file refuses to be left, for example because its save was cancelled; the
// reference then lives on unchanged. After 1 the object is deleted and must not be used.
std::int32_t MkFileRef::Release(MkManager* doc) {
  if (m_file && !LeaveFile(doc, MkFileCmd::kSaveOnClose)) return 0;
  m_expanded = 0;
  DeleteAllClients();
  delete this;
  return 1;
}

void MkFileRef::Delete(std::intptr_t arg) {
  auto* doc = reinterpret_cast<MkManager*>(arg);
  if (!doc) {
    delete this;
    return;
  }
  // The owner and the document's list let go of the reference first, since DeleteTree deletes it
  // and they would be left with a dead pointer.
  DetachFromOwner();
  if (MkDocumentServices* services = MkDocumentServices::Of(doc)) services->RemoveFileRef(this);
  DeleteTree(arg);
}

// True also when no file was held. Unlike Collapse, this leaves m_expanded and the document's list
// of references as they are.
bool MkFileRef::DetachFile(MkManager* doc) {
  if (!m_file) return true;
  return LeaveFile(doc, kDetachPlain);
}

// The reference itself survives, without its file. The reset code acts only on the reference whose
// name equals the entity list's reset name, so it can be sent to many references and collapse just
// that one. False means that nothing changed: another name, no file, or a file that refused.
bool MkFileRef::Collapse(MkManager* doc, std::int32_t code) {
  if (code == kCmdResetFileRef) {
    MkEntityListMgr* entities = EntitiesOf(doc);
    MkHandle* reset = entities ? entities->GetResetFileRefName() : nullptr;
    const auto* name = vcast<MkHandle>(GetEntityName());
    if (!reset || !name || !name->Equals(reset)) return false;
  }
  if (!m_file) return false;
  if (!LeaveFile(doc, code)) return false;
  m_expanded = 0;
  if (MkDocumentServices* services = MkDocumentServices::Of(doc)) services->RemoveFileRef(this);
  return true;
}

void MkFileRef::Discard(vinstance*, std::intptr_t) {
  if (!m_file) return;
  // Closed while the pointer is still valid; LeaveFile clears it and may end the file.
  m_file->Close();
  LeaveFile(nullptr, kDetachDiscard);
}

// ---- queries -------------------------------------------------------------------------------------

MkBasicData* MkFileRef::GetPrincipal() {
  MkDataDoc* document = FirstDocument();
  return document ? document->GetPrincipal() : nullptr;
}

bool MkFileRef::IsChanged() {
  return m_file && m_file->IsModified();
}

// Takes over the key of the open document and remembers it, so it is still known after the file
// has gone. A key of 0 does not count: with m_key at K and a document key of 0, the result is K.
std::intptr_t MkFileRef::GetKey() {
  if (MkDataDoc* document = FirstDocument())
    if (std::intptr_t key = document->GetKey()) m_key = key;
  return m_key;
}

// Both places are set, because GetKey prefers the document's key and would otherwise bring the old
// one back.
void MkFileRef::SetKey(std::intptr_t key) {
  m_key = key;
  if (MkDataDoc* document = FirstDocument()) document->SetKey(key);
}

// The key holds the address of the DTD model as an integer; the checked cast gives null if it
// names an object of another class.
MkEddInfo* MkFileRef::GetDTDModel() {
  return vcast<MkEddInfo>(reinterpret_cast<vinstance*>(GetKey()));
}

void MkFileRef::DeleteClientsMatching(MkManager* id, std::intptr_t key) {
  // The file's views are picked by this reference's address, so the views of other users of a
  // shared file are not asked for.
  if (m_file) m_file->DeleteClientViews(id, reinterpret_cast<std::intptr_t>(this));
  DeleteClients(id, key);
}

// The number is a pointer to the entity list. A file object is made if there is none, and it stays
// with the reference afterwards.
MkStream* MkFileRef::OpenStream(std::intptr_t entities) {
  if (!EnsureFileByEntity(reinterpret_cast<MkEntityListMgr*>(entities))) return nullptr;
  return m_file->OpenStream();
}

MkStream* MkFileRef::OpenStreamByName(const MkHandle* name) {
  if (!EnsureFileByName(name)) return nullptr;
  return m_file->OpenStream();
}

// Here the entity name itself serves as the file name; the entity list is not asked for a text.
MkHandle* MkFileRef::ReadTextAll() {
  if (!EnsureFileByName(vcast<MkHandle>(GetEntityName()))) return nullptr;
  return m_file->ReadAllToHandle();
}

// Gives an empty text without a file, where GetFileTitle gives null, so a caller that shows the
// title needs no test.
MkHandle* MkFileRef::GetTitle() {
  return m_file ? m_file->GetTitle() : new MkHandle(std::string_view());
}

MkHandle* MkFileRef::GetFileTitle() {
  return m_file ? m_file->GetTitle() : nullptr;
}

MkHandle* MkFileRef::GetFilePath() {
  return m_file ? m_file->GetPathText() : nullptr;
}

MkBasicData* MkFileRef::GetOutputPath(MkManager* doc) {
  MkEntityListMgr* entities = EntitiesOf(doc);
  const auto* name = vcast<MkHandle>(GetEntityName());
  return entities && name ? entities->GetEntityValue1(name, GetKind()) : nullptr;
}

MkHandle* MkFileRef::GetOutputName(MkManager* doc) {
  const auto* path = vcast<MkHandle>(GetOutputPath(doc));
  return path && path->GetText() ? MkLastPathPart(path->GetText()) : nullptr;
}

void MkFileRef::SetEntityValues(MkManager* doc, MkOwner<MkHandle> path, MkOwner<MkHandle> name) {
  // The entity keeps no name of its own: the path's last part is made when asked for.
  name.reset();
  MkEntityListMgr* entities = EntitiesOf(doc);
  const auto* entity = vcast<MkHandle>(GetEntityName());
  if (!entities || !entity) return;
  entities->SetEntityValues(entity, std::move(path), GetKind(), 0);
}

// For callers that know no document: the one remembered by SetOutputDocument is used. If it has
// gone since, null is passed in place of the dead pointer.
void MkFileRef::SetEntityValues(MkOwner<MkHandle> path, MkOwner<MkHandle> name) {
  SetEntityValues(m_outputDocLife.IsGone() ? nullptr : m_outputDoc, std::move(path), std::move(name));
}

// The pointer is not owned, so the watch is renewed with it each time; a watch left from an
// earlier document would judge the wrong one.
void MkFileRef::SetOutputDocument(MkManager* doc) {
  m_outputDoc = doc;
  m_outputDocLife = doc ? doc->LifeToken().Watch() : MkLifeWatch();
}

void MkFileRef::SetEntityText(MkManager* doc, MkOwner<MkHandle> text) {
  MkEntityListMgr* entities = EntitiesOf(doc);
  const auto* entity = vcast<MkHandle>(GetEntityName());
  if (!entities || !entity) return;
  entities->SetEntityText(entity, std::move(text), GetKind());
}

// Does nothing while this reference holds a write manager. Otherwise only the view that belongs to
// the document's own editor is told, not the views in other editors.
void MkFileRef::RefreshView(MkFileRef* reference, MkManager* doc) {
  if (m_writer || !reference) return;
  MkDocumentServices* services = MkDocumentServices::Of(doc);
  auto* editor = services ? dynamic_cast<MkVControl*>(services->GetEditMgr()) : nullptr;
  if (MkVControl* view = editor ? reference->FindViewForEditor(editor) : nullptr)
    view->Machine(MkSharedData::kCmdChanged);
}

void MkFileRef::BroadcastToViews() {
  MkIListExt* clients = GetClients();
  // Positions in the client list start at 1. The count is read again on each pass, so the loop
  // stays within the list if a view leaves while it is told.
  for (std::int32_t p = 1; clients && p <= clients->Count(); ++p)
    if (auto* view = static_cast<MkVControl*>(clients->ObjectAt(p))) view->Machine(MkSharedData::kCmdChanged);
}

void MkFileRef::BroadcastIfReadOnly() {
  if (m_file && m_file->IsReadOnly()) BroadcastToViews();
}

// ---- output --------------------------------------------------------------------------------------

void MkFileRef::Generate(std::intptr_t context, std::int32_t command, MkStream& stream, MkManager* doc) {
  // Every output but HTML writes the reference itself. HTML writes a link in one piece: with the
  // opening text A, the entity name chap1 and the closing text B, the stream gets Achap1B and a
  // record end.
  if (command != MkOutputCode::kHTML) {
    // Called for its effect, not its result: it brings m_key up to date from the open document
    // before the reference is written.
    GetKey();
    WriteReference(stream, command);
    return;
  }
  (void)context;
  // The kind of the top unit in the referenced document, which stays unset when the file is not
  // loaded.
  std::int16_t unitKind = kMkUnset;
  if (auto* root = vcast<MkDataDZU>(GetPrincipal()))
    if (MkDataDSU* top = root->FindTopUnit()) unitKind = top->GetKind();
  std::int32_t contentType = kMkUnset;
  // Two steps up: the unit that owns the reference, then that unit's parent, whose definition
  // gives the content type. It stays unset if a step is missing.
  auto* owner = vcast<MkDataDSU>(GetOwner());
  auto* parent = owner ? vcast<MkDataDSU>(owner->GetParent()) : nullptr;
  if (MkEddData* definition = parent ? parent->GetDefinition() : nullptr)
    contentType = definition->GetContentType();

  MkShellQueries& shell = MkShellQueries::Installed();
  // Both texts are owned here and freed on return. Either may be null and then adds nothing to the
  // link.
  std::unique_ptr<MkHandle> open(shell.HTMLLinkOpen(this, doc, unitKind, contentType));
  std::unique_ptr<MkHandle> close(shell.HTMLLinkClose(this, doc, unitKind, contentType));
  std::string text;
  if (open && open->GetText()) text += *open->GetText();
  if (const auto* name = vcast<MkHandle>(GetEntityName()); name && name->GetText()) text += *name->GetText();
  if (close && close->GetText()) text += *close->GetText();
  MkEddInfo* model = vcast<MkEddInfo>(reinterpret_cast<vinstance*>(m_key));
  // The record end character comes from the DTD model's syntax; without a model a carriage return
  // is written.
  text += static_cast<char>(model ? model->FunctionCharacter(MkCharClass::kRE) : '\r');
  FileRefWriteChars(stream, &text);
}

// ---- forwarders ----------------------------------------------------------------------------------

MkList* MkFileRef::GetFileClients() {
  return m_file ? m_file->GetClients() : nullptr;
}

MkEntitySet* MkFileRef::GetEntitySet() {
  MkEditorFile* file = EditorFile();
  return file ? file->GetEntitySet() : nullptr;
}

MkPageLayoutData* MkFileRef::GetPageLayout() {
  return m_file ? m_file->GetPageLayout() : nullptr;
}

// Unlike GetKey, this never falls back on the remembered key: 0 means that no document is open or
// that it has no key.
std::intptr_t MkFileRef::GetDocumentKey() {
  MkDataDoc* document = FirstDocument();
  return document ? document->GetKey() : 0;
}

std::int32_t MkFileRef::WasParsed() {
  MkEditorFile* file = EditorFile();
  return file ? file->WasParsed() : 0;
}

std::int32_t MkFileRef::IsMarkupText() {
  MkEditorFile* file = EditorFile();
  return file ? file->IsMarkupText() : 0;
}

bool MkFileRef::HasCopies() {
  return m_file && m_file->HasCopies();
}

bool MkFileRef::IsShared() {
  return m_file && m_file->IsShared();
}

std::int32_t MkFileRef::TakeTemplateName() {
  return m_file ? m_file->TakesUntitledName() : 0;
}

void MkFileRef::SetPageLayout(MkPageLayoutData* layout) {
  if (m_file) m_file->SetPageLayout(layout);
}

void MkFileRef::AfterParse() {
  if (m_file) m_file->AfterParse();
}

void MkFileRef::UnbindDefinitions() {
  if (MkDataDoc* document = FirstDocument()) document->UnbindRootDefinitions();
}

void MkFileRef::SetFileValue(std::intptr_t value) {
  if (m_file) m_file->SetReferenceValue(value);
}

// If the file is missing or not the editor's kind, the set is not handed over and is deleted with
// its owner on return.
void MkFileRef::ReplaceEntitySet(MkOwner<MkEntitySet, MkEnd::Delete> set) {
  if (MkEditorFile* file = EditorFile()) file->ReplaceEntitySet(std::move(set));
}

void MkFileRef::PrepareNewDocument() {
  if (m_file) m_file->SetUpNewDocument();
}

void MkFileRef::SetModified(bool modified) {
  if (m_file) m_file->SetModified(modified ? 1 : 0);
}
