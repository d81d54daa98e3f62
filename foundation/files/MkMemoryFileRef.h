// A file reference whose text is in memory already: the parser makes one for entity text it
// reads from a string.
#pragma once

#include "foundation/files/MkFileRef.h"

// Neither the text nor the title is owned: deleting the reference leaves both.
class MkMemoryFileRef : public MkFileRef {
  VK_DECLARE_CLASS(MkMemoryFileRef)
 public:
  // For creation by class, which then runs Init: no text, no title.
  MkMemoryFileRef() = default;
  // Init included; nothing expanded.
  MkMemoryFileRef(MkHandle* text, MkHandle* title);

  void Init() override;
  // A copy of the text (the caller owns it), or none.
  MkHandle* ReadTextAll() override;
  // A copy of the title (the caller owns it), or none.
  MkHandle* GetFileTitle() override;
  // A new stream over the text itself; none without a text. The name is not used.
  MkStream* OpenStreamByName(const MkHandle* name) override;
  // The same: the text is there already, so no file is looked for (nor asked for).
  MkStream* OpenStream(std::intptr_t entities) override;

  MkHandle* GetMemoryText() const { return m_text; }

 private:
  MkHandle* m_text = nullptr;   // not owned
  MkHandle* m_title = nullptr;  // not owned
};
