// The base of every kind of file the editor opens, saves or writes: one object per file on disk,
// shared by the documents that show it. It opens the file read-write else read-only, reads it once
// through a file stream, and saves it by writing a target that replaces the file, becomes the
// file (Save As) or stays beside it (an output). It also asks for output file names and finds the
// program's own data files. The kinds override the reading, the writing and the choice of target.
#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>

#include "foundation/base/MkOwner.h"
#include "kit/core/vinstance.h"

class MkDataDSU;
class MkFileRef;
class MkFileStream;
class MkHandle;
class MkList;
class MkManager;
class MkPageLayoutData;
class MkStream;
class MkVControl;
class vfile;

// What a save came to. Only Saved clears the modified marks.
enum class MkSaveResult { Saved, Cancelled, Failed };

// Ownership: the client list is the file's, the documents in it are deleted only by
// DeleteClientDocuments; the read handle is the file's. A save writes through the kit's atomic
// replace: the contents go to a temporary file beside the target, are flushed and renamed over
// it, so whatever fails (writing, flushing, renaming, a folder that takes no new file) the file
// on disk and the modified marks stay as they were, and the user is told.
class MkMultiFile : public vinstance {
  VK_DECLARE_CLASS(MkMultiFile)
 public:
  // An owner ends a file with its client documents.
  using MkLifeEnd = MkEnd::DestroySelf;
  // Four-character file types, most significant byte first.
  static constexpr std::uint32_t kTypeInternal = 0x00564B4Fu;  // "\0VKO"
  static constexpr std::uint32_t kTypeText = 0x54455854u;      // "TEXT"
  static constexpr std::uint32_t kTypeTemplate = 0x544D504Cu;  // "TMPL"
  // The chooser's default name for a file without a title.
  static constexpr const char* kDefaultFileName = "fileName";
  static constexpr const char* kWriteProtectedText = "Can not overwrite a Write Protected file";

  MkMultiFile();

  // Every field 0 or none, an empty client list.
  void Init() override;
  // The client list (not the documents in it) and the read handle.
  void Destroy() override;

  // Every client document is told it is saved (its change marks are cleared), then the
  // modified mark becomes 0.
  virtual void NotifySaved();
  // Closes the read handle.
  virtual void Close();
  // A document controller leaves the file. Unless the command is 3105 or 3107, a modified file
  // is saved first (3115: the save on close); a save that is cancelled or fails leaves the
  // document attached and answers -1, so the caller keeps it open. Then the views the
  // controller made are removed, and when the last user leaves the client documents and the
  // client list are deleted (answer 1); otherwise 0. A nested call answers 0.
  virtual std::int32_t DetachClient(MkManager* doc, MkFileRef* ref, std::int32_t command);
  // For every client document, its view control, appended to `parent` and built to full depth
  // when a parent is given; the first client's view. Documents make none.
  virtual MkVControl* CreateClientViews(std::intptr_t id, std::intptr_t arg, vinstance* container,
                                        MkVControl* parent);
  // Reads the contents once: 1 when this call read them, 0 when they were read before. Every
  // call counts a user. A file that cannot be opened raises (vfileError).
  virtual std::int32_t Load();
  // The client list, the read handle, then the object itself.
  virtual void DestroySelf();
  // The kind's file name extension (".vko"); empty here.
  virtual std::string GetDefaultExtension();
  // The last part of the path, followed by ":(" n ")" for the n-th open copy (n above 1); an
  // empty text without a path. A new handle the caller owns.
  virtual MkHandle* GetTitle();
  // The page layout of the file's document; none here.
  virtual MkPageLayoutData* GetPageLayout();
  // Opens the file and answers a new stream the caller owns, at the start.
  virtual MkFileStream* OpenStream();
  // The modified mark, or else whether a client document changed (which sets the mark).
  virtual bool IsModified();
  // Whether the kind takes an untitled name from TakeUntitledName; 0 here.
  virtual std::int32_t TakesUntitledName();
  // Opens the file read-write, else read-only (read-only flag 1): 1 on success, 0 without a
  // path. When both fail the read-only attempt's vfileError passes on.
  virtual std::int32_t Open();
  // Writes the save target: `write` fills a stream on a temporary file beside the target, which
  // replaces the target only once it is complete and flushed. Raises without a target set: a
  // save whose kind chose no target is refused, the file is never emptied.
  virtual void OpenForWrite(const std::function<void(MkStream&)>& write);
  // A read of the file completed; nothing here.
  virtual void AfterParse();
  // Reads the contents; 1 here.
  virtual std::int32_t ReadContents(MkStream& stream);
  // The one save and output operation of every kind: the kind chooses the target, the file
  // type and the two flags (PrepareOutput), the contents are written (WriteAsText for the type
  // "TEXT", else SaveViaTemp), and then the target replaced the file
  // (keep-original 0), became the file (keep-path 0), or stays beside it (both 1). A cancelled
  // chooser answers Cancelled and tells nothing; any other failure, and a kind that chose no
  // target, answers Failed after telling the user. Either way nothing on disk but the target
  // changed and the modified marks stay.
  virtual MkSaveResult Save(std::int32_t command, MkFileRef* ref, MkManager* doc);
  // The step before a save of every file (3000, 3022); nothing here.
  virtual void PrepareSave(std::int32_t command, MkManager* doc);
  // The write when the preferences ask for markup text; SaveViaTemp here.
  virtual void WriteAsText(std::int32_t command, MkFileRef* ref, MkManager* doc);
  // Sets up the document of a new, untitled file; nothing here.
  virtual void SetUpNewDocument();
  virtual void SetPageLayout(MkPageLayoutData* layout);
  // Chooses the target spec and file type for a command and fills the flags; answers 0 and
  // sets nothing here, so the base saves nothing.
  virtual std::int32_t PrepareOutput(std::int32_t command, std::int32_t savedOnce, std::int32_t& keepOriginal,
                                     std::int32_t& keepPath);
  // Takes over the other file's client list (deleting its own first), path, reference value,
  // loaded, modified, copy number, users, saved once and file type; not its read handle.
  virtual void CopyFrom(MkMultiFile* other);
  // Writes the contents; 1 here.
  virtual std::int32_t WriteContents(MkStream& stream);
  // Each client document off the front of the list and deleted with its tree (DeleteTree).
  virtual void DeleteClientDocuments(std::intptr_t arg);
  // A new empty file object of the same kind; none here.
  virtual MkMultiFile* NewFileOfSameKind();

  // A new file object of the kind a file-type code selects, made by its registered class (so a
  // kind that is not linked in gives none); null for a code without a kind.
  static MkMultiFile* NewFileForType(std::int32_t code);

  MkList* GetClients() const { return m_clients.get(); }
  // The path; empty when the file has no name yet.
  const std::string& GetFileSpec() const { return m_fileSpec; }
  void SetFileSpec(std::string path) { m_fileSpec = std::move(path); }
  // The read handle for a non-zero flag, else the write handle (set only while a target is
  // written); null when none.
  vfile* GetIOHandle(std::int32_t flag) const;
  // New handles the caller owns: the path as a native path text, and the absolute path of the
  // open read handle (null when closed).
  MkHandle* GetPathText() const;
  MkHandle* GetAbsolutePathText() const;
  std::string GetFileNamePart() const;
  // Of the read handle: the 0-based offset of the next byte, the file's size; 0 when closed.
  std::int64_t GetReadPosition() const;
  std::int64_t GetSize() const;
  // Moves the read handle to a 1-based position.
  void Seek(std::int64_t position);
  // Up to `count` bytes from the read handle; answers how many. When none could be read the
  // first byte of the buffer becomes 255 (a count of 0 tells the end, not the byte).
  std::int32_t ReadBytes(void* buffer, std::int32_t count);
  // All `count` bytes to the write handle, or raises.
  void WriteBytes(const void* buffer, std::int32_t count);
  // The whole file in a new handle the caller owns; the read handle is closed afterwards.
  MkHandle* ReadAllToHandle();
  // WriteContents on a stream over the write handle. The modified marks are left to the save,
  // which clears them only once the target is in place.
  std::int32_t WriteContentsTo(MkStream& stream);
  // The plain write of a save: the contents to the target. Raises 777 "MkMultiFile::SaveViaTemp
  // - write failure" (the file system's reason after it) when it cannot be written.
  void SaveViaTemp(std::int32_t command);
  // Runs the file chooser for a command (its mode, default name, extension and title) and
  // answers the chosen path; for an output, a file that cannot be opened for writing is
  // refused with "Can not overwrite a Write Protected file" and the chooser asks again. A
  // name the editor would open as another kind than what the command writes there (its own
  // format under a markup name, text under a name of its own format) is refused the same way,
  // saying what it would open as, before the file is touched. A cancel raises the kit's abandon
  // exception. `name` adds to the open choosers' titles.
  std::string ChooseOutputFile(std::int32_t command, const MkHandle* name);
  // The default name the chooser offers: the title without its last extension ("a.b.xml" gives
  // "a.b"), else "fileName".
  std::string DefaultOutputName();
  // Whether a save of the document writes markup text rather than the internal format; no here.
  virtual bool WritesMarkup();
  // The target of a plain save: the file's own path. The kit makes the temporary file
  // ("sXXXXX.xxx") beside it while it writes and renames it over the file when complete.
  std::string MakeTempFileSpec() const;
  // The save target; empty when none is set.
  const std::string& GetTargetSpec() const { return m_targetSpec; }
  void SetTargetSpec(std::string path) { m_targetSpec = std::move(path); }
  // The root unit of the first client document; null without clients.
  MkDataDSU* GetFirstRootUnit() const;

  void AddUser() { ++m_users; }
  // Users - 1 when above 0 (answers 1), else 0.
  std::int32_t ReleaseUser();
  std::int32_t GetUsers() const { return m_users; }
  bool IsShared() const { return m_users > 1; }
  bool HasCopies() const { return m_copyNumber != 0; }
  void AddCopy() { ++m_copyNumber; }
  std::int32_t GetCopyNumber() const { return m_copyNumber; }
  bool IsReadOnly() const { return m_readOnly != 0; }
  bool IsLoaded() const { return m_loaded != 0; }
  void SetLoaded(std::int32_t loaded) { m_loaded = loaded; }
  std::int32_t GetSavedOnce() const { return m_savedOnce; }
  std::uint32_t GetFileType() const { return m_fileType; }
  void SetFileType(std::uint32_t type) { m_fileType = type; }
  // Whether `path` names this file: the same text, or the file the read handle is open on.
  bool NamesTheFile(const std::string& path) const;
  // Whether this file's read handle is open on the file the other's path names.
  bool IsOpenAs(const MkMultiFile* other) const;
  // A non-zero flag raises the modified mark by one; 0 clears it.
  void SetModified(std::int32_t flag);
  std::int32_t GetModifiedMark() const { return m_modified; }
  void SetReferenceValue(std::intptr_t value) { m_referenceValue = value; }
  std::intptr_t GetReferenceValue() const { return m_referenceValue; }

  // The finders: each sets the path and answers whether the file exists. The name handle's
  // text as a native path; the name in the program's directory; and with the plain-name flag
  // the name in the current directory, else in the program's directory.
  std::int32_t SetFileName(const MkHandle* name);
  std::int32_t SetFileInProgramDir(const std::string& name);
  std::int32_t SetFile(std::intptr_t unused, std::int32_t plainName, const MkHandle* name);
  // For a kind that takes one: a new untitled name from the application (a new handle the
  // caller owns); the file is marked not loaded and closed, so the next Load reads it again.
  // Null for other kinds.
  MkHandle* TakeUntitledName();
  // Unless already inside: every client document drops, throughout its tree, the view clients
  // registered under the id and key.
  void DeleteClientViews(MkManager* id, std::intptr_t key);

 protected:
  // The text of a failure caught while reading or saving, for the message the user is shown.
  static std::string ReasonOf(const std::exception_ptr& error);
  // The two halves of DetachClient, for kinds that act between them: the save a leaving
  // document needs (false when it was cancelled or failed: the document must stay), and the
  // rest (answers 1 when the last user left and the documents were deleted).
  bool SaveBeforeDetach(MkManager* doc, MkFileRef* ref, std::int32_t command);
  std::int32_t DetachAfterSave(MkManager* doc, MkFileRef* ref);
  // The nesting guard of DetachClient, for kinds that detach in their own steps.
  std::int32_t& DetachDepth() { return m_detachDepth; }
  // Tells the user that a save failed and why; the file is unchanged.
  void ReportSaveFailure(const std::string& reason);

 private:
  // The steps of Save after the target is chosen: write it, then replace, switch or keep.
  void WriteAndPlace(std::int32_t command, MkFileRef* ref, MkManager* doc, std::int32_t keepOriginal,
                     std::int32_t keepPath);
  // Open after a save went through; a file that opens neither way is left closed.
  void Reopen();

  // The documents in the list are not the list's.
  MkOwner<MkList> m_clients;
  std::unique_ptr<vfile> m_read;
  std::string m_fileSpec;    // empty: none
  vfile* m_write = nullptr;  // the temporary being written; the kit's replace owns it
  std::string m_targetSpec;  // empty: none
  std::intptr_t m_referenceValue = 0;
  std::int32_t m_loaded = 0;
  std::int32_t m_readOnly = 0;
  std::int32_t m_modified = 0;
  std::int32_t m_copyNumber = 0;
  std::int32_t m_users = 0;
  std::int32_t m_savedOnce = 0;
  std::uint32_t m_fileType = 0;
  std::int32_t m_detachDepth = 0;
  std::int32_t m_viewDeletionDepth = 0;
};
