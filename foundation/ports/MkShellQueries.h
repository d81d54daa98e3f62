// What the model asks of the application shell: unique identifiers, the configuration's mode
// and names, the export manager's HTML maps, HTML frame and document-type line, the
// application's version, its command target, the opening of a document by name, the names of
// untitled documents and the files of log channels.
// The model owns this interface so it never includes the interface floor; the application
// implements it and installs it at start-up. Without one installed, the default counts
// identifiers itself, has no configuration and no HTML maps, writes the export manager's fixed
// HTML frame and keeps the current version.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "foundation/base/MkIList.h"
#include "foundation/base/MkOwner.h"

class MkEddData;
class MkEddInfo;
class MkElement;
class MkFileRef;
class MkHandle;
class MkManager;
class MkMultiFile;
class MkVersion;
class MkVControl;

class MkShellQueries {
 public:
  // The configuration's attribute mode when the file sets none, and the mode that hides the
  // configured attribute names from the editing view's tags.
  static constexpr std::int16_t kDefaultMode = 800;
  static constexpr std::int16_t kModeHideNames = 802;
  // The mode that shows the configured attributes' values, read-only.
  static constexpr std::int16_t kModeShowFixed = 801;
  // The first unique identifier of every run.
  static constexpr std::uint32_t kFirstUniqueId = 0xa0000000u;

  virtual ~MkShellQueries() = default;

  // Eight lower-case hexadecimal digits of a counter that starts at a0000000 and counts up by
  // one per call, starting there again after the largest 32-bit value.
  virtual std::string NewUniqueId();
  // The 16-bit configuration value (code 701 of the configuration file).
  virtual std::int16_t ConfigMode();
  // Whether a code 702 line of the configuration file names `name` (case-sensitive).
  virtual bool IsConfigName(std::string_view name);

  // The export manager's HTML maps; each answers a new handle the caller owns, or null when
  // the map has no entry. The replacement name of an element's attribute in HTML output:
  virtual MkHandle* MapHTMLAttribute(MkElement* element, const MkHandle* attribute);
  // The HTML tag name of a node's element:
  virtual MkHandle* HTMLTagForNode(MkEddData* node, MkEddInfo* model);
  // The additional start text of a node's element:
  virtual MkHandle* MapElementName(MkEddData* node, MkEddInfo* model);
  // The mapped text of an element and a value:
  virtual MkHandle* MapElementValue(MkElement* element, const MkHandle* text);
  // The mapped form of a text:
  virtual MkHandle* MapText(const MkHandle* text, MkEddInfo* model);

  // The export manager's HTML frame around a generated document: a new handle the caller owns,
  // or null when the model's document type is HTML-like (the document brings its own). `title`
  // is HTML text, already escaped; null or empty for a document without a title. The unit kind
  // of the document's root is handed on; the default does not use it.
  virtual MkHandle* HTMLHeader(std::int16_t kind, MkEddInfo* model, const MkHandle* title);
  virtual MkHandle* HTMLFooter(std::int16_t kind, MkEddInfo* model);
  // The export manager's HTML document-type line, a new handle the caller owns:
  // <!DOCTYPE HTML PUBLIC "-//IETF//DTD HTML//EN" >
  virtual MkHandle* HTMLDoctypeLine();

  // The control becomes the application's command target (a dialog of its document became
  // active); nothing by default.
  virtual void SetCommandTarget(MkVControl* control);
  // Opens the named file as a document, or runs the open command when there is no such file;
  // answers the document made, or null (the default opens nothing).
  virtual MkVControl* OpenByName(const std::string& path);
  // A new file object of the kind the path's extension selects, its path set; the caller owns
  // it. The default knows only the editor's own format (".vko", ".vkd") and answers null for
  // any other name: a markup file must not be read as the binary format.
  virtual MkMultiFile* NewFileForName(std::int32_t typeCode, const std::string& path);
  // The file object that a document has open for the same file as `file`, else null (the
  // default knows no documents).
  virtual MkMultiFile* FindOpenFile(MkMultiFile* file);
  // The file object of a log channel, for the file-type code 10000 and the logger's kit file
  // type; none for any other code. The application answers a markup text file; the model knows
  // no markup kinds, so the default answers a plain file object.
  virtual MkOwner<MkMultiFile> NewLogFile(std::int32_t code, std::string_view fileType);
  // The export manager forgets the error list and parse log of the last read; nothing by
  // default.
  virtual void DropParseLog() {}
  // The file the next parse log reports on, by its name (empty for a text without a file);
  // nothing by default.
  virtual void NameParseLog(const std::string& document) { (void)document; }
  // The error list of the parse that ended becomes the parse log: entries (severity, the
  // parse's error record), in the order reported. The default lets it go.
  virtual void TakeParseLog(MkOwner<MkIList, MkEnd::WithObjects> errors) { (void)errors; }
  // The export manager's HTML link around a file reference's name (an anchor, or an image for
  // a picture), new handles the caller owns. The default links the file by its name.
  virtual MkHandle* HTMLLinkOpen(MkFileRef* ref, MkManager* doc, std::int16_t unitKind,
                                 std::int32_t contentType);
  virtual MkHandle* HTMLLinkClose(MkFileRef* ref, MkManager* doc, std::int16_t unitKind,
                                  std::int32_t contentType);

  // The application's own version object, which a document adopts when it is written and never
  // deletes; it decides which stored versions can be read (IsCompatible). It lives as long as
  // the program.
  virtual MkVersion* ApplicationVersion();
  // A new untitled document name: "UnTitled" followed by a counter that starts at 1 and rises
  // by one per call (16-bit, as the application counts).
  virtual std::string NewUntitledName();

  // The installed implementation, else the default.
  static MkShellQueries& Installed();
  // Installs `queries` (not owned); null goes back to the default. Removing one that is not
  // installed changes nothing.
  static void Install(MkShellQueries* queries);
  static void Remove(MkShellQueries* queries);

 private:
  std::uint32_t m_nextId = kFirstUniqueId;
  std::uint16_t m_nextUntitled = 1;
};
