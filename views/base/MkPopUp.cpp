#include "views/base/MkPopUp.h"

#include <string>

#include "foundation/base/MkIList.h"
#include "foundation/base/MkMachineData.h"
#include "foundation/base/MkManager.h"
#include "kit/core/vcontainer.h"
#include "kit/core/vkeystroke.h"

VK_DEFINE_CLASS(MkPopUp, vcomboPopdown)

namespace {
constexpr vsize kPreferred{90, 20};
}

MkPopUp::MkPopUp(vcontainer* container, MkManager* receiver, MkIList* list, std::int32_t initialIndex,
                 std::int32_t command) {
  Init();
  SetChoices(receiver, nullptr, list, initialIndex, command);
  SetBounds({0, 0, kPreferred.width, kPreferred.height});
  if (container) {
    container->AppendItem(this);
    m_container = container;
  }
  SetCanFocus(true);
}

void MkPopUp::Init() {
  vcomboPopdown::Init();
  ClearFields();
}

void MkPopUp::Load(const vresource& node) {
  vcomboPopdown::Load(node);
  ClearFields();
}

void MkPopUp::ClearFields() {
  m_list = nullptr;
  m_receiver = nullptr;
  m_context = nullptr;
  m_command = 0;
  m_container = nullptr;
  m_placedSize = {};
  m_placedAt = {};
  m_lastIndex = 0;
}

void MkPopUp::SetChoices(MkManager* receiver, vinstance* context, MkIList* list, std::int32_t initialIndex,
                         std::int32_t command) {
  m_receiver = receiver;
  m_context = context;
  m_command = command;
  m_lastIndex = 0;
  if (list) {
    SetList(list);
    Select(initialIndex);
  }
  m_placedSize = {};
  m_placedAt = {};
}

void MkPopUp::Detach() {
  if (!m_container) return;
  m_container->RemoveItem(this);
  m_container = nullptr;
}

vsize MkPopUp::Place(std::int32_t x, std::int32_t y) {
  m_placedAt = {x, y};
  m_placedSize = GetPreferredSize();
  return m_placedSize;
}

std::int32_t MkPopUp::SelectedIndex() const {
  if (!m_list || GetSelectedRow() < 0) return 0;
  return m_list->PositionOfName(GetText());
}

vsize MkPopUp::GetPreferredSize() const {
  return kPreferred;
}

void MkPopUp::Relayout(std::int32_t containerHeight) {
  SetBounds({m_placedAt.x, containerHeight - m_placedAt.y - m_placedSize.height, m_placedSize.width,
             m_placedSize.height});
  Invalidate();
}

void MkPopUp::Select(std::int32_t index) {
  if (index <= 0 || index == SelectedIndex()) return;
  const std::string* name = m_list ? m_list->NameAt(index) : nullptr;
  if (!name) return;
  SetText(*name);
  m_lastIndex = index;
  Invalidate();
}

void MkPopUp::SetList(MkIList* list) {
  // The rows are the list's alone: rows of the layout or of an earlier list
  // would otherwise stay in front of them.
  ClearRows();
  const std::int32_t count = list ? list->Count() : 0;
  for (std::int32_t i = 1; i <= count; ++i) {
    const std::string* name = list->NameAt(i);
    AppendRow(name ? *name : std::string());
  }
  SetRowCount(count);
  m_list = list;
}

void MkPopUp::TextChanged() {
  vcomboPopdown::TextChanged();
  if (!m_list) return;
  const std::int32_t index = SelectedIndex();
  if (index == m_lastIndex) return;
  // Noted before the receiver runs: it may select again, or delete the popup.
  m_lastIndex = index;
  if (m_receiver)
    m_receiver->Machine(m_command, MkMake<MkMachineData>(std::make_unique<std::string>(GetText()), index, m_context));
}

bool MkPopUp::HandleKey(const vkeystroke& key) {
  const bool handled = ForwardKeyToWidget();
  MkManager* receiver = m_receiver;
  if (!receiver) return handled;
  // Tab and Return are the receiver's (the focus moves on); other keys go on
  // to the window's bindings when the popdown did not take them.
  const bool movesOn = key.code == vkey::kTab || key.code == vkey::kReturn;
  // The receiver may delete the popup: nothing of it is used after.
  receiver->Machine(movesOn ? kKeyMovesOn : kKeyOther);
  return handled || movesOn;
}
