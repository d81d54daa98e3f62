/*
 * Supplies what the declaration checks have in common: comment text attached to the declared
 * object, delimiter roles turned into connectors and occurrences, name groups read by a check of
 * their own, and the texts of literals and external identifiers. It reads the token tree through
 * parent and child links rather than through the navigator of MkXxCheck. The lookups accept a null
 * token and answer null, so they can be nested and tested once at the end.
 */
#include "parser/MkXxDecl.h"

#include <string>

#include "dtd/MkContentCodes.h"
#include "dtd/MkDecl.h"
#include "dtd/MkExternalEntity.h"
#include "foundation/base/MkHandle.h"
#include "parser/MkReservedNameCodes.h"
#include "parser/MkSGMLDataToken.h"
#include "parser/MkXNameGroup.h"
#include "parser/MkXNameTokenGroup.h"
#include "syntax/MkDelimiterRoles.h"

VK_DEFINE_CLASS(MkXxDecl, MkXxCheck)

void MkXxDecl::Setup(MkSGMLDataToken* token, MkParseCoordinator* coordinator, MkClause* clause) {
  SetUpDecl(token, coordinator, clause);
}

void MkXxDecl::SetUpDecl(MkSGMLDataToken* token, MkParseCoordinator* coordinator, MkClause* clause) {
  // The qualified call is needed: a plain Setup would be dispatched back to the override above and
  // recurse without end.
  MkXxCheck::Setup(token, coordinator, clause);
}

// The run is the token and the siblings that follow it with the same code. A token in it without a
// comment is passed over and does not end the run; the result is null when none of them holds one.
MkOwner<MkHandle> MkXxDecl::TextOfRun(MkSGMLDataToken* token) {
  if (!token) return nullptr;
  const std::int32_t code = token->GetCode();
  MkOwner<MkHandle> joined;
  // Separators are not skipped here, because the run may itself consist of them, as it does for a
  // trailing comment.
  for (MkSGMLDataToken* t = token; t && t->GetCode() == code; t = NextSibling(t, false)) {
    MkOwner<MkHandle> text = CommentText(t);
    if (!text) continue;
    if (!joined) {
      joined = std::move(text);
    } else {
      joined->AppendHandle(text.get());
    }
  }
  return joined;
}

MkOwner<MkHandle> MkXxDecl::CommentText(MkSGMLDataToken* token) {
  MkOwner<MkHandle> joined;
  const std::int32_t count = token ? token->ChildCount() : 0;
  for (std::int32_t i = 1; i <= count; ++i) {
    MkSGMLDataToken* child = token->ChildToken(i);
    if (!child || child->GetCode() != MkDeclProduction::kComment) continue;
    MkSGMLDataToken* data = ChildOfCode(child, MkDeclProduction::kCommentText);
    MkHandle* text = data ? data->Text() : nullptr;
    // The handle is made at the first comment, even one without text, so null means no comment at
    // all and an empty handle means an empty one. Nothing is put between the texts of two
    // comments.
    if (!joined) joined.reset(new MkHandle(std::string_view()));
    if (text) joined->AppendHandle(text);
  }
  return joined;
}

void MkXxDecl::AttachCommentRun(MkDecl* declaration, MkSGMLDataToken* token) {
  if (!declaration) return;
  // A run without comments leaves the declaration's attachment as it was.
  if (MkOwner<MkHandle> text = TextOfRun(token)) declaration->SetAttachment(std::move(text));
}

void MkXxDecl::AttachTrailingComment(MkDecl* declaration) {
  MkSGMLDataToken* root = GetTokenTree();
  const std::int32_t count = root ? root->ChildCount() : 0;
  if (count == 0) return;
  // The declaration's last child is its closing delimiter; the separators stand before it.
  MkSGMLDataToken* last = root->ChildToken(count);
  if (last && last->GetCode() != kPs) last = PreviousSibling(last, false);
  if (!last || last->GetCode() != kPs) return;
  // The walk back finds where the run starts, since TextOfRun only reads forward. With the
  // children name, ps, ps and delimiter, it steps from child 4 to 3, then back to 2, and the run
  // read is 2 and 3.
  MkSGMLDataToken* first = last;
  for (MkSGMLDataToken* p = PreviousSibling(first, false); p && p->GetCode() == kPs;
       p = PreviousSibling(p, false))
    first = p;
  AttachCommentRun(declaration, first);
}

// Role 0 has an answer of its own, kSingle, while a role that is no connector gives kMkUnset.
std::int32_t MkXxDecl::ConnectorOf(std::int32_t role) {
  switch (role) {
    case 0:
      return MkConnector::kSingle;
    case MkDelimRole::kAnd:
      return MkConnector::kAllOf;
    case MkDelimRole::kOr:
      return MkConnector::kChoice;
    case MkDelimRole::kSeq:
      return MkConnector::kSequence;
    default:
      return kMkUnset;
  }
}

// Works as ConnectorOf does: 0 means once, and a role that is no occurrence indicator gives
// kMkUnset.
std::int32_t MkXxDecl::OccurrenceOf(std::int32_t role) {
  switch (role) {
    case 0:
      return MkOccurrence::kOnce;
    case MkDelimRole::kOpt:
      return MkOccurrence::kOptional;
    case MkDelimRole::kPlus:
      return MkOccurrence::kOneOrMore;
    case MkDelimRole::kRep:
      return MkOccurrence::kZeroOrMore;
    default:
      return kMkUnset;
  }
}

// No production carries the name group checks: the declaration that reads a group holds it to
// the rules of groups, under its own clause.
std::vector<MkSGMLDataToken*> MkXxDecl::NameGroupNames(MkSGMLDataToken* group) {
  auto reader = MkMake<MkXNameGroup>(group);
  // The reader takes its context from this declaration's clause, so its problems reach the same
  // error manager. Without a clause it is not run, and only Members is asked.
  if (GetClause() && group) {
    reader->Setup(group, GetCoordinator(), GetClause());
    reader->Run();
  }
  return reader->Members();
}

std::vector<MkSGMLDataToken*> MkXxDecl::NameTokenGroupNames(MkSGMLDataToken* group) {
  auto reader = MkMake<MkXNameTokenGroup>(group);
  if (GetClause() && group) {
    reader->Setup(group, GetCoordinator(), GetClause());
    reader->Run();
  }
  return reader->Members();
}

// Looks at direct children only, where FindFirst searches the whole subtree.
MkSGMLDataToken* MkXxDecl::ChildOfCode(MkSGMLDataToken* token, std::int32_t code) {
  const std::int32_t count = token ? token->ChildCount() : 0;
  for (std::int32_t i = 1; i <= count; ++i) {
    MkSGMLDataToken* child = token->ChildToken(i);
    if (child && child->GetCode() == code) return child;
  }
  return nullptr;
}

MkSGMLDataToken* MkXxDecl::FirstChild(MkSGMLDataToken* token) {
  const std::int32_t count = token ? token->ChildCount() : 0;
  for (std::int32_t i = 1; i <= count; ++i) {
    MkSGMLDataToken* child = token->ChildToken(i);
    if (child && !IsSeparatorCode(child->GetCode())) return child;
  }
  return nullptr;
}

MkSGMLDataToken* MkXxDecl::NextSibling(MkSGMLDataToken* token, bool skipSeparators) {
  MkSGMLDataToken* parent = token ? token->ParentToken() : nullptr;
  if (!parent) return nullptr;
  const std::int32_t count = parent->ChildCount();
  // The test for 2 matters when the parent does not know the token: an index of 0 would start the
  // search at child 1 and answer a token that is no next sibling.
  for (std::int32_t i = parent->IndexOfChild(token) + 1; i >= 2 && i <= count; ++i) {
    MkSGMLDataToken* child = parent->ChildToken(i);
    if (child && !(skipSeparators && IsSeparatorCode(child->GetCode()))) return child;
  }
  return nullptr;
}

MkSGMLDataToken* MkXxDecl::PreviousSibling(MkSGMLDataToken* token, bool skipSeparators) {
  MkSGMLDataToken* parent = token ? token->ParentToken() : nullptr;
  if (!parent) return nullptr;
  for (std::int32_t i = parent->IndexOfChild(token) - 1; i >= 1; --i) {
    MkSGMLDataToken* child = parent->ChildToken(i);
    if (child && !(skipSeparators && IsSeparatorCode(child->GetCode()))) return child;
  }
  return nullptr;
}

// The token itself is tested first, then the first child that is no separator on each level. A
// name that stands only in a second child is not found.
MkSGMLDataToken* MkXxDecl::NameOnChain(MkSGMLDataToken* token) {
  for (MkSGMLDataToken* t = token; t; t = FirstChild(t)) {
    if (t->GetCode() == MkDeclProduction::kName) return t;
  }
  return nullptr;
}

// The result is never null: a missing token or text gives an empty handle.
MkOwner<MkHandle> MkXxDecl::TakeTextOf(MkSGMLDataToken* token) {
  MkOwner<MkHandle> text = token ? token->TakeText() : nullptr;
  if (!text) text.reset(new MkHandle(std::string_view()));
  return text;
}

std::string MkXxDecl::LiteralString(MkSGMLDataToken* literal) {
  std::string out;
  const std::int32_t count = literal ? literal->ChildCount() : 0;
  for (std::int32_t i = 1; i <= count; ++i) {
    MkSGMLDataToken* child = literal->ChildToken(i);
    if (!child) continue;
    const std::int32_t code = child->GetCode();
    // This test comes before the descent, so whatever stands below such a token is left out too.
    if (code > MkDelimRole::kNone && code < MkReservedName::kAny) continue;  // the quotes
    // A token with children adds only what they hold; its own text is read only when it has none,
    // so nothing is written twice.
    if (child->ChildCount() > 0) {
      out += LiteralString(child);
      continue;
    }
    MkHandle* text = child->Text();
    if (text && text->GetText()) out += *text->GetText();
  }
  return out;
}

// The kind is always set, and any keyword but PUBLIC, or none, counts as system. The two texts are
// written only when their data is found, so the caller should pass them in empty.
void MkXxDecl::IdentifierTexts(MkSGMLDataToken* identifier, std::int32_t& idKind,
                                    MkOwner<MkHandle>& publicId, MkOwner<MkHandle>& systemId) {
  MkSGMLDataToken* keyword = FirstChild(identifier);
  idKind = keyword && keyword->GetCode() == MkReservedName::kPublic ? MkExternalEntity::kIdPublic
                                                                    : MkExternalEntity::kIdSystem;
  if (idKind == MkExternalEntity::kIdPublic) {
    MkSGMLDataToken* literal =
        ChildOfCode(ChildOfCode(identifier, MkDeclProduction::kPublicId), MkDeclProduction::kMinLiteral);
    if (MkSGMLDataToken* data = ChildOfCode(literal, MkDeclProduction::kMinData)) publicId = data->TakeText();
  }
  // Looked up for both kinds, since a public identifier can be followed by a system identifier.
  MkSGMLDataToken* system = ChildOfCode(identifier, MkDeclProduction::kSystemId);
  if (MkSGMLDataToken* data = ChildOfCode(system, MkDeclProduction::kSystemData)) {
    // The system data check flattens its characters into the token; without it they are
    // gathered here.
    if (data->ChildCount() > 0) {
      const std::string text = LiteralString(data);
      systemId.reset(new MkHandle(std::string_view(text)));
    } else {
      systemId = data->TakeText();
    }
  }
}
