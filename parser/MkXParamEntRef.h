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

 private:
  MkEntity* m_entity = nullptr;  // the document's
};
