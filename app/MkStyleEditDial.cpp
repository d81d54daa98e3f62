/*
 * Moves style values between the window's items and a target that manages the styles. A picked row
 * goes to the target as a command carrying the row number; ShowStyle fills the fields, and the
 * getters read them back. Apart from the list view, items are looked up by name at each use, and a
 * missing one reads as a default and ignores writes. The font is held in m_font, because its text
 * item shows only a name.
 */
#include "app/MkStyleEditDial.h"

#include <iterator>

#include "app/MkDialogCommand.h"
#include "app/MkStyleDialogFields.h"
#include "foundation/base/MkMachineData.h"
#include "foundation/base/MkManager.h"
#include "kit/gui/vfont.h"
#include "kit/gui/vradioGroup.h"
#include "kit/gui/vtoggle.h"
#include "views/MkListView.h"
#include "views/MkStyleText.h"
#include "views/base/MkCommands.h"
#include "views/base/MkPopUp.h"

VK_DEFINE_CLASS(MkStyleEditDial, MkDialogML)

namespace {

namespace fields = MkStyleDialogFields;

constexpr const char* kTextNameList = "stNameList";
constexpr const char* kTextSaveName = "stSaveName";
constexpr const char* kTextAdorn = "stAdornText";
constexpr const char* kTextFontName = "stFontName";
constexpr const char* kTextInset = "stInset";
constexpr const char* kTextBold = "stBold";
constexpr const char* kTextItalic = "stItalic";
constexpr const char* kTextUnderline = "stUnderline";
constexpr const char* kTextColours = "stModelPop";
constexpr const char* kTextJustRadios = "stJustRadios";
// By justification code.
constexpr const char* kTextJustEntries[] = {"stJustLeft", "stJustRight", "stJustCentre", "stJustFull"};
// By colour code from 100.
constexpr const char* kTextColourNames[] = {"Black", "White", "Red", "Green", "Blue", "Cyan", "Magenta", "Yellow"};

const MkDialogCommand::Name kTextButtons[] = {
    {"stSetStyle", MkCmd::kStSetStyle}, {"stDelete", MkCmd::kStDelete}, {"stSetFont", MkCmd::kStSetFont}};

bool TextDialogToggleOn(const MkDialogML* dialog, const char* name) {
  auto* toggle = fields::Find<vtoggle>(dialog, name);
  return toggle && toggle->IsOn();
}

void SetTextDialogToggle(const MkDialogML* dialog, const char* name, bool on) {
  if (auto* toggle = fields::Find<vtoggle>(dialog, name)) toggle->SetOn(on);
}

}  // namespace

void MkStyleEditDial::Init() {
  MkDialogML::Init();
  m_current = nullptr;
  m_styles = nullptr;
  m_listView = nullptr;
  m_font = nullptr;
  m_colours = MkMake<MkIList>();
  // The order fixes the colour codes: positions count from 1, so Red, third in the list, stands
  // for code 102.
  for (const char* name : kTextColourNames) m_colours->AppendName(std::make_unique<std::string>(name));
}

void MkStyleEditDial::Destroy() {
  if (m_listView) m_listView->SetEntries(nullptr);
  m_listView = nullptr;
  MkDialogML::Destroy();
  // Freed last, because the colour popup in the window was given a bare pointer to this list.
  m_colours.reset();
}

void MkStyleEditDial::Setup(MkManager* target, MkIList* styles) {
  m_styles = styles;
  m_font = nullptr;
  MkDialogML::Setup(nullptr, target);
  Open();
}

void MkStyleEditDial::Build(MkVControl*) {
  if (!BuildFromLayout(vnameIntern(kLayout))) return;
  m_listView = fields::Find<MkListView>(this, kTextNameList);
  if (m_listView) {
    m_listView->SetEntries(m_styles);
    m_listView->SetHook([this](std::int32_t row, MkListView* view) { ListSelected(row, view); });
  }
  if (auto* colours = fields::Find<MkPopUp>(this, kTextColours)) colours->SetChoices(nullptr, this, m_colours.get(), 1, 0);
  MkDialogCommand::InstallOn(this, kTextButtons, std::size(kTextButtons));
}

// Only the row number travels; which style it means is left to the target, and without a target
// the pick is dropped.
void MkStyleEditDial::ListSelected(std::int32_t row, vinstance*) {
  if (MkManager* target = GetTarget()) target->Machine(MkCmd::kStShowStyle, MkMake<MkMachineData>(row));
}

void MkStyleEditDial::Notify(std::int32_t command) {
  if (command == MkCmd::kStSetFont) {
    ChooseFont();
    return;
  }
  MkDialogML::Notify(command);
}

// Takes the chooser's pick into the dialog only; no style is changed here.
bool MkStyleEditDial::FontChosen(const vfont* font) {
  SetFont(font);
  return true;
}

std::string MkStyleEditDial::GetAdornText() { return fields::Text(this, kTextAdorn); }

std::string MkStyleEditDial::GetSaveName() { return fields::SaveName(this, kTextSaveName); }

bool MkStyleEditDial::GetBold() { return TextDialogToggleOn(this, kTextBold); }

std::int32_t MkStyleEditDial::GetColourCode() {
  auto* colours = fields::Find<MkPopUp>(this, kTextColours);
  std::int32_t index = colours ? colours->SelectedIndex() : 0;
  // Popup positions count from 1, so position 3 gives kBlack + 2; no popup or no selection gives
  // black.
  return MkStyleCode::kBlack + (index > 0 ? index - 1 : 0);
}

std::int16_t MkStyleEditDial::GetInset() {
  // The range is checked in millimetres, before conversion. A refused value and a typed 0 both
  // answer 0, so a caller tells them apart with TakeRefused; m_refused stays set across getters
  // until then.
  std::int16_t millimetres = fields::Bounded(this, kTextInset, 0, kInsetMax, 0, MkStyleCode::kInsetRange, m_refused);
  return static_cast<std::int16_t>(MkMillimetresToPoints(millimetres));
}

bool MkStyleEditDial::GetItalic() { return TextDialogToggleOn(this, kTextItalic); }

std::int16_t MkStyleEditDial::GetJustification() {
  auto* radios = fields::Find<vradioGroup>(this, kTextJustRadios);
  vtoggle* entry = radios ? radios->GetSelected() : nullptr;
  const char* tag = entry ? entry->GetTag() : nullptr;
  // The index of the matching name is the code, so "stJustCentre" answers 2. A null tag must stop
  // the loop before a string is made from it.
  for (std::int16_t code = 0; tag && code < 4; ++code)
    if (std::string(tag) == kTextJustEntries[code]) return code;
  return MkStyleCode::kLeft;
}

bool MkStyleEditDial::GetUnderline() { return TextDialogToggleOn(this, kTextUnderline); }

void MkStyleEditDial::ChooseFont() {
  auto chooser = MkMake<MkFontChooser>();
  chooser->SetOwner(this);
  chooser->SetTitle("Font");
  chooser->SetFont(m_font);
  chooser->Run();
}

void MkStyleEditDial::SetList(MkIList* list, MkStyleText* style) {
  // The new list has to be in place before ShowStyle, which looks up the style's row in m_styles.
  m_styles = list;
  if (m_listView) m_listView->SetEntries(list);
  ShowStyle(style);
}

void MkStyleEditDial::SetListNotify(bool on) {
  if (m_listView) m_listView->SetNotify(on);
}

void MkStyleEditDial::SetAdornText(const std::string& text) { fields::SetText(this, kTextAdorn, text); }

void MkStyleEditDial::SetSaveName(const std::string& text) { fields::SetText(this, kTextSaveName, text); }

void MkStyleEditDial::SetBold(bool on) { SetTextDialogToggle(this, kTextBold, on); }

void MkStyleEditDial::SetColourCode(std::int32_t code) {
  // The reverse of GetColourCode: kBlack selects position 1, and kBlack + 2 selects position 3.
  if (auto* colours = fields::Find<MkPopUp>(this, kTextColours)) colours->Select(code - MkStyleCode::kBlack + 1);
}

void MkStyleEditDial::SetFont(const vfont* font) {
  // Keeps the pointer, not a copy, so the font must outlive its use here; null blanks the name
  // shown.
  m_font = font;
  fields::SetText(this, kTextFontName, font ? font->GetDisplayName() : std::string());
}

// The field takes whole millimetres, so GetInset may answer slightly different points from those
// set.
void MkStyleEditDial::SetInset(std::int16_t points) { fields::SetNumber(this, kTextInset, MkPointsToMillimetres(points)); }

void MkStyleEditDial::SetItalic(bool on) { SetTextDialogToggle(this, kTextItalic, on); }

void MkStyleEditDial::SetJustification(std::int16_t value) {
  auto* radios = fields::Find<vradioGroup>(this, kTextJustRadios);
  if (!radios) return;
  // Keeps the index inside the four names: a value such as 4 or -1 selects left.
  if (value < 0 || value > 3) value = MkStyleCode::kLeft;
  radios->Select(radios->FindEntry(vnameIntern(kTextJustEntries[value])));
}

void MkStyleEditDial::SetUnderline(bool on) { SetTextDialogToggle(this, kTextUnderline, on); }

// Null stands for no style: the name field is emptied, while the other fields and the list
// selection keep what they showed.
void MkStyleEditDial::ShowStyle(MkStyleText* style) {
  m_current = style;
  if (style) {
    if (m_listView && m_styles) m_listView->SelectEntry(m_styles->PositionOfObject(style));
    SetJustification(style->GetJustification());
    SetInset(style->GetValue());
    SetFont(style->GetFont());
    SetBold(style->GetBold());
    SetItalic(style->GetItalic());
    SetUnderline(style->GetUnderline());
    SetColourCode(style->GetColour());
    SetAdornText(style->AdornText());
  }
  SetSaveName(style ? style->NameText() : std::string());
}

void MkStyleEditDial::ClearListSelection() {
  if (m_listView) m_listView->SelectEntry(0);
}
