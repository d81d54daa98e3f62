// One attribute of the current unit in the attribute window: its name and its value, as the
// attribute's declaration allows it to be changed: a read-only value, a typed one or one chosen
// from a list. A new value is checked before the instance takes it; a rejected one is reported
// and the field shows the last good value again.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/base/MkIList.h"
#include "foundation/base/MkOwner.h"
#include "foundation/base/MkVControl.h"

class MkAttDefinition;
class MkAttInst;
class MkAttributeMgr;
class MkAttStatic;
class MkAttView;
class MkHandle;
class MkPopUp;
class vtextitem;

class MkAttInstVC : public MkVControl {
  VK_DECLARE_CLASS(MkAttInstVC)
 public:
  static constexpr std::int32_t kKind = 35;
  // The items by tag: the name, a read-only and an editable value, a choice of values; the
  // tag of the value item of a row that has none.
  static constexpr std::int32_t kTagName = 117;
  static constexpr std::int32_t kTagFixed = 116;
  static constexpr std::int32_t kTagEditable = 121;
  static constexpr std::int32_t kTagChoice = 222;
  static constexpr std::int32_t kTagNone = 777;
  // Room above each row.
  static constexpr std::int32_t kGap = 4;
  // Commands: confirmed unchanged or moved on, a new value stored, a link text's attribute
  // changed, focus the value, describe the attribute, a click on the row.
  static constexpr std::int32_t kCmdMoveOn = 1903;
  static constexpr std::int32_t kCmdValueStored = 1471;
  static constexpr std::int32_t kCmdLinkValue = 1475;
  static constexpr std::int32_t kCmdFocus = 1472;
  static constexpr std::int32_t kCmdInfo = 1473;
  static constexpr std::int32_t kCmdClicked = 1905;
  // Entries of the attribute texts: the kinds of value and the separators of the messages.
  static constexpr std::int32_t kTextTyped = 18;
  static constexpr std::int32_t kTextFixed = 19;
  static constexpr std::int32_t kTextMayBeLeftOut = 20;
  static constexpr std::int32_t kTextChosen = 21;
  static constexpr std::int32_t kTextList = 28;
  static constexpr std::int32_t kDeclaredValueBase = 499;
  static constexpr std::int32_t kDefaultKindBase = 580;
  static constexpr const char* kSystemControlled = "System-controlled Attribute";
  static constexpr const char* kInfoSeparator = " : ";
  static constexpr const char* kReportSeparator = " :  ";
  // The names whose values the entity list's link texts follow (case-sensitive).
  static constexpr const char* kLinkTitle = "TITLE";
  static constexpr const char* kLinkHref = "HREF";

  MkAttInstVC() = default;
  void Init() override;
  // Every item leaves the container and goes; then the control's part (off the instance).
  void Destroy() override;

  // The row of the instance for the document, its items in the container; the manager owns
  // it. A client of the instance (kind 35), so it goes when the instance does.
  void Setup(MkManager* document, MkAttInst* instance, vcontainer* container, MkAttributeMgr* manager);
  // The name and the value side by side, `y` down from the top of the rows; answers their size.
  vsize PlaceItems(std::int32_t x, std::int32_t y) override;
  // The height of all the rows: the items move to where the container, which counts up from
  // the bottom, shows them at their place from the top.
  void ApplyHook(std::int32_t height) override;
  // 1903 with a text commits it; the data is deleted in every case.
  void Machine(std::int32_t command, MkOwner<MkMachineData> data) override;
  // 1903 moves on, 1472 and 1905 focus the value, 1473 describes the attribute.
  void Machine(std::int32_t command) override;

  virtual MkAttDefinition* GetDefinition();
  // The manager's check: 1 when valid, else an error number.
  virtual std::int16_t CheckValue(MkHandle* text);
  // Stores a valid value, or reports an invalid one; see the .cpp.
  virtual void CommitValue(MkOwner<MkHandle> text);
  virtual void ReportInvalid(MkHandle* text, std::int16_t error);
  virtual void BuildItems();
  virtual void ShowInfo();
  // The report text and the description text, as the message boxes show them.
  std::string InvalidText(MkHandle* text, std::int16_t error);
  std::string InfoText();
  // What the value field shows (typed or chosen), committed as Return would.
  virtual void AcceptValue();

  // The model; null once the instance was deleted under the row.
  MkAttInst* GetInstance() const;
  std::int32_t GetValueTag() const { return m_valueTag; }
  MkHandle* GetValue() const { return m_value; }
  MkAttView* GetNameItem() const;
  // The text value item (read-only or editable), or null.
  MkAttStatic* GetValueItem() const;
  MkPopUp* GetChoiceItem() const;

 private:
  bool IsSystemControlled();
  void ShowValue();

  MkAttributeMgr* m_manager = nullptr;  // not owned: it owns this row
  MkHandle* m_value = nullptr;          // the instance's
  std::int32_t m_valueTag = kTagNone;
  std::int32_t m_top = 0;  // from the last PlaceItems, down from the top of the rows
  MkOwner<MkIList> m_choices;  // the popup's list when the definition has none
};
