// HTML 4.01 documents written for the tests: an internal subset of the shape of the HTML 4.01
// Strict DTD (the same omissible tags, CDATA content and exceptions), and an instance that
// leaves out the end tags of P and LI and writes every start tag.
#pragma once

namespace sgmltest {

inline constexpr const char* kHTMLShapedSubset =
    "<!DOCTYPE HTML [\n"
    "<!ENTITY % heading \"H1|H2\">\n"
    "<!ENTITY % list \"UL | OL\">\n"
    "<!ENTITY % fontstyle \"TT | I | B\">\n"
    "<!ENTITY % phrase \"EM | STRONG | CODE\">\n"
    "<!ENTITY % special \"A | IMG | BR | SCRIPT\">\n"
    "<!ENTITY % inline \"#PCDATA | %fontstyle; | %phrase; | %special;\" -- text and its markup -->\n"
    "<!ENTITY % block \"P | %heading; | %list; | PRE | DIV\">\n"
    "<!ENTITY % flow \"%block; | %inline;\">\n"
    "<!ELEMENT HTML O O (HEAD, BODY)>\n"
    "<!ELEMENT HEAD O O (TITLE) +(SCRIPT|STYLE|META)>\n"
    "<!ELEMENT TITLE - - (#PCDATA) -(SCRIPT|STYLE|META)>\n"
    "<!ELEMENT META - O EMPTY>\n"
    "<!ELEMENT (SCRIPT|STYLE) - - CDATA>\n"
    "<!ELEMENT BODY O O (%block;|SCRIPT)+ +(INS|DEL)>\n"
    "<!ELEMENT (%heading;) - - (%inline;)*>\n"
    "<!ELEMENT P - O (%inline;)*>\n"
    "<!ELEMENT (%fontstyle;|%phrase;) - - (%inline;)*>\n"
    "<!ELEMENT A - - (%inline;)* -(A)>\n"
    "<!ELEMENT (IMG|BR) - O EMPTY>\n"
    "<!ELEMENT (UL|OL) - - (LI)+>\n"
    "<!ELEMENT LI - O (%flow;)*>\n"
    "<!ELEMENT PRE - - (%inline;)* -(IMG)>\n"
    "<!ELEMENT DIV - - (%flow;)*>\n"
    "<!ELEMENT (INS|DEL) - - (%flow;)*>\n"
    "<!ATTLIST P align (left|center|right|justify) #IMPLIED>\n"
    "<!ATTLIST A href CDATA #IMPLIED>\n"
    "<!ATTLIST IMG src CDATA #REQUIRED alt CDATA #REQUIRED>\n"
    "<!ATTLIST (UL|OL) compact (compact) #IMPLIED>\n"
    "<!ATTLIST (SCRIPT|STYLE) type CDATA #REQUIRED>\n"
    "]>\n";

// The document element's start tag is written, end tags of P and LI are left out, names are
// written in mixed case.
inline constexpr const char* kHTMLInstance =
    "<html>\n"
    "<head><title>Test</title>\n"
    "<style type=\"text/css\">p > b { color: red }</style>\n"
    "</head>\n"
    "<BODY>\n"
    "<h1>Heading</h1>\n"
    "<p align=center>First <b>bold</b> and <A href=\"x.html\">link</a>\n"
    "<p>Second<ins>inserted</ins>\n"
    "<ul compact><li>one<li>two <em>em</em><li><p>para in li</ul>\n"
    "<script type=\"text/javascript\">if (a < b && c) document.write(\"<p>no</p>\");</script>\n"
    "<p>Last<br>line\n"
    "</body>\n"
    "</html>\n";

}  // namespace sgmltest
