// The document controller: one per open document, a sub-control of the
// application. It holds the document's own file reference and title, starts
// the read, builds the document's managers once the file is complete,
// routes the document's commands to them, and closes the document, asking
// first when a file changed and settling every save before anything goes.
#pragma once

#include <cstdint>
#include <vector>

#include "app/MkCloseQuestion.h"
#include "app/MkDisposeEnd.h"
#include "app/MkSaveSettler.h"
#include "foundation/base/MkLifeToken.h"
#include "foundation/base/MkVControl.h"
#include "foundation/ports/MkDocumentServices.h"
#include "kit/core/vrect.h"
#include "views/base/MkDocumentViewQueries.h"

class MkAttributeMgr;
class MkDataDoc;
class MkDocSyntaxMgr;
class MkDocsFileRef;
class MkEddMgr;
class MkEditMgrVCtrl;
class MkEntityListMgr;
class MkEntitySet;
class MkFileRef;
class MkHandle;
class MkMultiFile;
class MkNotationMgr;
class MkPageLayoutData;
class MkPageLayoutDial;
class MkVAREKApp;
class vdialog;

class MkMultiFileDoc : public MkVControl,
                       public MkDocumentServices,
                       public MkSaveSettler,
                       public MkCloseQuestion,
                       public MkDocumentViewQueries {
  VK_DECLARE_CLASS(MkMultiFileDoc)
 public:
  // The question the close asks when a file of the document changed.
  static constexpr const char* kCloseQuestionText =
      "There are changed files in this document.\nDo you want to continue with close ?";

  // Out of line: the owners below end classes this header only names.
  MkMultiFileDoc();

  void Init() override;
  // Leaves the application, deletes the managers (the element-definition
  // manager takes the edit and attribute managers with it), ends the file
  // reference, then the control's own clean-up. The saves were settled
  // before (SettleSaves); a file still changed here (the application ending
  // without a close) is left without a save or a question.
  void Destroy() override;

  // The set-up, right after Init: a sub-control of the application, and the
  // document's own file reference holding the file (expanded), first in the
  // list of file references.
  void Setup(MkMultiFile* file, MkVAREKApp* application);

  // --- Reading ---
  // The file reference asks the file manager to read its file. The code is
  // not used.
  virtual std::int32_t StartRead(std::int32_t code);
  // The file is complete (the file manager): the reference titles the
  // document and, for 0, has it build its managers.
  void OnFileRead(std::int32_t value) override;
  // CreateControllers; answers 0. The reference is the document's own.
  std::int32_t BuildControllers(MkFileRef* reference) override;
  // A read that waited its turn failed: the user is told, and the document, which has no file
  // and no window to show, goes once the read has unwound.
  void FileReadFailed(const std::string& path, const std::string& reason) override;
  // The managers of a complete document, each registered with the file
  // manager for the reference's completion.
  void CreateControllers();

  // --- Commands ---
  using MkVControl::Machine;
  // Each command to the manager its routing names; one not named goes to the edit manager when
  // it takes it (a kit edit command as the unit command it stands for), else to the application.
  void Machine(std::int32_t command) override;
  // The key of an Elements or Insert menu item goes to the edit manager:
  // true when an item has the key.
  bool KeyCommand(std::int32_t keyValue) override;

  // --- Saving and closing ---
  // Save All (3000, 3022): the document's changed file as a plain save.
  virtual void SaveAll(std::int32_t command);
  // The file reference's generation and DTD output for the command.
  virtual void Generate(std::int32_t command);
  virtual void OutputDTD(std::int32_t command);
  // The page layout dialog: made on first use and kept, shown again later.
  virtual void OpenPageLayout();
  // The dialog once made, else null.
  MkPageLayoutDial* GetPageLayoutDialog() const { return m_pageLayoutDialog.get(); }
  // The page layout of the document object (made on first request), or null
  // before the document is read.
  MkPageLayoutData* GetPageLayoutData();
  // The page layout was changed outside its dialog: the dialog shows it and the view is laid
  // out again.
  void PageLayoutChanged();
  // The printable area of a page: the print manager's page less the margins, and less a band
  // for a header and for a footer that print anything; the height keeps at least 50 back.
  // Nothing without a print manager or a layout.
  virtual vsize ComputePageArea();
  vsize GetPageArea() override { return ComputePageArea(); }
  // Whether a file of the document changed: its own, or one its references show.
  bool HasChangedFiles();
  // Every changed file of the document (its own first, then those its
  // references show) is saved now, after the save-on-close chooser. False
  // when the user cancelled or a save failed: nothing is torn down.
  bool SettleSaves() override;
  // The close question and the saves, before the window does anything:
  // true when the document may go.
  bool ConfirmClose(MkWindow* window) override;
  // 3115: the close question, the saves, then the document goes. Answers
  // whether it went.
  virtual bool CloseDocument();
  // The edit manager hears 1800 and 1947, then the document goes without a
  // question.
  virtual void CloseImmediately();

  // --- Titles and files ---
  void SetTitle(MkHandle* title) override;
  MkHandle* GetTitle() override { return m_title.get(); }
  // After a save of a file of the document: the document's own file may
  // have a new name (Save As), which becomes the title.
  void FileSaved(MkFileRef* reference) override;
  // The reference goes to the front of the list; RemoveFileRef takes it out
  // without deleting it.
  void AddFileRef(MkFileRef* reference) override;
  void RemoveFileRef(MkFileRef* reference) override;
  // The first file object among the document's references that names the
  // same file as `file`, else null.
  virtual MkMultiFile* FindOpenFile(MkMultiFile* file);
  // A new file object of the code's kind (the application's).
  virtual MkMultiFile* NewFileForType(std::int32_t code);
  // The editing window leads the window or the dialog.
  void AttachWindow(vdialog* window);
  void AttachDialog(vdialog* dialog);
  std::int32_t ShowsFileBreaks() const override { return m_showFileBreaks; }

  // --- The document's managers ---
  MkEddMgr* GetEddMgr() override { return m_edd.get(); }
  MkEddInfo* GetDTDModel() override;
  MkManager* GetEditMgr() override;
  virtual MkEditMgrVCtrl* GetEditManager() { return m_edit; }
  virtual MkAttributeMgr* GetAttributeMgr() { return m_attributes; }
  MkEntityListMgr* GetEntityListMgr() override { return m_entities.get(); }
  MkDocSyntaxMgr* GetDocSyntaxMgr() override { return m_syntax.get(); }
  MkNotationMgr* GetNotationMgr() override { return m_notations.get(); }
  MkEntitySet* GetEntityListValue();
  // The entity set the file offers becomes the entity list manager's.
  virtual void UpdateEntitySet();
  void MakeFileSetCurrent() override { UpdateEntitySet(); }
  MkDocsFileRef* GetFileRef() const { return m_fileRef.get(); }
  // The references listed and still there, newest first.
  std::vector<MkFileRef*> GetFileRefs() const;
  // The document object of the document's own file, or null before it is read.
  MkDataDoc* GetDocumentObject();

  void Ignore(std::intptr_t) {}

 protected:
  // The commands that go to a manager, and the TeX check (tests and the
  // routing table).
  void Pass(MkManager* manager, std::int32_t command);
  // The edit manager commits the typed text before a save, output or close.
  void CommitTyping();
  virtual bool AcceptsTeX(std::int32_t command);

 private:
  void ToggleFileBreaks();
  // The edit manager hears 1800 and 1947, once.
  void TellEditorClosing();
  void MenuListCommand(std::int32_t command);

  // The managers were always ended by delete (the element-definition
  // manager by its Dispose), whatever their family.
  MkOwner<MkEddMgr, MkDisposeEnd> m_edd;
  MkEditMgrVCtrl* m_edit = nullptr;  // the element-definition manager's
  MkOwner<MkEntityListMgr, MkEnd::Delete> m_entities;
  MkAttributeMgr* m_attributes = nullptr;  // the element-definition manager's
  MkOwner<MkDocSyntaxMgr, MkEnd::Delete> m_syntax;
  MkOwner<MkNotationMgr, MkEnd::Delete> m_notations;
  std::int32_t m_showFileBreaks = 1;
  // Save All saves: nothing else would set it, and a silent Save All loses work.
  std::int32_t m_saveAll = 1;
  MkOwner<MkDocsFileRef> m_fileRef;  // ended by its Release when the document goes
  MkOwner<MkHandle> m_title;
  // A listed reference and its life: one deleted with its tree leaves the list by itself.
  struct ListedFileRef {
    MkFileRef* reference;
    MkLifeWatch life;
  };
  std::vector<ListedFileRef> m_fileRefs;  // newest first; the references are not owned
  MkVAREKApp* m_application = nullptr;
  bool m_closing = false;  // inside its close: the saves are settled
  bool m_editorTold = false;
  MkOwner<MkPageLayoutDial> m_pageLayoutDialog;
};
