// A popdown choice list over the names of a keyed list that tells a
// receiver, by command, when the user picks another entry; the dialogs'
// choice lists and the attribute editor's value choices.
#pragma once

#include <cstdint>

#include "kit/core/vrect.h"
#include "kit/gui/vcomboPopdown.h"

class MkIList;
class MkManager;
class vcontainer;

class MkPopUp : public vcomboPopdown {
  VK_DECLARE_CLASS(MkPopUp)
 public:
  // The commands a key sends the receiver: Tab and Return move on, any other
  // key only says the popup had one.
  static constexpr std::int32_t kKeyMovesOn = 1903;
  static constexpr std::int32_t kKeyOther = 1473;

  MkPopUp() = default;
  // The attribute editor's: as SetChoices without a context, placed at the
  // container's origin with its preferred size, added to it, focusable.
  MkPopUp(vcontainer* container, MkManager* receiver, MkIList* list, std::int32_t initialIndex,
          std::int32_t command);
  void Init() override;
  // The layout's settings; the program's fields start clear.
  void Load(const vresource& node) override;

  // Used once a dialog's layout is loaded: the receiver of the choice
  // command, the context handed along with it (the dialog), the choices (not
  // owned; null for none) and the entry shown first (from 1).
  void SetChoices(MkManager* receiver, vinstance* context, MkIList* list, std::int32_t initialIndex,
                  std::int32_t command);

  // Takes the popup out of the container the constructor put it in.
  virtual void Detach();
  // Remembers the position (y counted from the top) and answers the size.
  virtual vsize Place(std::int32_t x, std::int32_t y);
  // The index (from 1) in the choice list of the name shown; 0 without a
  // list or a match.
  virtual std::int32_t SelectedIndex() const;
  vsize GetPreferredSize() const override;
  // The remembered place in a container of that height (the kit counts y
  // from the bottom).
  virtual void Relayout(std::int32_t containerHeight);
  // Shows the entry at the index when it is another one; tells nobody.
  virtual void Select(std::int32_t index);
  // Each name of the list as a row, first to last; the list is kept.
  virtual void SetList(MkIList* list);

  // One command per real change: the receiver gets the choice command with
  // the text, the index and the context, only when the index differs from
  // the one last sent.
  void TextChanged() override;
  // Tab and Return send 1903, any other key 1473, after the kit's handling.
  bool HandleKey(const vkeystroke& key) override;

  MkIList* GetList() const { return m_list; }
  MkManager* GetReceiver() const { return m_receiver; }
  std::int32_t GetLastIndex() const { return m_lastIndex; }

 private:
  void ClearFields();

  MkIList* m_list = nullptr;        // not owned
  MkManager* m_receiver = nullptr;  // not owned
  vinstance* m_context = nullptr;   // not owned
  std::int32_t m_command = 0;
  vcontainer* m_container = nullptr;  // not owned
  vsize m_placedSize;
  vpoint m_placedAt;
  std::int32_t m_lastIndex = 0;
};
