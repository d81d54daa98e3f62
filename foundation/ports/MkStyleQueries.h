// What the model asks of the style manager: the colour code of a content type,
// the preference flags, the match data of a DTD's elements and the style
// manager's element kinds, and its list of the controls told of style changes. The model owns this interface
// so it never includes the interface floor; the style manager implements it and installs itself when it
// becomes the global one. Without one installed, the default answers the fixed colour table and no flags,
// makes no match data and keeps no clients.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

class MkEddInfo;
class MkElement;
class MkHandle;
class MkStyle;
class MkIList;
class MkManager;
class MkSharedData;
class MkVControl;

class MkStyleQueries {
 public:
  // Preference flags: save markup documents as markup text; indent the editing
  // view's tags by two spaces per level.
  static constexpr std::int16_t kOptionSaveAsMarkup = 0x400;
  static constexpr std::int16_t kOptionIndentTags = 0x800;
  // No element kind.
  static constexpr std::int32_t kNoKind = 777;

  virtual ~MkStyleQueries() = default;

  // The colour code of a content type: 100 black, 101 white, 102 red,
  // 103 green, 104 blue, 105 cyan; 9999 for a code that has none.
  virtual std::int16_t ContentTypeColour(std::int32_t code);
  // The 16-bit preference flags word.
  virtual std::int16_t GetOptions();

  // A new element match data object over a DTD's named elements (entries of name, id and
  // element, which the caller keeps) and the style manager's element kinds; the caller owns
  // it. Null when there is no style manager.
  virtual MkSharedData* NewElementMatchData(MkIList* elements);
  // The current element of such match data; null when it has none.
  virtual MkElement* CurrentMatchElement(MkSharedData* matchData);
  // A new dialog view control (kind 13) over the match data under `parent`; null when there
  // is no style manager.
  virtual MkVControl* NewElementMatchControl(MkSharedData* matchData, MkVControl* parent);
  // A new dialog view control (kind 27) over a document's style match table, its element list and
  // the style index, for `parent`'s document; null when there is no style manager.
  virtual MkVControl* NewLocalStyleControl(MkSharedData* table, MkVControl* parent);

  // The controls the style manager tells of changed styles, by kind; a client must leave before
  // it goes. Removing one that is not a client changes nothing.
  virtual void AddClient(std::int32_t kind, MkVControl* client);
  virtual void RemoveClient(MkVControl* client);

  // The style manager's element kinds (their ids are the content colour codes) and styles: the
  // kind's name, the style it refers to and that style's name; none without a style manager.
  virtual MkHandle* ElementKindName(std::int32_t elementKind);
  virtual MkStyle* StyleOfElementKind(std::int32_t elementKind);
  virtual MkHandle* StyleName(MkStyle* style);
  // What a table style makes of a path of child positions (from 1): the columns and the cell
  // code; (1, 777) for a style that is none or no table style.
  virtual std::pair<std::int16_t, std::int16_t> TableCellOfStyle(MkStyle* style,
                                                                 const std::vector<std::int32_t>& path);
  // Whether TableCellOfStyle reads the path for the style: a caller that asks for every unit
  // as it is laid out spares the walk up the tree for any other style.
  virtual bool ReadsCellPath(MkStyle* style);

  // The style of an id, and the list a document's style match table matches its elements to:
  // an entry numbered 9999 for no style of their own, then every style by name (numbered by
  // style id; the same list for the style manager's life); none without a style manager.
  virtual MkStyle* StyleWithId(std::int32_t id);
  virtual MkIList* StyleIndex();
  // The element kind whose style last changed (777 for none).
  virtual std::int32_t CurrentKindId();
  // A new style output manager of a document over its style match table and model; the caller
  // owns it. Null without a style manager.
  virtual MkManager* NewDocumentStyleMgr(MkSharedData* table, MkManager* document, MkEddInfo* model);

  // The fixed colour table every implementation starts from.
  static std::int16_t FixedColourCode(std::int32_t code);

  // The installed implementation, else the default.
  static MkStyleQueries& Installed();
  // Installs `queries` (not owned); null goes back to the default. Removing
  // one that is not installed changes nothing.
  static void Install(MkStyleQueries* queries);
  static void Remove(MkStyleQueries* queries);
};
