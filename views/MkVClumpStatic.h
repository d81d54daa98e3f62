// A static label inside a clump that is never edited: the kit's label item with the clump
// operations of MkVClump, for dialogs and windows whose layout names the class. A press on it
// issues no command.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/base/MkOwner.h"
#include "kit/core/vrect.h"
#include "kit/gui/vdialogLabelItem.h"

class MkClumpHost;
class MkHandle;
class MkManager;
class MkSharedData;
class MkVControl;
class vcontainer;

class MkVClumpStatic : public vdialogLabelItem {
  VK_DECLARE_CLASS(MkVClumpStatic)
 public:
  static constexpr std::int32_t kDefaultSide = 50;

  MkVClumpStatic() = default;
  void Init() override;
  // The clump set-up: stores the five, joins the container and takes the controller's state.
  void SetUp(MkManager* document, vcontainer* container, MkVControl* controller, MkSharedData* data,
             std::int32_t tag);

  // The style manager's clump font while there is one.
  const vfont* GetClassFont() const override;
  // Handled inside a frame: whatever it raises is stopped there.
  bool HandleButtonDown(const vbuttonEvent& event) override;
  // A click issues no command.
  void Hit() override {}

  // Given by its container even though a label takes no focus of its own.
  bool TakeFocus() override;
  virtual std::int32_t AppendText(const std::string& text, bool redraw);
  // Scrolls the container to the label when it is not in view; whether it had to.
  virtual std::int32_t MakeVisible();
  // The label's top when y below the page area's top lies within it, else 0.
  virtual std::int32_t RowAt(std::int32_t y);
  // Marks the strip from x + offset to the right edge for redraw; answers it (empty for no height).
  virtual vrect InvalStrip(std::int32_t x, std::int32_t y, std::int32_t offset, std::int32_t height);
  // Marks the inside of the label, one unit in from its left and top, for redraw; answers it.
  virtual vrect InvalInside();
  // Stores the origin and answers the size computed there.
  virtual vsize SetOrigin(std::int32_t x, std::int32_t y);
  virtual vsize GetSize() const { return {m_width, m_height}; }
  virtual MkVControl* GetController() const { return m_controller; }
  virtual MkSharedData* GetData() const { return m_data; }
  // 0 by 0, or the default size while shown (state 4 or 10) unless the controller prints and
  // the label lies at or beyond its limit.
  virtual vsize ComputeSize();
  virtual std::int16_t GetState() const { return m_state; }
  virtual vpoint GetOrigin() const { return {m_x, m_y}; }
  virtual std::int32_t TextLength() const { return static_cast<std::int32_t>(GetTitle().size()); }
  virtual vsize DefaultSize() const { return {kDefaultSide, kDefaultSide}; }
  // The kit title again from the stored one.
  virtual void RefreshTitle();
  virtual bool SetState(std::int16_t state);
  // The handle's text, or empty for none.
  virtual void SetTextFrom(const MkHandle* text, bool redraw);
  // Null gives the empty title.
  virtual void SetTitleText(const std::string* text, bool redraw);
  // Takes the handle's text; the handle goes.
  virtual void SetTextFromString(MkOwner<MkHandle> text, bool redraw);
  virtual void UpdateStateFromController();
  virtual bool IsInContainerView() const;
  virtual void ClearBorder();
  // The rectangle from the origin, with the view's bottom.
  virtual void PlaceAt(std::int32_t bottom);
  // The rectangle through the view paging.
  virtual void PlacePaged();
  std::int32_t GetClumpTag() const { return m_tag; }
  MkManager* GetDocument() const { return m_document; }

 private:
  MkVControl* m_controller = nullptr;  // not owned; only SetUp sets these five
  MkSharedData* m_data = nullptr;
  std::int32_t m_tag = 0;
  vcontainer* m_container = nullptr;
  MkManager* m_document = nullptr;
  std::int16_t m_state = 0;
  std::int32_t m_x = 0;
  std::int32_t m_y = 0;
  std::int32_t m_width = 0;
  std::int32_t m_height = 0;

  const MkClumpHost& Host() const;
  // A title laid out first at no height is set again once the label has one.
  void AfterRectangle(bool hadHeight);
};
