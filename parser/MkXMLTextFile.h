// An XML text file: the markup text file read by the XML parse manager.
#pragma once

#include "parser/MkSGMLTextFile.h"

class MkXMLTextFile : public MkSGMLTextFile {
  VK_DECLARE_CLASS(MkXMLTextFile)
 public:
  MkXMLTextFile() = default;

  std::string GetDefaultExtension() override;
  MkMultiFile* NewFileOfSameKind() override;
  MkOwner<MkParseMgrML> NewParseMgr() override;
  std::int32_t GetSyntaxKind() const override;
  std::int32_t GetMarkupCommand() const override;
};
