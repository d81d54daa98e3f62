// The top object of one document: the version of the program that wrote it, its DTD model, the
// matching of its elements to styles, the root unit of its tree and its page layout. It stores
// all of them in the editor's own format, forwards the tree-wide passes and the output to its
// root unit, and answers "changed" for the whole document.
#pragma once

#include <cstdint>

#include "foundation/base/MkData.h"
#include "foundation/base/MkOwner.h"
#include "foundation/base/MkVersion.h"
#include "foundation/document/MkDataDSU.h"
#include "foundation/document/MkPageLayoutData.h"

class MkEddInfo;
class MkStream;

// Ownership: the style match table, the root unit with its tree and the page layout are the
// document's; so is a version object it read, but not the application's own, which it holds
// after a write. The DTD model may be shared by several documents through its use count: only
// DeleteTree ends it, and only when no use is left. Creators fill the fields with the setters;
// nothing is made for them but the page layout, on first use.
class MkDataDoc : public MkData {
  VK_DECLARE_CLASS(MkDataDoc)
 public:
  // For the factory, which then runs Init, and for the creators, which run it themselves.
  MkDataDoc() = default;

  // MkData's; the five fields empty.
  void Init() override;
  // The style match table, the root unit's tree, the page layout and an owned version.
  void Destroy() override;
  // The root unit's tree and the style match table with the argument, then the DTD model when
  // no use of it is left (it outlives other documents of it that the tree ends); then the
  // document.
  void DeleteTree(std::intptr_t arg) override;
  std::int16_t GetClassId() const override;
  // After MkData's fields: the version (the application's, which the document holds from then
  // on), the DTD model's definition tree, the page layout, the root unit (only while the file
  // manager's second save flag is set; the null object otherwise), the style match table and
  // the DTD model, each as an object. Reading discards the definition tree (the model brings its
  // own) and stops with the kit's abandon exception when the application refuses the version.
  // The units read back unbound: the editor binds them before it builds the views.
  void Read(MkStream& stream) override;
  void Write(MkStream& stream) override;

  // The root unit's; nothing without one.
  void WriteText(MkStream& stream) override;
  void CheckBeforeGenerate(std::int32_t command, MkManager* doc) override;
  void SaveReferenced(std::int32_t command, MkManager* doc) override;
  // The root unit.
  MkBasicData* GetPrincipal() override;
  // The root unit's tree, the style match table, the DTD model and the page layout; the
  // document's own count stays.
  void ClearChanged() override;
  // The DTD model's use; the document's own count is MkData's (AddUse).
  std::int32_t ReleaseUse() override;
  // Whether the root unit, the style match table, the page layout or the DTD model is changed.
  bool IsChanged() override;
  std::intptr_t TreeQuery() override;
  // The root unit's output; what XML can not hold outside every element is said of the document.
  void Generate(std::intptr_t context, std::int32_t command, MkStream& stream, MkManager* doc) override;
  // The DTD model is the document's key.
  std::intptr_t GetKey() override;
  void SetKey(std::intptr_t key) override;
  void DeleteClientsMatching(MkManager* id, std::intptr_t key) override;

  MkDataDSU* GetRootUnit() const { return m_root.get(); }
  // A root held before is let go, neither deleted nor detached: the callers replace roots
  // themselves.
  void SetRootUnit(MkOwner<MkDataDSU> unit);
  // The root unit's tree was just cleared and is whole: the next ClearChanged need not walk it
  // again, unless something is marked changed or the root replaced meanwhile. A large
  // document's read clears it twice, after the parse and after the read.
  void NoteRootClean();
  MkBasicData* GetStyleMatchTable() const { return m_styleMatchTable.get(); }
  // A table held before is ended (it is the document's); the same one given again stays.
  void SetStyleMatchTable(MkOwner<MkBasicData, MkEnd::DeleteTree> table);
  MkEddInfo* GetDTDModel() const { return m_model; }
  // The model held before is not deleted.
  void SetDTDModel(MkEddInfo* model) { m_model = model; }
  MkVersion* GetVersion() const { return m_version; }
  // The page layout, made in its initial state when there is none.
  MkPageLayoutData* GetPageLayout();
  // The layout held before is deleted; a copy of `layout` takes its place.
  void SetPageLayoutCopy(MkPageLayoutData* layout);
  // Before the DTD model changes: the root unit's definitions become stored paths again.
  void UnbindRootDefinitions();

 private:
  // Deletes the version when it is the document's own.
  void DropVersion();

  MkVersion* m_version = nullptr;
  // The version when it is the document's own (one it read); null for the application's.
  MkOwner<MkVersion> m_ownVersion;
  MkEddInfo* m_model = nullptr;  // shared through its use count
  MkOwner<MkBasicData, MkEnd::DeleteTree> m_styleMatchTable;
  MkOwner<MkDataDSU> m_root;
  MkOwner<MkPageLayoutData> m_pageLayout;
  // What NoteRootClean saw: the root and MkBasicData::MarksMade.
  const MkDataDSU* m_cleanRoot = nullptr;
  std::uint64_t m_cleanAt = 0;
};
