// The name tag of a box in the definition diagram: the element's name (or its alias), "?" for
// an optional group. It is the box's interactive part: it takes the focus and shows the
// selection, and turns clicks and keys into the box's commands.
#pragma once

#include <cstdint>

#include "views/MkVClump.h"

class MkClump;

class MkAdornClumpName : public MkVClump {
  VK_DECLARE_CLASS(MkAdornClumpName)
 public:
  static constexpr std::int32_t kHeight = 20;
  static constexpr const char* kOptionalGroupText = "?";
  static constexpr const char* kNoticeText = "hello a longer message";
  static constexpr const char* kNoticeTitle = "VAREK";

  MkAdornClumpName();
  MkAdornClumpName(MkManager* document, vcontainer* container, MkClump* clump, MkSharedData* node,
                   std::int32_t aliasMode);

  // The box is picked (it becomes the command target and its node current), then highlighted.
  void Focus() override;
  void Unfocus() override;
  // The tag that held the focus loses its highlight.
  bool TakeFocus() override;
  // A double press opens or closes the box, a single one takes the focus; a tag that cannot be
  // selected takes no press.
  bool HandleButtonDown(const vbuttonEvent& event) override;
  bool HandleKey(const vkeystroke& key) override;
  void MeasureSize() override;
  // Shown while its box is shown, with a border when it can be selected.
  bool SetDisplayState(std::int16_t state) override;
  void ApplyBorder() override;

  virtual void ShowName();
  virtual void SetName(std::int32_t aliasMode);
  virtual void SetHighlight(bool on);
  // An element, or a node whose content takes text.
  virtual std::int32_t IsSelectable();
  // The focus the box asks for on the manager's behalf: the manager knows its node already.
  void TakeFocusForBox();

  bool IsHighlighted() const { return m_highlighted; }

 private:
  MkClump* Clump() const;

  bool m_highlighted = false;
  bool m_focusForBox = false;
  bool m_focusHeard = false;
};
