#include "syntax/MkSyntaxInfo.h"

#include <vector>

#include "kit/core/vassert.h"
#include "kit/core/vexception.h"
#include "syntax/MkRuleCodes.h"
#include "syntax/MkRuleListCompiler.h"
#include "syntax/MkSyntaxElement.h"
#include "syntax/MkSyntaxElementSet.h"

VK_DEFINE_CLASS(MkSyntaxInfo, MkSharedData)

MkSyntaxInfo::MkSyntaxInfo() = default;

void MkSyntaxInfo::Init() {
  MkSharedData::Init();
  m_elements = MkMake<MkSyntaxElementSet>();
}

void MkSyntaxInfo::Destroy() {
  m_elements.reset();
  MkSharedData::Destroy();
}

MkSyntaxElementSet* MkSyntaxInfo::GetElementSet() {
  return m_elements.get();
}

void MkSyntaxInfo::BuildAll() {}

void MkSyntaxInfo::BuildFromRules(std::string_view rules) {
  const std::vector<std::uint32_t> codes = MkRuleListCompiler::Compile(rules);
  BuildFromTable(codes.data());
}

namespace {

// The decoder's states, named by what the next code is.
enum class State {
  kBeforeRule,     // 0: the rule start
  kProduction,     // 2: the production id
  kRightHandSide,  // 3: the outer group's opening, or the end of a rule without one
  kInGroup,        // 9: an item, a nested group's opening, a group's close or the codes mark
  kOccurrence,     // 10: the occurrence of the item or group on top
  kConnector,      // 11: the connector of the group just closed
  kParseClass,     // 7
  kCheck,          // 8
  kRuleEnd,        // 1
};

// The stack: the production's element at the bottom, the open nested groups above it and at most
// one item on top. It owns nothing. It is read by position: an item that names its own
// production stands on it twice, so a search by identity would find the wrong entry.
class Stack {
 public:
  void Push(MkSyntaxElement* element) { m_elements.push_back(element); }
  void Pop() {
    if (!m_elements.empty()) m_elements.pop_back();
  }
  MkSyntaxElement* Top() const { return m_elements.empty() ? nullptr : m_elements.back(); }
  MkSyntaxElement* BelowTop() const {
    return m_elements.size() < 2 ? nullptr : m_elements[m_elements.size() - 2];
  }
  MkSyntaxElement* Bottom() const { return m_elements.empty() ? nullptr : m_elements.front(); }

 private:
  std::vector<MkSyntaxElement*> m_elements;
};

MkSyntaxElement* Made(MkSyntaxElement* element) {
  if (!element) vraise("MkSyntaxInfo::BuildFromTable - the grammar's element table is full");
  return element;
}

}  // namespace

void MkSyntaxInfo::BuildFromTable(const std::uint32_t* codes) {
  using namespace MkRuleCodes;
  if (!codes || *codes == kListEnd) return;
  MkSyntaxElementSet& set = *m_elements;
  Stack stack;
  State state = State::kBeforeRule;
  for (const std::uint32_t* at = codes;; ++at) {
    const std::uint32_t code = *at;
    // Codes are read as the 16- and 32-bit values the elements keep.
    const auto clause = static_cast<std::int16_t>(code);
    switch (state) {
      case State::kBeforeRule:
        state = State::kProduction;
        break;
      case State::kProduction:
        VAREK_ASSERT(code != kGroupClauseId);
        stack.Push(Made(set.GetClause(clause)));
        state = State::kRightHandSide;
        break;
      case State::kRightHandSide:
        if (code == kGroupOpen)
          state = State::kInGroup;  // the outer group is the production's element itself
        else if (code == kRuleCodes)
          state = State::kParseClass;
        break;
      case State::kInGroup:
        if (code == kGroupOpen) {
          auto* group = Made(static_cast<MkSyntaxElement*>(set.NewGroupElement()));
          group->SetClauseId(static_cast<std::int32_t>(kGroupClauseId));
          group->SetCode(MkSyntaxElement::kParseClassCode, MkSyntaxElement::kGroupParseClass);
          if (MkSyntaxElement* owner = stack.Top()) owner->AddContentTokenId(group->GetElementId());
          stack.Push(group);
        } else if (code == kGroupClose) {
          state = State::kConnector;
        } else if (code == kRuleCodes) {
          state = State::kParseClass;
        } else {
          VAREK_ASSERT(code != kGroupClauseId);
          MkSyntaxElement* item = Made(set.GetClause(clause));
          if (MkSyntaxElement* owner = stack.Top()) owner->AddContentTokenId(item->GetElementId());
          stack.Push(item);
          state = State::kOccurrence;
        }
        break;
      case State::kOccurrence:
        if (MkSyntaxElement* owner = stack.BelowTop()) {
          owner->SetTokenOccurrence(static_cast<std::int16_t>(stack.Top()->GetElementId()),
                                    static_cast<std::int16_t>(code));
          stack.Pop();
        } else if (MkSyntaxElement* production = stack.Top()) {
          production->SetOccurrence(static_cast<std::int32_t>(code));
        }
        state = State::kInGroup;
        break;
      case State::kConnector:
        if (MkSyntaxElement* group = stack.Top()) group->SetGroupModel(static_cast<std::int32_t>(code), 4);
        state = State::kOccurrence;
        break;
      case State::kParseClass:
        if (MkSyntaxElement* production = stack.Bottom())
          production->SetCode(MkSyntaxElement::kParseClassCode, static_cast<std::int32_t>(code));
        state = State::kCheck;
        break;
      case State::kCheck:
        if (MkSyntaxElement* production = stack.Bottom())
          production->SetCode(MkSyntaxElement::kCheckCode, static_cast<std::int32_t>(code));
        state = State::kRuleEnd;
        break;
      case State::kRuleEnd:
        stack.Pop();
        state = State::kBeforeRule;
        break;
    }
    if (at[1] == kListEnd) return;
  }
}
