// The edit manager: the controller of one document's editing window. Here
// at its least: it opens the window (kind 301) titled with the document,
// binds the document's tree to its definitions once the read is complete,
// keeps the view modes, saves through the file reference of the position,
// has the file manager run a generation whose reads are done (3110), and
// takes the document's closing (1800) and the commit of typed text (1947).
// The views inside the window and the edit commands come later.
#pragma once

#include <cstdint>

#include "dtd/MkEditMgrServices.h"
#include "foundation/base/MkOwner.h"
#include "foundation/base/MkVControl.h"

class MkDataDoc;
class MkDocWindow;
class MkFileRef;
class MkHandle;

class MkEditMgrVCtrl : public MkVControl, public MkEditMgrServices {
  VK_DECLARE_CLASS(MkEditMgrVCtrl)
 public:
  static constexpr std::int32_t kControlKind = 16;
  static constexpr std::int16_t kState = 10;
  // The modes of the status word.
  static constexpr std::int32_t kStatusNormal = 5000;
  static constexpr std::int32_t kStatusOutline = 5001;
  static constexpr std::int32_t kStatusPrinting = 5004;
  // The margins of the view, in both directions.
  static constexpr std::int32_t kMargin = 8;

  // For creation by class name, which then runs Init; SetUp follows. Out of
  // line, where the window's type is known.
  MkEditMgrVCtrl();
  // Init, the control's attachment and SetUp.
  MkEditMgrVCtrl(MkManager* document, std::intptr_t key, MkSharedData* model, vcontainer* container,
                 MkVControl* owner, MkDataDoc* documentData);

  void Init() override;
  // Empties the Elements and Insert menus, leaves the document data, closes
  // the window and takes it out of the main window, then the control's part.
  void Destroy() override;

  // The set-up: attached as kind 16 to the document controller with the key
  // (the document's file reference), the model and the owner (the
  // element-definition manager); the window opens at once.
  virtual void SetUp(MkManager* document, std::intptr_t key, MkSharedData* model, vcontainer* container,
                     MkVControl* owner, MkDataDoc* documentData);
  // The same, as the element-definition manager asks for it.
  void SetUpEditMgr(const MkEditMgrArgs& args) override;
  // The editing window of the document, titled with its title, shown in the
  // main window's area and listed in the Windows menu.
  virtual void OpenWindow();

  using MkVControl::Machine;
  void Machine(std::int32_t command) override;
  // A text retitles the window and its Windows-menu entry; null changes nothing.
  void SetTitle(MkHandle* title) override;

  // The view modes.
  virtual void ToggleShowTags();
  virtual void ToggleShowEmpties();
  // 5000 and 5001 swap; printing (5004) is left alone.
  virtual void ToggleOutline();
  virtual void ToggleOption() { m_optionFlag = !m_optionFlag; }

  MkDocWindow* GetWindow() const { return m_window.get(); }
  MkDataDoc* GetDocumentData() const { return m_documentData; }
  // The file reference the position belongs to: saves act on it.
  MkFileRef* GetCurrentFileRef() const { return m_currentFileRef; }
  std::int32_t ShowsTags() const { return m_showTags; }
  std::int32_t ShowsEmpties() const { return m_showEmpties; }
  std::int32_t GetOptionFlag() const { return m_optionFlag; }
  std::int32_t GetViewPage() const { return m_viewPage; }
  std::int32_t GetPrintOffset() const { return m_printOffset; }
  void SetPrintOffset(std::int32_t offset) { m_printOffset = offset; }
  std::int32_t GetMargins() const { return kMargin; }
  void SetNavigator(MkVControl* navigator) { m_navigator = navigator; }
  void SetSquirrel(MkVControl* squirrel) { m_squirrel = squirrel; }

 private:
  // The root unit's units take their definitions through the owner (the
  // element-definition manager), as the views that come later need them.
  void BindRoot();
  void Save(std::int32_t command);

  MkOwner<MkDocWindow> m_window;
  MkDataDoc* m_documentData = nullptr;    // the document's; this is its client of kind 16
  MkVControl* m_navigator = nullptr;      // the element-definition manager's
  MkVControl* m_squirrel = nullptr;       // the element-definition manager's
  MkFileRef* m_currentFileRef = nullptr;  // the document's
  std::int32_t m_showTags = 0;
  std::int32_t m_showEmpties = 1;
  std::int32_t m_optionFlag = 0;
  std::int32_t m_printOffset = 0;
  std::int32_t m_viewPage = 1;
};
