// The external identifier of a document type declaration: the entity of the external DTD
// subset, recorded as the source of the definitions, whose file is found (asking the user when
// nothing names one) and left to the entity stack as the pending subset, which the
// external-subset production reads. Identifiers of entity and notation declarations are those
// declarations' own.
#pragma once

#include <cstdint>
#include <string>

#include "parser/MkXxCheck.h"

class MkExternalEntity;

class MkXExternalID : public MkXxCheck {
  VK_DECLARE_CLASS(MkXExternalID)
 public:
  static constexpr const char* kUserAbortText = "MkExternalID::DoXCheck - User Abort";
  // The productions an identifier stands in: the document type, entity and notation
  // declarations; and its parts: the public identifier's minimum data, the system literal's
  // data.
  static constexpr std::int32_t kDocTypeDecl = 110;
  static constexpr std::int32_t kEntityDecl = 101;
  static constexpr std::int32_t kNotationDecl = 148;
  static constexpr std::int32_t kMinimumData = 77;
  static constexpr std::int32_t kSystemData = 45;
  static constexpr std::int32_t kSystemLiteral = 75;
  static constexpr std::int32_t kPublicKeyword = 640;

  MkXExternalID() = default;

  void DoXCheck() override;
  // The entity the identifier names, the external subset's.
  virtual MkOwner<MkExternalEntity> ExternalID();

 private:
  bool InDocumentType() const;
  // The characters of the token as they stand in the input.
  std::string InputTextOf(MkSGMLDataToken* token) const;
};
