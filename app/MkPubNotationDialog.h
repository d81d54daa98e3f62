// The public notation dialog: the notations of the notation file and the applications known to
// it, the selected notation's name and the selected application's path, and the buttons that
// add a notation or an application, delete a notation and link one to an application, which
// reach the notation manager as plain commands. A selection in the application list goes to
// the manager as 1863, one in the notation list as 1864.
#pragma once

#include <cstdint>

#include "app/MkDialogML.h"
#include "dtd/MkCatalogDialogs.h"

class MkPubNotationMgr;
class MkSelectList;
class vtextitem;

class MkPubNotationDialog : public MkDialogML, public MkCatalogDialogs::NotationDialog {
  VK_DECLARE_CLASS(MkPubNotationDialog)
 public:
  static constexpr const char* kLayout = "PubNotationDialog";
  static constexpr const char* kNameItem = "pnNotationText";
  static constexpr const char* kPathItem = "pnApplicationPath";
  static constexpr const char* kNotationListItem = "pnView";
  static constexpr const char* kApplicationListItem = "pnApplList";

  MkPubNotationDialog() = default;
  void Init() override;

  // Built with no owner (the main window leads it) over the manager's lists.
  void Setup(MkPubNotationMgr* manager);
  void Build(MkVControl* owner) override;
  void ListSelected(std::int32_t row, vinstance* listView) override;
  // Its title is the layout's.
  void SetTitle(MkHandle* title) override;

  std::int32_t NotationRow() override;
  std::int32_t ApplicationRow() override;
  void SelectNotation(std::int32_t row) override;
  void SelectApplication(std::int32_t row) override;
  MkOwner<MkHandle> GetNotationName() override;
  void SetNotationName(const MkHandle* name) override;
  void ShowApplicationPath() override;
  void Refresh() override;
  void SetNotationList(MkIList* list) override;
  void SetApplicationList(MkIList* list) override;
  void Show() override { MkDialogML::Show(); }
  void Raise() override { MkDialogML::Raise(); }
  void Close() override { MkDialogML::Close(); }

  MkSelectList* GetNotationList() const { return m_notations; }
  MkSelectList* GetApplicationList() const { return m_applications; }

 private:
  MkPubNotationMgr* m_manager = nullptr;  // not owned: it owns this dialog
  vtextitem* m_name = nullptr;             // the window's
  vtextitem* m_path = nullptr;             // the window's
  MkSelectList* m_notations = nullptr;     // the window's
  MkSelectList* m_applications = nullptr;  // the window's
};
