// The style output of one document: a CSS style sheet from the styles its match table gives its
// elements (3150), and the user's styles in the style file format (3151), each to a new file
// the user names.
#pragma once

#include <cstdint>

#include "foundation/base/MkList.h"
#include "foundation/base/MkManager.h"
#include "foundation/base/MkOwner.h"

class MkEddInfo;
class MkElement;
class MkStyleMatchTable;
class MkStyleText;

class MkDocStyleMgr : public MkManager {
  VK_DECLARE_CLASS(MkDocStyleMgr)
 public:
  static constexpr std::int32_t kCmdOutputCSS = 3150;
  static constexpr std::int32_t kCmdOutputStyleFile = 3151;

  MkDocStyleMgr() = default;
  // The table and the model (which names the elements) are the document's.
  MkDocStyleMgr(MkStyleMatchTable* table, MkManager* document, MkEddInfo* model);

  void Init() override;
  void Destroy() override;
  // 3150 and 3151 write; any other command is ignored.
  void Machine(std::int32_t command) override;
  using MkManager::Machine;

  virtual void AddRule(MkElement* element, MkStyleText* style);
  // One rule per pair of a text style that exists, in pair order.
  virtual void BuildRules();
  virtual void Output(std::int32_t command);
  virtual void SetMatchTable(MkStyleMatchTable* table) { m_table = table; }
  MkList* GetRules() const { return m_rules.get(); }

 private:
  MkOwner<MkList, MkEnd::WithObjects> m_rules;
  MkStyleMatchTable* m_table = nullptr;  // the document's
  MkEddInfo* m_model = nullptr;          // the document's
};
