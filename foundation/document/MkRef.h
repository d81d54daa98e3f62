// A reference: the data object that stands in the document tree where the document refers to
// an entity. It names the entity (a name object and a kind code) and asks the document's entity
// list manager for the entity's text whenever it needs it; its key, the document's DTD model,
// gives it the delimiters of the document's syntax and the HTML form of a text.
#pragma once

#include <cstdint>

#include "foundation/base/MkSharedData.h"
#include "kit/core/vsentinel.h"

class MkHandle;
class MkStream;

// The entity name is normally the entity's own name handle, shared with the entity and with
// every copy of the reference: a reference never deletes a name it was given. A name it read
// from a stream belongs to no entity; the references that share such a name hold a use of it,
// and the last one to let go deletes it.
class MkRef : public MkSharedData {
  VK_DECLARE_CLASS(MkRef)
 public:
  // For the factory, which then runs Init: kind 777, no name, no key.
  MkRef() = default;
  // Init included. The name is shared, not taken over.
  MkRef(MkBasicData* name, std::int32_t kind, MkSharedData* owner, std::intptr_t key);

  void Init() override;
  void Destroy() override;
  std::int16_t GetClassId() const override;
  // CopyRef.
  MkRef* Clone() override;
  // The name as an object (the null object without one), then the kind as int32. Reading sets
  // no key, owner or client.
  void Read(MkStream& stream) override;
  void Write(MkStream& stream) override;
  // The reference as markup: entity reference open, the name, reference close.
  void WriteText(MkStream& stream) override;
  // The same with the delimiters of the output code (XML's for XML output).
  void WriteReference(MkStream& stream, std::int32_t code);
  // HTML output (3114) writes the HTML form of the entity text when the model gives one;
  // everything else writes the markup form.
  void Generate(std::intptr_t context, std::int32_t command, MkStream& stream, MkManager* doc) override;
  // The TeX form of the entity text, else the entity text itself.
  void GenerateTeX(std::intptr_t context, std::int32_t command, MkStream& stream, MkManager* doc) override;

  // A new reference of the same class with the same name (shared), kind and key; no owner.
  virtual MkRef* CopyRef();
  // Deletes `object` when it is set.
  virtual void Discard(vinstance* object, std::intptr_t ignored);
  virtual std::int32_t GetKind() const;
  // The name object itself.
  virtual MkBasicData* GetEntityName() const;
  // The length of the name's text; 0 without a name.
  virtual std::int32_t GetNameLength() const;
  // The entity's replacement text as the entity list manager of the document controller `doc`
  // answers it (the entity's own text, not a copy); null without a document controller or a
  // name. A name that the manager cannot resolve fails there (it tells the user and raises).
  virtual MkHandle* GetEntityText(MkManager* doc);
  // None for a plain reference; file references answer an input stream.
  virtual MkStream* OpenStream(std::intptr_t argument);
  // None for a plain reference; file references answer their file's title.
  virtual MkHandle* GetTitle();
  // The first view made for the edit manager.
  virtual MkVControl* FindViewForEditor(MkVControl* editManager);
  // The first view whose target is `object`.
  virtual MkVControl* FindViewByTarget(vinstance* object);
  virtual void SetKind(std::int32_t kind);
  // Stores the name (shared) and counts a change.
  virtual void SetEntityName(MkBasicData* name);
  // The characters of the entity text.
  virtual void WriteEntityText(MkStream& stream, MkManager* doc);
  // A name shared with its declaration becomes a copy of this reference's own: the declaration
  // may go with its DTD model while the reference stays in the document.
  void HoldOwnName();

 protected:
  // The name and, for a read name, a use of it.
  void ShareName(MkBasicData* name, bool counted);
  void ReleaseName();
  bool NameIsCounted() const { return m_nameCounted; }

 private:
  MkBasicData* m_name = nullptr;  // shared, see above
  std::int32_t m_kind = kMkUnset;
  bool m_nameCounted = false;
};
