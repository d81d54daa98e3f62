// A delimiter the grammar names, recognised where the current recognition mode recognises it;
// a recognised delimiter moves the modes with the markup it opens or closes.
#pragma once

#include <cstdint>

#include "parser/MkSGMLData.h"

class MkRecogModes;

class MkDelimData : public MkSGMLData {
  VK_DECLARE_CLASS(MkDelimData)
 public:
  MkDelimData() = default;

  void Init() override;
  void DoSetupShort(MkClause* parent, MkParseCoordinator* coordinator) override;
  std::int16_t Recognise() override;
  // The SGML modes; the level of a pushed entry is the clause's start.
  virtual void SwitchMode(std::int16_t role);
  virtual void SwitchOwnMode() { SwitchMode(static_cast<std::int16_t>(GetClauseId())); }

  MkRecogModes* GetModes() const { return m_modes; }

 protected:
  // How far above a quote the literal that holds it may be.
  static constexpr std::int32_t kLiteralDepth = 3;
  // Whether a quote read in `mode` opens an attribute value, where "%" is data; elsewhere a
  // literal is a parameter literal or an identifier.
  bool OpensValueLiteral(std::int32_t mode);

 private:
  MkRecogModes* m_modes = nullptr;
};
