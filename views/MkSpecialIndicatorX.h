// The box item that shows a special indicator's icon (or a picture) for its holder clump: it
// takes the room in the layout and the presses, which it hands to the holder.
#pragma once

#include <cstdint>

#include "kit/gui/vdialogBoxItem.h"

class MkAdornClumpSIHolder;
class MkManager;

class MkSpecialIndicatorX : public vdialogBoxItem {
  VK_DECLARE_CLASS(MkSpecialIndicatorX)
 public:
  static constexpr std::int32_t kSide = 16;
  static constexpr std::int32_t kDiagramSide = 12;
  static constexpr std::int32_t kNarrowWidth = 4;
  // The tallest a picture is in outline mode.
  static constexpr std::int32_t kOutlineHeight = 16;

  MkSpecialIndicatorX() = default;
  MkSpecialIndicatorX(MkManager* document, MkAdornClumpSIHolder* holder, std::int32_t tag, std::int16_t kind);

  // The icon id of a tag: the resource manager's icons of the indicators.
  static std::int32_t IconIdForTag(std::int32_t tag);
  // The tag's icon, or the holder's picture for the picture tag.
  virtual void SetTag(std::int32_t tag);
  std::int32_t GetShownTag() const { return m_tag; }

  virtual vsize PlaceAt(std::int32_t x, std::int32_t y);
  virtual vsize ComputeSize();
  virtual void MeasureSize();
  virtual void PlaceInView(std::int32_t viewHeight);
  virtual void PlaceInPagedView();
  virtual bool SetDisplayState(std::int16_t state);
  std::int16_t GetDisplayState() const { return m_state; }
  vsize GetSize() const { return {m_width, m_height}; }
  vpoint GetPosition() const { return {m_x, m_y}; }
  std::int16_t GetKind() const { return m_kind; }
  MkAdornClumpSIHolder* GetHolder() const { return m_holder; }

  // The kit's press inside a frame; then, in the editing view, 1818 through the holder.
  bool HandleButtonDown(const vbuttonEvent& event) override;

 protected:
  virtual bool KitButtonDown(const vbuttonEvent& event) { return vdialogBoxItem::HandleButtonDown(event); }

 private:
  MkAdornClumpSIHolder* m_holder = nullptr;
  std::int16_t m_kind = 0;
  std::int16_t m_state = 0;
  std::int32_t m_tag = 0;
  std::int32_t m_x = 0;
  std::int32_t m_y = 0;
  std::int32_t m_width = 0;
  std::int32_t m_height = 0;
};
