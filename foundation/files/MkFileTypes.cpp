/*
 * Turns a file name into a tag, the tag into a class code, and the code into the callers' answers.
 * Both lookups search constant tables, so an extension with a new tag needs a row in each. The
 * name alone decides; no file is opened.
 */
#include "foundation/files/MkFileTypes.h"

#include <cctype>

#include "kit/core/vpath.h"

namespace MkFileType {

namespace {

struct Extension {
  std::string_view text;
  std::uint32_t tag;
};

// In this order: the first equal one wins.
constexpr Extension kExtensions[] = {
    {".DFP", kTagDFP}, {".VKO", kTagVKO}, {".VKD", kTagVKO}, {".TPL", kTagTemplate},
    {".GIF", kTagGIF}, {".XML", kTagXML}, {".SGM", kTagXML},
};

struct Code {
  std::uint32_t tag;
  std::int32_t code;
};

// The SGML and PICT rows serve only callers that pass the tag themselves, since no extension above
// gives either.
constexpr Code kCodes[] = {
    {kTagGIF, MkFileTypeCode::kGIF},        {kTagDFP, MkFileTypeCode::kDummyParser},
    {kTagXML, MkFileTypeCode::kXMLTextAlt}, {kTagVKO, MkFileTypeCode::kEditorFile},
    {kTagSGML, MkFileTypeCode::kSGMLText},  {kTagPict, kPict},
    {kTagText, MkFileTypeCode::kXMLText},   {kTagTemplate, MkFileTypeCode::kTemplate},
};

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i])))
      return false;
  }
  return true;
}

}  // namespace

std::uint32_t TagForName(std::string_view path) {
  const std::string last = vpath::LastPart(path);
  const std::size_t dot = last.rfind('.');
  if (dot == std::string::npos) return kTagText;
  // The view points into last, which must outlive it. The dot counts: "a.sgm" matches ".SGM", but
  // "a.sgml" gives the longer ".sgml", matches no row and ends as TEXT.
  const std::string_view extension = std::string_view(last).substr(dot);
  for (const Extension& known : kExtensions) {
    if (EqualIgnoringCase(extension, known.text)) return known.tag;
  }
  return kTagText;
}

std::int32_t CodeForTag(std::uint32_t tag) {
  for (const Code& known : kCodes) {
    if (known.tag == tag) return known.code;
  }
  // No name ends here, because each tag TagForName returns has a row.
  return MkFileTypeCode::kUnsupported;
}

std::int32_t CodeForName(std::string_view path) { return CodeForTag(TagForName(path)); }

bool OpensInOwnFormat(std::string_view path) {
  const std::int32_t code = CodeForName(path);
  return code == MkFileTypeCode::kEditorFile || code == MkFileTypeCode::kTemplate;
}

std::string_view KindOfName(std::string_view path) {
  switch (CodeForName(path)) {
    case MkFileTypeCode::kEditorFile:
    case MkFileTypeCode::kTemplate:
      return "VAREK's own format";
    case MkFileTypeCode::kGIF:
      return "a GIF picture";
    case MkFileTypeCode::kDummyParser:
      return "a \".DFP\" file";
    // Unknown extensions land here too: "a.txt" becomes TEXT, then kXMLText.
    default:
      return "markup text";
  }
}

}  // namespace MkFileType
