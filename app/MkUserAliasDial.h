// The modeless alias dialog: the named elements in a list and, beside each row, a field with the
// element's alias. The fields are the working copy; Apply stores them into the elements.
#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "app/MkDialogML.h"
#include "dtd/MkDefinitionDialogs.h"
#include "kit/gui/vtextitem.h"

class MkElement;
class MkIList;
class MkListView;
class vpane;

class MkUserAliasDial : public MkDialogML, public MkDefinitionDialogs::AliasDialog {
  VK_DECLARE_CLASS(MkUserAliasDial)
 public:
  static constexpr const char* kLayout = "AliasDlog";
  static constexpr const char* kListItem = "uaElNames";
  static constexpr const char* kScrollerItem = "uaScroller";
  // The title's suffix: string list 1092, entry 14.
  static constexpr std::int32_t kTitleList = 1092;
  static constexpr std::int32_t kTitleEntry = 14;
  static constexpr std::int32_t kRowHeight = 30;
  static constexpr std::int32_t kFieldWidth = 160;
  static constexpr std::int32_t kFocusField = 1452;

  MkUserAliasDial() = default;
  void Init() override;
  void Destroy() override;
  // Over the definitions' named elements (not owned), built and titled.
  void Setup(MkManager* document, MkManager* target, MkIList* elements);

  void Build(MkVControl* owner) override;
  // 1102 makes the target the command target; 1352 Refresh; 1451 Apply; 1452 focuses the
  // selected row's field.
  void Notify(std::int32_t code) override;
  // The row's field takes the focus.
  void ListSelected(std::int32_t row, vinstance* listView) override;
  void SetTitle(MkHandle* title) override;
  void SetTitle(const MkHandle* title) override;
  void ShowElement(MkEddData* node) override;
  void Show() override { MkDialogML::Show(); }
  void Raise() override { MkDialogML::Raise(); }

  // Each field shows its element's alias again; an element new in the list gets a field, and
  // every field stands beside its element's row.
  void Refresh();
  // Each field's text becomes its element's alias; an empty one removes it.
  void Apply();
  // One field's text became `text`: its element's alias, then the target hears 1451.
  void FieldChanged(MkElement* element, const std::string& text);

  // The field of an element, or null.
  vtextitem* FieldFor(MkElement* element) const;
  MkListView* GetListView() const { return m_listView; }

 private:
  void PlaceFields();
  MkIList* m_elements = nullptr;  // not owned
  MkListView* m_listView = nullptr;
  vpane* m_scroller = nullptr;
  std::vector<std::pair<MkElement*, std::unique_ptr<vtextitem>>> m_fields;
};
