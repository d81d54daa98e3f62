// The start tag of an SGML document. The element goes into the open element where its model
// admits it; else where an inclusion exception admits it, as an included unit behind what the
// open element holds; else into the nearest enclosing element whose model admits it, the open
// elements in between closed as their omitted end tags would, each checked complete. In CDATA or
// RCDATA content a start tag is text. The delimiter recognition mode follows the
// new element's declared content.
#pragma once

#include <cstdint>
#include <string>

#include "parser/MkXStartTag.h"

class MkDataDSU;
class MkEddData;

class MkXStartTagSGML : public MkXStartTag {
  VK_DECLARE_CLASS(MkXStartTagSGML)
 public:
  // Placement codes: placed, taken as text, an element to close is incomplete, no place.
  static constexpr std::int32_t kPlaced = 0;
  static constexpr std::int32_t kTakenAsData = 1;
  static constexpr std::int32_t kIncomplete = 2;
  static constexpr std::int32_t kNoPlace = 6;

  MkXStartTagSGML() = default;

  void Init() override;
  void DoXCheck() override;
  void CheckStartTag() override;
  // Only an EMPTY element closes at its start tag: a slash there is a null end tag's opener.
  bool AfterOpen() override;
  // The SGML list check: names fold, values may stand without quotes or names.
  void ProcessAttributes() override;
  virtual std::int32_t PlaceInCurrent();
  virtual std::int32_t PlaceAsInclusion();
  // `out` names the unit whose content is incomplete on code 2.
  virtual std::int32_t PlaceClosingOpenElements(MkDataDSU*& out);
  virtual void ReportPlacement(std::int32_t code, MkDataDSU* unit);
  // The recognition mode of the new element's content.
  virtual void AfterPlacement(MkEddData* definition);
  // In CDATA or RCDATA content the tag's text joins the content: 1; else 6.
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
