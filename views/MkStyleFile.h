// The style file: text records of a code, a comma and a value, ended by CR LF. One reader
// serves the configuration file, the style list "VkStyles.txt" and a style file the user
// names; the writer writes the user's text and table styles and the closing records. What
// would not read back as written is never written: such a style, or the directory record, is
// left out and the user told which field it was.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_set>

#include "foundation/base/MkOwner.h"
#include "foundation/files/MkMultiFile.h"

class MkIList;
class MkStyleTable;
class MkStyleText;

class MkStyleFile : public MkMultiFile {
  VK_DECLARE_CLASS(MkStyleFile)
 public:
  // Record codes.
  static constexpr std::int32_t kBeginText = 100;
  static constexpr std::int32_t kName = 101;
  static constexpr std::int32_t kId = 102;
  static constexpr std::int32_t kFont = 103;
  static constexpr std::int32_t kJustification = 104;
  static constexpr std::int32_t kBold = 105;
  static constexpr std::int32_t kItalic = 106;
  static constexpr std::int32_t kUnderline = 107;
  static constexpr std::int32_t kInset = 108;
  static constexpr std::int32_t kAdornText = 109;
  static constexpr std::int32_t kColour = 110;
  static constexpr std::int32_t kBeginTable = 120;
  static constexpr std::int32_t kRowHeight = 121;
  static constexpr std::int32_t kColumnWidth = 122;
  static constexpr std::int32_t kColumns = 123;
  static constexpr std::int32_t kTableModel = 124;
  static constexpr std::int32_t kConfigMode = 701;
  static constexpr std::int32_t kConfigName = 702;
  static constexpr std::int32_t kCurrentDirectory = 9000;
  static constexpr std::int32_t kOpenFile = 9001;
  static constexpr std::int32_t kPreferences = 9002;
  static constexpr std::int32_t kPageLength = 9003;
  static constexpr std::int32_t kPageSlack = 9004;
  static constexpr std::int32_t kEnd = 9999;
  static constexpr const char* kBeginValue = "+++";
  // The command that writes a style file the user names.
  static constexpr std::int32_t kOutputCommand = 3151;

  // What the configuration records set in the application.
  class Target {
   public:
    virtual ~Target() = default;
    virtual void SetConfigMode(std::int16_t mode) = 0;
    // A file to open once the event loop runs.
    virtual void OpenAfterStart(const std::string& path) = 0;
  };
  // The lists styles are committed into (not owned); an unset one is the style manager's.
  struct StyleLists {
    MkIList* text = nullptr;
    MkIList* table = nullptr;
  };

  MkStyleFile();
  // Configuration names go to `names` (the caller's); the other records to
  // `target` (the caller's; may be null).
  MkStyleFile(MkIList* names, Target* target);
  explicit MkStyleFile(StyleLists lists);

  void Init() override;
  void Destroy() override;

  void SetPath(std::string path) { SetFileSpec(std::move(path)); }
  const std::string& GetPath() const { return GetFileSpec(); }
  bool Exists() const;

  // Reads the records until 9999, a code it does not know, or the end of
  // the file. A value that is not a number is skipped; the directory of 9000
  // becomes current at the end when it exists. A file that cannot be read
  // (a directory, a failed read) is told, naming it and why, and read as none.
  std::int32_t Load() override;
  std::int32_t ReadContents(MkStream& stream) override;
  // The user's styles (ids from 2000), then 9000, 9002 and 9999.
  std::int32_t WriteContents(MkStream& stream) override;
  // Replaces the file's contents through a temporary file; a failure keeps the old file and
  // tells why. False then.
  bool Rewrite();
  // 3151: the file the user names, kept beside; nothing for other commands.
  std::int32_t PrepareOutput(std::int32_t command, std::int32_t savedOnce, std::int32_t& keepOriginal,
                             std::int32_t& keepPath) override;
  MkMultiFile* NewFileOfSameKind() override { return nullptr; }

  // What keeps a value from reading back as written; null when nothing does.
  static const char* RecordProblem(const std::string& text);

 private:
  // False when the code ends the records.
  bool Act(std::int32_t code, std::string value);
  void CommitStyle();
  void EndOfRecords();
  MkIList* TextList();
  MkIList* TableList();
  bool IdFree(std::int32_t id);
  bool WriteTextStyle(MkStream& stream, MkStyleText* style);
  bool WriteTableStyle(MkStream& stream, MkStyleTable* style);

  MkIList* m_names = nullptr;  // not owned
  Target* m_target = nullptr;  // not owned
  StyleLists m_lists;          // not owned
  MkOwner<MkStyleText> m_pendingText;
  MkOwner<MkStyleTable> m_pendingTable;
  std::unordered_set<std::int32_t> m_usedIds;
  bool m_idsTaken = false;
  bool m_haveDirectory = false;
  std::string m_directory;
};
