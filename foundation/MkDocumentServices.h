// What the model asks of a document controller, which lives on the interface floor and
// implements this beside MkManager: the document's managers that data objects reach through
// the controller they are handed. A manager that is not a document controller offers none.
#pragma once

class MkDocSyntaxMgr;
class MkEntityListMgr;
class MkManager;

class MkDocumentServices {
 public:
  virtual ~MkDocumentServices() = default;

  // The document's entity list manager, or null.
  virtual MkEntityListMgr* GetEntityListMgr() = 0;
  // The document's syntax manager, or null.
  virtual MkDocSyntaxMgr* GetDocSyntaxMgr() = 0;

  // The services of `doc` when it is a document controller, else null.
  static MkDocumentServices* Of(MkManager* doc);
};
