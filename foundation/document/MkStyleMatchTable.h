// The styles a document gives its elements directly, stored with the document: one pair
// (element id, style id) per element, in the order they were made, and the orientation of the
// document's element-definition diagram. Bound to the document's element list and the style
// manager's name index (numbered by style id), it is the match data the style dialog edits.
#pragma once

#include <cstdint>

#include "foundation/base/MkIList.h"
#include "foundation/base/MkLifeToken.h"
#include "foundation/base/MkOwner.h"
#include "foundation/document/MkMmiData.h"

class MkStream;

class MkStyleMatchTable : public MkMmiData {
  VK_DECLARE_CLASS(MkStyleMatchTable)
 public:
  // Sent to the clients for each pair dropped because its style went.
  static constexpr std::int32_t kCmdPairDropped = 1403;
  // The style id of an element without a pair; assigning it removes the pair.
  static constexpr std::int32_t kNoStyle = 9999;
  // The orientation of a table made for a document that had none.
  static constexpr std::uint8_t kNewOrientation = 1;

  MkStyleMatchTable() = default;

  void Init() override;
  void Destroy() override;
  std::int16_t GetClassId() const override;
  // byte orientation, int32 n, n pair objects. A stored table with two pairs for one element
  // (a damaged file) keeps the first.
  void Read(MkStream& stream) override;
  void Write(MkStream& stream) override;

  // The current element's pair takes the current style, or goes for the style 9999; the beep
  // without a current element or style.
  void Apply() override;
  // The assignments from the pairs (a pair list is made when there is none).
  void Rebuild() override;

  // Last to first, each pair whose style is not in the second list goes, its element becomes
  // current and each client hears 1403. 0 when a pair went, else 1.
  virtual std::int32_t DropPairsOfDeletedStyles();
  virtual std::uint8_t GetOrientationFlag() const { return m_orientation; }
  virtual std::int32_t StyleFor(std::int32_t elementId);
  virtual MkIList* GetPairs() const { return m_pairs.get(); }
  virtual void SetOrientationFlag(std::uint8_t flag);
  // Changes the element's pair, or appends one.
  virtual void SetPair(std::int32_t elementId, std::int32_t styleId);
  virtual void SetPairs(MkOwner<MkIList, MkEnd::WithObjects> pairs);
  // Binds the lists (neither owned) and rebuilds the assignments.
  virtual void Attach(MkIList* elements, MkIList* styles);
  virtual void RemovePair(std::int32_t elementId);
  // Gone once the table is destroyed: the document deletes it before it deletes its clients.
  MkLifeWatch Watch() const { return m_life.Watch(); }

 private:
  MkLifeToken m_life;
  MkOwner<MkIList, MkEnd::WithObjects> m_pairs;
  std::uint8_t m_orientation = 0;
};
