// The attribute assign dialog: the attributes defined and the named elements, one of each
// selected for the attribute manager to link.
#pragma once

#include <cstdint>
#include <utility>

#include "app/MkDialogML.h"
#include "dtd/MkAttributeDialogs.h"

class MkAttributeMgr;
class MkSelectList;

class MkAttAssignDial : public MkDialogML, public MkAttributeDialogs::AssignDialog {
  VK_DECLARE_CLASS(MkAttAssignDial)
 public:
  static constexpr const char* kLayout = "attAssign";
  static constexpr const char* kAttributesItem = "aaAttributes";
  static constexpr const char* kElementsItem = "aaElements";

  MkAttAssignDial() = default;
  void Init() override;

  void Open(MkManager* document, MkAttributeMgr* manager);
  void Build(MkVControl* owner) override;
  // 1102 to the target; the buttons reach the manager through the document.
  void Notify(std::int32_t command) override;

  std::pair<std::int32_t, std::int32_t> GetSelection() override;
  void SetAttributeList(MkIList* list) override;
  void SetElementList(MkIList* list) override;
  void Show() override { MkDialogML::Show(); }
  void Raise() override { MkDialogML::Raise(); }
  void Close() override { MkDialogML::Close(); }

  MkSelectList* GetAttributes() const { return m_attributes; }
  MkSelectList* GetElements() const { return m_elements; }

 private:
  MkAttributeMgr* m_manager = nullptr;  // not owned: it owns this dialog
  MkSelectList* m_attributes = nullptr;  // the window's
  MkSelectList* m_elements = nullptr;    // the window's
};
