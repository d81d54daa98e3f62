// The style file reader: the text records (a code, a comma, a value) of the
// configuration file and of the style list. So far it acts on the codes the
// configuration file uses; the style records (100 to 124) are read past
// until the styles themselves are built, and nothing is written yet.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/base/MkObject.h"

class MkIList;

class MkStyleFile : public MkObject {
  VK_DECLARE_CLASS(MkStyleFile)
 public:
  // Record codes.
  static constexpr std::int32_t kConfigMode = 701;
  static constexpr std::int32_t kConfigName = 702;
  static constexpr std::int32_t kCurrentDirectory = 9000;
  static constexpr std::int32_t kOpenFile = 9001;
  static constexpr std::int32_t kPreferences = 9002;
  static constexpr std::int32_t kPageLength = 9003;
  static constexpr std::int32_t kPageSlack = 9004;
  static constexpr std::int32_t kEnd = 9999;

  // What the configuration records set in the application.
  class Target {
   public:
    virtual ~Target() = default;
    virtual void SetConfigMode(std::int16_t mode) = 0;
    // A file to open once the event loop runs.
    virtual void OpenAfterStart(const std::string& path) = 0;
  };

  MkStyleFile() = default;
  // Configuration names go to `names` (the caller's); the other records to
  // `target` (the caller's; may be null).
  MkStyleFile(MkIList* names, Target* target);

  void SetPath(std::string path) { m_path = std::move(path); }
  // The file of that name in the program's directory.
  void SetFileInProgramDir(const std::string& name);
  const std::string& GetPath() const { return m_path; }
  bool Exists() const;

  // Reads the records until 9999, a code it does not know, or the end of
  // the file. A value that is not a number (701, 9002 to 9004) is skipped;
  // the directory of 9000 becomes current at the end when it exists. A file
  // that cannot be read (a directory, a failed read) is told, naming it and
  // why, and read as none.
  void Load();

 private:
  void Act(std::int32_t code, const std::string& value);

  MkIList* m_names = nullptr;  // not owned
  Target* m_target = nullptr;  // not owned
  std::string m_path;
  std::string m_directory;
};
