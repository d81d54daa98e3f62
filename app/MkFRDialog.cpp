#include "app/MkFRDialog.h"

#include <memory>
#include <string>

#include "app/MkDialog.h"
#include "dtd/MkEntityListMgr.h"
#include "dtd/MkNotationMgr.h"
#include "dtd/MkNotationSet.h"
#include "foundation/base/MkHandle.h"
#include "foundation/base/MkIList.h"
#include "foundation/ports/MkDocumentServices.h"
#include "kit/gui/vbutton.h"
#include "views/base/MkPopUp.h"

VK_DEFINE_CLASS(MkFRDialog, MkEntityDialog)

void MkFRDialog::Init() {
  MkEntityDialog::Init();
  m_clear = m_before = m_after = nullptr;
  m_notationPopup = nullptr;
  m_notations.reset();
}

void MkFRDialog::Destroy() {
  MkEntityDialog::Destroy();  // the window first: its pop-up reads the notation list
  m_notations.reset();
}

void MkFRDialog::BuildMore() {
  m_clear = Button(kClearItem);
  m_before = Button(kBeforeItem);
  m_after = Button(kAfterItem);
  m_notationPopup = vcast<MkPopUp>(GetDialog()->FindItem(vnameIntern(kNotationItem)));
  MkDocumentServices* document = MkDocumentServices::Of(GetOwner());
  MkNotationMgr* notations = document ? document->GetNotationMgr() : nullptr;
  m_notations.reset(notations ? notations->NotationNameList() : nullptr);
  if (!m_notations) {
    m_notations = MkMake<MkIList>();
    m_notations->AppendName(std::make_unique<std::string>(MkNotationSet::kNoNotation));
  }
  if (m_notationPopup) m_notationPopup->SetChoices(GetManager(), this, m_notations.get(), 1, kCmdNotationChosen);
}

void MkFRDialog::Select(MkIList* list, bool readOnly) {
  MkEntityDialog::Select(list, readOnly);
  const bool rows = list && list->Count() > 0;
  if (m_before) m_before->SetEnabled(rows);
  if (m_after) m_after->SetEnabled(rows);
}

MkOwner<MkHandle> MkFRDialog::GetNotationName() {
  const std::int32_t choice = m_notationPopup ? m_notationPopup->SelectedIndex() : 0;
  const std::string* name = choice > 1 && m_notations ? m_notations->NameAt(choice) : nullptr;
  return name ? MkMake<MkHandle>(std::string_view{*name}) : nullptr;
}
