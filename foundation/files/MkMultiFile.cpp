/*
 * Carries one file's path, read handle and client documents through loading, saving and detaching.
 * Load opens the path and passes a stream to ReadContents the first time, and afterwards only
 * counts users. Save lets PrepareOutput set m_targetSpec, writes to a temporary that replaces the
 * target, then moves the target over the file, adopts its path or leaves it beside. Failures
 * travel up to Save as exceptions and end there as a result and a message, so the modified marks
 * are cleared only after writing and placing went through.
 */
#include "foundation/files/MkMultiFile.h"

#include <exception>
#include <optional>

#include "foundation/base/MkFileStream.h"
#include "foundation/base/MkGlobalMethods.h"
#include "foundation/base/MkHandle.h"
#include "foundation/base/MkList.h"
#include "foundation/base/MkVControl.h"
#include "foundation/document/MkDataDSU.h"
#include "foundation/document/MkDataDoc.h"
#include "foundation/files/MkFileTypes.h"
#include "foundation/ports/MkDocumentServices.h"
#include "foundation/ports/MkFileCommands.h"
#include "foundation/ports/MkOutputCodes.h"
#include "foundation/ports/MkShellQueries.h"
#include "foundation/ports/MkStyleQueries.h"
#include "kit/core/vexception.h"
#include "kit/core/vfile.h"
#include "kit/core/vfs.h"
#include "kit/core/vinteraction.h"
#include "kit/core/vpath.h"

VK_DEFINE_CLASS(MkMultiFile, vinstance)

namespace {
constexpr const char* kSaveViaTempFailure = "MkMultiFile::SaveViaTemp - write failure";
constexpr const char* kNoTargetFailure = "MkMultiFile::OpenForWrite - no save target";
constexpr const char* kNoTargetReason = "VAREK can not write this kind of file back.";
// The largest signed 32-bit value, so the depth limit never cuts a view tree short.
constexpr std::int32_t kDepthToTheLeaves = 0x7fffffff;

// What a chooser's file is written with, so that the chosen name is one the editor reads back
// as what it holds: its own format only under its own names, anything else never under them.
enum class WrittenForm { Unchecked, OwnFormat, Text, ByKind };

// One row of the chooser table.
struct ChooserRow {
  bool save = false;
  bool kindExtension = false;  // ".vko", or the kind's own when it saves markup text
  const char* extension = "";
  const char* title = "";
  bool appendName = false;  // the name object's text follows the title
  bool writeTest = false;
  WrittenForm form = WrittenForm::Unchecked;
};

// Values follow the field order of ChooserRow, and trailing ones left out keep their defaults: the
// two open choosers stop at writeTest, so their form stays Unchecked.
ChooserRow RowFor(std::int32_t command) {
  using namespace MkFileCmd;
  using namespace MkOutputCode;
  using enum WrittenForm;
  switch (command) {
    case kSaveAll:
    case kSave:
    case kSaveAs:
      return {true, true, "", "", false, true, ByKind};
    case kSaveOnClose:
      return {true, true, "", "Save This File on Close : ", false, true, ByKind};
    case kSaveAllChosen:
      // The chooser as it comes: no name, no title, no write test.
      return {true, false, "", "", false, false, ByKind};
    case kSGML:
    case kSGMLAlt:
      return {true, false, ".sgm", "Generate SGML will create a new file. Save As:", false, true, Text};
    case kTemplateDTD:
      return {true, false, ".tpl", "Generate Template will create a new file. Save As:", false, true, OwnFormat};
    case kChooseApplication:
      return {false, false, "", "Select Application : ", true, false};
    case kSaveInternal:
      return {true, false, ".vko", "SGML files will be saved in Internal Format. Save As:", false, true, OwnFormat};
    case kChooseReferenced:
      return {false, false, "", "Open File for ref : ", true, false};
    case kHTML:
      return {true, false, ".htm", "Generate HTML will create a new file. Save As:", false, true, Text};
    case kText:
      return {true, false, ".txt", "Generate Text will create a new file. Save As:", false, true, Text};
    case kTeX:
      return {true, false, ".tex", "Generate TeX will create a new file. Save As:", false, true, Text};
    case kMathematica:
      return {true, false, ".mat", "Generate Mathematica will create a new file. Save As:", false, true, Text};
    case kXML:
    case kXMLAlt:
      return {true, false, ".xml", "Generate XML will create a new file. Save As:", false, true, Text};
    case kOutputCSS:
      return {true, false, ".css", "Output CSS file will create a new file. Save As:", false, true, Text};
    case kOutputStyleFile:
      return {true, false, ".sty", "Output Varek Style file will create a new file. Save As:", false, true, Text};
    // An unlisted command still gets a save chooser, but with no title, no name check and no write
    // test.
    default:
      return {true, false, "", "", false, false};
  }
}

// Why a chosen name does not fit what is written there, or empty when it does.
std::string MisfitOfName(const std::string& path, WrittenForm form, const std::string& extension) {
  // The name alone decides: "notes.xml" is refused for OwnFormat and "notes.vko" for Text.
  // Unchecked and ByKind match neither test and pass, so ByKind has to be resolved before the
  // call, as ChooseOutputFile does.
  const bool own = MkFileType::OpensInOwnFormat(path);
  const std::string name = "\"" + vpath::LastPart(path) + "\"";
  if (form == WrittenForm::OwnFormat && !own)
    return "VAREK's own format is saved only under a name that VAREK opens in that format (\".vko\", "
           "\".vkd\", \".tpl\"): " + name + " would open as " + std::string(MkFileType::KindOfName(path)) +
           ". Choose a name that ends in \"" + (extension.empty() ? std::string(".vko") : extension) + "\".";
  if (form == WrittenForm::Text && own)
    return name + " would open in VAREK's own format, which this file is not written in. Choose a name that "
           "ends in \"" + (extension.empty() ? std::string(".xml") : extension) + "\".";
  return {};
}

// The write test of a chosen output: an existing file must open for writing (its contents
// untouched); for a new one its folder must take a file, which a temporary that is removed
// again shows, so a cancelled or failed save leaves no empty file behind.
void TestWritable(const std::string& path) {
  // The answer is given by raising: a plain return means writable, and ChooseOutputFile turns a
  // failure into its write-protected message.
  if (vfs::Exists(path)) {
    vfile file = vfile::OpenForWrite(path, false);
    file.Close();
    return;
  }
  vfs::Remove(vfs::MakeTempName(vpath::DirectoryPart(path)));
}

// Positions start at 1. A null answer ends the loops that walk the clients, and a list that is
// already gone gives null at once, so those loops need no check of their own.
MkDataDoc* DocumentAt(MkList* clients, std::int32_t position) {
  return clients ? vcast<MkDataDoc>(clients->GetAt(position)) : nullptr;
}

// A nesting counter that drops however the guarded call ends.
class DepthGuard {
 public:
  // Holds a reference to the counter and writes to it at the end of the scope, so the file object
  // that owns the counter must not be deleted inside the guarded call.
  explicit DepthGuard(std::int32_t& depth) : m_depth(depth) { ++m_depth; }
  ~DepthGuard() { --m_depth; }
  // A copy would lower the counter a second time.
  DepthGuard(const DepthGuard&) = delete;
  DepthGuard& operator=(const DepthGuard&) = delete;

 private:
  std::int32_t& m_depth;
};
}  // namespace

// Rethrows the held exception to sort it by type; vargumentError is tried first so that its own
// Text is used. The pointer must not be null, as std::rethrow_exception requires.
std::string MkMultiFile::ReasonOf(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const vargumentError& e) {
    return e.Text();
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "unknown failure";
  }
}

// Out of line: the owners of the client list and the read handle need the whole classes.
MkMultiFile::MkMultiFile() = default;

void MkMultiFile::Init() {
  vinstance::Init();
  // A list replaced here would leave its documents behind, since they are not the list's; run this
  // on an object that holds none.
  m_clients = MkMake<MkList>();
  m_read = nullptr;
  m_fileSpec.clear();
  m_write = nullptr;
  m_targetSpec.clear();
  m_referenceValue = 0;
  m_loaded = m_readOnly = m_modified = m_copyNumber = m_users = m_savedOnce = 0;
  m_fileType = 0;
  m_detachDepth = m_viewDeletionDepth = 0;
}

void MkMultiFile::Destroy() {
  // Documents no user released (a file never read, or whose read failed) go with the file.
  DeleteClientDocuments(0);
  // Only after the documents are deleted, because dropping the list does not delete them. The
  // steps also bear a list that DetachAfterSave has already dropped.
  m_clients.reset();
  Close();
  vinstance::Destroy();
}

// The documents come first: IsModified sets the mark again as soon as it finds one that still
// counts as changed.
void MkMultiFile::NotifySaved() {
  for (std::int32_t i = 1; MkDataDoc* doc = DocumentAt(m_clients.get(), i); ++i) doc->ClearChanged();
  m_modified = 0;
}

void MkMultiFile::Close() {
  m_read.reset();
}

// True means nothing stands in the way of leaving. Cancelled and Failed both give false; the user
// has already been told of a failure by Save.
bool MkMultiFile::SaveBeforeDetach(MkManager* doc, MkFileRef* ref, std::int32_t command) {
  if (command == MkFileCmd::kDetachNoSave || command == MkFileCmd::kDetachNoSaveAlt) return true;
  if (!IsModified()) return true;
  return Save(command, ref, doc) == MkSaveResult::Saved;
}

// The views go first, while the documents that are walked to find them still exist. The user count
// is only read: with 2 users the answer is 0 and the documents stay, with 1 they are deleted.
// Lowering the count is left to ReleaseUser.
std::int32_t MkMultiFile::DetachAfterSave(MkManager* doc, MkFileRef* ref) {
  DeleteClientViews(doc, reinterpret_cast<std::intptr_t>(ref));
  if (m_users > 1) return 0;
  DeleteClientDocuments(reinterpret_cast<std::intptr_t>(doc));
  m_clients.reset();
  return 1;
}

std::int32_t MkMultiFile::DetachClient(MkManager* doc, MkFileRef* ref, std::int32_t command) {
  if (m_detachDepth) return 0;
  // The guard spans the save as well as the deletions, so a detach set off by either returns at
  // once instead of saving or deleting twice.
  DepthGuard guard(m_detachDepth);
  if (!SaveBeforeDetach(doc, ref, command)) return -1;
  return DetachAfterSave(doc, ref);
}

MkVControl* MkMultiFile::CreateClientViews(std::intptr_t id, std::intptr_t arg, vinstance* container,
                                           MkVControl* parent) {
  MkVControl* first = nullptr;
  for (std::int32_t i = 1; MkDataDoc* doc = DocumentAt(m_clients.get(), i); ++i) {
    MkVControl* view = doc->CreateView(id, arg, container, parent);
    if (!view) continue;
    // Without a parent the view is neither attached nor given its child views here; that is left
    // to the caller.
    if (parent) {
      parent->AppendSubControl(view);
      view->BuildChildViewsToDepth(arg, kDepthToTheLeaves);
    }
    // Only document 1 can supply the answer. If it makes no view the result stays null, even when
    // document 2 made one that was appended to the parent.
    if (i == 1) first = view;
  }
  return first;
}

// The first call answers 1 and leaves one more user, a second answers 0 and adds another. The
// loaded mark and the count are set after ReadContents returns, so an open or a read that raises
// counts no user and the next call tries again.
std::int32_t MkMultiFile::Load() {
  std::int32_t answer = 0;
  if (!m_loaded) {
    Open();
    MkFileStream stream(m_read.get());
    ReadContents(stream);
    m_loaded = 1;
    answer = 1;
  }
  ++m_users;
  return answer;
}

// The object must have been made with new, and nothing may touch it after this call.
void MkMultiFile::DestroySelf() {
  DeleteClientDocuments(0);
  m_clients.reset();
  Close();
  delete this;
}

std::string MkMultiFile::GetDefaultExtension() {
  return {};
}

MkHandle* MkMultiFile::GetTitle() {
  std::string title = GetFileNamePart();
  // Copy 2 of "a.xml" is titled "a.xml:(2)"; copy numbers 0 and 1 add nothing.
  if (m_copyNumber > 1) title += ":(" + std::to_string(m_copyNumber) + ")";
  return new MkHandle(std::string_view(title));
}

MkPageLayoutData* MkMultiFile::GetPageLayout() {
  return nullptr;
}

// The stream gets the bare pointer of the read handle, which stays this object's: the next Open or
// Close releases it, and the stream must not be used after that.
MkFileStream* MkMultiFile::OpenStream() {
  Open();
  return new MkFileStream(m_read.get());
}

bool MkMultiFile::IsModified() {
  if (m_modified) return true;
  for (std::int32_t i = 1; MkDataDoc* doc = DocumentAt(m_clients.get(), i); ++i) {
    if (!doc->IsChanged()) continue;
    // The finding is kept in the mark, so later calls answer without walking the documents until
    // the mark is reset.
    m_modified = 1;
    return true;
  }
  return false;
}

std::int32_t MkMultiFile::TakesUntitledName() {
  return 0;
}

std::int32_t MkMultiFile::Open() {
  if (m_fileSpec.empty()) return 0;
  vfile file = vfile::Open(m_fileSpec);  // read-write, else read-only; raises when neither
  // The old handle is closed only once the new one is open; if opening raises, the old handle and
  // the read-only flag stay as they were.
  Close();
  m_readOnly = file.IsReadOnly() ? 1 : 0;
  m_read = std::make_unique<vfile>(std::move(file));
  return 1;
}

void MkMultiFile::OpenForWrite(const std::function<void(MkStream&)>& write) {
  if (m_targetSpec.empty()) vraise(kNoTargetFailure);
  // The temporary belongs to the replace operation and ends with it. This resets m_write on a
  // normal end and on an exception alike, so no pointer to a finished file remains.
  struct WriteHandle {
    vfile*& slot;
    ~WriteHandle() { slot = nullptr; }
  } handle{m_write};
  vfs::ReplaceAtomically(m_targetSpec, [&](vfile& temp) {
    // Lets WriteBytes and GetIOHandle(0) reach the same temporary that the stream writes to.
    m_write = &temp;
    MkFileStream stream(&temp);
    write(stream);
  });
}

void MkMultiFile::AfterParse() {}

std::int32_t MkMultiFile::ReadContents(MkStream&) {
  return 1;
}

// Both flags start at 0, so a kind that sets neither gets its target moved over the file. The
// result starts as Failed and changes only where a save completed or was cancelled, which means an
// exception of any other kind needs only to supply its reason.
MkSaveResult MkMultiFile::Save(std::int32_t command, MkFileRef* ref, MkManager* doc) {
  std::int32_t keepOriginal = 0;
  std::int32_t keepPath = 0;
  MkSaveResult result = MkSaveResult::Failed;
  std::string reason;
  try {
    if (command == MkFileCmd::kSaveAll || command == MkFileCmd::kSaveAllChosen) PrepareSave(command, doc);
    std::int32_t answer = PrepareOutput(command, m_savedOnce, keepOriginal, keepPath);
    if (m_targetSpec.empty()) {
      reason = kNoTargetReason;  // a kind that writes nothing back: never empty its file
    } else {
      WriteAndPlace(command, ref, doc, keepOriginal, keepPath);
      // Set after the write and only when PrepareOutput answered non-zero, so a failed first save
      // is still treated as the first one next time.
      if (!m_savedOnce && answer) m_savedOnce = 1;
      result = MkSaveResult::Saved;
    }
  } catch (const vabandon&) {
    result = MkSaveResult::Cancelled;
  } catch (...) {
    reason = ReasonOf(std::current_exception());
  }
  m_write = nullptr;
  // Cleared on every outcome: a target left over would pass the empty test in the next save and be
  // written again by a kind that chose none.
  m_targetSpec.clear();
  if (result == MkSaveResult::Failed) ReportSaveFailure(reason);
  return result;
}

void MkMultiFile::WriteAndPlace(std::int32_t command, MkFileRef* ref, MkManager* doc,
                                std::int32_t keepOriginal, std::int32_t keepPath) {
  // The kind chose what goes to the target: markup text only where it said text, so a name
  // that opens in the editor's own format never gets markup, whatever the preference.
  if (m_fileType == kTypeText)
    WriteAsText(command, ref, doc);
  else
    SaveViaTemp(command);
  // The write replaced its target whole; what is left is to put the object on the right file.
  if (!keepOriginal) {
    // The handle was opened before the write, so it is dropped before the path changes hands, and
    // Reopen takes a new one. A target equal to the file's own path has been replaced in place
    // already and needs no rename.
    Close();
    if (m_targetSpec != m_fileSpec) {
      try {
        vfs::Rename(m_targetSpec, m_fileSpec);
      } catch (...) {
        Reopen();  // the original is untouched: read on from it
        throw;
      }
    }
    Reopen();
  } else if (!keepPath) {
    // The object moves to the target's path, and the services are told only after that, so they
    // find the new path in place.
    Close();
    m_fileSpec = m_targetSpec;
    Reopen();
    if (MkDocumentServices* services = MkDocumentServices::Of(doc)) services->FileSaved(ref);
    // The documents in memory are the contents of the new file, so a later Load must not read it
    // over them.
    m_loaded = 1;
  }
  // Last, so that a write or a rename that raised leaves the documents marked as changed.
  NotifySaved();
}

// When Open raises it keeps the former handle, so Close is called to make sure that none on the
// earlier contents stays.
void MkMultiFile::Reopen() {
  // The contents are in memory and on disk already: a file the user may write but not read
  // is saved all the same, and keeps its path for the next save with no read handle.
  if (!vframe([this] { Open(); })) Close();
}

void MkMultiFile::PrepareSave(std::int32_t, MkManager*) {}

void MkMultiFile::WriteAsText(std::int32_t command, MkFileRef*, MkManager*) {
  SaveViaTemp(command);
}

void MkMultiFile::SetUpNewDocument() {}

void MkMultiFile::SetPageLayout(MkPageLayoutData*) {}

// Leaving m_targetSpec empty is what makes Save refuse: it then reports that this kind of file
// cannot be written back.
std::int32_t MkMultiFile::PrepareOutput(std::int32_t, std::int32_t, std::int32_t&, std::int32_t&) {
  return 0;
}

void MkMultiFile::CopyFrom(MkMultiFile* other) {
  // With itself as the source, the reset below would drop the very list that is to be taken over.
  if (!other || other == this) return;
  m_clients.reset();
  // The list is moved, not shared, so that the documents in it belong to one file and are deleted
  // once.
  m_clients = std::move(other->m_clients);
  m_fileSpec = other->m_fileSpec;
  m_referenceValue = other->m_referenceValue;
  m_loaded = other->m_loaded;
  m_modified = other->m_modified;
  m_copyNumber = other->m_copyNumber;
  m_users = other->m_users;
  m_savedOnce = other->m_savedOnce;
  m_fileType = other->m_fileType;
  // The handle still belongs to the former path; the next Open uses the path just taken over and
  // sets the read-only flag anew.
  Close();
}

std::int32_t MkMultiFile::WriteContents(MkStream&) {
  return 1;
}

void MkMultiFile::DeleteClientDocuments(std::intptr_t arg) {
  // Each document leaves the list before it is deleted, so the list never holds one that is gone.
  // The list and its count are tested again each round because a deletion may reach back and
  // change them.
  while (m_clients && m_clients->Count() > 0) {
    auto* doc = static_cast<MkBasicData*>(m_clients->RemoveFirst());
    if (doc) doc->DeleteTree(arg);
  }
}

MkMultiFile* MkMultiFile::NewFileOfSameKind() {
  return nullptr;
}

MkMultiFile* MkMultiFile::NewFileForType(std::int32_t code) {
  using namespace MkFileTypeCode;
  const char* name = nullptr;
  switch (code) {
    case kXMLText:
    case kXMLTextAlt:
      name = "MkXMLTextFile";
      break;
    case kSGMLText:
      name = "MkSGMLTextFile";
      break;
    case kEditorFile:
      name = "MkEditorFile";
      break;
    case kTemplate:
    case kTemplateAlt:
      name = "MkTemplateFile";
      break;
    case kUnsupported:
      name = "MkUnsupportedFile";
      break;
    case kDummyParser:
      name = "MkDummyFileParser";
      break;
    case kGIF:
      name = "MkGIFFile";
      break;
    case kCatalog:
      name = "MkPublicRefCatalog";
      break;
    default:
      return nullptr;
  }
  // The kinds are found by registered name, so their headers are not needed here. The inheritance
  // test has to come before the cast, which checks nothing itself.
  const vclass* record = vclassRegistry::Find(name);
  if (!record || !record->Inherits(ClassRecord())) return nullptr;
  return static_cast<MkMultiFile*>(vclassRegistry::Create(record));
}

vfile* MkMultiFile::GetIOHandle(std::int32_t flag) const {
  return flag ? m_read.get() : m_write;
}

MkHandle* MkMultiFile::GetPathText() const {
  return new MkHandle(std::string_view(m_fileSpec));
}

MkHandle* MkMultiFile::GetAbsolutePathText() const {
  if (!m_read) return nullptr;
  return new MkHandle(std::string_view(m_read->AbsolutePath()));
}

std::string MkMultiFile::GetFileNamePart() const {
  return m_fileSpec.empty() ? std::string() : vpath::LastPart(m_fileSpec);
}

std::int64_t MkMultiFile::GetReadPosition() const {
  return m_read ? m_read->Position() : 0;
}

std::int64_t MkMultiFile::GetSize() const {
  return m_read ? m_read->Size() : 0;
}

void MkMultiFile::Seek(std::int64_t position) {
  if (m_read) m_read->Seek(position);
}

std::int32_t MkMultiFile::ReadBytes(void* buffer, std::int32_t count) {
  std::size_t read = 0;
  // A closed file and a count of 0 or less both read nothing. The buffer is marked only for a
  // count above 0, so a call for 0 bytes never touches it.
  if (m_read && count > 0) read = m_read->Read(buffer, static_cast<std::size_t>(count));
  if (read == 0 && count > 0) static_cast<unsigned char*>(buffer)[0] = 255;
  return static_cast<std::int32_t>(read);
}

void MkMultiFile::WriteBytes(const void* buffer, std::int32_t count) {
  // Tested before the count, so a call while no target is being written raises even for 0 bytes.
  if (!m_write) vraise("MkMultiFile::WriteBytes - no write handle");
  if (count > 0) m_write->Write(buffer, static_cast<std::size_t>(count));
}

MkHandle* MkMultiFile::ReadAllToHandle() {
  // Opening anew puts the reading at the start, wherever the former handle stood. Without a handle
  // GetSize gives 0, so the text is empty and m_read is not touched.
  Open();
  std::string text(static_cast<std::size_t>(GetSize()), '\0');
  std::size_t read = text.empty() ? 0 : m_read->Read(text.data(), text.size());
  // A read may bring fewer bytes than the size promised; the rest of the buffer is cut off so that
  // no zero bytes end up in the text.
  text.resize(read);
  Close();
  return new MkHandle(std::string_view(text));
}

std::int32_t MkMultiFile::WriteContentsTo(MkStream& stream) {
  return WriteContents(stream);
}

void MkMultiFile::SaveViaTemp(std::int32_t) {
  try {
    OpenForWrite([this](MkStream& stream) { WriteContentsTo(stream); });
  } catch (const vabandon&) {
    // Passed on unchanged, so that Save can tell a cancel from a failure.
    throw;
  } catch (...) {
    std::string reason = ReasonOf(std::current_exception());
    // Cleared here as well as in Save, because this method can also be called on its own.
    m_write = nullptr;
    m_targetSpec.clear();
    vraise(std::string(kSaveViaTempFailure) + ": " + reason);
  }
}

std::string MkMultiFile::DefaultOutputName() {
  std::string title;
  if (MkHandle* handle = GetTitle()) {
    // GetTitle hands over a new handle, so the text is copied out before the handle is deleted.
    if (const std::string* text = static_cast<const MkHandle*>(handle)->GetText()) title = *text;
    MkObject::Delete(handle);
  }
  // Only the last extension goes: "test-4.5.xml" offers "test-4.5.htm", never the "test-4.htm"
  // of another document.
  const std::size_t dot = title.rfind('.');
  // A dot in first place is no extension: ".vko" stays whole. The mark of a copy goes with the
  // extension, so "a.xml:(2)" gives "a".
  if (dot != std::string::npos && dot > 0) title.resize(dot);
  return title.empty() ? std::string(kDefaultFileName) : title;
}

bool MkMultiFile::WritesMarkup() {
  return false;
}

// Works from the command's row: settle the form and extension, build the offered name, then ask
// until a name passes. The loop ends only by returning a path or by an exception.
std::string MkMultiFile::ChooseOutputFile(std::int32_t command, const MkHandle* name) {
  ChooserRow row = RowFor(command);
  vchooserRequest request;
  request.save = row.save;
  request.title = row.title;
  if (row.appendName && name && name->GetText()) request.title += *name->GetText();
  std::string extension = row.extension;
  WrittenForm form = row.form;
  // The kind is asked here, once, so the name check below knows whether markup text or the own
  // format will be written.
  if (form == WrittenForm::ByKind) form = WritesMarkup() ? WrittenForm::Text : WrittenForm::OwnFormat;
  if (row.kindExtension) {
    const bool preference = MkStyleQueries::Installed().GetOptions() & MkStyleQueries::kOptionSaveAsMarkup;
    extension = preference ? GetDefaultExtension() : ".vko";
    // A markup document kept under a name of the own format is offered that format's name.
    if (form == WrittenForm::OwnFormat && !MkFileType::OpensInOwnFormat(extension)) extension = ".vko";
  }
  // For a file titled "report.xml" the HTML command offers "report.htm".
  if (row.save) request.defaultName = DefaultOutputName() + extension;
  for (;;) {
    std::optional<std::string> chosen = vinteract().ChooseFile(request);
    // An empty answer counts as a cancel. Inside a save this exception ends as Cancelled, without
    // a message.
    if (!chosen || chosen->empty()) vraiseAbandon();
    if (row.save) {
      // Told before anything touches the name: the file chosen stays as it is.
      if (std::string misfit = MisfitOfName(*chosen, form, extension); !misfit.empty()) {
        MkShowMessage(misfit);
        continue;
      }
    }
    // The name check above applies even without a write test, as for kSaveAllChosen.
    if (!row.writeTest) return *chosen;
    if (vframe([&] { TestWritable(*chosen); })) return *chosen;
    MkShowMessage(kWriteProtectedText);
  }
}

std::string MkMultiFile::MakeTempFileSpec() const {
  return m_fileSpec;
}

MkDataDSU* MkMultiFile::GetFirstRootUnit() const {
  MkDataDoc* doc = DocumentAt(m_clients.get(), 1);
  return doc ? doc->GetRootUnit() : nullptr;
}

std::int32_t MkMultiFile::ReleaseUser() {
  // A release without a matching user leaves the count at 0 rather than below it.
  if (m_users <= 0) return 0;
  --m_users;
  return 1;
}

bool MkMultiFile::NamesTheFile(const std::string& path) const {
  if (path.empty()) return false;
  // Comparing text works for a closed file too, but misses a second spelling of the same path; the
  // open handle can recognise that.
  return path == m_fileSpec || (m_read && m_read->IsOpenOn(path));
}

bool MkMultiFile::IsOpenAs(const MkMultiFile* other) const {
  // Looks one way only: this file must be open, while the other needs just a path. A closed file
  // gives false even when both paths are equal.
  return m_read && other && !other->m_fileSpec.empty() && m_read->IsOpenOn(other->m_fileSpec);
}

void MkMultiFile::SetModified(std::int32_t flag) {
  // Three calls with 1 starting from 0 leave 3, and a single 0 clears them all.
  m_modified = flag ? m_modified + 1 : 0;
}

// An answer of 0 has two meanings: an empty or missing name leaves the former path in place, while
// a name whose file does not exist is stored all the same.
std::int32_t MkMultiFile::SetFileName(const MkHandle* name) {
  if (!name || !name->GetText() || name->GetText()->empty()) return 0;
  m_fileSpec = *name->GetText();
  return vfs::Exists(m_fileSpec) ? 1 : 0;
}

std::int32_t MkMultiFile::SetFileInProgramDir(const std::string& name) {
  MkHandle path(std::string_view(vpath::Join(vfs::ProgramDirectory(), name)));
  return SetFileName(&path);
}

std::int32_t MkMultiFile::SetFile(std::intptr_t, std::int32_t plainName, const MkHandle* name) {
  if (!plainName) return SetFileName(name);
  if (!name || !name->GetText() || name->GetText()->empty()) return 0;
  const std::string& text = *name->GetText();
  m_fileSpec = text;
  if (vfs::Exists(m_fileSpec)) return 1;
  // When neither place has the file, the path left set is the one in the program's directory.
  return SetFileInProgramDir(text);
}

MkHandle* MkMultiFile::TakeUntitledName() {
  // The path is not changed here; the new name goes only to the caller, who has to set it.
  if (!TakesUntitledName()) return nullptr;
  std::string name = MkShellQueries::Installed().NewUntitledName();
  m_loaded = 0;
  Close();
  return new MkHandle(std::string_view(name));
}

void MkMultiFile::DeleteClientViews(MkManager* id, std::intptr_t key) {
  // Counted apart from the detach depth, because DetachAfterSave calls this while a detach is
  // already under way.
  if (m_viewDeletionDepth) return;
  DepthGuard guard(m_viewDeletionDepth);
  for (std::int32_t i = 1; MkDataDoc* doc = DocumentAt(m_clients.get(), i); ++i)
    doc->DeleteClientsMatching(id, key);
}

void MkMultiFile::ReportSaveFailure(const std::string& reason) {
  // Names the file's own path, even if the save was aimed at another target; Save has cleared the
  // target by now.
  std::string where = m_fileSpec.empty() ? std::string("(untitled)") : "\"" + m_fileSpec + "\"";
  MkShowMessage("The file " + where + " was not saved.\n" + reason +
                "\nThe file on disk has not been changed.");
}
