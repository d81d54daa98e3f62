// The modeless dialog "Add New Element": a name, a data type and a connector for a new element,
// the named elements to pick one from, and the add buttons. It decides nothing: its manager
// reads it when a button is used.
#pragma once

#include <cstdint>

#include "app/MkDialogML.h"
#include "dtd/MkDefinitionDialogs.h"

class MkEddMgr;
class MkIList;
class MkListView;

class MkNewElDial : public MkDialogML, public MkDefinitionDialogs::ElementDialog {
  VK_DECLARE_CLASS(MkNewElDial)
 public:
  static constexpr const char* kLayout = "elemDlog";
  static constexpr const char* kNameItem = "nlName";
  static constexpr const char* kListItem = "nlElements";
  static constexpr const char* kTypeGroup = "nlDataType";
  static constexpr const char* kTypeMixed = "nlTypeMixed";
  static constexpr const char* kTypeStruct = "nlTypeStruct";
  static constexpr const char* kTypeEmpty = "nlTypeEmpty";
  static constexpr const char* kConnectorGroup = "nlConnectors";
  static constexpr const char* kConnNone = "nlConnNone";
  static constexpr const char* kConnSeq = "nlConnSeq";
  static constexpr const char* kConnOr = "nlConnOr";
  static constexpr const char* kBeforeButton = "nlAddBefore";
  static constexpr const char* kAfterButton = "nlAddAfter";
  static constexpr const char* kChildButton = "nlAddChild";
  static constexpr const char* kTitleSuffix = " : Add New Element";
  static constexpr const char* kRootLabel = "Root";
  static constexpr const char* kBeforeLabel = "Add Before";
  static constexpr std::int32_t kNoChoice = 777;

  MkNewElDial() = default;
  void Init() override;
  // The dialog of `document` (a document controller, or null) for `manager`, built and titled.
  void Setup(MkManager* document, MkEddMgr* manager);

  void Build(MkVControl* owner) override;
  // 1102 (activated) updates the buttons, then goes to the manager. The buttons' commands go to
  // the manager straight from the dialog's window.
  void Notify(std::int32_t command) override;
  // An existing element picked: its name and data type, no connector.
  void ListSelected(std::int32_t row, vinstance* listView) override;
  // The handle stays its owner's.
  void SetTitle(MkHandle* title) override;

  MkHandle* GetName() override;
  std::int32_t GetContentType() override;
  std::int32_t GetConnector() override;
  void SetElementList(MkIList* list) override;
  void UpdateAddLabel() override;
  void UpdateButtons() override;
  void SetListNotify(std::int32_t on) override;
  void SetTitle(const MkHandle* title) override;
  void Show() override { MkDialogML::Show(); }
  void Raise() override { MkDialogML::Raise(); }
  void Close() override { MkDialogML::Close(); }

  void ShowConnector(std::int32_t connector);
  void ShowContentType(std::int32_t type);
  void ShowName(const MkHandle* name);
  // From 1; 0 for none. Tells nobody.
  void SelectRow(std::int32_t row);
  MkListView* GetListView() const { return m_listView; }

 private:
  MkEddMgr* m_manager = nullptr;  // the target, not owned
  MkIList* m_elements = nullptr;  // the definitions', not owned
  MkListView* m_listView = nullptr;
};
