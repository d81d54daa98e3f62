// The entities of one source (a file read during a parse, the document's own file, or the
// document's built-in set), kept by entity type in six keyed lists so that the entity dialogs
// can list one type at a time and the generator can write the declarations of the types that
// have one; and the merge that copies another set's external and internal text entities in,
// asking the user for a new name when one is taken by an entity of another type.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "foundation/base/MkData.h"
#include "foundation/base/MkHandle.h"
#include "foundation/base/MkIList.h"
#include "foundation/base/MkOwner.h"

class MkEntity;
class MkEntityMergeRoot;
class MkManager;
class MkMultiFile;
class MkStream;

// Entries: name = a copy of the entity's name, number = its kind (101, 102, 103), flag = its
// state (67 kept, 85 provisional in an unfinished merge, 0 read from a stream and kept),
// object = the entity, owned by the set. In one list a name and kind occur once. The searches across the
// lists visit them in one order: type 3, types 2 and 9, 4, 5, 6, 7.
class MkEntitySet : public MkData {
  VK_DECLARE_CLASS(MkEntitySet)
 public:
  static constexpr std::uint8_t kStateKept = 67;
  static constexpr std::uint8_t kStateProvisional = 85;
  static constexpr std::uint8_t kStateRead = 0;
  // Shown in the name dialog when the new name is taken too; stored so, with a slash and an n.
  static constexpr const char* kNameTakenText = "The entity name exists is not unique./nTry Again";

  // For the factory, which then runs Init: no owner file, no name, empty lists.
  MkEntitySet() = default;
  // Init included; the name is taken over.
  MkEntitySet(MkMultiFile* file, MkHandle* name);

  void Init() override;
  // Deletes every entity of the six lists, the lists, then the name.
  void Destroy() override;
  std::int16_t GetClassId() const override;
  // The tree part (no children), the name as an object, then for types 3, 2 and 9, 4, 5 and 6
  // an int32 count and each entity as an object. Link entities are not stored. An entity reads
  // back into the list it was stored in, whatever its type; one that reads back as no entity,
  // or whose name and kind the list already holds, is dropped.
  void Read(MkStream& stream) override;
  void Write(MkStream& stream) override;
  // Every entity's, in the search order, then the set's own.
  void ClearChanged() override;
  // The set's own changes, else those of its entities.
  bool IsChanged() override;

  // The file-reference flag of every external entity.
  virtual void SetExternalFlags(std::int32_t value);

  // The file becomes the owner and its title the name.
  void SetOwnerFile(MkMultiFile* file);
  MkMultiFile* GetOwnerFile() const { return m_file; }
  // The name itself; null when there is none.
  MkHandle* GetName() const { return m_name.get(); }

  // The list of the type (types 2 and 9 share one); null for 8 and outside 2 to 9. For reading:
  // the set alone changes its lists, and keeps an index of their names with them.
  MkIList* ListForType(std::int32_t type);
  // The entity at the 1-based position of the type's list; null outside.
  MkEntity* EntityAt(std::int32_t type, std::int32_t position);
  // Enters the entity in the list of its type (answers 1); one whose name and kind that list
  // holds (links excepted: their titles may repeat), or of type 8 or outside 2 to 9, is refused
  // (answers 0) and deleted. A change is counted unless the type has no list.
  std::int32_t AddEntity(MkOwner<MkEntity> entity);
  // The entity of that name and kind; null when none.
  MkEntity* FindEntity(const MkHandle* name, std::int32_t kind);
  // 1 when a list holds an entity of the entity's name and kind.
  std::int32_t FindMatching(MkEntity* entity);
  // The type (3, 2, 4, 5, 6 or 7) of the first list holding an entity of the entity's name and
  // kind; 0 when none.
  std::int32_t TypeOfMatching(MkEntity* entity);
  std::int32_t HasEntities();
  // 1 when types 2 to 6 (not links) hold an entity; without placeholders, one that is not the
  // entity a read made for a reference to an entity declared nowhere.
  std::int32_t HasDeclarableEntities(bool withPlaceholders = true);
  // The declaration of every external, then every internal text entity, in list order; without
  // placeholders, those a read made for references to entities declared nowhere are left out.
  void WriteDeclarations(std::intptr_t first, std::intptr_t second, MkStream& stream, MkManager* doc,
                         bool withPlaceholders = true);
  // Whether the entity is one a read made for a reference to an entity declared nowhere.
  static bool IsPlaceholder(MkEntity* entity);
  // 1 when the internal text entities hold such an entity.
  std::int32_t HasPlaceholders();
  // Deletes the parameter entities (kind 102) of types 3, 2 and 9, 4 and 6.
  void RemoveKind102Entities();

  // Copies the external, then the internal text entities of `source` in: each one whose name
  // and kind are free is added as a copy (of its class, with every field) keyed to the root
  // unit's definition; one this set holds already is skipped; one whose name an entity of
  // another type holds is renamed by the user first (the document's references follow). A
  // cancel raises the kit's abandon exception after the additions of the type being merged
  // are taken back; those of the type merged before stay. Without a root the copies keep
  // their keys and no reference is renamed.
  void MergeFrom(MkEntitySet* source, MkEntityMergeRoot* root);
  // AddEntity with state 85 and no change counted.
  std::int32_t AddProvisional(MkOwner<MkEntity> entity);
  // With a provisional entry: every entry kept (67), one change counted per entry; without one,
  // nothing (a merge that added nothing is no change).
  void CommitProvisional();
  // Deletes every provisional entry with its entity.
  void DiscardProvisional();

 private:
  // The lists in the search order (types 3, 2 and 9, 4, 5, 6, 7); the first five are stored.
  static constexpr int kListCount = 6;
  static constexpr int kStoredListCount = 5;
  static int IndexOfType(std::int32_t type);
  std::int32_t Enter(MkOwner<MkEntity> entity, std::uint8_t state);
  void MergeType(std::int32_t type, MkEntitySet* source, MkEntityMergeRoot* root);
  void MakeLists();
  void DeleteLists();

  // The entries of one name and kind: the lists that hold one (a bit per list, in the search
  // order) and the entity of the first of them.
  struct Holders {
    std::int32_t kind = 0;
    std::uint8_t lists = 0;
    MkEntity* first = nullptr;
  };
  // Finding a name walked every entry of every list, and a document's DTD looks names up
  // thousands of times among thousands of entities. The index is built when first asked for
  // and kept as entities are entered; any other change drops it.
  bool IndexIsCurrent() const;
  void BuildIndex();
  void DropIndex() { m_indexed = false; }
  Holders* HoldersOf(std::string_view name, std::int32_t kind);
  // An entry entered at the end of list `list`, the index current before.
  void IndexEntry(std::string_view name, std::int32_t kind, int list, MkEntity* entity);

  MkMultiFile* m_file = nullptr;
  MkOwner<MkHandle> m_name;
  MkOwner<MkIList, MkEnd::WithObjects> m_lists[kListCount];
  bool m_indexed = false;
  std::array<std::int32_t, kListCount> m_indexedCounts{};
  // A name is looked up in every set of a document in turn: by its characters where they
  // stand, no string made for it.
  struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
  };
  std::unordered_map<std::string, std::vector<Holders>, NameHash, std::equal_to<>> m_index;
};
