// The base of every parse object, clauses and checks alike: a control that carries one value,
// under which the parse-class manager files it when it comes back.
#pragma once

#include <cstdint>

#include "foundation/base/MkVControl.h"

class MkClause;
class MkParseCoordinator;
class MkParseMgr;
class MkSGMLDataToken;

class MkSGMLAnalyser : public MkVControl {
  VK_DECLARE_CLASS(MkSGMLAnalyser)
 public:
  MkSGMLAnalyser() = default;

  void Init() override;

  virtual std::int32_t GetValue() const { return m_value; }
  virtual void SetValue(std::int32_t value) { m_value = value; }
  // The control that answers for the parse's other controls; none here.
  virtual MkParseMgr* GetContext() { return nullptr; }
  // A check object is set up with the token of the text its clause matched, then run once;
  // neither does anything here.
  virtual void SetupCheck(MkSGMLDataToken* token, MkParseCoordinator* coordinator, MkClause* clause) {
    (void)token;
    (void)coordinator;
    (void)clause;
  }
  virtual void Run() {}

 private:
  std::int32_t m_value = 0;
};
