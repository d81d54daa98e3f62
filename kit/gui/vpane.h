// A pane: a scrolling container that draws its light items itself (text
// items, text views, lines, labels, boxes) instead of a widget each, and
// shows the widgets of widget-backed items placed in it.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "kit/core/vcontainer.h"

class vdrawContext;
class vpaneWidget;
struct vbuttonEvent;
class vwidgetPeer;

// Item rectangles count y up from the bottom of the content (the pane's
// bounds); the pane maps them, so an item at (x, y, w, h) shows with its top
// edge at height - y - h from the content's top. Content smaller than the
// window shows at its top-left. Drawing and hit tests look only at the items
// filed under the bands of height the request touches, so a pane of many
// thousand items paints and hits as fast as one of a few.
class vpane : public vcontainer {
  VK_DECLARE_CLASS(vpane)
 public:
  // Out of line, where the types of the parts it owns are known.
  vpane();
  void Init() override;
  void Destroy() override;
  // "scroll": false for no scroll bars; "width" and "height": the least
  // size of the shown part in a layout.
  void Load(const vresource& node) override;
  void InitCopy(const vdialogItem& source) override;

  void AppendItem(vdialogItem* item) override;
  void RemoveItem(vdialogItem* item) override;
  // The content size; the scroll bars follow it.
  void SetBounds(const vrect& bounds) override;
  vsize GetPreferredSize() const override;
  // The item that was current is told Unfocus, when it had the focus, once `item` is current.
  void SetCurrentItem(vdialogItem* item) override;
  bool FocusItem(vdialogItem* item) override;
  void Invalidate() override;
  void InvalidateItem(vdialogItem* item) override;
  void ItemMoved(vdialogItem* item, const vrect& old) override;
  vrect GetVisibleRect() const override;
  void ScrollTo(const vrect& rect) override;
  bool IsInFocusWindow() const override;
  std::optional<int> IssueCommand(vname name, vdialogItem* origin) override;
  bool TakeFocus() override;
  void SetEnabled(bool enabled) override;
  void SetShown(bool shown) override;
  void SetBackground(std::optional<vcolorSpec> color) override;

  void SetScrollBars(bool shown);
  // The shown items whose rectangles meet the rectangle (content
  // coordinates), in the order they were added (the drawing order).
  std::vector<vdialogItem*> ItemsIn(const vrect& rect) const;
  // The topmost shown item under the point, or null.
  vdialogItem* ItemAt(vpoint point) const;
  // A press on the content, given first to the pane: `item` is the one under
  // it, `event.point` in content coordinates and `event.local` in the item.
  // True when taken. The item handles it, unless a pane that routes presses
  // itself says otherwise.
  virtual bool PressItem(vdialogItem& item, const vbuttonEvent& event);
  // Paints the part `rect` of the content (content coordinates) into the
  // context, the rectangle's top-left corner at the context's origin: the
  // background, then each light item in drawing order. What a print or a
  // picture of the pane draws.
  void PaintContent(vdrawContext& context, const vrect& rect);
  // Paints the shown part at once.
  void RedrawNow();
  // A picture of the part `rect` of the content (the shown part when empty).
  bool SavePng(const std::string& path, const vrect& rect = {});

  // Content coordinates of a point of the shown part (x right, y down from
  // its top-left), and back.
  vpoint FromView(vpoint view) const;
  vpoint ToView(vpoint content) const;

  vpaneWidget* Widget() const;

 private:
  friend class vpaneWidget;
  // Items are filed by the bands of content height their rectangle meets.
  static constexpr int kBand = 128;
  void File(vdialogItem* item);
  void Unfile(vdialogItem* item, const vrect& bounds);
  void PlaceChildWidget(vdialogItem* item);
  void PlaceChildWidgets();
  vrect ViewRectOf(const vrect& content) const;

  std::unordered_map<std::int64_t, std::vector<vdialogItem*>> m_bands;
  std::unordered_map<const vdialogItem*, std::uint64_t> m_order;
  std::uint64_t m_next = 0;
  bool m_scroll = true;
  vsize m_least;
  std::unique_ptr<vwidgetPeer> m_peer;
};
