// The context of one issue of a command: its name, where it came from and
// the receiver whose command space held it.
#pragma once

#include "kit/core/vinstance.h"
#include "kit/core/vkeystroke.h"
#include "kit/core/vname.h"

class vcommandReceiver;

// A command's handler may keep the context only while the issue lasts: the
// kit makes one per issue and drops it afterwards.
class vcommandContext : public vinstance {
  VK_DECLARE_CLASS(vcommandContext)
 public:
  enum class Origin { kProgram, kMenu, kKey, kButton };

  vcommandContext() = default;
  vcommandContext(vname name, Origin origin) : m_name(name), m_origin(origin) {}

  vname GetName() const { return m_name; }
  void SetName(vname name) { m_name = name; }
  Origin GetOrigin() const { return m_origin; }
  void SetOrigin(Origin origin) { m_origin = origin; }
  // The key that issued the command; empty unless the origin is a key.
  const vkeystroke& GetKey() const { return m_key; }
  void SetKey(const vkeystroke& key) { m_key = key; }
  // The item or window that issued the command (a button, the window of a
  // menu); null for the program. Not owned.
  vinstance* GetSource() const { return m_source; }
  void SetSource(vinstance* source) { m_source = source; }
  // The receiver whose command space held the command; set by the chain.
  vcommandReceiver* GetReceiver() const { return m_receiver; }
  void SetReceiver(vcommandReceiver* receiver) { m_receiver = receiver; }

 private:
  vname m_name = nullptr;
  Origin m_origin = Origin::kProgram;
  vkeystroke m_key;
  vinstance* m_source = nullptr;
  vcommandReceiver* m_receiver = nullptr;
};
