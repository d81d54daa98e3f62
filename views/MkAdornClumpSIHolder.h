// A special indicator's clump: the small icons that mark empty elements, unsupported files,
// pictures and file breaks in the editing view, and the content kinds in the element-definition
// diagram. It takes no room itself; its indicator box shows the icon and takes the presses.
#pragma once

#include <cstdint>
#include <memory>

#include "views/MkVClump.h"

class MkSpecialIndicatorX;

class MkAdornClumpSIHolder : public MkVClump {
  VK_DECLARE_CLASS(MkAdornClumpSIHolder)
 public:
  MkAdornClumpSIHolder();
  // The kind: 401 and 402 in the diagram, 405 in the editing view.
  MkAdornClumpSIHolder(MkManager* document, vcontainer* container, MkVControl* controller, MkSharedData* model,
                       std::int32_t tag, std::int16_t kind);
  // The indicator leaves the container and goes first.
  void Destroy() override;

  std::int16_t GetTag16() const { return static_cast<std::int16_t>(GetClumpTag()); }
  std::int16_t GetIndicatorKind() const { return m_kind; }
  MkSpecialIndicatorX* GetIndicator() const { return m_indicator.get(); }
  // The indicator shows the new tag's icon, the holder keeps its own; 0 when it is the same.
  virtual std::int32_t ChangeTag(std::int32_t tag);

  vsize PlaceAt(std::int32_t x, std::int32_t y) override;
  // Posted to the controller, so the press that sends it ends first; file breaks send nothing.
  void SendCommand(std::int32_t command) override;
  void MeasureSize() override;
  // The indicator's top when y plus the page area's height lies within the indicator.
  std::int32_t TopIfContains(std::int32_t y) override;
  void PlaceInView(std::int32_t viewHeight) override;
  void PlaceInPagedView() override;
  bool SetDisplayState(std::int16_t state) override;
  // Whether a display state shows a holder of this tag and kind.
  bool ShowsInState(std::int16_t state) const;

 private:
  std::int16_t m_kind = 0;
  std::unique_ptr<MkSpecialIndicatorX> m_indicator;
};
