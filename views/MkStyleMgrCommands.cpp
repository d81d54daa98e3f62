// The style manager's commands and its dialogs.
#include "app/MkPrefsDial.h"
#include "app/MkStyleEditDial.h"
#include "app/MkStyleTableDial.h"
#include "foundation/base/MkGlobalMethods.h"
#include "foundation/base/MkHandle.h"
#include "foundation/base/MkMachineData.h"
#include "views/MkDialVCtrl.h"
#include "views/MkMatchCommands.h"
#include "views/MkStyleCodes.h"
#include "views/MkStyleFile.h"
#include "views/MkStyleMgr.h"
#include "views/MkStyleMmiData.h"
#include "views/MkStyleTable.h"
#include "views/MkStyleText.h"
#include "views/base/MkApplicationPort.h"
#include "views/base/MkCommands.h"

namespace {

// A name or an adornment text that would not read back is refused, naming the field.
bool StyleMgrFieldReadsBack(const char* field, const std::string& text) {
  // RecordProblem answers null for a text that reads back. Otherwise its answer is the end of a
  // sentence, put after the field's name in the message.
  const char* why = MkStyleFile::RecordProblem(text);
  if (!why) return true;
  MkShowMessage(std::string("The style was not set: its ") + field + " " + why + ".");
  return false;
}

}  // namespace

// Menu and dialog commands without data arrive here, and the overload with data hands on what it
// does not take itself. A command with no case goes to the application, or is dropped when none is
// installed.
void MkStyleMgr::Machine(std::int32_t command) {
  using namespace MkCmd;
  switch (command) {
    case kDialogActivated:
      // A style dialog came to the front: its buttons are this manager's commands.
      BecomeCommandTarget(this);
      return;
    case kPrefsSet:
      if (m_prefsDialog) m_prefsDialog->Notify(kPrefsSet);
      SaveStyleList();
      return;
    case kPreferences:
      OpenPreferencesDialog();
      BecomeCommandTarget(this);
      return;
    case kDefaultStyles:
      OpenStyleMatchDialog();
      // Its own commands reach its control while the dialog is in front.
      BecomeCommandTarget(m_matchControl.get());
      return;
    case kElementKindStyle:
    // Returning here keeps these two from reaching the application through the default case.
    case kStyle1426:
      return;
    case kStSetStyle:
    case kTtSetStyle:
      StyleSet(command);
      return;
    case kStSetFont:
      if (m_textDialog) m_textDialog->Notify(kStSetFont);
      return;
    case kTextStyles:
      OpenTextStyleDialog();
      BecomeCommandTarget(this);
      return;
    case kTableStyles:
      OpenTableStyleDialog();
      BecomeCommandTarget(this);
      return;
    case kStDelete:
    case kTtDeleteStyle:
      StyleDeleted(command);
      return;
    default:
      if (auto* application = MkApplicationPort::Installed()) application->Machine(command);
      return;
  }
}

// The data belongs to this call and ends with it; a command passed on to the other overload goes
// without its number. Missing data counts as 0, which clears the preference word but shows no
// style, since rows start at 1.
void MkStyleMgr::Machine(std::int32_t command, MkOwner<MkMachineData> data) {
  const std::int32_t row = data ? data->GetNumber() : 0;
  switch (command) {
    case MkCmd::kPrefsWord:
      // Only the low 16 bits are kept, so 32768 is stored as -32768 with the same bit pattern.
      m_options = static_cast<std::int16_t>(row);
      NotifyEditManagers(MkCmd::kPrefsWord);
      return;
    case MkCmd::kStShowStyle:
      // Rows count from 1: with three styles, 1 to 3 are shown, while 0 and 4 are ignored.
      if (m_textDialog && m_textStyles && row >= 1 && row <= m_textStyles->Count())
        m_textDialog->ShowStyle(static_cast<MkStyleText*>(m_textStyles->ObjectAt(row)));
      return;
    case MkCmd::kTtShowStyle:
      if (m_tableDialog && m_tableStyles && row >= 1 && row <= m_tableStyles->Count())
        m_tableDialog->ShowStyle(static_cast<MkStyleTable*>(m_tableStyles->ObjectAt(row)));
      return;
    default:
      Machine(command);
      return;
  }
}

// With no application or a null target, the present command target stays as it is.
void MkStyleMgr::BecomeCommandTarget(MkVControl* target) {
  auto* application = MkApplicationPort::Installed();
  if (application && target) application->SetCommandTarget(target);
}

// The dialog's style is handed over to the list, and the pointer that comes back is the listed
// style, which may be an existing one given new values. Null means nothing was set, so the last id
// stays and no client is told.
void MkStyleMgr::StyleSet(std::int32_t command) {
  MkStyle* result = nullptr;
  if (command == MkCmd::kStSetStyle) {
    MkStyleText* style = AddTextStyle(TextStyleFromDialog());
    if (style && m_textDialog) m_textDialog->SetList(m_textStyles.get(), style);
    result = style;
  } else {
    MkStyleTable* style = AddTableStyle(TableStyleFromDialog());
    if (style && m_tableDialog) m_tableDialog->SetList(m_tableStyles.get(), style);
    result = style;
  }
  if (!result) return;
  // Set before the clients are told, so one that asks for the last style id while handling the
  // command gets this style's.
  m_lastId = result->GetId();
  NotifyDefinitionManagers(command);
  NotifyEditManagers(command);
  TellStyleMatchControl(command);
}

void MkStyleMgr::StyleDeleted(std::int32_t command) {
  std::int32_t removed = 0;
  if (command == MkCmd::kStDelete) {
    // Without a dialog there is no current style; the null passed on gives 0, and the deletion
    // ends below without telling anyone.
    removed = DeleteTextStyle(m_textDialog ? m_textDialog->GetCurrentStyle() : nullptr);
    if (removed && m_textDialog) m_textDialog->SetList(m_textStyles.get(), HighlightStyle());
  } else {
    removed = DeleteTableStyle(m_tableDialog ? m_tableDialog->GetCurrentStyle() : nullptr);
    if (removed && m_tableDialog) m_tableDialog->SetList(m_tableStyles.get(), FirstTableStyle());
  }
  if (!removed) return;
  NotifyDefinitionManagers(MkCmd::kStDelete);
  // Kinds that used the deleted style fall back to the default text style here, and 0 says that at
  // least one did. This comes before the match control is told, so that it finds the kinds already
  // reassigned.
  if (!CheckElementKindStyles()) MkShowResourceMessage(MkStyleCode::kEditList, MkStyleCode::kKindsFellBack);
  TellStyleMatchControl(command);
}

void MkStyleMgr::TellStyleMatchControl(std::int32_t command) {
  if (m_matchControl) m_matchControl->Machine(command);
}

// The control borrows the match data, the kinds and the name index as raw pointers, so all three
// must outlive it. Setup runs once; later openings only send the control its command.
void MkStyleMgr::OpenStyleMatchDialog() {
  if (m_matchControl) {
    m_matchControl->Machine(MkMatchCmd::kDefaultStyles);
    return;
  }
  m_matchControl = MkMake<MkDialVCtrl>();
  m_matchControl->Setup(nullptr, m_matchData.get(), nullptr, m_elementKinds.get(), m_nameIndex.get(),
                        MkMatchKind::kDefaultStyles);
}

void MkStyleMgr::ShowTextStyleInDialog(MkStyleText* style) {
  if (m_textDialog) m_textDialog->ShowStyle(style);
}

void MkStyleMgr::DialogListNotify(bool on) {
  if (m_textDialog) m_textDialog->SetListNotify(on);
  if (m_tableDialog) m_tableDialog->SetListNotify(on);
}

// The highlight style is filled in only when the dialog is made. A later opening just brings it
// forward, with its fields left alone.
void MkStyleMgr::OpenTextStyleDialog() {
  if (m_textDialog) {
    m_textDialog->Show();
    m_textDialog->BringToFront();
    return;
  }
  m_textDialog = MkMake<MkStyleEditDial>();
  m_textDialog->Setup(this, m_textStyles.get());
  m_textDialog->ShowStyle(HighlightStyle());
  m_textDialog->Show();
}

void MkStyleMgr::OpenTableStyleDialog() {
  if (m_tableDialog) {
    m_tableDialog->Show();
    m_tableDialog->BringToFront();
    return;
  }
  m_tableDialog = MkMake<MkStyleTableDial>();
  m_tableDialog->Setup(this, m_tableStyles.get(), m_tableModels.get());
  m_tableDialog->ShowStyle(FirstTableStyle());
  m_tableDialog->Show();
}

void MkStyleMgr::OpenPreferencesDialog() {
  if (!m_prefsDialog) {
    m_prefsDialog = MkMake<MkPrefsDial>();
    m_prefsDialog->Setup(nullptr, this);
    m_prefsDialog->Open();
    // The items are set from the stored word only on creation. The unsigned cast keeps a set top
    // bit from being sign-extended: -32768 is passed as 32768.
    m_prefsDialog->SetupItems(this, static_cast<std::uint16_t>(m_options));
  }
  m_prefsDialog->Show();
  m_prefsDialog->BringToFront();
}

void MkStyleMgr::ClosePreferencesDialog() {
  // While the dialog exists its items hold the current preferences, so they are read back before
  // it is destroyed; the other way round, changes made in it would be lost.
  if (m_prefsDialog) m_options = static_cast<std::int16_t>(m_prefsDialog->ReadItems());
  m_prefsDialog.reset();
}

MkOwner<MkStyleText> MkStyleMgr::TextStyleFromDialog() {
  if (!m_textDialog) return nullptr;
  std::string name = m_textDialog->GetSaveName();
  if (name.empty() || !StyleMgrFieldReadsBack("name", name)) return nullptr;
  std::string adorn = m_textDialog->GetAdornText();
  if (!adorn.empty() && !StyleMgrFieldReadsBack("adornment text", adorn)) return nullptr;
  // Clears a refusal left from an earlier read, so that the check after GetInset tells of this
  // inset alone.
  m_textDialog->TakeRefused();
  std::int16_t inset = m_textDialog->GetInset();
  if (m_textDialog->TakeRefused()) return nullptr;
  // An adornment needs an inset: a text with inset 0 is refused, while inset 0 without a text
  // passes.
  if (inset == 0 && !adorn.empty()) {
    MkShowResourceMessage(MkStyleCode::kEditList, MkStyleCode::kAdornNeedsInset);
    return nullptr;
  }
  // The style has no id of its own yet; AddTextStyle gives one if it joins the list as new.
  auto style = MkMake<MkStyleText>(MkStyleCode::kNoId, MkMake<MkHandle>(std::string_view(name)));
  style->SetValue(inset);
  style->SetFont(m_textDialog->GetFont());
  style->SetBold(m_textDialog->GetBold());
  style->SetItalic(m_textDialog->GetItalic());
  style->SetUnderline(m_textDialog->GetUnderline());
  style->SetColour(m_textDialog->GetColourCode());
  style->SetJustification(m_textDialog->GetJustification());
  if (!adorn.empty()) {
    MkHandle text{std::string_view(adorn)};
    style->SetAdornText(&text);
  }
  // Comes after the setters so that the kit style is built from the final values.
  style->BuildKitStyle();
  return style;
}

MkOwner<MkStyleTable> MkStyleMgr::TableStyleFromDialog() {
  if (!m_tableDialog) return nullptr;
  std::string name = m_tableDialog->GetSaveName();
  if (name.empty() || !StyleMgrFieldReadsBack("name", name)) return nullptr;
  std::int16_t model = m_tableDialog->GetModelId();
  // The kind follows from the model: the text table model gives the text table kind, any other
  // model the plain table kind.
  std::int32_t kind = model == MkStyleCode::kModelTextTable ? MkStyleCode::kKindTextTable : MkStyleCode::kKindTable;
  auto style = MkMake<MkStyleTable>(MkStyleCode::kNoId, MkMake<MkHandle>(std::string_view(name)), kind, model);
  // Each value is read and told about in turn; the first that fails gives no style.
  m_tableDialog->TakeRefused();
  std::int16_t inset = m_tableDialog->GetInset();
  // An inset of 0 is allowed, whereas columns, height and width must be at least 1. With inset 0,
  // 3 columns and height 0, the method stops at the height, never reads the width, and the
  // half-filled style is freed by its owner.
  if (inset < 0 || m_tableDialog->TakeRefused()) return nullptr;
  style->SetValue(inset);
  std::int16_t columns = m_tableDialog->GetColumns();
  if (columns <= 0) return nullptr;
  style->SetColumnCount(columns);
  std::int16_t height = m_tableDialog->GetHeight();
  if (height <= 0) return nullptr;
  style->SetRowHeight(height);
  std::int16_t width = m_tableDialog->GetWidth();
  if (width <= 0) return nullptr;
  style->SetColumnWidth(width);
  return style;
}
