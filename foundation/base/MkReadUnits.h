// The units a read put into a unit tree, children before their parent. Binding the tree just
// after the read goes down this array instead of the tree: the array is read in order, while
// the tree's nodes lie apart and a walk reaches them one pointer at a time.
//
// A record holds only the units that a recursive bind reaches: unit children of units that are
// not items. Any later change to the children of any unit makes every record stale, so a
// record is used only while the tree is exactly as read.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <vector>

class MkData;
struct vclass;

// The units are data units (MkDataDSU); the stream and the tree nodes, below the document
// stratum, know them only as nodes of the class installed here.
class MkReadUnits {
 public:
  // The class of the nodes that are units: installed by the unit class itself, so that the
  // base's nodes can tell units apart without knowing them. Null (nothing installed) answers
  // that no node is a unit.
  static const vclass* UnitClass() { return s_unitClass; }
  static void SetUnitClass(const vclass* record) { s_unitClass = record; }

  void Add(MkData* unit) { m_units.push_back(unit); }
  // What was added since a mark belongs to no unit tree when the object read is not a child.
  std::size_t Mark() const { return m_units.size(); }
  void DropAfter(std::size_t mark) {
    if (mark < m_units.size()) m_units.resize(mark);
  }
  const std::vector<MkData*>& Units() const { return m_units; }

  // The read is complete: the record holds while no unit's children change.
  void Seal() { m_epoch = s_changes.load(std::memory_order_relaxed); }
  bool IsCurrent() const { return m_epoch == s_changes.load(std::memory_order_relaxed); }
  // Called on every change to the children of a unit, in any tree.
  static void UnitChildrenChanged() { s_changes.fetch_add(1, std::memory_order_relaxed); }

 private:
  std::vector<MkData*> m_units;
  std::uint64_t m_epoch = 0;
  static inline std::atomic<std::uint64_t> s_changes{0};
  static inline const vclass* s_unitClass = nullptr;
};
