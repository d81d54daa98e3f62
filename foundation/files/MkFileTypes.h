// The file types the editor tells apart: the four-character tags a file name's extension gives,
// the codes that choose a file class, and which names the editor opens in its own format.
#pragma once

#include <cstdint>
#include <string_view>

#include "foundation/ports/MkFileCommands.h"

namespace MkFileType {

// A tag holds its letters in reading order, the first in the highest byte;
// a three-letter tag has a zero highest byte.
constexpr std::uint32_t Tag(std::string_view letters) {
  std::uint32_t tag = 0;
  for (char c : letters) tag = (tag << 8) | static_cast<unsigned char>(c);
  return tag;
}

inline constexpr std::uint32_t kTagText = Tag("TEXT");
inline constexpr std::uint32_t kTagDFP = Tag("DFP");
inline constexpr std::uint32_t kTagVKO = Tag("VKO");
inline constexpr std::uint32_t kTagTemplate = Tag("TMPL");
inline constexpr std::uint32_t kTagGIF = Tag("GIF");
inline constexpr std::uint32_t kTagXML = Tag("XML");
inline constexpr std::uint32_t kTagSGML = Tag("SGML");
inline constexpr std::uint32_t kTagPict = Tag("PICT");

// The codes that select a file class (NewFileForType) are MkFileTypeCode's;
// these two name no class the application makes for a file name.
inline constexpr std::int32_t kPict = 10002;     // a picture type no class reads
inline constexpr std::int32_t kCatalog = MkFileTypeCode::kCatalog;

// The tag of a path: the text from the last "." of its last component to the end, compared
// without regard to case; 'TEXT' for anything else. The last one, so that a name the editor
// proposes ("test-4.5.vko" for "test-4.5.xml") opens as the kind it was written as.
std::uint32_t TagForName(std::string_view path);
// The code of a tag; 10005 for a tag no code names.
std::int32_t CodeForTag(std::uint32_t tag);
// The code the path's name selects.
std::int32_t CodeForName(std::string_view path);
// Whether the editor opens a file of that name in its own format (a document or a template):
// the only names the own format is written under, and names nothing else is written under.
bool OpensInOwnFormat(std::string_view path);
// What a file of that name opens as, for a message: "VAREK's own format", "markup text", "a GIF
// picture" or "a \".DFP\" file".
std::string_view KindOfName(std::string_view path);

}  // namespace MkFileType
