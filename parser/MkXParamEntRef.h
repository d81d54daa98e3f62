// A parameter entity reference in the prolog: the entity's text, or its file's, is read in place
// of the reference, so the grammar goes on with the replacement text.
#pragma once

#include <cstdint>
#include <string>

#include "parser/MkXEntityRef.h"

class MkEntity;

class MkXParamEntRef : public MkXEntityRef {
  VK_DECLARE_CLASS(MkXParamEntRef)
 public:
  static constexpr const char* kUserAbortText = "MkXParamEntRef::ProcessFileRef - User Abort";

  MkXParamEntRef() = default;

  void Init() override;
  void Run() override;
  void DoXCheck() override;
  virtual void ProcessFileRef();
  virtual void ProcessTextRef();
  // Whether the reference stands inside a markup declaration (or the document type declaration
  // itself) of the internal subset, as read from the document entity: XML allows one there only
  // between declarations. The external subset and external parameter entities may.
  bool InDeclarationOfInternalSubset();

 private:
  MkEntity* m_entity = nullptr;  // the document's
};
