// A short reference mapping declaration (SHORTREF): a map of short reference delimiters to
// entity names, kept in the short-reference manager the SGML parse registers. The maps are kept
// with the DTD; no check applies them to content.
#pragma once

#include <cstdint>
#include <string>

#include "parser/MkXxDecl.h"

class MkShortRefMgr;

class MkXShortRefDecl : public MkXxDecl {
  VK_DECLARE_CLASS(MkXShortRefDecl)
 public:
  static constexpr std::int32_t kMapNameCode = 151;
  static constexpr std::int32_t kParamLiteralCode = 66;

  MkXShortRefDecl() = default;

  void Init() override;
  void DoXCheck() override;
  // The delimiter a literal stands for, references replaced; empty for an empty literal.
  std::string LiteralText(MkSGMLDataToken* literal);
  // The manager under its control type; none when the parse registered none.
  static MkShortRefMgr* ShortRefMgrOf(MkParseMgr* parse);

  const std::string& GetMapName() const { return m_mapName; }

 private:
  std::string m_mapName;
};
