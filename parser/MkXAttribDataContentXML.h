// The data of an XML attribute value: a "<" in it is an error, as XML has it.
#pragma once

#include "parser/MkXxMarkup.h"

class MkXAttribDataContentXML : public MkXxMarkup {
  VK_DECLARE_CLASS(MkXAttribDataContentXML)
 public:
  MkXAttribDataContentXML() = default;

  void DoXCheck() override;
  virtual void CheckValueData();
};
