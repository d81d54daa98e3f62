// A file reference: the reference to an external entity whose text lives in a file of its own,
// and the handle through which a document reaches that file. Expanding it reads the file through
// the file manager (parsing it when it is markup); an entity whose notation names an application
// is not read but handed to that application. It never owns its file: file objects count their
// users and are shared by the references and documents that use the same file.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "dtd/MkEntityListMgr.h"
#include "dtd/MkExternalEntity.h"
#include "foundation/base/MkLifeToken.h"
#include "foundation/document/MkRef.h"
#include "foundation/files/MkMultiFile.h"
#include "foundation/ports/MkFileCommands.h"

class MkDataDoc;
class MkEddInfo;
class MkEditorFile;
class MkEntitySet;
class MkFileWriteMgr;
class MkFileStream;
class MkPParseData;
class MkPageLayoutData;

// Stored as MkRef: the entity name and the kind. The file, the flags and the write manager are
// not stored, so every file reference reads back as an unexpanded MkFileRef. Owned: the write
// manager of the last generation it started. Not owned: the file.
class MkFileRef : public MkRef {
  VK_DECLARE_CLASS(MkFileRef)
 public:
  // The identifier kinds of an entity's notation: public (linked in the notation file), system
  // (naming the program itself).
  static constexpr std::int32_t kPublicId = MkExternalEntity::kIdPublic;
  static constexpr std::int32_t kSystemId = MkExternalEntity::kIdSystem;
  // The text a notation's program is started with, before the file's path.
  static constexpr const char* kWriteArgument = "WRITE";
  static constexpr const char* kNotExpandedText =
      "All External references must be expanded before generating SGML";
  // Why a read failed when what raised gave no reason.
  static constexpr const char* kFatalParseText = "the file could not be read";
  // The reset command of the file-reference dialog and the detach codes of this class.
  static constexpr std::int32_t kCmdResetFileRef = MkEntityListMgr::kCmdResetFileRef;
  static constexpr std::int32_t kDetachCollapse = MkFileCmd::kDetachNoSaveAlt;
  static constexpr std::int32_t kDetachDiscard = 3108;
  static constexpr std::int32_t kDetachPlain = 0;

  // For the factory, which then runs Init: kind 777, nothing expanded.
  MkFileRef();
  // Init included; the name is shared, not taken over.
  MkFileRef(MkBasicData* name, std::int32_t kind, MkSharedData* owner, std::intptr_t key);
  // Init included: expanded on a file that is open already (the parser's main entity).
  explicit MkFileRef(MkMultiFile* file);

  void Init() override;
  // The write manager; a file still held is left without a save (no document can be asked).
  void Destroy() override;
  // End (the argument is the document controller).
  void DeleteTree(std::intptr_t arg) override;
  std::int16_t GetClassId() const override;
  // CopyRef.
  MkFileRef* Clone() override;
  MkSharedData* CloneShared() override;
  // The tree's generate-all pass: the referenced file's own output, once per entity and run.
  void CheckBeforeGenerate(std::int32_t command, MkManager* doc) override;
  // The tree's save pass: the referenced file is saved with the document.
  void SaveReferenced(std::int32_t command, MkManager* doc) override;
  // The content root of the file's document; none without a file.
  MkBasicData* GetPrincipal() override;
  // Uses are the file's: nothing here.
  void AddUse() override {}
  std::int32_t ReleaseUse() override { return 0; }
  // Whether the file is modified; false without a file.
  bool IsChanged() override;
  // HTML output (3114): a link to the file; every other output the markup form of the reference
  // with the key of the file's document.
  void Generate(std::intptr_t context, std::int32_t command, MkStream& stream, MkManager* doc) override;
  // The key of the file's document, which becomes the reference's own, else its own.
  std::intptr_t GetKey() override;
  // The file's document takes the key too.
  void SetKey(std::intptr_t key) override;
  void DeleteClientsMatching(MkManager* id, std::intptr_t key) override;
  // With a document controller (the argument): off its owner and the controller's references,
  // then Release. Without one it only deletes itself.
  void Delete(std::intptr_t arg) override;
  // A new unexpanded MkFileRef with the same name, kind and key, no owner.
  MkFileRef* CopyRef() override;
  // The file closes its read handle and leaves, saving a changed file first (3108).
  void Discard(vinstance* object, std::intptr_t ignored) override;
  // An input stream on the file (made from the entity when there is none yet); the argument is
  // the entity list manager. None without a file.
  MkStream* OpenStream(std::intptr_t entities) override;
  // The file's title; an empty text without a file. A new handle the caller owns.
  MkHandle* GetTitle() override;

  // A file-reference view control (MkFileRefVCtl) made for the edit manager, when the views
  // are there.
  virtual MkVControl* CreateRefView(std::intptr_t id, std::intptr_t key, vinstance* container,
                                    MkVControl* parent, MkVControl* editManager);

  // ---- expansion and reading ----
  // Unexpanded: the file leaves (no save), the reference stays. For the file-reference dialog's
  // reset (5110) only when the entity is the one reset. False when nothing changed (no file,
  // another name, or a save it needed was cancelled).
  virtual bool Collapse(MkManager* doc, std::int32_t code);
  // A plain detach (a changed file is saved first); false when that save was cancelled.
  virtual bool DetachFile(MkManager* doc);
  MkMultiFile* GetFile() const { return m_file; }
  // The end of the reference: the file leaves (3115: a changed file is saved on close, to the
  // path the user chooses), the views go and the reference deletes itself; 1. When the save is
  // cancelled or fails, nothing happens and the answer is 0: the document stays open.
  virtual std::int32_t Release(MkManager* doc);
  // The end of the reference in a deletion, which nothing can cancel: the file leaves without
  // a save and without a question (a close settles the saves before), the views go and the
  // reference deletes itself.
  void End(MkManager* doc);
  // MakeFile (name) when there is no file; whether there is one now.
  virtual bool EnsureFileByName(const MkHandle* name);
  virtual bool EnsureFileByEntity(MkEntityListMgr* entities);
  // A new write manager for the generation, then the file's StartGenerate.
  virtual void GenerateFile(MkManager* doc, std::int32_t command);
  // The file manager keeps the generation (3128, 3129) and is sent the command.
  virtual void GenerateRequest(MkManager* doc, std::int32_t command);
  virtual void OutputDTD(MkManager* doc, std::int32_t command);
  // The whole file in a new handle the caller owns; none without a file.
  virtual MkHandle* ReadTextAll();
  // The file's title (a new handle the caller owns), or none without a file.
  virtual MkHandle* GetFileTitle();
  // The file's path as a new handle, or none.
  virtual MkHandle* GetFilePath();
  // Unless this reference started a generation: the view of `reference` in the controller's
  // edit manager is refreshed.
  virtual void RefreshView(MkFileRef* reference, MkManager* doc);
  // The path of the file generated for the entity in this run (the entity's own), and its
  // last part (a new handle the caller owns); none before.
  virtual MkBasicData* GetOutputPath(MkManager* doc);
  virtual MkHandle* GetOutputName(MkManager* doc);
  // An input stream on the named file (made when there is none yet); none without a file.
  virtual MkStream* OpenStreamByName(const MkHandle* name);
  // The file's read handle is the open file of the other's path: the file, else none.
  virtual MkMultiFile* FileIfOpenAs(MkMultiFile* other);
  virtual std::int32_t IsDocumentsFile() const { return 0; }
  // The file for an entity text: the named file, or the one the user chooses when it does not
  // exist (the chosen flag is set); the application makes the file object of its kind. A
  // cancelled chooser raises the kit's abandon exception.
  virtual void MakeFile(const MkHandle* name);
  virtual void MakeFileFromEntity(MkEntityListMgr* entities);
  // The file of an entity's text for a parse: found as FindEntityFile finds it (a relative
  // identifier first beside the referring entity's file, in `besideDirectory`), else the one
  // the user chooses. Its text is read as bytes, whatever kind of file its name would open as.
  // A cancelled chooser raises the kit's abandon exception.
  virtual void MakeEntityTextFile(MkEntityListMgr* entities, const std::string& besideDirectory);
  // Where the file an identifier names is: a file: URL or an absolute path as that local file; a
  // relative one in `besideDirectory`, then in the current and in the program's directory. Any
  // other URL is never fetched. Empty when no such file exists.
  static std::string FindEntityFile(std::string_view identifier, std::string_view besideDirectory);
  // Reads the file for the document controller: 1 when it was loaded. A notation's entity
  // starts its application instead.
  virtual std::int32_t StartRead(MkManager* doc);
  virtual MkSaveResult Save(std::int32_t command, MkManager* doc);
  virtual void AttachController(MkManager* doc) { (void)doc; }
  virtual void SetFields(std::int32_t firstWord, std::int32_t expanded, MkMultiFile* file);
  // When there is an entity name: the entity records the generated file's path and is marked
  // done. The name is the path's last part, made again on demand.
  virtual void SetEntityValues(MkManager* doc, MkOwner<MkHandle> path, MkOwner<MkHandle> name);
  // The same for the document controller of the output this reference is being written for.
  void SetEntityValues(MkOwner<MkHandle> path, MkOwner<MkHandle> name);
  // When there is an entity name: the entity's text is replaced.
  virtual void SetEntityText(MkManager* doc, MkOwner<MkHandle> text);
  // Once the file is shown: when the user chose it, its absolute path becomes the entity's text,
  // so the next read finds it. A text that found the file stays as the author wrote it: a
  // relative identifier keeps the document movable, and only reading a reference is no change.
  virtual void SetEntityTextToPath(MkManager* doc);
  // The file-reference views are told (they refresh how they show the file).
  virtual void BroadcastToViews();
  virtual void BroadcastIfReadOnly();
  // To the file manager: read the file for the controller (3029), or with a parse request,
  // which passes to the file manager (3104).
  virtual void RequestReadWithData(MkManager* doc, MkOwner<MkPParseData> request);
  virtual void RequestRead(MkManager* doc);

  // ---- forwarders to the file; without a file none or 0 ----
  MkList* GetFileClients();
  MkEntitySet* GetEntitySet();
  MkPageLayoutData* GetPageLayout();
  std::intptr_t GetDocumentKey();
  virtual std::int32_t WasParsed();
  std::int32_t IsMarkupText();
  bool HasCopies();
  bool IsShared();
  // Whether the file is of a kind shown under an untitled name until it is first saved (a
  // template): 1, else 0.
  std::int32_t TakeTemplateName();
  void SetPageLayout(MkPageLayoutData* layout);
  virtual void AfterParse();
  virtual void UnbindDefinitions();
  void SetFileValue(std::intptr_t value);
  void ReplaceEntitySet(MkOwner<MkEntitySet, MkEnd::Delete> set);
  virtual void PrepareNewDocument();
  void SetModified(bool modified);

  // The DTD model of the file's document (its key), or null.
  MkEddInfo* GetDTDModel();
  // The identifier kind of the entity's notation (777 unset, 778 public, 779 system) and its
  // identifier text (the notation's own), from the controller's entity list manager.
  std::int32_t GetNotationIdKind(MkManager* doc);
  MkHandle* GetNotationText(MkManager* doc);

  std::int32_t IsExpanded() const { return m_expanded; }
  bool WasChosen() const { return m_chosen != 0; }
  MkFileWriteMgr* GetWriter() const { return m_writer.get(); }
  // Ends with Destroy: the file manager and the posted requests watch it.
  const MkLifeToken& LifeToken() const { return m_life; }

 protected:
  // The read itself (StartRead of a plain reference).
  std::int32_t ReadFile(MkManager* doc);
  // Starts the application of the entity's notation with the file's path.
  void LaunchApplication(MkManager* doc, std::int32_t idKind);
  // The file leaves with the code; false when the save it needed was cancelled or failed (the
  // file stays). A file kind that does not end itself when its last user leaves is ended here.
  bool LeaveFile(MkManager* doc, std::int32_t code);
  void SetFileOnly(MkMultiFile* file) { m_file = file; }
  MkEditorFile* EditorFile() const;
  MkDataDoc* FirstDocument() const;
  MkEntityListMgr* EntitiesOf(MkManager* doc) const;
  void SetChosen(std::int32_t chosen) { m_chosen = chosen; }
  // The path FindEntityFile finds, else the one the user chooses (raises when cancelled).
  std::string LocateOrChoose(const MkHandle* name, std::string_view besideDirectory);
  // The catalog answers the path for the entity's public identifier from now on (nothing for
  // an entity without one); `keep` lists it for good at once.
  void RememberChosenFile(MkEntityListMgr* entities, const std::string& path, bool keep);
  void SetExpandedFlag(std::int32_t expanded) { m_expanded = expanded; }
  // The controller an output of the file is written for; the entity's values go to it.
  void SetOutputDocument(MkManager* doc);

 private:
  std::int32_t m_firstWord = 0;
  std::int32_t m_expanded = 0;
  MkMultiFile* m_file = nullptr;
  std::int32_t m_chosen = 0;
  MkOwner<MkFileWriteMgr> m_writer;
  // The controller of the output being written for this reference, while it is written.
  MkManager* m_outputDoc = nullptr;
  MkLifeWatch m_outputDocLife;
  MkLifeToken m_life;
};
