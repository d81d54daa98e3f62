/*
 * Shows and reads the fields of table styles for a target that acts on them. Setup keeps two
 * lists, and Build hands them to the list view and the model popup; picked rows and buttons leave
 * as commands to the target. ShowStyle fills the fields without checking ranges; the numeric
 * getters check on the way back and set m_refused when a value is out of range. Both lists are
 * borrowed and have to stay alive while the window shows them.
 */
#include "app/MkStyleTableDial.h"

#include <iterator>

#include "app/MkDialogCommand.h"
#include "app/MkStyleDialogFields.h"
#include "foundation/base/MkIList.h"
#include "foundation/base/MkMachineData.h"
#include "foundation/base/MkManager.h"
#include "views/MkListView.h"
#include "views/MkStyleTable.h"
#include "views/base/MkCommands.h"
#include "views/base/MkPopUp.h"

VK_DEFINE_CLASS(MkStyleTableDial, MkDialogML)

namespace {

namespace tableFields = MkStyleDialogFields;

constexpr const char* kTableStyleList = "ttStyleList";
constexpr const char* kTableModels = "ttModelPop";
constexpr const char* kTableSaveName = "ttSaveName";
constexpr const char* kTableInset = "ttInset";
constexpr const char* kTableColumns = "ttNoCols";
constexpr const char* kTableHeight = "ttHeight";
constexpr const char* kTableWidth = "ttWidth";

const MkDialogCommand::Name kTableButtons[] = {{"ttSetStyle", MkCmd::kTtSetStyle},
                                               {"ttDeleteStyle", MkCmd::kTtDeleteStyle}};

}  // namespace

void MkStyleTableDial::Init() {
  MkDialogML::Init();
  m_current = nullptr;
  m_styles = nullptr;
  m_listView = nullptr;
  m_models = nullptr;
  m_modelPopup = nullptr;
}

void MkStyleTableDial::Destroy() {
  // Detaches the borrowed list while the view still exists; the base's Destroy follows.
  if (m_listView) m_listView->SetEntries(nullptr);
  m_listView = nullptr;
  m_modelPopup = nullptr;
  MkDialogML::Destroy();
}

void MkStyleTableDial::Setup(MkManager* target, MkIList* styles, MkIList* models) {
  // Both lists are stored before the base's Setup because Build reads them.
  m_styles = styles;
  m_models = models;
  m_current = nullptr;
  MkDialogML::Setup(nullptr, target);
  Open();
}

void MkStyleTableDial::Build(MkVControl*) {
  if (!BuildFromLayout(vnameIntern(kLayout))) return;
  m_listView = tableFields::Find<MkListView>(this, kTableStyleList);
  if (m_listView) {
    m_listView->SetEntries(m_styles);
    m_listView->SetHook([this](std::int32_t row, MkListView* view) { ListSelected(row, view); });
  }
  m_modelPopup = tableFields::Find<MkPopUp>(this, kTableModels);
  // Without this popup GetModelId answers its fallback and SetModelId does nothing.
  if (m_modelPopup) m_modelPopup->SetChoices(GetTarget(), this, m_models, 1, MkCmd::kStyle1426);
  MkDialogCommand::InstallOn(this, kTableButtons, std::size(kTableButtons));
}

void MkStyleTableDial::ListSelected(std::int32_t row, vinstance*) {
  if (MkManager* target = GetTarget()) target->Machine(MkCmd::kTtShowStyle, MkMake<MkMachineData>(row));
}

// Passes the commands listed, text style ones included, straight to the target and drops the rest;
// a new button's command has to be added here to get through.
void MkStyleTableDial::Notify(std::int32_t command) {
  switch (command) {
    case MkCmd::kDialogActivated:
    case MkCmd::kStSetStyle:
    case MkCmd::kStDelete:
    case MkCmd::kTtSetStyle:
    case MkCmd::kTtDeleteStyle:
      if (MkManager* target = GetTarget()) target->Machine(command);
      break;
    default:
      break;
  }
}

// A height outside 6 to 54, say 60, puts the default in the field but answers 0, not the default,
// so a caller has to heed m_refused before using the number.
std::int16_t MkStyleTableDial::GetHeight() {
  return tableFields::Bounded(this, kTableHeight, 6, 54, MkStyleTable::kDefaultHeight, MkStyleCode::kHeightRange, m_refused);
}

std::int16_t MkStyleTableDial::GetWidth() {
  return tableFields::Bounded(this, kTableWidth, 30, 270, MkStyleTable::kDefaultWidth, MkStyleCode::kWidthRange, m_refused);
}

// Here 0 is a valid value, so only m_refused tells a refusal from a typed 0.
std::int16_t MkStyleTableDial::GetInset() {
  std::int16_t millimetres = tableFields::Bounded(this, kTableInset, 0, 400, 0, MkStyleCode::kInsetRange, m_refused);
  return static_cast<std::int16_t>(MkMillimetresToPoints(millimetres));
}

// The range starts at 1, so an answer of 0 can only mean a refusal.
std::int16_t MkStyleTableDial::GetColumns() {
  return tableFields::Bounded(this, kTableColumns, 1, 27, MkStyleTable::kDefaultColumns, MkStyleCode::kColumnsRange, m_refused);
}

std::string MkStyleTableDial::GetSaveName() { return tableFields::SaveName(this, kTableSaveName); }

std::int16_t MkStyleTableDial::GetModelId() {
  std::int32_t index = m_modelPopup ? m_modelPopup->SelectedIndex() : 0;
  // Positions run from 1 to Count(); any other index, or no list, falls back to kModelCols.
  if (!m_models || index < 1 || index > m_models->Count()) return MkStyleCode::kModelCols;
  return static_cast<std::int16_t>(m_models->NumberAt(index));
}

void MkStyleTableDial::SetList(MkIList* list, MkStyleTable* style) {
  m_styles = list;
  if (m_listView) m_listView->SetEntries(list);
  // Comes last, since it seeks the style's row in the list just stored.
  ShowStyle(style);
}

void MkStyleTableDial::SetHeight(std::int16_t value) { tableFields::SetNumber(this, kTableHeight, value); }
void MkStyleTableDial::SetWidth(std::int16_t value) { tableFields::SetNumber(this, kTableWidth, value); }

void MkStyleTableDial::SetListNotify(bool on) {
  if (m_listView) m_listView->SetNotify(on);
}

void MkStyleTableDial::SetInset(std::int16_t points) {
  tableFields::SetNumber(this, kTableInset, MkPointsToMillimetres(points));
}

void MkStyleTableDial::SetColumns(std::int16_t value) { tableFields::SetNumber(this, kTableColumns, value); }

void MkStyleTableDial::SetSaveName(const std::string& text) { tableFields::SetText(this, kTableSaveName, text); }

// Maps the id to its position in the model list, the reverse of GetModelId.
void MkStyleTableDial::SetModelId(std::int16_t id) {
  if (m_modelPopup && m_models) m_modelPopup->Select(m_models->PositionOfNumber(id));
}

void MkStyleTableDial::ShowStyle(MkStyleTable* style) {
  m_current = style;
  if (style) {
    if (m_listView && m_styles) m_listView->SelectEntry(m_styles->PositionOfObject(style));
    SetColumns(style->GetColumnCount());
    SetHeight(style->GetRowHeight());
    SetWidth(style->GetColumnWidth());
    SetInset(style->GetValue());
    SetModelId(style->GetTableModel());
  }
  // Runs for null too: without a style only the name is emptied, and the numbers and the model
  // stay as last shown.
  SetSaveName(style ? style->NameText() : std::string());
}
