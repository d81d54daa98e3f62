// The element chooser's key receiver: a small focusable clump without text that turns the keys
// typed while the chooser holds the caret into chooser commands. Hidden without a subject.
#pragma once

#include <cstdint>
#include <optional>

#include "views/MkVClump.h"

class MkEddData;

class MkUserTalker : public MkVClump {
  VK_DECLARE_CLASS(MkUserTalker)
 public:
  static constexpr std::int32_t kSide = 16;

  MkUserTalker() = default;
  MkUserTalker(MkManager* document, vcontainer* container, MkVControl* controller, MkSharedData* model);

  virtual void SetSubject(MkEddData* subject);
  MkEddData* GetSubject() const { return m_subject; }

  // The command of a key pressed with the command modifier, and of one without; none for a key
  // these do not take.
  static std::optional<std::int32_t> CommandKey(const vkeystroke& key);
  static std::optional<std::int32_t> PlainKey(const vkeystroke& key);

  void Focus() override;
  bool HandleKey(const vkeystroke& key) override;
  void SyncState() override;
  void MeasureSize() override;

 protected:
  // A command key the table does not take: the document controller's menu keys; whether they
  // took it.
  virtual bool MenuKey(const vkeystroke& key);
  // The kit's own handling of a key the talker leaves alone.
  virtual bool KitKey(const vkeystroke& key) { return MkVClump::HandleKey(key); }

 private:
  MkEddData* m_subject = nullptr;
};
