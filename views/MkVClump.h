// A clump: one display piece of the editing view or of the element-definition diagram (a tag,
// an attribute name, an indicator, an outline caption). A light text item of its view's pane
// that also knows the controller that made it and owns it, the data it shows, the tag naming
// its role, and its own position and size in document coordinates (y down from the document's
// top), which it hands to the pane in the pane's coordinates (y up from the bottom).
#pragma once

#include <cstdint>
#include <string>

#include "foundation/base/MkOwner.h"
#include "kit/gui/vtextitem.h"

class MkClumpHost;
class MkHandle;
class MkManager;
class MkSharedData;
class MkVControl;
class vcontainer;

class MkVClump : public vtextitem {
  VK_DECLARE_CLASS(MkVClump)
 public:
  // A clump that does not measure itself.
  static constexpr std::int32_t kDefaultSide = 50;
  static constexpr const char* kFontSpec = "family:Arial-size:9";

  MkVClump();

  // Stores the five, takes the controller's state, sizes itself, joins the container, takes no
  // focus and no typing, wraps, takes the view's background, then AfterSetUp.
  void SetUp(MkManager* document, vcontainer* container, MkVControl* controller, MkSharedData* model,
             std::int32_t tag);

  // The kit's press: passed on inside a frame; a raise stopped there counts as handled.
  bool HandleButtonDown(const vbuttonEvent& event) override;
  const vfont* GetClassFont() const override;

  virtual std::int32_t AppendText(const std::string& text, bool redraw);
  // Scrolls the container to the clump unless its origin is shown; whether it was.
  virtual bool ScrollIntoView();
  // Stores the position and answers the size computed there.
  virtual vsize PlaceAt(std::int32_t x, std::int32_t y);
  // The clump's y when y plus the page area's height lies within it, else 0.
  virtual std::int32_t TopIfContains(std::int32_t y);
  // Marks the strip right of (x, y, w, h) to the container's right edge for redraw; answers it
  // (empty when h is 0).
  virtual vrect InvalToRightEdge(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h);
  virtual void InvalInside();
  virtual vsize GetSize() const { return {m_width, m_height}; }
  virtual MkVControl* GetController() const { return m_controller; }
  virtual MkSharedData* GetModel() const { return m_model; }
  virtual vsize ComputeSize();
  virtual std::int16_t GetDisplayState() const { return m_state; }
  virtual vpoint GetPosition() const { return {m_x, m_y}; }
  virtual std::int32_t TextLength() const { return static_cast<std::int32_t>(GetLength()); }
  // Takes the handle's text; the handle goes.
  virtual void SetTextFromHandle(MkOwner<MkHandle> text, bool redraw);
  virtual void SyncState();
  virtual bool IsOriginVisible() const;
  virtual void ApplyBorder();
  virtual void AfterSetUp() {}
  virtual void RefreshText() {}
  virtual void SendCommand(std::int32_t command) { (void)command; }
  // Sets the size while shown; the base is a square of kDefaultSide.
  virtual void MeasureSize();
  // The kit rectangle from the document position, with the view's height.
  virtual void PlaceInView(std::int32_t viewHeight);
  // The rectangle through the view paging.
  virtual void PlaceInPagedView();
  virtual bool SetDisplayState(std::int16_t state);
  // The handle's text, or the empty text without one.
  virtual void SetTextFrom(const MkHandle* text, bool redraw);
  virtual void SetTextString(const std::string* text, bool redraw);

  std::int32_t GetClumpTag() const { return m_tag; }
  MkManager* GetDocument() const { return m_document; }
  vcontainer* GetClumpContainer() const { return m_containerOfView; }

 protected:
  // The kit text item's own press handling, which HandleButtonDown frames.
  virtual bool KitButtonDown(const vbuttonEvent& event) { return vtextitem::HandleButtonDown(event); }
  void SetMeasured(std::int32_t width, std::int32_t height) {
    m_width = width;
    m_height = height;
  }
  // Sets the size: at least `least`, and as wide and tall as the font draws the text (no wider
  // than `offered` when that is 1 or more; the text then wraps).
  void SetMeasuredToFit(vsize least, std::int32_t offered = 0);
  void SetPosition(std::int32_t x, std::int32_t y) {
    m_x = x;
    m_y = y;
  }
  // The controller's answers for clumps, or the defaults without one.
  const MkClumpHost& Host() const;
  // The kit rectangle changed: a text laid out first at no height is set again.
  void AfterRectangle(bool hadHeight);

 private:
  MkVControl* m_controller = nullptr;
  MkSharedData* m_model = nullptr;
  std::int32_t m_tag = 0;
  vcontainer* m_containerOfView = nullptr;
  MkManager* m_document = nullptr;
  std::int16_t m_state = 0;
  std::int32_t m_x = 0;
  std::int32_t m_y = 0;
  std::int32_t m_width = 0;
  std::int32_t m_height = 0;
};
