// The attribute edit dialog: the name, declared value, default kind and default value of a new
// attribute, the names of a name group, and the attributes defined so far, any one of which it
// shows. The attribute manager decides everything; the dialog reads and fills its items.
#pragma once

#include <cstdint>

#include "app/MkDialogML.h"
#include "dtd/MkAttributeDialogs.h"

class MkAttributeMgr;
class MkSelectList;
class vcomboPopdown;
class vtextitem;

class MkAttEditDial : public MkDialogML, public MkAttributeDialogs::EditDialog {
  VK_DECLARE_CLASS(MkAttEditDial)
 public:
  static constexpr const char* kLayout = "attMake";
  static constexpr const char* kNameItem = "amAttName";
  static constexpr const char* kDefaultItem = "amAttDefault";
  static constexpr const char* kTypesItem = "acAttTypes";
  static constexpr const char* kRuleItem = "acAttRule";
  static constexpr const char* kGroupItem = "acGroupVals";
  static constexpr const char* kListItem = "amAttributes";
  // The codes of the first choices.
  static constexpr std::int16_t kFirstDeclared = 501;
  static constexpr std::int16_t kFirstDefaultKind = 602;
  static constexpr const char* kNameRequiredText = "Attribute requires name";

  MkAttEditDial() = default;
  void Init() override;

  void Open(MkManager* document, MkAttributeMgr* manager);
  void Build(MkVControl* owner) override;
  // 1102 to the target; the buttons reach the manager through the document.
  void Notify(std::int32_t command) override;
  void ListSelected(std::int32_t row, vinstance* listView) override;

  MkHandle* GetName() override;
  std::int16_t GetDeclaredValue() override;
  std::int16_t GetDefaultKind() override;
  MkHandle* GetDefaultValue() override;
  // The names typed in the group field, split at spaces, commas and bars; null for none.
  MkIList* GetNameGroup() override;
  void ShowDefinition(MkAttDefinition* definition) override;
  void SetAttributeList(MkIList* list) override;
  void Show() override { MkDialogML::Show(); }
  void Raise() override { MkDialogML::Raise(); }
  void Close() override { MkDialogML::Close(); }

  virtual void SetName(const MkHandle* name);
  virtual void SetDefaultValue(const MkHandle* value);
  virtual void SetDeclaredValue(std::int16_t code);
  virtual void SetDefaultKind(std::int16_t code);

  MkSelectList* GetList() const { return m_list; }

 private:
  MkAttributeMgr* m_manager = nullptr;  // not owned: it owns this dialog
  vtextitem* m_name = nullptr;          // the window's
  vtextitem* m_default = nullptr;       // the window's
  vtextitem* m_group = nullptr;         // the window's
  vcomboPopdown* m_types = nullptr;     // the window's
  vcomboPopdown* m_rule = nullptr;      // the window's
  MkSelectList* m_list = nullptr;       // the window's
};
