// The prolog, once read: every element named but never declared is reported (117) and admits
// any element of the DTD, the model builds its definition tree from the document element, and
// the parameter entities go.
#pragma once

#include "parser/MkXxCheck.h"

class MkXProlog : public MkXxCheck {
  VK_DECLARE_CLASS(MkXProlog)
 public:
  static constexpr const char* kInTheDTD = "in the DTD";

  MkXProlog() = default;

  void DoXCheck() override;
  // Every element of content type 8 (undeclared, or declared ANY): any named element, zero or
  // more times, in any order.
  virtual void CompleteUndeclared();
  // XML: an unparsed entity whose notation no declaration declares (an error, since XML makes
  // it one of validity), reported where the prolog ends.
  void ReportUndeclaredNotations(std::int32_t position);
};
