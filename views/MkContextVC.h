// The context bar of the definition window: the path of the shown node, as the names of the
// named elements from the root down, in a text item of the window.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/base/MkVControl.h"

class MkEddData;
class vtextitem;

class MkContextVC : public MkVControl {
  VK_DECLARE_CLASS(MkContextVC)
 public:
  static constexpr std::int32_t kKind = 40;
  static constexpr const char* kSeparator = " > ";

  MkContextVC() = default;
  void Init() override;
  // Shows in `item` (the window's, not owned); the owner is the manager it serves.
  void Setup(MkManager* document, std::intptr_t key, vcontainer* container, MkVControl* owner, vtextitem* item);
  // The node's path; the same node again only when forced. Null shows nothing.
  virtual void SetNode(MkEddData* node, bool force);
  // The path of a node as the bar shows it.
  static std::string PathOf(MkEddData* node);

  MkEddData* GetNode() const { return m_node; }
  std::string GetText() const;

 private:
  vtextitem* m_item = nullptr;  // the window's
  MkEddData* m_node = nullptr;  // the definitions'
  bool m_shown = false;
};
