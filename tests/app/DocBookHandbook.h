// A real DocBook 4.5 document for the scenario tests: a handbook of 331 elements, as writers
// make them (a book with its bookinfo, a preface, four chapters of three sect1 each with paras,
// itemized, ordered and variable lists, program listings, tables with IDs, cross references by
// linkend, and a glossary). It is valid against DocBook 4.5; four of its table entries are empty,
// as the file has them. Written where a test wants it, with Session::WriteFile.
#pragma once

namespace scenario {

// Supplies the whole handbook as one compile-time string, in a raw literal so that quotes and line
// breaks stand as written. The XML declaration must stay directly after the opening parenthesis,
// because XML allows nothing before it, not even a line break. Each linkend names the id of a
// chapter in the same text (install, open, edit or output), so renaming a chapter id means
// changing its references too, and a new id must be unique. Line breaks inside the programlisting
// elements are content, so reflowing those lines changes the document. Being inline, the constant
// can be included by several test sources.
inline constexpr const char* kDocBookHandbook = R"xml(<?xml version="1.0"?>
<!DOCTYPE book PUBLIC "-//OASIS//DTD DocBook XML V4.5//EN"
               "http://www.oasis-open.org/docbook/xml/4.5/docbookx.dtd">
<book id="handbook" lang="en">
<bookinfo><title>The Editor Handbook</title>
<author><firstname>Ada</firstname><surname>Writer</surname></author>
<copyright><year>2024</year><holder>The Editor Project</holder></copyright>
<abstract><para>How to install the editor, open documents, edit their structure and generate output.</para></abstract>
</bookinfo>
<preface id="preface"><title>About This Handbook</title>
<para>This handbook is for writers who edit structured documents. <xref linkend="install"/> starts with the installation.</para>
<note><para>The menus named here are those of the main window.</para></note>
</preface>
<chapter id="install"><title>Installing the Editor</title>
<para>This chapter covers installing the editor.</para>
<sect1 id="install-get"><title>Getting the Sources</title>
<para>The sources come as a compressed archive from the project's download page.</para>
<para>Unpack the archive into a folder of its own; the build never writes outside it.</para>
<itemizedlist>
<listitem><para>Point 1 of <emphasis>getting the sources</emphasis>.</para></listitem>
<listitem><para>Point 2 of <emphasis>getting the sources</emphasis>.</para></listitem>
<listitem><para>Point 3 of <emphasis>getting the sources</emphasis>.</para></listitem>
</itemizedlist>
<para>See also <xref linkend="install"/>.</para>
</sect1>
<sect1 id="install-build"><title>Building</title>
<para>A build needs a C++20 compiler, CMake and Qt 6.</para>
<para>The build folder holds every generated file; removing it starts afresh.</para>
<orderedlist>
<listitem><para>Step 1: run <command>step1</command> in the <filename>build</filename> folder.</para></listitem>
<listitem><para>Step 2: run <command>step2</command> in the <filename>build</filename> folder.</para></listitem>
<listitem><para>Step 3: run <command>step3</command> in the <filename>build</filename> folder.</para></listitem>
</orderedlist>
<programlisting>cmake -S . -B build
cmake --build build --target step2</programlisting>
<para>See also <xref linkend="install"/>.</para>
</sect1>
<sect1 id="install-check"><title>Checking the Build</title>
<para>The test suite runs in a few minutes.</para>
<para>Every test must pass before the editor is installed.</para>
<variablelist>
<varlistentry><term>Option</term><listitem><para>The option of checking the build.</para></listitem></varlistentry>
<varlistentry><term>Default</term><listitem><para>The default of checking the build.</para></listitem></varlistentry>
<varlistentry><term>Effect</term><listitem><para>The effect of checking the build.</para></listitem></varlistentry>
</variablelist>
<table id="install-check-table"><title>Settings of Checking the Build</title><tgroup cols="2"><thead><row><entry>Setting</entry><entry>Value</entry></row></thead><tbody>
<row><entry>setting1</entry><entry></entry></row>
<row><entry>setting2</entry><entry>10</entry></row>
<row><entry>setting3</entry><entry>20</entry></row>
</tbody></tgroup></table>
<para>See also <xref linkend="install"/>.</para>
</sect1>
</chapter>
<chapter id="open"><title>Opening Documents</title>
<para>This chapter covers opening documents.</para>
<sect1 id="open-file"><title>Opening a File</title>
<para>File > Open shows the chooser; the editor reads SGML, XML and its own format.</para>
<para>A document whose DTD is not found is read with the elements it uses.</para>
<itemizedlist>
<listitem><para>Point 1 of <emphasis>opening a file</emphasis>.</para></listitem>
<listitem><para>Point 2 of <emphasis>opening a file</emphasis>.</para></listitem>
<listitem><para>Point 3 of <emphasis>opening a file</emphasis>.</para></listitem>
</itemizedlist>
<para>See also <xref linkend="open"/>.</para>
</sect1>
<sect1 id="open-catalog"><title>The Catalog</title>
<para>Public identifiers are looked up in the catalog.</para>
<para>A line of the catalog names an identifier and the file that holds it.</para>
<orderedlist>
<listitem><para>Step 1: run <command>step1</command> in the <filename>build</filename> folder.</para></listitem>
<listitem><para>Step 2: run <command>step2</command> in the <filename>build</filename> folder.</para></listitem>
<listitem><para>Step 3: run <command>step3</command> in the <filename>build</filename> folder.</para></listitem>
</orderedlist>
<programlisting>cmake -S . -B build
cmake --build build --target step5</programlisting>
<para>See also <xref linkend="open"/>.</para>
</sect1>
<sect1 id="open-errors"><title>Parse Errors</title>
<para>Errors of the parse are listed in the parse log.</para>
<para>A double click on an error shows the place in the document.</para>
<variablelist>
<varlistentry><term>Option</term><listitem><para>The option of parse errors.</para></listitem></varlistentry>
<varlistentry><term>Default</term><listitem><para>The default of parse errors.</para></listitem></varlistentry>
<varlistentry><term>Effect</term><listitem><para>The effect of parse errors.</para></listitem></varlistentry>
</variablelist>
<table id="open-errors-table"><title>Settings of Parse Errors</title><tgroup cols="2"><thead><row><entry>Setting</entry><entry>Value</entry></row></thead><tbody>
<row><entry>setting1</entry><entry></entry></row>
<row><entry>setting2</entry><entry>10</entry></row>
<row><entry>setting3</entry><entry>20</entry></row>
</tbody></tgroup></table>
<para>See also <xref linkend="open"/>.</para>
</sect1>
</chapter>
<chapter id="edit"><title>Editing the Structure</title>
<para>This chapter covers editing the structure.</para>
<sect1 id="edit-insert"><title>Inserting Elements</title>
<para>The Elements menu lists what may stand before or after the position.</para>
<para>The Insert menu lists what may stand inside the text at the caret.</para>
<itemizedlist>
<listitem><para>Point 1 of <emphasis>inserting elements</emphasis>.</para></listitem>
<listitem><para>Point 2 of <emphasis>inserting elements</emphasis>.</para></listitem>
<listitem><para>Point 3 of <emphasis>inserting elements</emphasis>.</para></listitem>
</itemizedlist>
<para>See also <xref linkend="edit"/>.</para>
</sect1>
<sect1 id="edit-move"><title>Moving Through the Document</title>
<para>The Structure menu steps in, out and to the next element of the same kind.</para>
<para>The context bar shows the path of the position.</para>
<orderedlist>
<listitem><para>Step 1: run <command>step1</command> in the <filename>build</filename> folder.</para></listitem>
<listitem><para>Step 2: run <command>step2</command> in the <filename>build</filename> folder.</para></listitem>
<listitem><para>Step 3: run <command>step3</command> in the <filename>build</filename> folder.</para></listitem>
</orderedlist>
<programlisting>cmake -S . -B build
cmake --build build --target step8</programlisting>
<para>See also <xref linkend="edit"/>.</para>
</sect1>
<sect1 id="edit-undo"><title>Undoing an Edit</title>
<para>Undo takes back the last edit; Undo again redoes it.</para>
<para>Typing in one element is one edit until another command runs.</para>
<variablelist>
<varlistentry><term>Option</term><listitem><para>The option of undoing an edit.</para></listitem></varlistentry>
<varlistentry><term>Default</term><listitem><para>The default of undoing an edit.</para></listitem></varlistentry>
<varlistentry><term>Effect</term><listitem><para>The effect of undoing an edit.</para></listitem></varlistentry>
</variablelist>
<table id="edit-undo-table"><title>Settings of Undoing an Edit</title><tgroup cols="2"><thead><row><entry>Setting</entry><entry>Value</entry></row></thead><tbody>
<row><entry>setting1</entry><entry></entry></row>
<row><entry>setting2</entry><entry>10</entry></row>
<row><entry>setting3</entry><entry>20</entry></row>
</tbody></tgroup></table>
<para>See also <xref linkend="edit"/>.</para>
</sect1>
</chapter>
<chapter id="output"><title>Generating Output</title>
<para>This chapter covers generating output.</para>
<sect1 id="output-xml"><title>XML</title>
<para>Generate > XML writes the document as XML.</para>
<para>The written document names the DTD the document was read with.</para>
<itemizedlist>
<listitem><para>Point 1 of <emphasis>xml</emphasis>.</para></listitem>
<listitem><para>Point 2 of <emphasis>xml</emphasis>.</para></listitem>
<listitem><para>Point 3 of <emphasis>xml</emphasis>.</para></listitem>
</itemizedlist>
<para>See also <xref linkend="output"/>.</para>
</sect1>
<sect1 id="output-html"><title>HTML</title>
<para>Generate > HTML writes a page for each document.</para>
<para>Styles decide which elements become headings.</para>
<orderedlist>
<listitem><para>Step 1: run <command>step1</command> in the <filename>build</filename> folder.</para></listitem>
<listitem><para>Step 2: run <command>step2</command> in the <filename>build</filename> folder.</para></listitem>
<listitem><para>Step 3: run <command>step3</command> in the <filename>build</filename> folder.</para></listitem>
</orderedlist>
<programlisting>cmake -S . -B build
cmake --build build --target step11</programlisting>
<para>See also <xref linkend="output"/>.</para>
</sect1>
<sect1 id="output-text"><title>Plain Text</title>
<para>Generate > Text writes the characters of the document without markup.</para>
<para>Line breaks follow the paragraphs.</para>
<variablelist>
<varlistentry><term>Option</term><listitem><para>The option of plain text.</para></listitem></varlistentry>
<varlistentry><term>Default</term><listitem><para>The default of plain text.</para></listitem></varlistentry>
<varlistentry><term>Effect</term><listitem><para>The effect of plain text.</para></listitem></varlistentry>
</variablelist>
<table id="output-text-table"><title>Settings of Plain Text</title><tgroup cols="2"><thead><row><entry>Setting</entry><entry>Value</entry></row></thead><tbody>
<row><entry>setting1</entry><entry></entry></row>
<row><entry>setting2</entry><entry>10</entry></row>
<row><entry>setting3</entry><entry>20</entry></row>
</tbody></tgroup></table>
<para>See also <xref linkend="output"/>.</para>
</sect1>
</chapter>
<glossary id="glossary"><title>Glossary</title>
<glossentry><glossterm>DTD</glossterm><glossdef><para>The document type definition: the elements and their models.</para></glossdef></glossentry>
<glossentry><glossterm>Element</glossterm><glossdef><para>A part of the document with a name and a content model.</para></glossdef></glossentry>
<glossentry><glossterm>Catalog</glossterm><glossdef><para>The list that maps public identifiers to files.</para></glossdef></glossentry>
</glossary>
</book>
)xml";

}  // namespace scenario
