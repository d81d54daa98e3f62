// The element declaration of the SGML grammar: each declared name's element gets its content
// model (connector, content type, content tokens, nested groups as group elements), its
// exceptions, its omitted-tag minimisation and its comment. An element declared before keeps
// its first declaration and draws warning 108.
#pragma once

#include <cstdint>
#include <vector>

#include "parser/MkXxDecl.h"

class MkElement;

class MkXElementDecl : public MkXxDecl {
  VK_DECLARE_CLASS(MkXElementDecl)
 public:
  MkXElementDecl() = default;

  void Init() override;
  void DoXCheck() override;

  virtual void AfterContent() {}
  virtual void BeforeContent() {}
  // The names of the group: their elements, those declared before warned of and left out.
  virtual void GroupElements();
  virtual void Minimization(MkElement* element);
  virtual void ContentModel(MkElement* element, MkSGMLDataToken* model);
  virtual void DeclaredContent(MkElement* element);
  virtual void Exceptions(MkElement* element, MkSGMLDataToken* model);
  virtual void ExceptionGroup(MkElement* element, MkSGMLDataToken* exception);
  virtual void SetAny(MkElement* element);
  virtual void Comments(MkElement* element);
  virtual void PrimitiveToken(MkSGMLDataToken* token, MkElement* element);
  virtual void CopyToGroup(MkElement* element);
  virtual void ModelGroup(MkSGMLDataToken* group, MkElement* element, bool outermost);
  // The elements being built, all but the innermost, that hold element content come to hold
  // a group with mixed content.
  virtual void MarkEnclosingMixed();

 protected:
  // The element of the name token, folded as general names are; null without a model.
  MkElement* ElementOfName(MkSGMLDataToken* name);
  // The element of the name, or null after warning 108 when it was declared before.
  MkElement* UndeclaredElementOfName(MkSGMLDataToken* name);
  void ApplyElementTokenRule(MkElement* element);

 private:
  std::vector<MkSGMLDataToken*> m_names;
  std::vector<MkElement*> m_newElements;
  std::vector<MkElement*> m_stack;  // outermost first
};
