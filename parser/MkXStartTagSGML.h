// The start tag of an SGML document. The element goes into the open element where its model
// admits it; else where an inclusion exception admits it, as an included unit behind what the
// open element holds; else into the nearest enclosing element whose model admits it, the open
// elements in between closed as their omitted end tags would, each checked complete. Content
// of character data only, or of one choice of text or an element, takes no element once it
// holds text. What stands before the new element must be complete. In CDATA or RCDATA content
// a start tag is text. The delimiter recognition mode follows the new element's declared
// content.
#pragma once

#include <cstdint>
#include <string>

#include "parser/MkXStartTag.h"

class MkDataDSU;
class MkEddData;

class MkXStartTagSGML : public MkXStartTag {
  VK_DECLARE_CLASS(MkXStartTagSGML)
 public:
  // Placement codes: placed, taken as text, an element to close or the one that received the
  // element is incomplete, refused by the model (3 and 4; 5 also comes from the model's
  // verdicts and is reported as no place), no place, an end tag that may not be omitted.
  static constexpr std::int32_t kPlaced = 0;
  static constexpr std::int32_t kTakenAsData = 1;
  static constexpr std::int32_t kIncomplete = 2;
  static constexpr std::int32_t kRefused = 3;
  static constexpr std::int32_t kRefusedAfter = 4;
  static constexpr std::int32_t kNoPlace = 6;
  // A place was found further out, but an element to close on the way there may not omit its
  // end tag.
  static constexpr std::int32_t kEndTagRequired = 7;

  MkXStartTagSGML() = default;

  void Init() override;
  void DoXCheck() override;
  void CheckStartTag() override;
  // Only an EMPTY element closes at its start tag: a slash there is a null end tag's opener.
  bool AfterOpen() override;
  // The SGML list check: names fold, values may stand without quotes or names.
  void ProcessAttributes() override;
  // The attempts in turn; on code 2 `out` names the unit whose content is incomplete. A
  // refusal (3 to 5) by the open element's model lets the next attempts try.
  virtual std::int32_t PlaceInCurrent(MkDataDSU*& out);
  virtual std::int32_t PlaceAsInclusion();
  // An element closed on the way out must be complete, and its end tag omissible: on code 7
  // `out` names the innermost one whose end tag is not, once a place further out is found.
  virtual std::int32_t PlaceClosingOpenElements(MkDataDSU*& out);
  // Placement inside the unit, by its model after what it holds.
  virtual std::int32_t PlaceIn(MkDataDSU* unit);
  // Whether an element of the definition may go into the unit behind what it holds.
  virtual std::int32_t PlacementCode(MkEddData* definition, MkDataDSU* unit);
  // Content of character data only, or one choice of text or an element: text in it takes the
  // place an element would have. In a sequence the text stands at its own place in the order.
  static bool TextTakesThePlace(MkEddData* definition);
  // Codes 3 to 5: the model of the unit tried refuses the element there.
  static bool IsRefusal(std::int32_t code);
  virtual MkDataDSU* OpenIn(MkEddData* definition, MkDataDSU* parent);
  // Placement inside the unit, and then what stands before the new unit must be complete.
  std::int32_t PlaceInAndCheck(MkDataDSU* unit);
  // Whether what stands in the unit before the new unit is complete. After an element of the
  // same member of the model (`last`, the unit's last element before) it was looked at when
  // that member's first element came, and the end of the unit looks at all of it: a parse only
  // adds behind, so a wide element costs no more per tag than a narrow one.
  bool CompleteBefore(MkDataDSU* unit, MkDataDSU* last, MkDataDSU* made);
  virtual void ReportPlacement(std::int32_t code, MkDataDSU* unit);
  // The recognition mode of the new element's content.
  virtual void AfterPlacement(MkEddData* definition);
  // In CDATA or RCDATA content (where the tag was read) the tag's text joins the content: 1;
  // else 6.
  std::int32_t EndTagAsData();
  // The text of the tag as written.
  std::string TagText();
  // The characters the token's leaves were read from, in order.
  static std::string WrittenText(MkSGMLDataToken* token);
  // CDATA and RCDATA content: a tag that places nothing there is text.
  static bool TakesTagsAsText(MkEddData* definition);

 private:
  std::string m_written;
};
