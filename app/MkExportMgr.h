// The export manager, the global one: so far its place among the managers
// and which cut or copy its clipboard store last noted, from which the paste
// that applies follows. Find and replace, the other-character dialog, the
// store's contents and the HTML maps come with it later; the commands the
// application hands it are ignored until then.
#pragma once

#include <cstdint>

#include "foundation/base/MkManager.h"

class MkExportMgr : public MkManager {
  VK_DECLARE_CLASS(MkExportMgr)
 public:
  MkExportMgr() = default;
  // Stops being the global one when it is.
  void Destroy() override;

  // A cut or copy of a unit (1920, 1922), a reference (1925, 1927) or text
  // (1931, 1932); any other command is not kept.
  virtual void NoteClipboardCommand(std::int32_t command);
  // The paste the last cut or copy calls for: 1921 a unit, 1926 a
  // reference, 1935 text; 1000 after none.
  virtual std::int32_t PasteCommand() const;

  static MkExportMgr* Instance();
  static void SetInstance(MkExportMgr* manager);

 private:
  std::int32_t m_clipboardCommand = 0;
};
