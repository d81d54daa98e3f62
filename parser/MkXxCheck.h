// The base of every check: the object that acts on one recognised production. It holds the
// production's token tree, reaches the parse's controls by their type codes, walks the tree
// past separators and reports numbered problems to the error manager.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/base/MkOwner.h"
#include "parser/MkSGMLAnalyser.h"

class MkAttributeMgr;
class MkCharReader;
class MkClause;
class MkDocSyntaxMgr;
class MkEddInfo;
class MkEntityListMgr;
class MkEntityMgr;
class MkErrorMgr;
class MkHandle;
class MkList;
class MkNotationMgr;
class MkParseClassMgr;
class MkParseCoordinator;
class MkParseMgr;
class MkRecogModes;
class MkSGMLDataToken;
class MkXNavigator;

// The token tree is the clause's until ReleaseTokens hands it back; the controls are the parse's.
class MkXxCheck : public MkSGMLAnalyser {
  VK_DECLARE_CLASS(MkXxCheck)
 public:
  // The separator productions a walk skips: s, ps, ts, ds.
  static constexpr std::int32_t kS = 5;
  static constexpr std::int32_t kPs = 65;
  static constexpr std::int32_t kTs = 70;
  static constexpr std::int32_t kDs = 71;
  static constexpr std::int32_t kNameCode = 55;
  // The syntax features of name-case folding: general names, entity names.
  static constexpr std::int32_t kFoldGeneral = 10;
  static constexpr std::int32_t kFoldEntity = 11;

  // Made where the navigator it owns is known.
  MkXxCheck();

  void Init() override;
  void Destroy() override;
  MkParseMgr* GetContext() override { return m_context; }
  void SetupCheck(MkSGMLDataToken* token, MkParseCoordinator* coordinator, MkClause* clause) override;
  // DoXCheck when a token tree is held.
  void Run() override;

  virtual void Setup(MkSGMLDataToken* token, MkParseCoordinator* coordinator, MkClause* clause);
  virtual void DoXCheck() {}
  // The clause takes the tree back into the token pool; the check holds none then.
  virtual void ReleaseTokens();

  static bool IsSeparatorCode(std::int32_t code);
  // The first token of the code in the subtree below `from` (itself included), depth first.
  static MkSGMLDataToken* FindFirst(MkSGMLDataToken* from, std::int32_t code);
  // The direct children of the root token that are no separators.
  std::vector<MkSGMLDataToken*> Children() const;
  // The text of the deepest token on the first-child chain below the token.
  static MkHandle* TextOf(MkSGMLDataToken* token);
  static std::string StringOf(MkSGMLDataToken* token);

  // The walk over the token tree: the navigator stands on the root's first child that is no
  // separator, which it answers (null without one); it passes over separators on every
  // filtered step. Made again by each call.
  MkSGMLDataToken* StartNavigator();
  MkXNavigator* GetNavigator() const { return m_navigator.get(); }
  MkSGMLDataToken* CurrentToken() const;
  // The text of the deepest token on the first-child chain below the current token.
  MkHandle* TextOfCurrent();
  // The deepest token on the first-child chain below the token, where the navigator stands
  // (the token itself without children); the navigator is back on the token after.
  MkSGMLDataToken* Deepest(MkSGMLDataToken* token);
  MkSGMLDataToken* DeepestOfCurrent();
  // Down the first-child chain of the token; when the deepest is not of the code, its first
  // following sibling that is. Null when there is none; the navigator is back on the token.
  MkSGMLDataToken* FindDescendant(MkSGMLDataToken* token, std::int32_t code);
  // True with something found; else the fatal error that names the production of the code,
  // just behind the current token.
  bool Expect(bool found, std::int32_t code);
  // A name longer than the syntax's name length is reported, with the limit; the parse reads
  // on with the whole name.
  void CheckNameLength(MkSGMLDataToken* token);
  // Every child of the root token, in order, behind the children of the token.
  void MoveChildrenTo(MkSGMLDataToken* token);
  // The root's children under one new token of the group code, the root's only child.
  void GroupChildren();
  void SetGroupCode(MkSGMLDataToken* token);
  void SetGroupCodeValue(std::int32_t code) { m_groupCode = code; }
  // A new list holding the object.
  static MkOwner<MkList> NewListWith(vinstance* object);
  // The document's control of type 40, the short-reference manager: none unless the parse
  // registered one.
  MkVControl* GetControl40() const;

  // Numbered problems with location, to the error manager; a fatal one ends the parse there.
  void ReportError(std::int32_t number, std::int32_t position, std::int32_t severity,
                   std::vector<std::string> arguments);
  void ReportErrorWithArgs(std::int32_t number, MkSGMLDataToken* token, std::int32_t severity,
                           std::vector<std::string> arguments);
  void ReportErrorAtToken(std::int32_t number, MkSGMLDataToken* token, std::int32_t severity);

  // Turns the token's text to upper case when the syntax folds names of the kind (10 general
  // names, 11 entity names).
  void FoldCase(MkSGMLDataToken* token, std::int32_t feature);
  std::int32_t GetQuantity(std::int32_t index);

  MkSGMLDataToken* GetTokenTree() const { return m_token; }
  MkClause* GetClause() const { return m_clause; }
  MkParseCoordinator* GetCoordinator() const { return m_coordinator; }
  MkEddInfo* GetDefinitions() const { return m_definitions; }
  MkDocSyntaxMgr* GetDocSyntaxMgr() const;
  // Whether the parse reads XML: what XML makes a fatal error some SGML readers let pass.
  bool InXML() const;
  // The severity of a fault XML makes fatal that an SGML reader reports and reads on past.
  std::int32_t WellFormednessSeverity() const;
  // The severity of a reference to an entity nobody declared: fatal in XML when every
  // declaration was in the document entity, an error otherwise.
  std::int32_t UndefinedEntitySeverity() const;
  // Reports, fatal, the first character of the token's text (as read from the input) that
  // XML never allows; false when there was one.
  bool ReportForbiddenChar(std::string_view text, MkSGMLDataToken* token);
  // An attribute value as its declared value has it: in XML the literal's check has made each
  // literal white space character a space already, and only spaces are cut and joined (a tab
  // or line end a character reference gave stays); SGML normalises its separators here.
  void NormaliseValue(MkHandle* value, bool cdata);
  MkErrorMgr* GetErrorMgr() const;
  MkParseClassMgr* GetParseClassMgr() const { return m_classes; }
  MkAttributeMgr* GetAttributeMgr() const;
  MkNotationMgr* GetNotationMgr() const;
  MkEntityListMgr* GetEntityListMgr() const;
  MkEntityMgr* GetEntityMgr() const { return m_entities; }
  MkCharReader* GetCharReader() const;
  MkRecogModes* GetRecogModes() const;

 protected:
  void SetTokenTree(MkSGMLDataToken* token) { m_token = token; }

 private:
  MkSGMLDataToken* m_token = nullptr;
  MkParseMgr* m_context = nullptr;
  MkParseClassMgr* m_classes = nullptr;
  MkParseCoordinator* m_coordinator = nullptr;
  MkEddInfo* m_definitions = nullptr;
  MkEntityMgr* m_entities = nullptr;
  MkClause* m_clause = nullptr;
  MkOwner<MkXNavigator> m_navigator;
  std::int32_t m_groupCode = 0;
};
