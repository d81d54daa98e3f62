// What the model asks of a document controller, which lives on the interface floor and
// implements this beside MkManager: the document's managers that data objects and the model's
// managers reach through the controller they are handed, its title, making its file's entity
// set current, and what the file manager and the file references have it do when a read ends
// (building its sub-controllers, its list of file references), or fails. Commands and the title go
// through its MkManager side (Machine, SetTitle). A manager that is not a document controller
// offers none.
#pragma once

#include <cstdint>
#include <string>

class MkDocSyntaxMgr;
class MkEddInfo;
class MkEddMgr;
class MkEntityListMgr;
class MkFileRef;
class MkHandle;
class MkManager;
class MkNotationMgr;

class MkDocumentServices {
 public:
  virtual ~MkDocumentServices() = default;

  // The document's entity list manager, or null.
  virtual MkEntityListMgr* GetEntityListMgr() = 0;
  // The document's syntax manager, or null.
  virtual MkDocSyntaxMgr* GetDocSyntaxMgr() = 0;
  // The document's edit manager (which inserts references and refreshes the views), or null.
  virtual MkManager* GetEditMgr() { return nullptr; }
  // The document's element-definition manager (whose DTD model a referenced file is read
  // into), or null.
  virtual MkEddMgr* GetEddMgr() { return nullptr; }
  // The DTD model of that manager, or null.
  virtual MkEddInfo* GetDTDModel() { return nullptr; }
  // The document's file was read: the controller attaches to its own file reference
  // (MkDocsFileRef::AttachTo with the flag), which titles it and has it build its
  // sub-controllers unless the flag is set.
  virtual void OnFileRead(std::int32_t noBuild) { (void)noBuild; }
  // Creates the document's sub-controllers, each registered with the file manager for the
  // reference (AddPair); answers 0.
  virtual std::int32_t BuildControllers(MkFileRef* ref) {
    (void)ref;
    return 0;
  }
  // The read of the document's own file failed after its request waited its turn, so nothing
  // up the call chain hears the failure: the controller does, with the file's path and the
  // reason (empty for a cancel). Here the user is told, naming both; the document stays.
  virtual void FileReadFailed(const std::string& path, const std::string& reason);
  // The controller's list of file references: an expanded reference joins it, a collapsed or
  // deleted one leaves it.
  virtual void AddFileRef(MkFileRef* ref) { (void)ref; }
  virtual void RemoveFileRef(MkFileRef* ref) { (void)ref; }
  // The document's notation manager, or null.
  virtual MkNotationMgr* GetNotationMgr() { return nullptr; }
  // The document's own title handle (not a copy), or null before a title is set.
  virtual MkHandle* GetTitle() { return nullptr; }
  // When the document's file has an entity set, it becomes the entity list manager's current set.
  virtual void MakeFileSetCurrent() {}
  // A save switched the reference's file to a new path: when the reference is the controller's
  // own, its title becomes the file's.
  virtual void FileSaved(MkFileRef* ref) { (void)ref; }

  // The services of `doc` when it is a document controller, else null.
  static MkDocumentServices* Of(MkManager* doc);
};
