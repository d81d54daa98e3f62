// The frame around an open box of the definition diagram, children included: four lines; the
// item itself draws nothing.
#pragma once

#include <array>

#include "foundation/base/MkOwner.h"
#include "views/MkVClump.h"

class MkClump;
class vdialogLineItem;

class MkAdornClumpFrame : public MkVClump {
  VK_DECLARE_CLASS(MkAdornClumpFrame)
 public:
  enum Line { kBottom = 0, kTop = 1, kLeft = 2, kRight = 3 };

  MkAdornClumpFrame();
  MkAdornClumpFrame(MkManager* document, vcontainer* container, MkClump* clump, MkSharedData* node);
  // The lines leave the container first.
  void Destroy() override;
  // As big as its box.
  void MeasureSize() override;
  void PlaceInView(std::int32_t viewHeight) override;
  // Shown while its box is open.
  bool SetDisplayState(std::int16_t state) override;

  vdialogLineItem* GetLine(Line line) const { return m_lines[line].get(); }

 private:
  MkClump* Clump() const;

  std::array<MkOwner<vdialogLineItem>, 4> m_lines;
};
