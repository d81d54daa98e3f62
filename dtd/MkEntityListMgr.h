// The entity list manager (control type 29): each document's single entry point for its
// entities. It keeps the document's current entity set and the entity of the document type's
// external subset, finds entities by name and kind for the references and the parser, owns the
// four entity dialogs and carries out their commands, hands the insertion of references to the
// edit manager, maps two-key shortcuts to character entities and merges a referenced file's
// entities into the document. A parse makes one of its own, so does the DTD model.
#pragma once

#include <cstdint>
#include <memory>

#include "dtd/MkEntity.h"
#include "dtd/MkEntityDialogs.h"
#include "foundation/base/MkHandle.h"
#include "foundation/base/MkIList.h"
#include "foundation/base/MkOwner.h"
#include "foundation/base/MkVControl.h"

class MkBasicData;
class MkDataDSU;
class MkDocEntSet;
class MkDocumentServices;
class MkEntitySet;
class MkMachineData;

// Owned: the kept entity (kind 103), the dialogs, the display lists (entries only: the entities
// are the sets') and the name of the last reset. Not owned: the document's entity sets, the
// current set and the target. The document (the manager's id) is reached through its
// MkDocumentServices. Entity names compare byte for byte.
class MkEntityListMgr : public MkVControl {
  VK_DECLARE_CLASS(MkEntityListMgr)
 public:
  static constexpr std::int32_t kControlType = 29;
  static constexpr const char* kLostStringText = "MkEntityListMgr::GetEntText - i lost hold of the string";
  // Entries of the dialog texts (resource list 1002).
  static constexpr std::int32_t kNameTakenMessage = 15;
  static constexpr std::int32_t kNameRefusedMessage = 21;
  static constexpr std::int32_t kNoEntityMessage = 33;
  // The kind of entity the dialogs list.
  static constexpr std::int32_t kDialogKind = 101;

  // Commands.
  static constexpr std::int32_t kCmdActivated = 1102;
  static constexpr std::int32_t kCmdAttributesChanged = 1475;
  static constexpr std::int32_t kCmdParseFailed = 1505;
  static constexpr std::int32_t kCmdParseComplete = 1509;
  static constexpr std::int32_t kCmdSetUpDone = 1514;
  static constexpr std::int32_t kCmdAddFileRef = 1820;
  static constexpr std::int32_t kCmdAddShorthand = 1821;
  static constexpr std::int32_t kCmdCloseFileRefs = 1826;
  static constexpr std::int32_t kCmdCloseShorthands = 1827;
  static constexpr std::int32_t kCmdCloseCharacters = 1828;
  static constexpr std::int32_t kCmdFollowLink = 1857;
  static constexpr std::int32_t kCmdCloseLinks = 1858;
  static constexpr std::int32_t kCmdInsertFileRefBefore = 1970;
  static constexpr std::int32_t kCmdInsertFileRefAfter = 1971;
  static constexpr std::int32_t kCmdRefreshDialog = 5104;
  static constexpr std::int32_t kCmdShowSelection = 5105;
  static constexpr std::int32_t kCmdInsertFileRef = 5106;
  static constexpr std::int32_t kCmdInsertShorthand = 5107;
  static constexpr std::int32_t kCmdResetFileRef = 5110;
  static constexpr std::int32_t kCmdModifyShorthand = 5111;
  static constexpr std::int32_t kCmdInsertCharacter = 5115;
  static constexpr std::int32_t kCmdNotationChosen = 5117;
  // What the edit manager is sent.
  static constexpr std::int32_t kEditInsertFileRef = 1367;
  static constexpr std::int32_t kEditInsertShorthand = 1944;
  static constexpr std::int32_t kEditInsertCharacter = 1399;
  static constexpr std::int32_t kEditShorthandChanged = 1801;

  // Shortcut key codes: 1-26 'a'-'z', 27-36 '0'-'9', 37-62 'A'-'Z', 63-77 punctuation.
  static constexpr std::int32_t kLastKeyCode = 77;

  // For creation by class, which then runs Init: no document, sets or current set.
  MkEntityListMgr() = default;
  // The document's own manager; `model` is the document's shared data whose key is its DTD
  // model. The entity sets are bound when the document has been read (1509).
  MkEntityListMgr(MkManager* document, MkSharedData* model);
  // The DTD model's manager over its entity sets.
  MkEntityListMgr(MkManager* id, MkDocEntSet* sets);
  // A parse's manager over the parse's entity sets and a current set (which may be null).
  MkEntityListMgr(MkManager* id, MkDocEntSet* sets, MkEntitySet* current);

  void Init() override;
  // The dialogs, the lists, the kept entity and the reset name; then the control's part, which
  // leaves the model's client list.
  void Destroy() override;
  // 1102, 1475, 1505/1514 (ignored), 1509, the dialog commands (see the table in the .cpp); any
  // other goes to the document.
  void Machine(std::int32_t command) override;
  // The data holds an entity dialog: 5104 refreshes it, 5105 shows its selection, 5117 does
  // nothing; any other command is Machine (command). The data is deleted.
  void Machine(std::int32_t command, MkOwner<MkMachineData> data) override;
  // The new title goes to the file-reference, shorthand and link dialogs (the character dialog
  // keeps its own); the caller keeps the handle.
  void SetTitle(MkHandle* title) override;
  // The document owns the manager: a model that goes first is only forgotten.
  void ModelDeleted(MkSharedData* model) override;

  // ---- sets and the kept entity ----
  virtual void SetCurrentEntitySet(MkEntitySet* set);
  virtual MkEntitySet* GetCurrentEntitySet();
  virtual MkDocEntSet* GetDocEntSet();
  // The document's entity sets: those of the model's DTD model.
  virtual void BindDocEntSet();
  // Kind 103 becomes the kept entity (the one kept before is deleted); any other goes to the
  // current set. 1 when taken in; 0 (and the entity deleted) without a current set or when the
  // set refuses it.
  virtual std::int32_t AddEntity(MkOwner<MkEntity> entity);
  // Kind 103 as above; any other to the set at the position of the document's entity sets.
  virtual std::int32_t AddEntityToSet(std::int32_t position, MkOwner<MkEntity> entity);
  // 0 (and the entity deleted) when an entity of its name and kind is known, else AddEntity's
  // answer. The position is not used.
  virtual std::int32_t AddEntityIfNew(std::int32_t position, MkOwner<MkEntity> entity);
  // An entity of the name and kind in any of the document's sets, else in the current set.
  virtual bool IsKnown(MkEntity* entity);
  // After the prolog: every set drops its parameter entities, and a set left empty goes. A
  // current set that went is forgotten.
  virtual void RemoveKind102Entities();
  // The source's entities merged into the current set, for the document of the root unit. A
  // cancelled rename passes the kit's abandon exception on.
  virtual void MergeEntities(MkEntitySet* source, MkDataDSU* root);
  // Every set's, then the current set's external entities take the flag.
  virtual void SetExternalFlags(std::int32_t value);

  // ---- lookups ----
  // Kind 103: the kept entity when its name is the name. Others: the first of the document's
  // sets that holds it. Never the current set.
  virtual MkEntity* FindEntity(const MkHandle* name, std::int32_t kind);
  virtual MkEntity* FindInCurrentSet(const MkHandle* name, std::int32_t kind);
  // FindEntity, else FindInCurrentSet: what every operation below looks up.
  MkEntity* Find(const MkHandle* name, std::int32_t kind);
  // The entity's text (its own handle). When no entity is found the user is told and the
  // failure raised.
  virtual MkHandle* GetEntText(const MkHandle* name, std::int32_t kind);
  // The text is deleted when no entity is found.
  virtual void SetEntityText(const MkHandle* name, MkOwner<MkHandle> text, std::int32_t kind);
  // The text and identifier kind (777 when none) of the notation the entity names.
  virtual MkHandle* GetNotationText(const MkHandle* name, std::int32_t kind);
  virtual std::int32_t GetNotationIdKind(const MkHandle* name, std::int32_t kind);
  // The entity's file-reference text, second value and flag; none, 0, 0 when not found.
  virtual MkBasicData* GetEntityValue1(const MkHandle* name, std::int32_t kind);
  virtual std::intptr_t GetEntityValue2(const MkHandle* name, std::int32_t kind);
  virtual std::int32_t GetEntityFlag(const MkHandle* name, std::int32_t kind);
  // File-reference text (deleted when no entity is found), flag 1, second value.
  virtual void SetEntityValues(const MkHandle* name, MkOwner<MkBasicData> value1, std::int32_t kind,
                               std::intptr_t value2);
  // The name of the file-reference entity reset last (the manager's handle), or null.
  virtual MkHandle* GetResetFileRefName();

  // ---- dialogs and their lists ----
  // Appends (set name, set) for each of the document's sets, then (document title, current set)
  // when the document has a title; a name already in the list is not added again.
  virtual void ListEntities(MkIList* list);
  // 1 for a position among the document's sets (a file's set, shown read-only), else 0.
  virtual std::int32_t IsFileSet(std::int32_t position);
  // The new display list of the type (2, 3, 4 or 7; null for another type): the entities of the
  // kind in the set at the position, each name and kind once. The manager keeps it.
  virtual MkIList* FillEntityList(std::int32_t position, std::int32_t type, std::int32_t kind);
  virtual void RefreshDialog(MkEntityDialogs::Dialog* dialog);
  virtual void ShowSelection(MkEntityDialogs::Dialog* dialog);
  // Each makes its dialog on first use (and fills it), else shows it again in front.
  virtual void OpenCharDialog();
  virtual void OpenFileRefDialog();
  virtual void OpenShorthandDialog();
  virtual void OpenLinkDialog();
  // The control that receives the insert commands (not owned); the edit manager sets itself.
  virtual void SetTarget(MkManager* target);
  // The name of the character entity for two typed keys (the manager's entity's handle), or
  // null. The shortcut set list is made for each call, so a set that went is never named.
  virtual MkHandle* CharEntityForKeys(char first, char second);
  // The dialog of the type, or null while it was never opened.
  MkEntityDialogs::Dialog* DialogOfType(std::int32_t type) const;

  static std::int32_t CharToKeyCode(char c);
  // Converts b when it is not 0, else a; 0 for a code without a character.
  static char KeyCodeToChar(std::int32_t a, std::int32_t b = 0);

 protected:
  // Adds the entity the file-reference or shorthand dialog describes; see the .cpp.
  void AddEntityFromDialog(MkEntityDialogs::Dialog* dialog);
  void SendToEditMgr(std::int32_t command, const MkHandle* name);
  // Another document that shares the model refreshes its views of the shorthand.
  void NotifyPeer(const MkHandle* name);
  void ResetFileRef();
  void ModifyShorthand();

 private:
  MkDocumentServices* Document() const;
  MkManager* DocumentEditMgr() const;
  void OpenDialog(std::int32_t type);
  std::unique_ptr<MkEntityDialogs::Dialog>& DialogSlot(std::int32_t type);
  // The display list slot of a dialog type; null for a type without one.
  MkOwner<MkIList>* DisplayList(std::int32_t type);
  MkEntityDialogs::Dialog* DialogHolding(MkMachineData* data) const;
  // A new handle with the dialog's name, or null without the dialog.
  MkOwner<MkHandle> DialogName(std::int32_t type);

  MkOwner<MkEntity> m_kept;
  MkDocEntSet* m_sets = nullptr;
  MkEntitySet* m_current = nullptr;
  std::unique_ptr<MkEntityDialogs::Dialog> m_fileRefDialog;
  std::unique_ptr<MkEntityDialogs::Dialog> m_shorthandDialog;
  std::unique_ptr<MkEntityDialogs::Dialog> m_charDialog;
  std::unique_ptr<MkEntityDialogs::Dialog> m_linkDialog;
  MkManager* m_target = nullptr;
  MkOwner<MkHandle> m_resetName;
  // Entries only: the entities are the sets'.
  MkOwner<MkIList> m_fileRefList;
  MkOwner<MkIList> m_shorthandList;
  MkOwner<MkIList> m_charList;
  MkOwner<MkIList> m_linkList;
};
