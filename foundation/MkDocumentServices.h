// What the model asks of a document controller, which lives on the interface floor and
// implements this beside MkManager: the document's managers that data objects and the model's
// managers reach through the controller they are handed, its title, and making its file's entity
// set current. A manager that is not a document controller offers none.
#pragma once

#include <cstdint>

class MkDocSyntaxMgr;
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
  // The document's element-definition manager, or null.
  virtual MkEddMgr* GetEddMgr() { return nullptr; }
  // The document's file was read: the controller builds its sub-controllers.
  virtual void OnFileRead(std::int32_t flag) { (void)flag; }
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
