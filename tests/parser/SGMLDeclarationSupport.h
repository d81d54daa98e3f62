// An SGML declaration of the shape HTML's has, its quantity set's lines given by the test,
// and the HTML one itself for documents that want it in front.
#pragma once

#include <string>

namespace sgmltest {

// The declaration with `quantities` after QUANTITY SGMLREF (an empty text names none).
inline std::string SGMLDeclaration(const std::string& quantities) {
  return "<!SGML \"ISO 8879:1986\"\n"
         "  CHARSET BASESET \"ISO 646IRV:1991//CHARSET International Reference Version (IRV)//ESC 2/8 4/2\"\n"
         "    DESCSET 0 9 UNUSED 9 2 9 11 2 UNUSED 13 1 13 14 18 UNUSED 32 95 32 127 1 UNUSED\n"
         "  CAPACITY SGMLREF TOTALCAP 150000 GRPCAP 150000\n"
         "  SCOPE DOCUMENT\n"
         "  SYNTAX SHUNCHAR CONTROLS 0 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21 22 23 24 25 26\n"
         "      27 28 29 30 31 127\n"
         "    BASESET \"ISO 646IRV:1991//CHARSET International Reference Version (IRV)//ESC 2/8 4/2\"\n"
         "    DESCSET 0 128 0\n"
         "    FUNCTION RE 13 RS 10 SPACE 32 TAB SEPCHAR 9\n"
         "    NAMING LCNMSTRT \"\" UCNMSTRT \"\" LCNMCHAR \".-\" UCNMCHAR \".-\"\n"
         "      NAMECASE GENERAL YES ENTITY NO\n"
         "    DELIM GENERAL SGMLREF SHORTREF SGMLREF\n"
         "    NAMES SGMLREF\n"
         "    QUANTITY SGMLREF " +
         quantities +
         "\n"
         "  FEATURES MINIMIZE DATATAG NO OMITTAG YES RANK NO SHORTTAG YES\n"
         "    LINK SIMPLE NO IMPLICIT NO EXPLICIT NO\n"
         "    OTHER CONCUR NO SUBDOC NO FORMAL YES\n"
         "  APPINFO NONE>\n";
}

// HTML 4.01's own declaration, as the HTML DTD packages ship it, shortened only in its comments.
inline constexpr const char* kHTMLDeclaration =
    "<!SGML \"ISO 8879:1986 (WWW)\"\n"
    "  CHARSET BASESET \"ISO Registration Number 177//CHARSET ISO/IEC 10646-1:1993 UCS-4 with\n"
    "      implementation level 3//ESC 2/5 2/15 4/6\"\n"
    "    DESCSET 0 9 UNUSED 9 2 9 11 2 UNUSED 13 1 13 14 18 UNUSED 32 95 32 127 1 UNUSED\n"
    "      128 32 UNUSED 160 55136 160 55296 2048 UNUSED -- SURROGATES -- 57344 1056768 57344\n"
    "  CAPACITY SGMLREF TOTALCAP 150000 GRPCAP 150000 ENTCAP 150000\n"
    "  SCOPE DOCUMENT\n"
    "  SYNTAX SHUNCHAR CONTROLS 0 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16\n"
    "      17 18 19 20 21 22 23 24 25 26 27 28 29 30 31 127\n"
    "    BASESET \"ISO 646IRV:1991//CHARSET International Reference Version (IRV)//ESC 2/8 4/2\"\n"
    "    DESCSET 0 128 0\n"
    "    FUNCTION RE 13 RS 10 SPACE 32 TAB SEPCHAR 9\n"
    "    NAMING LCNMSTRT \"\" UCNMSTRT \"\" LCNMCHAR \".-_:\" UCNMCHAR \".-_:\"\n"
    "      NAMECASE GENERAL YES ENTITY NO\n"
    "    DELIM GENERAL SGMLREF HCRO \"&#38;#x\" -- 38 is the number for ampersand --\n"
    "      SHORTREF SGMLREF\n"
    "    NAMES SGMLREF\n"
    "    QUANTITY SGMLREF ATTCNT 60 ATTSPLEN 65536 LITLEN 65536 NAMELEN 65536 PILEN 65536\n"
    "      TAGLVL 100 TAGLEN 65536 GRPGTCNT 150 GRPCNT 64\n"
    "  FEATURES MINIMIZE DATATAG NO OMITTAG YES RANK NO SHORTTAG YES\n"
    "    LINK SIMPLE NO IMPLICIT NO EXPLICIT NO\n"
    "    OTHER CONCUR NO SUBDOC NO FORMAL YES\n"
    "  APPINFO NONE>\n";

}  // namespace sgmltest
