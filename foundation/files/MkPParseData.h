// The parse request of a read made on behalf of an open document: a file reference being
// expanded into it. The file manager holds it for the read it runs; the parse manager reads it
// while it sets up and the file manager again once the read has ended.
#pragma once

#include <cstdint>

#include "kit/core/vinstance.h"
#include "kit/core/vsentinel.h"

class MkEddData;
class MkEddInfo;

// Nothing is owned: the document keeps its DTD model and definitions.
class MkPParseData : public vinstance {
  VK_DECLARE_CLASS(MkPParseData)
 public:
  // The target is an element whose content accepts text and the fragment becomes its content.
  static constexpr std::int32_t kModeContent = 800;
  // The target is the definition the element's content model expects after the reference's
  // previous element sibling; 802 when the element already has children of that definition.
  static constexpr std::int32_t kModeAfterSibling = 801;
  static constexpr std::int32_t kModeRepeatedSibling = 802;

  // For creation by class, which then runs Init: mode 777, the rest 0.
  MkPParseData() = default;
  // Init included.
  MkPParseData(MkEddInfo* definitions, MkEddData* target, std::int32_t entityValue, std::int32_t mode,
               std::int32_t flag);

  void Init() override;

  MkEddInfo* GetDefinitions() const { return m_definitions; }
  MkEddData* GetTarget() const { return m_target; }
  std::int32_t GetValue() const { return m_entityValue; }
  std::int32_t GetSecondValue() const { return m_mode; }
  // 1 when the fragment is really to be parsed into the referring document's DTD model.
  std::int32_t GetFlag() const { return m_flag; }
  void SetFlag(std::int32_t flag) { m_flag = flag; }

 private:
  MkEddInfo* m_definitions = nullptr;
  MkEddData* m_target = nullptr;
  std::int32_t m_entityValue = 0;
  std::int32_t m_mode = kMkUnset;
  std::int32_t m_flag = 0;
};
