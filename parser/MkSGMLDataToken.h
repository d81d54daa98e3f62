// What a clause recognised: the production's clause id (or the keyword or delimiter role it
// matched), where its text lies in the entity text, and the tokens of its sub-clauses as
// children. Text is copied from the input only when it is asked for.
#pragma once

#include <cstdint>
#include <string_view>

#include "foundation/base/MkData.h"
#include "foundation/base/MkOwner.h"

class MkEntityMgr;
class MkHandle;
class MkParseClassMgr;
class MkParseMgr;

// The children are the token's (a tree); the parse manager is not owned. A token in the
// parse-class manager's pool is chained through its attachment.
class MkSGMLDataToken : public MkData {
  VK_DECLARE_CLASS(MkSGMLDataToken)
 public:
  MkSGMLDataToken() = default;
  // Init included.
  explicit MkSGMLDataToken(MkParseMgr* parseMgr);
  MkSGMLDataToken(std::int32_t code, std::int32_t start, std::int32_t length, MkParseMgr* parseMgr);

  void Init() override;
  // Reset (the children go), then the text.
  void Destroy() override;
  // The child tokens, then this one.
  void DeleteTree(std::intptr_t arg) override;

  // The children back to the pool, last first, then this token, cleared.
  virtual void Release(MkParseClassMgr* pool);
  // 1 when the token starts at or after the position, its children then gone to the pool.
  virtual std::int32_t ReleaseChildrenIfFrom(std::int32_t position, MkEntityMgr* entities, MkParseClassMgr* pool);
  virtual void ReleaseChildren(MkParseClassMgr* pool);
  // The last children, as long as they start at or after the position, back to the pool.
  void ReleaseChildrenFrom(std::int32_t position, MkParseClassMgr* pool);
  // Off its parent token; text emptied, children to the pool, fields cleared.
  virtual void ResetToPool(MkParseClassMgr* pool);
  // Off its parent token; text emptied, children deleted, fields cleared.
  virtual void Reset();
  // Appends `child` as the last child token and becomes its parent.
  virtual void AppendChildToken(MkOwner<MkSGMLDataToken> child);
  // Every child, in order, behind the target's children; none is left here.
  void MoveChildrenTo(MkSGMLDataToken* target);
  // Fills an empty text from the input through the character reader.
  virtual void LoadText();
  // The loaded text, owned by the token.
  virtual MkHandle* Text();
  // The text grows at its end, the length with it.
  virtual void AppendToken(MkSGMLDataToken* token);
  virtual void AppendHandle(const MkHandle* text);
  virtual void AppendString(std::string_view text);
  virtual void AppendChar(char c);
  // A leaf its own text, a token with children theirs in order.
  virtual void AppendTextTo(MkHandle* target);
  // The children's texts gathered into the own text.
  virtual void CollectText();
  // 1-based; 0 beyond the text.
  virtual char CharAt(std::int32_t i);
  // The caller owns the text; the token forgets it.
  virtual MkOwner<MkHandle> TakeText();
  // Case-sensitive comparisons of the loaded text.
  virtual bool EqualsToken(MkSGMLDataToken* other);
  virtual bool EqualsHandle(const MkHandle* text);
  virtual bool EqualsString(std::string_view text);
  // A copy of the text; the length becomes its length.
  virtual void SetText(std::string_view text);
  virtual void SetRange(std::int32_t code, std::int32_t start, std::int32_t length) { Set(code, start, length, 0); }
  // Only a-z change.
  virtual void ToUpper();
  // With children: the sum of theirs; else the text's length when loaded, else the length field.
  virtual std::int32_t GetLength();
  virtual void Set(std::int32_t code, std::int32_t start, std::int32_t length, std::int32_t load);
  virtual void SetAttachment(MkSGMLDataToken* next) { m_attachment = next; }
  // The attachment, cleared.
  virtual MkSGMLDataToken* TakeAttachment();

  std::int32_t GetCode() const { return m_code; }
  void SetCode(std::int32_t code) { m_code = code; }
  std::int32_t GetStart() const { return m_start; }
  void SetStart(std::int32_t start) { m_start = start; }
  void SetLength(std::int32_t length) { m_length = length; }
  MkSGMLDataToken* ChildToken(std::int32_t position);
  MkSGMLDataToken* ParentToken();

 private:
  void ClearFields();
  void LeaveParent();
  void DeleteChildTokens();

  std::int32_t m_code = 0;
  MkOwner<MkHandle> m_text;
  std::int32_t m_start = 0;
  std::int32_t m_length = 0;
  MkParseMgr* m_parseMgr = nullptr;
  MkSGMLDataToken* m_attachment = nullptr;  // the pool's chain; not owned
};
