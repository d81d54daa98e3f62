// The one style manager: the built-in element kinds, the text and table styles with their
// table models and a name index over both style lists, the user's styles in "VkStyles.txt",
// the preference word, and the fonts, colours and shared rulers of the views. It runs the text
// and table style dialogs and the preferences dialog and tells the definition and edit managers
// when styles change. It answers the model's style queries while it is the global one.
//
// Ownership: the three lists own their styles and kinds; the name index shares them. A deleted
// user style leaves its list but stays owned here until the end, since views and match tables
// may still point at it. The style match data (element kinds to styles) is owned, and its clients
// are the controls told of style changes: the element-definition and edit managers, and the
// default styles dialog's control, which is owned too.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "foundation/base/MkIList.h"
#include "foundation/base/MkVControl.h"
#include "foundation/base/MkOwner.h"
#include "foundation/ports/MkStyleQueries.h"
#include "kit/core/vcolorSpec.h"

class MkAdornMarker;
class MkCompoundChunk;
class MkDialVCtrl;
class MkItem;
class MkPrefsDial;
class MkRuler;
class MkStyle;
class MkStyleAdorn;
class MkStyleEditDial;
class MkStyleMmiData;
class MkStyleFile;
class MkStyleTable;
class MkStyleTableDial;
class MkStyleText;
class MkTableModel;
class MkVarekEl;
class vcolor;
class vfont;

class MkStyleMgr : public MkVControl, public MkStyleQueries {
  VK_DECLARE_CLASS(MkStyleMgr)
 public:
  static constexpr std::int16_t kOptionSaveAsMarkup = MkStyleQueries::kOptionSaveAsMarkup;
  static constexpr std::int16_t kOptionIndentTags = MkStyleQueries::kOptionIndentTags;
  // The display variant of a text style: underlined, in the emphasis colour.
  // Emphasised in a compound text: embedded file references, collapsed shorthand references,
  // the texts of expanded ones.
  static constexpr std::uint16_t kOptionEmbeddedFileRefs = 0x0002;
  static constexpr std::uint16_t kOptionCollapsedShorthand = 0x0004;
  static constexpr std::uint16_t kOptionExpandedShorthand = 0x0008;
  static constexpr std::uint16_t kOptionUnderline = 0x0020;
  static constexpr std::uint16_t kOptionColour = 0x0040;
  static constexpr std::uint16_t kOptionOutlineText = 0x0100;
  // The client kinds: element-definition managers and edit managers.
  static constexpr std::int32_t kDefinitionClient = 15;
  static constexpr std::int32_t kEditClient = 16;

  MkStyleMgr();
  // The application makes the global one with its manager kind (23).
  explicit MkStyleMgr(std::int16_t kind);

  void Init() override;
  // Rewrites the style list when it exists, then stops being the global one.
  void Destroy() override;

  std::int16_t ManagerKind() const { return m_kind; }
  // Once, after the configuration file was read: element kinds, built-in styles and models,
  // the style list file, the next style id past every id in use, the name index.
  virtual void StartUp();

  // The colour code of a content type: 100 black, 101 white, 102 red, 103 green, 104 blue,
  // 105 cyan; 9999 for a code that has none. The code is also the element kind's id.
  static std::int16_t ColourCodeForIndex(std::int32_t code) { return FixedColourCode(code); }
  std::int16_t ContentTypeColour(std::int32_t code) override { return ColourCodeForIndex(code); }

  // The 16-bit preference word; while the preferences dialog exists, what its items show.
  std::int16_t GetOptions() override;
  // Also moves the preferences dialog's items when it exists.
  void SetOptions(std::int16_t options);

  void AddClient(std::int32_t kind, MkVControl* client) override;
  void RemoveClient(MkVControl* client) override;
  MkHandle* ElementKindName(std::int32_t elementKind) override;
  MkStyle* StyleOfElementKind(std::int32_t elementKind) override;
  MkHandle* StyleName(MkStyle* style) override;
  std::pair<std::int16_t, std::int16_t> TableCellOfStyle(MkStyle* style, const std::vector<std::int32_t>& path) override;
  bool ReadsCellPath(MkStyle* style) override;
  // The match data of a DTD's elements and the element kinds.
  MkSharedData* NewElementMatchData(MkIList* elements) override;
  MkElement* CurrentMatchElement(MkSharedData* matchData) override;
  // The controls of the format set and local style dialogs, over that match data and over a
  // document's style match table, for the parent's document; the caller owns them.
  MkVControl* NewElementMatchControl(MkSharedData* matchData, MkVControl* parent) override;
  MkVControl* NewLocalStyleControl(MkSharedData* table, MkVControl* parent) override;
  MkStyle* StyleWithId(std::int32_t id) override { return StyleById(id); }
  // What a document's elements are matched to: "(no style)" first, numbered 9999, which takes
  // an element's match away, then every style of the name index.
  MkIList* StyleIndex() override { return m_matchIndex.get(); }
  std::int32_t CurrentKindId() override { return CurrentElementKindId(); }
  MkManager* NewDocumentStyleMgr(MkSharedData* table, MkManager* document, MkEddInfo* model) override;

  // Commands of the menus and the dialogs.
  void Machine(std::int32_t command) override;
  void Machine(std::int32_t command, MkOwner<MkMachineData> data) override;

  // A style from a dialog: a new one gets the next id and joins its list sorted by name; one
  // named like a user style replaces that one's values when the user agrees. Null when it is
  // refused (a built-in name), declined, or named like none and not taken.
  virtual MkStyleText* AddTextStyle(MkOwner<MkStyleText> style);
  virtual MkStyleTable* AddTableStyle(MkOwner<MkStyleTable> style);
  // Takes a user style off its list (it stays owned here); 0 for a built-in or no style.
  virtual std::int32_t DeleteTextStyle(MkStyleText* style);
  virtual std::int32_t DeleteTableStyle(MkStyleTable* style);
  // Element kinds whose style is gone take the default text style; 0 when one had to.
  virtual std::int32_t CheckElementKindStyles();

  // 9999 for a content type without one.
  static std::int16_t ElementKindForContentType(std::int32_t contentType);
  MkVarekEl* ElementKindById(std::int32_t id);
  // A new list (name, id, kind) of the kinds of that style kind; null when none. The caller owns
  // the list, not the kinds.
  MkOwner<MkIList> ElementKindsOfKind(std::int32_t kind);
  MkIList* ElementKinds() const { return m_elementKinds.get(); }
  // The id of the current element kind of the style match data; 777 for none.
  std::int16_t CurrentElementKindId() const;
  // A text style first, then a table style.
  MkStyle* StyleById(std::int32_t id);
  // The table styles for kind 103, the text styles for any other.
  MkIList* StyleListForKind(std::int32_t kind) const;
  MkIList* NameIndex() const { return m_nameIndex.get(); }
  MkIList* TextStyles() const { return m_textStyles.get(); }
  MkIList* TableStyles() const { return m_tableStyles.get(); }
  MkIList* TableModels() const { return m_tableModels.get(); }
  // The model of that id, else model 301.
  MkTableModel* TableModelById(std::int32_t id);
  MkStyleTable* FirstTableStyle();
  MkStyleText* HighlightStyle();
  // Style 11, else the first text style.
  MkStyleText* DefaultTextStyle();
  static std::int16_t DefaultTextStyleId();
  // Answers the next user id and moves it on.
  std::int16_t NextStyleId() { return static_cast<std::int16_t>(m_nextId++); }
  std::int16_t PeekNextStyleId() const { return static_cast<std::int16_t>(m_nextId); }
  std::int16_t LastStyleId() const { return m_lastId; }
  // The name index again from both lists; the first of two equal names wins.
  // The name index from the style lists, and the documents' list of matches from it.
  void RebuildNameIndex();

  // The shared ruler of a justification (0 to 3; others give left) and a wrap width.
  MkRuler* RulerFor(std::int32_t justification, std::int32_t width);
  std::int32_t RulerCount() const { return m_rulers ? m_rulers->Count() : 0; }

  // Colour codes 100 black to 107 yellow; any other code black.
  static vcolorSpec ColourSpecForCode(std::int32_t code);
  static const vcolor* ColourForCode(std::int32_t code);
  // The resource colours 1061 to 1064 ("backColour", "highColour", "textEmphColour",
  // "textOptColour"); black without a resource manager.
  vcolorSpec BackColour();
  vcolorSpec HighColour();
  vcolorSpec TextEmphColour();
  vcolorSpec TextOptColour();
  // "family:helvetica-size:12", and the clumps' label fonts.
  static const vfont* DefaultFont();
  static const vfont* ClumpFont();
  static const vfont* ClumpItalicFont();

  // The style list file, "VkStyles.txt" in the program's directory unless set otherwise.
  const std::string& StyleListPath() const { return m_styleListPath; }
  void SetStyleListPath(std::string path) { m_styleListPath = std::move(path); }
  // New copies of the view samples, each made from a prototype kept from the first request: the
  // tag marker without focus, typing or border in the emphasis colour on the back colour; the
  // style sample without a border. The caller owns the copy.
  MkOwner<MkAdornMarker> NewMarkerSample();
  MkOwner<MkStyleAdorn> NewStyleAdornSample();
  // The text chunk of a text view: editable, focusable, wrapping, on the back colour, with a
  // border when the preference word kept the texts' outlines at the first request.
  MkOwner<MkCompoundChunk> NewTextSample();

  // A new style file over both style lists.
  MkOwner<MkStyleFile> NewStyleFile();
  // Reads the style list when it exists.
  virtual void LoadStyleList();
  // Rewrites the style list, only when it exists; a failed rewrite keeps the old file and
  // tells why. False when it was there and could not be rewritten.
  virtual bool SaveStyleList();

  // The dialogs, made on first use and kept. The default styles dialog matches the element kinds
  // to the styles; its control is made once and shown again later.
  virtual void OpenStyleMatchDialog();
  virtual void OpenTextStyleDialog();
  virtual void OpenTableStyleDialog();
  virtual void OpenPreferencesDialog();
  virtual void ClosePreferencesDialog();
  MkStyleEditDial* GetTextStyleDialog() const { return m_textDialog.get(); }
  MkStyleTableDial* GetTableStyleDialog() const { return m_tableDialog.get(); }
  MkPrefsDial* GetPreferencesDialog() const { return m_prefsDialog.get(); }
  MkStyleMmiData* GetStyleMatchData() const { return m_matchData.get(); }
  MkDialVCtrl* GetStyleMatchControl() const { return m_matchControl.get(); }
  // A new style from the dialog's fields, or null after telling what is missing.
  virtual MkOwner<MkStyleText> TextStyleFromDialog();
  virtual MkOwner<MkStyleTable> TableStyleFromDialog();

  void NotifyDefinitionManagers(std::int32_t command);
  void NotifyEditManagers(std::int32_t command);

  // Sorted insertion by name in byte order, by binary search: false for a name already there
  // (or none). The name lookup alike; null when absent.
  static bool InsertByName(MkIList* list, std::unique_ptr<std::string> name, std::int32_t id, vinstance* object);
  // A style of that name is there: a built-in one is refused with a message, a user's is
  // replaced when the user agrees.
  bool MayReplace(MkItem* there, const std::string& name);
  // The style, its id given, joins the list by name, and the dialogs hear of it.
  void ListNew(MkIList* list, MkStyle* style);
  static MkItem* FindByName(MkIList* list, std::string_view name);

  // The global style manager, reachable from everywhere; null when none was made. The
  // application sets it when it creates the manager; it then answers the model's style queries.
  static MkStyleMgr* Instance();
  static void SetInstance(MkStyleMgr* manager);

 private:
  void CreateElementKinds();
  void CreateTextStyles();
  void CreateTableStyles();
  void RaiseNextIdPast(MkIList* list);
  void NotifyClients(std::int32_t kind, std::int32_t command);
  // Menu commands and the buttons of the dialog in front reach the target.
  static void BecomeCommandTarget(MkVControl* target);
  void StyleSet(std::int32_t command);
  void StyleDeleted(std::int32_t command);
  void DialogListNotify(bool on);
  void ShowTextStyleInDialog(MkStyleText* style);
  // Keeps a deleted style alive until the end.
  void Retire(MkStyle* style);
  // The style match data's assignments again: the name index's rows moved or a kind's style
  // changed.
  void RebuildStyleMatches();
  void RebuildMatchIndex();
  // The style match controller, when there is one, hears a change of the styles.
  void TellStyleMatchControl(std::int32_t command);

  MkOwner<MkIList, MkEnd::WithObjects> m_elementKinds;
  MkOwner<MkIList, MkEnd::WithObjects> m_textStyles;
  MkOwner<MkIList, MkEnd::WithObjects> m_tableStyles;
  MkOwner<MkIList, MkEnd::WithObjects> m_tableModels;
  MkOwner<MkIList> m_nameIndex;  // shares the styles
  // The documents' match tables hold it: the same list for the manager's life.
  MkOwner<MkIList> m_matchIndex;  // shares the styles
  MkOwner<MkIList, MkEnd::WithObjects> m_rulers;
  std::vector<MkOwner<MkStyle>> m_retired;
  MkOwner<MkStyleMmiData> m_matchData;
  // A client of the match data: it goes before the data.
  MkOwner<MkDialVCtrl> m_matchControl;
  MkOwner<MkStyleEditDial> m_textDialog;
  MkOwner<MkStyleTableDial> m_tableDialog;
  MkOwner<MkPrefsDial> m_prefsDialog;
  MkOwner<MkAdornMarker> m_markerSample;
  MkOwner<MkStyleAdorn> m_adornSample;
  MkOwner<MkCompoundChunk> m_textSample;
  std::string m_styleListPath;
  std::int32_t m_nextId = 2000;
  std::int16_t m_lastId = 777;
  std::int16_t m_options = 0;
  std::int16_t m_kind = 0;
};
