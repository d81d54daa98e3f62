// The base of the markup-declaration checks: the comments written in a declaration's
// separators, the codes of connectors and occurrence indicators, the names of name groups, and
// the walks over a declaration's tokens that they share.
#pragma once

#include <cstdint>
#include <vector>

#include "foundation/base/MkOwner.h"
#include "parser/MkXxCheck.h"

class MkDecl;
#include "foundation/base/MkHandle.h"

class MkXxDecl : public MkXxCheck {
  VK_DECLARE_CLASS(MkXxDecl)
 public:
  MkXxDecl() = default;

  // A declaration check is set up in one place of its own, so that one that keeps more of the
  // parse than the base (its managers, its own state) adds it there and nowhere else.
  void Setup(MkSGMLDataToken* token, MkParseCoordinator* coordinator, MkClause* clause) final;
  virtual void SetUpDecl(MkSGMLDataToken* token, MkParseCoordinator* coordinator, MkClause* clause);

  // The joined comments of the token and of the siblings after it with its code, up to the
  // first of another code; null when they hold none.
  virtual MkOwner<MkHandle> TextOfRun(MkSGMLDataToken* token);
  // The texts of the comments among the token's children, joined with nothing between them;
  // null when there is none.
  virtual MkOwner<MkHandle> CommentText(MkSGMLDataToken* token);
  virtual void AttachCommentRun(MkDecl* declaration, MkSGMLDataToken* token);
  // The comment of the declaration's last parameter separator.
  virtual void AttachTrailingComment(MkDecl* declaration);

  static std::int32_t ConnectorOf(std::int32_t role);
  static std::int32_t OccurrenceOf(std::int32_t role);
  // The group's name tokens (or name tokens), in order; the tokens stay the tree's.
  std::vector<MkSGMLDataToken*> NameGroupNames(MkSGMLDataToken* group);
  std::vector<MkSGMLDataToken*> NameTokenGroupNames(MkSGMLDataToken* group);

  // Walks over the tokens: the first direct child of the code, the first child that is no
  // separator, the sibling after a child (separators included or not), the first name on the
  // first-child chain.
  static MkSGMLDataToken* ChildOfCode(MkSGMLDataToken* token, std::int32_t code);
  static MkSGMLDataToken* FirstChild(MkSGMLDataToken* token);
  static MkSGMLDataToken* NextSibling(MkSGMLDataToken* token, bool skipSeparators);
  static MkSGMLDataToken* PreviousSibling(MkSGMLDataToken* token, bool skipSeparators);
  static MkSGMLDataToken* NameOnChain(MkSGMLDataToken* token);
  // The token's own text, taken over by the caller; an empty text when it has none.
  static MkOwner<MkHandle> TakeTextOf(MkSGMLDataToken* token);
  // The literal's text: its data pieces in order (what a literal check left in the token, or
  // the pieces themselves).
  static std::string LiteralString(MkSGMLDataToken* literal);
  // An external identifier's kind (PUBLIC or SYSTEM) and texts: the public one (or null) and
  // the system one (or null).
  static void IdentifierTexts(MkSGMLDataToken* identifier, std::int32_t& idKind, MkOwner<MkHandle>& publicId,
                              MkOwner<MkHandle>& systemId);
};
