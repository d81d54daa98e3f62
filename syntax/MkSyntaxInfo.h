// The grammar of one markup language: the grammar elements decoded from its rule lists, and the
// decoder that turns an integer-coded rule list into them.
#pragma once

#include <cstdint>
#include <string_view>

#include "foundation/base/MkOwner.h"
#include "foundation/base/MkSharedData.h"

class MkSyntaxElementSet;

// Never stored. Built once per language by the grammar cache and then only read.
class MkSyntaxInfo : public MkSharedData {
  VK_DECLARE_CLASS(MkSyntaxInfo)
 public:
  MkSyntaxInfo();  // where the classes its owners end are known

  // Makes the (empty) element set.
  void Init() override;
  // Deletes the element set with its elements.
  void Destroy() override;

  // The set itself, owned by the grammar.
  virtual MkSyntaxElementSet* GetElementSet();
  // Builds the whole grammar; nothing in this class.
  virtual void BuildAll();

  // Decodes the rule list that starts at `codes` and ends with 40000 into the element set.
  // The lists are the program's own and must be well formed: nothing is validated, except that
  // a full element table raises (vargumentError 777) instead of losing elements.
  void BuildFromTable(const std::uint32_t* codes);

 protected:
  // Compiles one rule list of the readable notation and decodes it.
  void BuildFromRules(std::string_view rules);

 private:
  MkOwner<MkSyntaxElementSet> m_elements;
};
