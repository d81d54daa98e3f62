// One piece of a compound text's store: a kit text tag named "cpxTag" over the piece's range,
// the view control that shows the piece, and that control's type.
#pragma once

#include <cstdint>

#include "foundation/base/MkLifeToken.h"
#include "foundation/base/MkObject.h"
#include "kit/core/vtextTag.h"

class MkSharedData;
class MkVControl;

// Not registered: the pieces list holds it as a plain object. Deleting a piece destroys its tag,
// which leaves the store that holds it.
class MkCompoundTag : public MkObject {
 public:
  // The tag's name in the store.
  static constexpr const char* kTagName = "cpxTag";

  // An empty range; the kit tag flag, and for an embedded item (types 17 and 32) the closed
  // flag, which keeps typing at the piece's ends out of it.
  MkCompoundTag(MkVControl* control, std::int32_t type);

  // Null once the control is gone.
  MkVControl* GetPieceControl() const { return m_life.IsGone() ? nullptr : m_control; }
  // The data object the piece shows: the control's model; null once the control is gone.
  MkSharedData* GetPieceData() const;
  std::int32_t GetPieceType() const { return m_type; }
  void SetPieceControl(MkVControl* control);
  void SetPieceType(std::int32_t type) { m_type = type; }

  // A piece of an embedded item rather than of text.
  bool IsEmbedded() const;
  // Sets or clears the closed flag of an embedded piece's tag.
  void SetClosed(bool closed);

  vtextTag& GetTag() { return m_tag; }
  const vtextTag& GetTag() const { return m_tag; }
  long GetStart() const { return m_tag.GetStart(); }
  long GetEnd() const { return m_tag.GetEnd(); }

 private:
  vtextTag m_tag;
  MkVControl* m_control = nullptr;  // not owned
  MkLifeWatch m_life;
  std::int32_t m_type = 0;
};
