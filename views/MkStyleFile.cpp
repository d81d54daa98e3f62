/*
 * Reads and writes a text of code and value pairs that holds user styles and settings. Load puts
 * the file into a stream, ReadContents takes the pairs and Act handles each one. A begin code
 * opens a pending style, later codes fill it, and the next begin code or the end of the records
 * commits it to the text or table list. Rewrite goes the other way through WriteContents, which
 * leaves out styles and a folder path that the reader would split, skip or drop.
 */
#include "views/MkStyleFile.h"

#include <limits>

#include "foundation/base/MkGlobalMethods.h"
#include "foundation/base/MkHandle.h"
#include "foundation/base/MkHandleStream.h"
#include "foundation/base/MkIList.h"
#include "foundation/base/MkStream.h"
#include "foundation/base/MkStringMethods.h"
#include "kit/core/vexception.h"
#include "kit/core/vfs.h"
#include "kit/core/vsentinel.h"
#include "kit/gui/vfont.h"
#include "views/MkPGTMgr.h"
#include "views/MkStyleCodes.h"
#include "views/MkStyleMgr.h"
#include "views/MkStyleTable.h"
#include "views/MkStyleText.h"

VK_DEFINE_CLASS(MkStyleFile, MkMultiFile)

namespace {

// A value of a style record: a number from 0 that fits 16 bits, else nothing.
bool StyleFileShort(const std::string& value, std::int16_t& out) {
  // A refused value leaves out untouched: 32767 passes, 32768 and -1 do not.
  std::int32_t n = MkStringToInt(value);
  if (n == kMkBadNumber || n < 0 || n > std::numeric_limits<std::int16_t>::max()) return false;
  out = static_cast<std::int16_t>(n);
  return true;
}

// A 16-bit value of a configuration record, signed.
bool StyleFileSigned(const std::string& value, std::int16_t& out) {
  std::int32_t n = MkStringToInt(value);
  if (n == kMkBadNumber || n < std::numeric_limits<std::int16_t>::min() || n > std::numeric_limits<std::int16_t>::max())
    return false;
  out = static_cast<std::int16_t>(n);
  return true;
}

std::string StyleFileNumber(std::int32_t n) { return MkStringMethods::FromInt(n); }

// The fields of the records: each ends at ',', CR, LF or the end, so LF-only, CR-only and CR LF
// lines read alike. Empty fields and comments (a field beginning with '*', up to its end) are
// skipped; an empty answer is the end of the text.
struct StyleFileFields {
  const std::string& text;
  std::size_t at = 0;

  std::string Next() {
    while (at < text.size()) {
      std::size_t end = text.find_first_of(",\r\n", at);
      if (end == std::string::npos) end = text.size();
      std::string field = text.substr(at, end - at);
      // Steps over the one character that ended the field. In CR LF the LF then ends an empty
      // field, which is skipped; at the end of the text this goes past the size and the loop
      // stops.
      at = end + 1;
      if (!field.empty() && field.front() != '*') return field;
    }
    return {};
  }
};

}  // namespace

MkStyleFile::MkStyleFile() = default;

// Init comes first because it clears both pointers. No lists are given, so TextList and TableList
// ask the style manager.
MkStyleFile::MkStyleFile(MkIList* names, Target* target) {
  Init();
  m_names = names;
  m_target = target;
}

MkStyleFile::MkStyleFile(StyleLists lists) {
  Init();
  m_lists = lists;
}

void MkStyleFile::Init() {
  MkMultiFile::Init();
  m_names = nullptr;
  m_target = nullptr;
  m_lists = {};
  m_pendingText.reset();
  m_pendingTable.reset();
  m_usedIds.clear();
  m_idsTaken = false;
  m_haveDirectory = false;
  m_directory.clear();
}

void MkStyleFile::Destroy() {
  m_pendingText.reset();
  m_pendingTable.reset();
  MkMultiFile::Destroy();
}

bool MkStyleFile::Exists() const { return !GetFileSpec().empty() && vfs::Exists(GetFileSpec()); }

// Answers 0 for a missing or unreadable file and 1 otherwise, whatever the records held. The user
// is told of an unreadable file but not of a missing one.
std::int32_t MkStyleFile::Load() {
  if (!Exists()) return 0;
  std::string text;
  try {
    text = vfs::ReadWhole(GetFileSpec());
  } catch (const vfileError& error) {
    MkShowMessage("The file " + GetFileSpec() + " could not be read (" + error.Reason() + "); it is skipped.");
    return 0;
  }
  MkHandle contents{std::string_view(text)};
  MkHandleStream stream(&contents);
  ReadContents(stream);
  return 1;
}

std::int32_t MkStyleFile::ReadContents(MkStream& stream) {
  const std::int64_t size = stream.GetSize();
  if (size < 1) return 1;
  std::string text(static_cast<std::size_t>(size), '\0');
  // Cut to the bytes really read, so that no padding zeros are parsed as a field.
  text.resize(static_cast<std::size_t>(stream.ReadBytes(text.data(), static_cast<std::int32_t>(size))));
  m_haveDirectory = false;
  m_directory.clear();
  StyleFileFields fields{text};
  for (;;) {
    // Code and value are taken in two statements, as the order in which function arguments are
    // evaluated is not fixed. At the end of the text the code is empty, becomes kMkBadNumber and
    // ends the loop through Act's default case.
    std::string code = fields.Next();
    std::int32_t number = code.empty() ? kMkBadNumber : MkStringToInt(code);
    if (!Act(number, fields.Next())) break;
  }
  EndOfRecords();
  return 1;
}

MkIList* MkStyleFile::TextList() {
  // The manager's list is used only when none was given, and is then remembered; without a manager
  // the answer is null.
  if (!m_lists.text && MkStyleMgr::Instance()) m_lists.text = MkStyleMgr::Instance()->TextStyles();
  return m_lists.text;
}

MkIList* MkStyleFile::TableList() {
  if (!m_lists.table && MkStyleMgr::Instance()) m_lists.table = MkStyleMgr::Instance()->TableStyles();
  return m_lists.table;
}

// Text and table styles share one range of ids, so both lists go into the set. It is built at the
// first question and CommitStyle adds to it; ids that others put into the lists later are not
// seen.
bool MkStyleFile::IdFree(std::int32_t id) {
  if (!m_idsTaken) {
    for (MkIList* list : {TextList(), TableList()}) {
      std::int32_t count = list ? list->Count() : 0;
      for (std::int32_t p = 1; p <= count; ++p) m_usedIds.insert(list->NumberAt(p));
    }
    m_idsTaken = true;
  }
  return !m_usedIds.contains(id);
}

void MkStyleFile::CommitStyle() {
  // A user style only: a built-in id, or one in use, would shadow a style and vanish at the
  // next rewrite.
  if (MkOwner<MkStyleText> text = std::move(m_pendingText)) {
    // The pending member is already emptied, so a style refused below goes with this local owner.
    // Id 777 from the begin record, id 12 and a second 2001 are refused; the first 2001 passes if
    // it has a name and no list holds that id.
    std::int32_t id = text->GetId();
    std::string name = text->NameText();
    if (!name.empty() && id != MkStyleCode::kNoId && id >= MkStyleCode::kFirstUserId && IdFree(id)) {
      text->BuildKitStyle();
      if (MkStyleMgr::InsertByName(TextList(), std::make_unique<std::string>(name), id, text.get())) {
        // From here the list owns the style.
        text.release();
        m_usedIds.insert(id);
      }
    }
  }
  if (MkOwner<MkStyleTable> table = std::move(m_pendingTable)) {
    std::int32_t id = table->GetId();
    std::string name = table->NameText();
    if (!name.empty() && id != MkStyleCode::kNoId && id >= MkStyleCode::kFirstUserId && IdFree(id)) {
      if (MkStyleMgr::InsertByName(TableList(), std::make_unique<std::string>(name), id, table.get())) {
        table.release();
        m_usedIds.insert(id);
      }
    }
  }
}

void MkStyleFile::EndOfRecords() {
  CommitStyle();
  // The folder changes only once the records are read; one that does not exist is passed over.
  if (m_haveDirectory && vfs::Exists(m_directory)) vframe([&] { vfs::SetCurrentDirectory(m_directory); });
}

// Answers true to go on and false to end the records. A style code whose number is unusable, or
// that has no pending style of its sort to fill, is passed over and reading continues.
bool MkStyleFile::Act(std::int32_t code, std::string value) {
  std::int16_t number = 0;
  MkStyle* style = m_pendingText ? static_cast<MkStyle*>(m_pendingText.get()) : m_pendingTable.get();
  MkStyleText* text = m_pendingText.get();
  MkStyleTable* table = m_pendingTable.get();
  const bool numeric = StyleFileShort(value, number);
  switch (code) {
    case kBeginText:
      CommitStyle();
      // Starts without a name and with kNoId: unless kName and kId follow, CommitStyle drops it.
      m_pendingText = MkMake<MkStyleText>(MkStyleCode::kNoId, nullptr);
      return true;
    case kBeginTable:
      CommitStyle();
      m_pendingTable = MkMake<MkStyleTable>(MkStyleCode::kNoId, nullptr);
      return true;
    case kName:
      if (style) style->SetName(MkMake<MkHandle>(std::string_view(value)));
      return true;
    case kId:
      if (style && numeric) style->SetId(number);
      return true;
    case kFont:
      if (text) text->SetFont(vfont::FindFromSpec(value));
      return true;
    case kJustification:
      if (text && numeric) text->SetJustification(number);
      return true;
    case kBold:
      if (text && numeric) text->SetBold(number != 0);
      return true;
    case kItalic:
      if (text && numeric) text->SetItalic(number != 0);
      return true;
    case kUnderline:
      if (text && numeric) text->SetUnderline(number != 0);
      return true;
    case kInset:
      if (text && numeric) text->SetValue(number);
      return true;
    case kAdornText:
      if (text) {
        MkHandle adorn{std::string_view(value)};
        text->SetAdornText(&adorn);
      }
      return true;
    case kColour:
      if (text && numeric) text->SetColour(number);
      return true;
    case kRowHeight:
      if (table && numeric) table->SetRowHeight(number);
      return true;
    case kColumnWidth:
      if (table && numeric) table->SetColumnWidth(number);
      return true;
    case kColumns:
      if (table && numeric) table->SetColumnCount(number);
      return true;
    case kTableModel:
      if (table && numeric) {
        table->SetTableModel(number);
        // The file has no record for the kind; it follows from the model: 301 gives kind 103, any
        // other model 102.
        table->SetKind(number == MkStyleCode::kModelTextTable ? MkStyleCode::kKindTextTable : MkStyleCode::kKindTable);
      }
      return true;
    case kConfigMode:
      // Parsed again, since the number above comes from a reader that refuses negative values.
      if (m_target && StyleFileSigned(value, number)) m_target->SetConfigMode(number);
      return true;
    case kConfigName:
      if (m_names) m_names->AppendName(std::make_unique<std::string>(value));  // the list takes the name
      return true;
    case kCurrentDirectory:
      m_directory = value;
      m_haveDirectory = true;
      return true;
    case kOpenFile:
      if (m_target) m_target->OpenAfterStart(value);
      return true;
    case kPreferences: {
      // The word is 16 bits, written signed or not.
      std::int32_t word = MkStringToInt(value);
      MkStyleMgr* styles = MkStyleMgr::Instance();
      // Both spellings give the same bits: 65535 and -1 both become -1, and 40000 becomes -25536.
      // Numbers outside the range are ignored.
      if (styles && word != kMkBadNumber && word >= std::numeric_limits<std::int16_t>::min() && word <= 0xffff)
        styles->SetOptions(static_cast<std::int16_t>(static_cast<std::uint16_t>(word)));
      return true;
    }
    case kPageLength:
      MkPGTMgr::SetPageLength(MkStringToInt(value));
      return true;
    case kPageSlack:
      MkPGTMgr::SetPageSlack(MkStringToInt(value));
      return true;
    default:
      return false;  // 9999 and every code it does not know end the records
  }
}

// Tells why a text would not come back through StyleFileFields, or null when it would. An empty
// value does the most harm: the reader skips it and takes the next record's code as the value, so
// the pairs after it are shifted. The test for empty also has to come before front().
const char* MkStyleFile::RecordProblem(const std::string& text) {
  if (text.empty()) return "is empty";
  if (text.find(',') != std::string::npos) return "holds a comma";
  if (text.find('\r') != std::string::npos || text.find('\n') != std::string::npos) return "holds a line end";
  if (text.front() == '*') return "begins with \"*\"";
  return nullptr;
}

namespace {

// Tells why a style is left out of the file; false.
bool StyleFileLeftOut(const std::string& name, const std::string& field, const std::string& why) {
  MkShowMessage("The style \"" + name + "\" was not written: its " + field + " " + why +
                ", which would not read back.");
  return false;
}

}  // namespace

bool MkStyleFile::WriteTextStyle(MkStream& stream, MkStyleText* style) {
  const std::string name = style->NameText();
  // The checks all run before the first record is written, so a style that is left out leaves
  // nothing half written in the stream.
  if (const char* why = RecordProblem(name)) return StyleFileLeftOut(name, "name", why);
  const std::string adorn = style->AdornText();
  if (style->GetAdornText() && !adorn.empty())
    if (const char* why = RecordProblem(adorn)) return StyleFileLeftOut(name, "adornment text", why);
  const vfont* font = style->GetFont() ? style->GetFont() : MkStyleMgr::DefaultFont();
  if (const char* why = RecordProblem(font->GetSpec())) return StyleFileLeftOut(name, "font", why);
  const struct {
    const char* field;
    std::int32_t value;
  } numbers[] = {{"justification", style->GetJustification()}, {"colour", style->GetColour()}, {"inset", style->GetValue()}};
  // StyleFileShort refuses numbers below 0, so such a value would be dropped on reading.
  for (const auto& n : numbers)
    if (n.value < 0) return StyleFileLeftOut(name, n.field, "is below 0");
  stream.WriteRecord(kBeginText, kBeginValue);
  stream.WriteRecord(kId, StyleFileNumber(style->GetId()));
  stream.WriteRecord(kName, name);
  stream.WriteRecord(kFont, font->GetSpec());
  stream.WriteRecord(kJustification, StyleFileNumber(style->GetJustification()));
  stream.WriteRecord(kBold, StyleFileNumber(style->GetBold() ? 1 : 0));
  stream.WriteRecord(kItalic, StyleFileNumber(style->GetItalic() ? 1 : 0));
  stream.WriteRecord(kUnderline, StyleFileNumber(style->GetUnderline() ? 1 : 0));
  stream.WriteRecord(kColour, StyleFileNumber(style->GetColour()));
  stream.WriteRecord(kInset, StyleFileNumber(style->GetValue()));
  if (!adorn.empty()) stream.WriteRecord(kAdornText, adorn);
  return true;
}

// Works as WriteTextStyle does: checks first, then the begin record that opens the pending style.
// The kind is not written, because Act derives it from the table model.
bool MkStyleFile::WriteTableStyle(MkStream& stream, MkStyleTable* style) {
  const std::string name = style->NameText();
  if (const char* why = RecordProblem(name)) return StyleFileLeftOut(name, "name", why);
  const struct {
    const char* field;
    std::int32_t value;
  } numbers[] = {{"row height", style->GetRowHeight()},
                 {"column width", style->GetColumnWidth()},
                 {"number of columns", style->GetColumnCount()},
                 {"table model", style->GetTableModel()}};
  for (const auto& n : numbers)
    if (n.value < 0) return StyleFileLeftOut(name, n.field, "is below 0");
  stream.WriteRecord(kBeginTable, kBeginValue);
  stream.WriteRecord(kId, StyleFileNumber(style->GetId()));
  stream.WriteRecord(kName, name);
  stream.WriteRecord(kRowHeight, StyleFileNumber(style->GetRowHeight()));
  stream.WriteRecord(kColumnWidth, StyleFileNumber(style->GetColumnWidth()));
  stream.WriteRecord(kColumns, StyleFileNumber(style->GetColumnCount()));
  stream.WriteRecord(kTableModel, StyleFileNumber(style->GetTableModel()));
  return true;
}

// Built-in styles, with ids below 2000, are passed over, as CommitStyle would refuse them on
// reading. A style that is left out does not stop the others. The configuration codes, the file to
// open and the page numbers are read by Act but not written here.
std::int32_t MkStyleFile::WriteContents(MkStream& stream) {
  if (MkIList* list = TextList()) {
    for (std::int32_t p = 1; p <= list->Count(); ++p) {
      auto* style = static_cast<MkStyleText*>(list->ObjectAt(p));
      if (style && style->GetId() >= MkStyleCode::kFirstUserId) WriteTextStyle(stream, style);
    }
  }
  if (MkIList* list = TableList()) {
    for (std::int32_t p = 1; p <= list->Count(); ++p) {
      auto* style = static_cast<MkStyleTable*>(list->ObjectAt(p));
      if (style && style->GetId() >= MkStyleCode::kFirstUserId) WriteTableStyle(stream, style);
    }
  }
  const std::string directory = vfs::CurrentDirectory();
  // A path with a comma would be cut at the comma, so the user is told and only this record is
  // left out.
  if (const char* why = RecordProblem(directory))
    MkShowMessage("The current folder " + directory + " was not written: its path " + why + ", which would not read back.");
  else
    stream.WriteRecord(kCurrentDirectory, directory);
  MkStyleMgr* styles = MkStyleMgr::Instance();
  stream.WriteRecord(kPreferences, StyleFileNumber(styles ? styles->GetOptions() : 0));
  // Act has no case for kEnd, so its default ends the reading here.
  stream.WriteRecord(kEnd, kBeginValue);
  return 1;
}

bool MkStyleFile::Rewrite() {
  // The target is the file itself. The callback does the writing, so an exception that leaves
  // OpenForWrite, of whatever type, ends in the message below and the answer false.
  SetTargetSpec(GetFileSpec());
  try {
    OpenForWrite([this](MkStream& stream) { WriteContents(stream); });
  } catch (...) {
    MkShowMessage("The style list " + GetFileSpec() + " could not be rewritten (" + ReasonOf(std::current_exception()) +
                  "); it keeps what it held before.");
    return false;
  }
  return true;
}

// Serves kOutputCommand only: another command answers 0 and leaves both flags and the target as
// they were.
std::int32_t MkStyleFile::PrepareOutput(std::int32_t command, std::int32_t, std::int32_t& keepOriginal,
                                        std::int32_t& keepPath) {
  if (command != kOutputCommand) return 0;
  SetTargetSpec(ChooseOutputFile(command, nullptr));
  keepOriginal = 1;
  keepPath = 1;
  return 1;
}
