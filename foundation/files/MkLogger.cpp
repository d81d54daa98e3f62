/*
 * Keeps a fixed set of log channels, each a record found by its number, and writes lines to the
 * file behind it. InitChannel takes a free record and opens the file, LogText and LogHandle write,
 * and CloseChannel ends the file and frees the record through RemoveChannel. The write handle
 * decides whether a channel writes: after a failed open or write it is null, and the channel stays
 * taken but silent. Problems are shown to the user, not returned to the caller.
 */
#include "foundation/files/MkLogger.h"

#include <memory>

#include "foundation/base/MkFileStream.h"
#include "foundation/base/MkGlobalMethods.h"
#include "foundation/base/MkHandle.h"
#include "foundation/base/MkStringMethods.h"
#include "foundation/ports/MkFileCommands.h"
#include "foundation/ports/MkShellQueries.h"
#include "kit/core/vexception.h"
#include "kit/core/vfile.h"

VK_DEFINE_CLASS(MkLogger, MkVControl)

namespace {
constexpr const char* kDuplicateId = "MkLogger::InitChannel - Duplicate Channel ID. Channel Create failed";
constexpr const char* kNoFreeSlot = "MkLogger::InitChannel - No free logging slots";
constexpr const char* kBadId = "MkLogger::InitChannel - Channel IDs must be above 0. Channel Create failed";
constexpr const char* kNoSuchId = "MkLogger:LogData. No such ChannelID - ";
constexpr const char* kCannotOpen = "The log file could not be opened: ";
constexpr const char* kNoLogFile = "the application made no file object for it";
// An array without a closing zero, so sizeof gives exactly the 2 bytes to write.
constexpr char kLineEnd[] = {'\r', '\n'};
}  // namespace

// Out of line: the records' owners need the whole classes.
MkLogger::MkLogger() = default;

void MkLogger::Init() {
  MkVControl::Init();
  for (Record& channel : m_channels) channel = {};
  m_fileType = kFileType;
}

void MkLogger::Destroy() {
  for (Record& channel : m_channels)
    if (channel.id != 0) RemoveChannel(channel.id);
  MkVControl::Destroy();
}

void MkLogger::CloseAllAndDelete() {
  for (Record& channel : m_channels)
    if (channel.id > 0) CloseChannel(channel.id);
  if (IsOnHeap()) delete this;
}

void MkLogger::InitChannel(std::int32_t id, std::string fileName) {
  if (id < 0) {
    MkShowMessage(kBadId);
    return;
  }
  // When all eleven records are taken, id 0 finds none here and gets the no-free-slot message
  // instead.
  if (RecordOf(id)) {
    // Id 0 finds a free record: it is taken as a duplicate, since 0 marks the free ones.
    MkShowMessage(kDuplicateId);
    return;
  }
  Record* channel = RecordOf(0);
  if (!channel) {
    MkShowMessage(kNoFreeSlot);
    return;
  }
  // From here on the id is taken, even if the file cannot be opened, until the channel is removed.
  channel->id = id;
  channel->name = MkAdopt(new MkHandle(std::string_view(fileName)));
  channel->text = MkAdopt(new MkHandle(std::string_view()));
  channel->file = MkShellQueries::Installed().NewLogFile(MkFileTypeCode::kXMLText, m_fileType);
  // Opened, or emptied when it exists; a file that cannot be opened leaves a channel that
  // writes nothing.
  if (!channel->file) {
    MkShowMessage(std::string(kCannotOpen) + kNoLogFile);
  } else {
    channel->file->SetFile(0, 0, channel->name.get());
    try {
      channel->handle = std::make_unique<vfile>(vfile::OpenForWrite(channel->file->GetFileSpec()));
    } catch (const vfileError& error) {
      MkShowMessage(kCannotOpen + std::string(error.what()));
    }
  }
  // The stream works on the handle without owning it, so it must go before the handle does.
  channel->stream = MkAdopt(new MkFileStream(channel->handle.get()));
}

void MkLogger::CloseChannel(std::int32_t id) {
  MkLogChannel channel = LogData(id);
  if (channel.id <= 0) return;
  LogText(id, kEndOfLog);
  Record* record = RecordOf(id);
  // Writing the end line may have failed and dropped the handle, so it is checked only now.
  if (record && record->handle) {
    try {
      record->handle->Close();
    } catch (const vfileError& error) {
      DropHandle(*record, error.what());
    }
  }
  RemoveChannel(id);
}

void MkLogger::LogText(std::int32_t id, std::string text) {
  MkLogChannel found = LogData(id);
  if (found.id <= 0) return;
  Record* channel = RecordOf(id);
  // A channel without a handle drops the text silently; the user was told when the open or write
  // failed.
  if (!channel->handle) return;
  try {
    channel->stream->WriteBytes(text.data(), static_cast<std::int32_t>(text.size()));
    channel->stream->WriteBytes(kLineEnd, sizeof kLineEnd);
  } catch (const vexception& error) {
    DropHandle(*channel, error.what());
  }
}

// A null handle, or one without text, still logs an empty line: just CR LF.
void MkLogger::LogHandle(std::int32_t id, MkOwner<MkHandle> handle) {
  std::unique_ptr<std::string> text = handle ? handle->TakeText() : nullptr;
  handle.reset();
  LogText(id, text ? std::move(*text) : std::string());
}

MkLogChannel MkLogger::FindChannel(std::int32_t id) const {
  for (const Record& channel : m_channels)
    if (channel.id == id) return channel.View();
  return {};
}

void MkLogger::RemoveChannel(std::int32_t id) {
  Record* channel = RecordOf(id);
  if (!channel) return;
  channel->name.reset();
  channel->stream.reset();
  channel->handle.reset();
  channel->file.reset();
  channel->text.reset();
  // Cleared last: the 0 is what offers the record to InitChannel again.
  channel->id = 0;
}

MkLogChannel MkLogger::LogData(std::int32_t id) {
  MkLogChannel channel = FindChannel(id);
  // Covers id 0 as well, since a free record and no record both come back with id 0.
  if (channel.id == 0) MkShowMessage(kNoSuchId + MkStringMethods::FromInt(id));
  return channel;
}

MkLogger::Record* MkLogger::RecordOf(std::int32_t id) {
  for (Record& channel : m_channels)
    if (channel.id == id) return &channel;
  return nullptr;
}

void MkLogger::DropHandle(Record& channel, const std::string& reason) {
  const std::string* name = channel.name ? channel.name->GetText() : nullptr;
  MkShowMessage("The log file " + (name ? *name : std::string()) + " could not be written: " + reason);
  channel.stream.reset();
  channel.handle.reset();
  // A stream on no handle takes the old one's place, and LogText returns before using it. The id
  // stays in use, so later calls do not report an unknown channel.
  channel.stream = MkAdopt(new MkFileStream(nullptr));
}
