/*
 * Gives the markup text file its XML answers: extension, type of a new file, parse manager, syntax
 * kind and markup command.
 */
#include "parser/MkXMLTextFile.h"

#include "foundation/ports/MkFileCommands.h"
#include "foundation/ports/MkOutputCodes.h"
#include "parser/MkParseMgrXML.h"

VK_DEFINE_CLASS(MkXMLTextFile, MkSGMLTextFile)

std::string MkXMLTextFile::GetDefaultExtension() { return ".xml"; }

MkMultiFile* MkXMLTextFile::NewFileOfSameKind() { return NewFileForType(MkFileTypeCode::kXMLTextAlt); }

// The owner made for the XML type gives the manager up to one of the base type.
MkOwner<MkParseMgrML> MkXMLTextFile::NewParseMgr() { return MkOwner<MkParseMgrML>(MkMake<MkParseMgrXML>().release()); }

std::int32_t MkXMLTextFile::GetSyntaxKind() const { return MkParseMgr::kXML; }

std::int32_t MkXMLTextFile::GetMarkupCommand() const { return MkOutputCode::kXML; }
