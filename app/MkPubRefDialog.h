// The catalog dialog: the catalog's entries by identifier, the selected entry's identifier and
// file, and the buttons that add, delete and close, which reach the catalog manager as plain
// commands. A selection in the list goes to the manager as 5114.
#pragma once

#include <cstdint>

#include "app/MkDialogML.h"
#include "dtd/MkCatalogDialogs.h"

class MkPubCatMgr;
class MkSelectList;
class vtextitem;

class MkPubRefDialog : public MkDialogML, public MkCatalogDialogs::RefDialog {
  VK_DECLARE_CLASS(MkPubRefDialog)
 public:
  static constexpr const char* kLayout = "PubRefDlog";
  static constexpr const char* kIdentifierItem = "prRefID";
  static constexpr const char* kFileItem = "prRefData";
  static constexpr const char* kListItem = "prRefList";

  MkPubRefDialog() = default;
  void Init() override;

  // Built with no owner (the main window leads it) over the manager's entries.
  void Setup(MkPubCatMgr* manager);
  void Build(MkVControl* owner) override;
  // The manager is told 5114 with this dialog as the data's object.
  void ListSelected(std::int32_t row, vinstance* listView) override;
  // Its title is the layout's.
  void SetTitle(MkHandle* title) override;

  std::int32_t SelectedRow() override;
  void SelectRow(std::int32_t row) override;
  MkOwner<MkHandle> GetIdentifier() override;
  void SetIdentifier(const MkHandle* identifier) override;
  void SetFile(const MkHandle* file) override;
  void Refresh() override;
  void Show() override { MkDialogML::Show(); }
  void Raise() override { MkDialogML::Raise(); }
  void Close() override { MkDialogML::Close(); }

  MkSelectList* GetList() const { return m_list; }

 private:
  MkPubCatMgr* m_manager = nullptr;  // not owned: it owns this dialog
  vtextitem* m_identifier = nullptr;  // the window's
  vtextitem* m_file = nullptr;        // the window's
  MkSelectList* m_list = nullptr;     // the window's
};
