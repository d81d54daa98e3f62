// The element chooser's name markers: "name >" before its key receiver and "< name" before the
// end marker of the current unit. Hidden while the chooser has no definition.
#pragma once

#include <cstdint>
#include <string>

#include "views/MkVClump.h"

class MkEddData;

class MkMarker : public MkVClump {
  VK_DECLARE_CLASS(MkMarker)
 public:
  static constexpr std::int32_t kCharWidth = 8;
  static constexpr std::int32_t kHeight = 18;
  static constexpr std::int32_t kLeastWidth = 120;
  static constexpr std::int32_t kLineHeight = 20;
  static constexpr std::int32_t kWrapExtra = 22;

  MkMarker() = default;
  MkMarker(MkManager* document, vcontainer* container, MkVControl* controller, MkSharedData* model,
           std::int32_t tag);

  // Hidden, then shown with a subject; the text follows.
  virtual void SetSubject(MkEddData* subject);
  MkEddData* GetSubject() const { return m_subject; }
  // The subject's name (its alias while the controller shows aliases), after or before the arrow.
  virtual std::string BuildText() const;
  virtual void UpdateText();

  // A double click toggles the outline of the current unit (1824).
  bool HandleButtonDown(const vbuttonEvent& event) override;
  std::int32_t TopIfContains(std::int32_t y) override;
  void SyncState() override;
  void ApplyBorder() override;
  void MeasureSize() override;
  void PlaceInView(std::int32_t viewHeight) override;
  void PlaceInPagedView() override;

  // The size of a text `length` long offered `offered` wide: wider than offered wraps; an offer
  // below 1 does not wrap.
  static vsize SizeFor(std::int32_t length, std::int32_t offered);

 private:
  MkEddData* m_subject = nullptr;
};
