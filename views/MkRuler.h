// A text ruler fixed to a justification (0 left, 1 right, 2 centre, 3 full) and a wrap width.
// The style manager makes one per pair and every text laid out alike shares it; rulers never
// change once made.
#pragma once

#include <cstdint>

#include "kit/core/vtextRuler.h"

class MkRuler : public vtextRuler {
  VK_DECLARE_CLASS(MkRuler)
 public:
  MkRuler() = default;
  // A value outside 0 to 3 is taken as left.
  MkRuler(std::int32_t justification, std::int32_t width);

  // Wrapping on, no left indent, left justified.
  void Init() override;

  // 777 for a justification it does not know.
  virtual std::int32_t GetJustification() const;
  virtual std::int32_t GetWrapWidth() const;
  virtual bool Matches(std::int32_t justification, std::int32_t width) const;
  virtual void SetJustification(std::int32_t justification);
  virtual void SetWrapWidth(std::int32_t width);
};
