// A logger in the running application: each channel's file is a markup text file the
// application makes, of the logger's file type, on the path the channel was opened with.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <unistd.h>

#include "foundation/files/MkFileTypes.h"
#include "foundation/ports/MkFileCommands.h"
#include "foundation/files/MkLogger.h"
#include "foundation/files/MkMultiFile.h"
#include "parser/MkSGMLTextFile.h"
#include "tests/app/AppTestSupport.h"

namespace {

TEST(MkLogFiles, ALogChannelWritesThroughAMarkupTextFileTheApplicationMakes) {
  StartedApp app;
  const std::filesystem::path path =
      std::filesystem::temp_directory_path() / ("varek-log-" + std::to_string(::getpid()) + ".log");
  auto logger = MkMake<MkLogger>();
  logger->InitChannel(5, path.string());
  MkLogChannel channel = logger->FindChannel(5);
  ASSERT_NE(channel.file, nullptr);
  EXPECT_STREQ(channel.file->GetClassInfo()->name, "MkSGMLTextFile");
  EXPECT_EQ(channel.file->GetFileType(), MkFileType::Tag(MkLogger::kFileType));
  EXPECT_EQ(channel.file->GetFileSpec(), path.string());
  EXPECT_EQ(app->NewLogFile(MkFileTypeCode::kXMLTextAlt, MkLogger::kFileType), nullptr) << "only 10000 makes one";
  logger->LogText(5, "line");
  logger->CloseChannel(5);
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  EXPECT_EQ(bytes.str(), "line\r\n\r ------ End Of Log ----- \r\r\n");
  std::filesystem::remove(path);
}

}  // namespace
