// Diagnostic text written to files: up to eleven channels, each a number the caller chooses
// bound to one text file, take lines of text; closing a channel ends its file with an
// end-of-log line. Each channel's file is a file object the application makes (a markup text
// file), written through a kit handle on its path. Nothing in the editor makes a logger; it is
// there for whoever needs one.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "foundation/base/MkVControl.h"
#include "foundation/files/MkMultiFile.h"

class MkFileStream;
class MkHandle;
class vfile;

// A view of one channel, as FindChannel hands it out: the logger's record owns what it points at.
struct MkLogChannel {
  // 0 marks a free record; ids in use are above 0.
  std::int32_t id = 0;
  MkHandle* name = nullptr;
  // Made with the channel and never written to.
  MkHandle* text = nullptr;
  // The channel's file object, as the application made it; null when it made none.
  MkMultiFile* file = nullptr;
  // The file's write handle; null when the file could not be opened or a write to it failed.
  vfile* handle = nullptr;
  MkFileStream* stream = nullptr;
};

class MkLogger : public MkVControl {
  VK_DECLARE_CLASS(MkLogger)
 public:
  static constexpr int kChannelCount = 11;
  // The kit file-type code every channel's file gets.
  static constexpr const char* kFileType = "text";
  // Written through LogText when a channel closes.
  static constexpr const char* kEndOfLog = "\r ------ End Of Log ----- \r";

  MkLogger();

  // MkVControl's, then every channel free.
  void Init() override;
  // Frees every channel without writing its end line.
  void Destroy() override;

  // Closes every open channel, then deletes the logger.
  virtual void CloseAllAndDelete();
  // A new channel on a file made (or emptied) under `fileName`, its file object from the
  // application. A duplicate id, an id not above 0 or no free record is told to the user and
  // makes nothing.
  virtual void InitChannel(std::int32_t id, std::string fileName);
  // Writes the end-of-log line, closes the file and frees the record.
  virtual void CloseChannel(std::int32_t id);
  // The text's bytes as they are, then CR LF.
  virtual void LogText(std::int32_t id, std::string text);
  // The handle is deleted before its text is logged.
  virtual void LogHandle(std::int32_t id, MkOwner<MkHandle> handle);
  // The first record with the id (0 finds a free one), or a record of zeros.
  virtual MkLogChannel FindChannel(std::int32_t id) const;
  // Frees the record without writing or closing through the kit; nothing for an unknown id.
  virtual void RemoveChannel(std::int32_t id);
  // FindChannel, telling the user when no channel has the id.
  virtual MkLogChannel LogData(std::int32_t id);

  const std::string& GetFileType() const { return m_fileType; }

 private:
  // A channel as the logger holds it.
  struct Record {
    std::int32_t id = 0;
    MkOwner<MkHandle> name;
    MkOwner<MkHandle> text;
    MkOwner<MkMultiFile> file;
    std::unique_ptr<vfile> handle;
    MkOwner<MkFileStream> stream;

    MkLogChannel View() const { return {id, name.get(), text.get(), file.get(), handle.get(), stream.get()}; }
  };

  Record* RecordOf(std::int32_t id);
  // A failed write or close is told once and leaves the channel writing nothing.
  void DropHandle(Record& channel, const std::string& reason);

  Record m_channels[kChannelCount];
  std::string m_fileType;
};
