// A run of character data in content. By the open element's content type it becomes text of
// the element where it stands, is dropped as white space between elements of element content,
// or is refused; outside the document element only white space passes silently.
#pragma once

#include "parser/MkXContent.h"

class MkXDataContent : public MkXContent {
  VK_DECLARE_CLASS(MkXDataContent)
 public:
  MkXDataContent() = default;

  void DoXCheck() override;
  virtual void CheckDataContent();
  bool HasNoElementChild();
  // XML's text: no "]]>" and no character XML never allows; false after the fatal report.
  bool CheckXMLText(MkSGMLDataToken* token);
  // Every character a separator of the document syntax.
  bool IsAllSeparators(const MkHandle* text);
  // Where tags may be omitted, text in content that holds none opens the element that holds
  // text which the model lets follow the unit's last element, when its start tag may be left
  // out; the text goes into it. False when nothing was opened.
  virtual bool OpenElementForText(MkSGMLDataToken* token);
  // In a file read as the content of an element that takes text, the unit its text goes into
  // (a top unit of that element); null elsewhere.
  MkDataDSU* OpenFragmentTarget();
};
