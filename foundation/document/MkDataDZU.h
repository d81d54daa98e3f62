// The container unit at the root of a document tree. A document root (kind 2099) stands for a
// whole document and holds the top units; a root of kind 2098 stands above the element at which
// a parse or the user's top level began, and takes kind 2097 once the empty children around the
// current unit are removed. A container has no element of its own: it writes no tags, holds no
// attributes, and answers most questions about its element for its children.
#pragma once

#include <cstdint>
#include <memory>

#include "foundation/base/MkReadUnits.h"
#include "foundation/document/MkDataDSU.h"

class MkIList;

// A document root keeps its own definition field null: the root definition (the root node of
// the DTD model's definition tree, or the top level a new document was made for) takes its
// place, and is never stored; binding gives it again. The other kinds keep the definition of the
// element they stand above in the unit's own field. Neither definition is owned.
class MkDataDZU : public MkDataDSU {
  VK_DECLARE_CLASS(MkDataDZU)
 public:
  // For the factory, which then runs Init; Read gives the kind.
  MkDataDZU() = default;
  // Kind 2099: no definition, an empty children list, `value` the root definition. Any other
  // kind: a unit of that kind with `value` as its definition (SetDefinition). The caller places
  // the container.
  MkDataDZU(std::int16_t kind, MkEddData* value);

  // The unit's Init; no root definition.
  void Init() override;
  void Destroy() override;
  // The unit's Read; the outermost container read also keeps a record of the units read into
  // its tree, for the first binding.
  void Read(MkStream& stream) override;
  std::int16_t GetClassId() const override;
  // HTML (3114): the export manager's frame around the children, titled by the first text of
  // the document; every other code: the children only.
  void Generate(std::intptr_t context, std::int32_t command, MkStream& stream, MkManager* doc) override;

  // Kind 2099: the root definition when it is that one, else nothing. The other kinds: only a
  // definition the container already holds a unit of.
  MkDataDSU* NewElementChild(MkEddData* definition, std::int32_t fill) override;
  // Kind 2099: a unit without definition gets the root definition first; appended.
  void AppendUnit(MkDataDSU* unit) override;
  // Kind 2099: the top units stay in the order they arrive: appended; 1.
  std::int32_t InsertChildInModelOrder(MkDataDSU* unit) override;
  // The same kind and value, each child's copy in order; no attributes, texts not joined.
  MkDataDSU* CloneUnit() override;
  // Kind 2099: the stored path is dropped and the root definition is the manager's root node;
  // then each child binds.
  void BindDefinitions(MkDefinitionLookup* manager) override;
  void BindOwnDefinition(MkDefinitionLookup* manager) override;
  // Whether the container holds an element unit (of that definition).
  bool IsPlainElement() override;
  bool IsElementOf(MkEddData* definition) override;
  // Kind 2099: the root definition, after any child.
  MkEddData* DefinitionAfter(MkDataDSU* child) override;
  // Kind 2099: the top unit, made when there is none, fills its required members. The other
  // kinds: without children a unit of the model's top level, filled; else each child fills.
  void FillRequiredChildren() override;
  // The first child unit for the definition.
  MkDataDSU* MatchDefinition(MkEddData* definition) override;
  // Kind 2099: the root definition.
  MkEddData* GetDefinition() override;
  // None: a container has no element.
  MkHandle* GetElementName() override;
  // The first answer among the children, first to last.
  MkEddData* GetElementDefinition(std::int32_t argument) override;
  // The first answer among the children, last to first.
  MkEddData* GetModelDefinition(std::int32_t flag) override;
  // Kind 2099: none.
  MkIList* IncludedDefinitions() override;
  MkIList* InsertableAfter(MkDataDSU* child) override;
  MkIList* InsertableBefore(MkDataDSU* child) override;
  // Kind 2099: the root definition is let go, and each child unbinds.
  void UnbindDefinitions() override;
  // Only the container kinds 2097, 2098 and 2099 are taken; any other leaves the kind.
  void SetKind(std::int16_t kind) override;
  // A document root follows the path from its top unit; another container, only a path of at
  // least one step.
  MkDataDSU* FindByPath(MkEddData* definition, MkIList* path) override;
  // A container makes no units along a path: null.
  MkDataDSU* LocateByPath(MkEddData* definition, MkIList* path, std::int32_t fill) override;
  // A document root answers its root definition's element id.
  std::int32_t GetElementId() override;

  // The operations the container adds, in this order.
  // Kind 2097, and the empty children before the first and after the last child with content
  // are removed; the child that holds `unit` always stays.
  virtual void MarkJoined(MkDataDSU* unit);
  // Places a top unit: a document root takes a unit of its root definition only (1, else 0).
  // The other kinds place a unit of any definition below their own, making the units of the
  // definitions between; a unit of a definition beside theirs first moves the container's
  // definition up to the nearest named node above both. 0, and the unit left as it was, when
  // it cannot be placed.
  virtual std::int32_t AddTopUnit(MkDataDSU* unit);
  // The unit that stands for the document's content: the first named element unit down the
  // first element children, else the first child of the kinds 2002, 2001, 2003, 2004, 2013,
  // 2014, in this order; null when there is none.
  virtual MkDataDSU* FindTopUnit();
  // A document root answers itself. Any other container moves its children into a unit of its
  // definition, wraps that in units of each definition up to the tree's root and answers a new
  // document root holding them; it is left without children, for the caller to delete.
  virtual MkDataDZU* WrapInRoot();

  MkEddData* GetRootDefinition() const { return m_rootDefinition; }
  // The record of the units read into this tree, until the first binding; null after it and
  // for a tree not read.
  const MkReadUnits* GetReadUnits() const { return m_readUnits.get(); }

 private:
  bool IsDocumentRoot() const;

  MkEddData* m_rootDefinition = nullptr;  // not owned: the DTD model's
  // From Read until the first binding; used only while the tree is as read.
  std::unique_ptr<MkReadUnits> m_readUnits;
};
