// The document controller's reference to the document's own file. Opening, saving, generating
// and the DTD output of a document go through it; its first StartRead only asks the file
// manager for the read, which calls it back to read when no other read runs.
#pragma once

#include <cstdint>

#include "foundation/files/MkFileRef.h"

// Its class test answers for MkRef and itself, not for MkFileRef, though it works as one. The
// document controller is not owned.
class MkDocsFileRef : public MkFileRef {
  VK_DECLARE_CLASS(MkDocsFileRef)
 public:
  MkDocsFileRef() = default;

  void Init() override;
  // A document's reference view control (MkDocsFileRefVCtl), when the views are there.
  MkVControl* CreateRefView(std::intptr_t id, std::intptr_t key, vinstance* container, MkVControl* parent,
                            MkVControl* editManager) override;
  std::int32_t IsDocumentsFile() const override { return 1; }
  // The first call asks the file manager (RequestRead); the file manager's call back reads.
  // A read that fails while the request is being made raises to the caller; one that had to
  // wait its turn tells the controller (FileReadFailed), as nobody else would hear it.
  // Answers 1.
  std::int32_t StartRead(MkManager* doc) override;
  // Keeps the controller; the file counts one more open copy.
  void AttachController(MkManager* doc) override;

  // Expanded on the document's file, which the controller made.
  void SetExpanded(MkMultiFile* file);
  // After the read: the controller is attached and titled and, unless `noBuild`, builds its
  // sub-controllers.
  void AttachTo(MkManager* doc, std::int32_t noBuild);
  // Does nothing.
  void Reserved(std::intptr_t first, std::intptr_t second) {
    (void)first;
    (void)second;
  }
  // The name without counting a change.
  void SetEntityNameOnly(MkBasicData* name);

  MkManager* GetController() const { return m_controller; }
  std::int32_t GetControllersWord() const { return m_controllers; }
  std::int32_t ReadRequested() const { return m_readRequested; }

 private:
  // The call back of a request that waited its turn.
  void ReadAfterWaiting(MkManager* doc);

  std::int32_t m_controllers = 0;
  MkManager* m_controller = nullptr;  // not owned
  std::int32_t m_readRequested = 0;
  std::int32_t m_requesting = 0;  // inside the first call's request
};
