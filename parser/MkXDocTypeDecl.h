// The document type declaration, once both subsets are read: the document element must have
// been declared (error 8), unless the subsets declare no element at all, which leaves a
// document without a DTD that keeps its entities. The declaration's comment and its source
// text (the head, the internal subset) stay in the DTD model.
#pragma once

#include <cstdint>
#include <string>

#include "parser/MkXxDecl.h"

class MkXDocTypeDecl : public MkXxDecl {
  VK_DECLARE_CLASS(MkXDocTypeDecl)
 public:
  MkXDocTypeDecl() = default;

  void DoXCheck() override;
  virtual void StoreComment();
  virtual void StoreDeclarationText();

 protected:
  // The delimiter that closes the declaration: MDC in SGML, TAGC in XML.
  virtual std::int32_t ClosingRole() const = 0;
  // The document's own text from `from` to before `to`: the texts that parameter entity
  // references brought in stand as their references again.
  std::string SourceText(std::int32_t from, std::int32_t to);
};
