/*
 * Builds a file's title from its path and copy number.
 */
#include "foundation/MkMultiFile.h"

#include "foundation/MkHandle.h"
#include "kit/core/vpath.h"

VK_DEFINE_CLASS(MkMultiFile, vinstance)

void MkMultiFile::Init() {
  vinstance::Init();
  m_path.clear();
  m_copyNumber = 0;
}

MkHandle* MkMultiFile::GetTitle() {
  std::string title = m_path.empty() ? std::string() : vpath::LastPart(m_path);
  // Copy 2 of "a.xml" gives "a.xml:(2)"; 0 and 1 add nothing.
  if (m_copyNumber > 1) title += ":(" + std::to_string(m_copyNumber) + ")";
  return new MkHandle(std::string_view(title));
}
