// The check that every XML text a fuzz target sees written must pass: libxml2, the library of
// xmllint, reads it as a well-formed document, loading and fetching nothing it names (as
// `xmllint --noout` does). A reference to an entity the text does not declare is no fault where
// the text names an external subset, which is not read. A fuzz build without libxml2 checks
// nothing here: the targets' own reading back stays their check.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#if VAREK_FUZZ_LIBXML2
#include <libxml/parser.h>
#include <libxml/xmlerror.h>
#endif

namespace fuzzsupport {

#if VAREK_FUZZ_LIBXML2
inline void IgnoreXMLMessage(void*, const char*, ...) {}
inline void IgnoreXMLError(void*, xmlErrorPtr) {}
#endif

// Empty when libxml2 reads the text as well-formed; else its first complaint.
inline std::string XMLWellFormedFault(std::string_view xml) {
#if VAREK_FUZZ_LIBXML2
  static const bool ready = [] {
    xmlInitParser();
    // Quiet: the fault is answered, never printed on the way.
    xmlSetGenericErrorFunc(nullptr, IgnoreXMLMessage);
    xmlSetStructuredErrorFunc(nullptr, IgnoreXMLError);
    return true;
  }();
  (void)ready;
  xmlResetLastError();
  xmlDocPtr document = xmlReadMemory(xml.data(), static_cast<int>(xml.size()), "written.xml", nullptr,
                                     XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
  if (document) {
    xmlFreeDoc(document);
    return {};
  }
  const xmlError* error = xmlGetLastError();
  std::string fault = error && error->message ? error->message : "not well-formed";
  if (error) fault = "line " + std::to_string(error->line) + ": " + fault;
  return fault;
#else
  (void)xml;
  return {};
#endif
}

// Aborts, printing the text and the fault, unless the text is well-formed XML.
inline void CheckWellFormedXML(std::string_view xml, const char* what) {
  const std::string fault = XMLWellFormedFault(xml);
  if (fault.empty()) return;
  std::fprintf(stderr, "%s is not well-formed XML (%s):\n%.*s\n", what, fault.c_str(), static_cast<int>(xml.size()),
               xml.data());
  std::abort();
}

}  // namespace fuzzsupport
