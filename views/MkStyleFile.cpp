#include "views/MkStyleFile.h"

#include <limits>

#include "foundation/base/MkGlobalMethods.h"
#include "foundation/base/MkIList.h"
#include "kit/core/vexception.h"
#include "kit/core/vfs.h"
#include "kit/core/vsentinel.h"
#include "views/MkPGTMgr.h"
#include "views/MkStyleMgr.h"

VK_DEFINE_CLASS(MkStyleFile, MkObject)

namespace {

// A 16-bit value of a record; nothing for a text that is no number or a
// number beyond 16 bits.
bool ToShort(const std::string& value, std::int16_t& out) {
  std::int32_t n = MkStringToInt(value);
  if (n == kMkBadNumber) return false;
  if (n < std::numeric_limits<std::int16_t>::min() || n > std::numeric_limits<std::int16_t>::max())
    return false;
  out = static_cast<std::int16_t>(n);
  return true;
}

bool IsStyleRecord(std::int32_t code) { return (code >= 100 && code <= 110) || (code >= 120 && code <= 124); }

}  // namespace

MkStyleFile::MkStyleFile(MkIList* names, Target* target) : m_names(names), m_target(target) { Init(); }

void MkStyleFile::SetFileInProgramDir(const std::string& name) {
  std::string directory = vfs::ProgramDirectory();
  if (!directory.empty() && directory.back() != '/') directory += '/';
  m_path = directory + name;
}

bool MkStyleFile::Exists() const { return !m_path.empty() && vfs::Exists(m_path); }

void MkStyleFile::Load() {
  if (!Exists()) return;
  std::string text;
  try {
    text = vfs::ReadWhole(m_path);
  } catch (const vfileError& error) {
    MkShowMessage("The file " + m_path + " could not be read (" + error.Reason() + "); it is skipped.");
    return;
  }
  m_directory.clear();
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = text.find_first_of("\r\n", at);
    if (end == std::string::npos) end = text.size();
    std::string record = text.substr(at, end - at);
    at = end + 1;
    if (record.empty()) continue;  // the LF of a CR LF, or a blank line
    std::size_t comma = record.find(',');
    std::int32_t code = MkStringToInt(record.substr(0, comma));
    std::string value = comma == std::string::npos ? std::string() : record.substr(comma + 1);
    bool known = code == kConfigMode || code == kConfigName || (code >= kCurrentDirectory && code <= kPageSlack) ||
                 IsStyleRecord(code);
    if (!known) break;  // 9999 or any other code ends the file
    Act(code, value);
  }
  if (!m_directory.empty() && vfs::Exists(m_directory)) {
    vframe([&] { vfs::SetCurrentDirectory(m_directory); });
  }
}

void MkStyleFile::Act(std::int32_t code, const std::string& value) {
  std::int16_t number = 0;
  switch (code) {
    case kConfigMode:
      if (m_target && ToShort(value, number)) m_target->SetConfigMode(number);
      break;
    case kConfigName:
      if (m_names) m_names->AppendName(std::make_unique<std::string>(value));  // the list takes the name
      break;
    case kCurrentDirectory:
      m_directory = value;
      break;
    case kOpenFile:
      if (m_target) m_target->OpenAfterStart(value);
      break;
    case kPreferences: {
      // The word is 16 bits, written signed or not.
      std::int32_t word = MkStringToInt(value);
      MkStyleMgr* styles = MkStyleMgr::Instance();
      if (styles && word != kMkBadNumber && word >= std::numeric_limits<std::int16_t>::min() && word <= 0xffff)
        styles->SetOptions(static_cast<std::int16_t>(static_cast<std::uint16_t>(word)));
      break;
    }
    case kPageLength:
      MkPGTMgr::SetPageLength(MkStringToInt(value));
      break;
    case kPageSlack:
      MkPGTMgr::SetPageSlack(MkStringToInt(value));
      break;
    default:
      break;  // style records: read past until the styles are built
  }
}
