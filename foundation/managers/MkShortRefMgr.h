// The control of an SGML parse (control type 40) that numbers the short reference maps and use
// maps of the SHORTREF and USEMAP declarations and collects them in a short reference set.
#pragma once

#include <cstdint>

#include "foundation/base/MkVControl.h"

class MkHandle;
class MkIList;
class MkShortRef;
class MkShortRefSet;
class MkUseMap;

// The set is the manager's until TakeShortRefs hands it to whoever keeps the DTD model; a set
// still held when the manager goes is deleted with it.
class MkShortRefMgr : public MkVControl {
  VK_DECLARE_CLASS(MkShortRefMgr)
 public:
  // The control type under which a parse finds it.
  static constexpr std::int32_t kControlType = 40;
  static constexpr std::int16_t kFirstMapNumber = 1000;
  static constexpr std::int16_t kFirstUseMapNumber = 2000;

  // For creation by class, which then runs Init.
  MkShortRefMgr() = default;

  // The control's Init, a new set and the two counters.
  void Init() override;
  // The set when still held, then the control's Destroy.
  void Destroy() override;

  // The set itself, or null once handed over.
  virtual MkShortRefSet* GetShortRefs();
  // A new map with the current map number (the counter then moves on), not yet in the set.
  virtual MkOwner<MkShortRef> NewShortRef();
  virtual MkOwner<MkShortRef> NewShortRef(MkOwner<MkHandle> name,
                                          MkOwner<MkIList, MkEnd::WithObjects> entries);
  virtual MkOwner<MkShortRef> NewShortRef(MkOwner<MkHandle> name);
  // Enters the map in the set: a map whose name is taken, or any without a set, is deleted.
  virtual void AddShortRef(MkOwner<MkShortRef> map);
  // A new use map with the current use-map number, not yet in the set.
  virtual MkOwner<MkUseMap> NewUseMap();
  virtual MkOwner<MkUseMap> NewUseMap(MkOwner<MkHandle> name, MkOwner<MkIList> elements, std::int32_t flag);
  // As AddShortRef for a use map.
  virtual void AddUseMap(MkOwner<MkUseMap> useMap);

  // Hands the set over; the manager then holds none.
  MkOwner<MkShortRefSet> TakeShortRefs();

 private:
  MkOwner<MkShortRefSet> m_set;
  std::int16_t m_mapCounter = kFirstMapNumber;
  std::int16_t m_useMapCounter = kFirstUseMapNumber;
};
