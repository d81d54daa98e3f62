// A start tag: it finds the definition of the element it names in the open element's model,
// opens the element's unit behind what the open element holds, takes the attribute
// specifications and closes the element at once when it is EMPTY or the tag is an
// empty-element tag. A start tag never closes open elements.
#pragma once

#include <cstdint>

#include "parser/MkXTag.h"

class MkXStartTag : public MkXTag {
  VK_DECLARE_CLASS(MkXStartTag)
 public:
  // The attribute specification list of a start tag.
  static constexpr std::int32_t kAttSpecListCode = 31;
  static constexpr std::int32_t kEmptyTagClose = 518;
  static constexpr const char* kNoCurrentContextText = "No Current Context";

  MkXStartTag() = default;

  void Init() override;
  // Closes the new element when it is EMPTY or the tag ends as an empty-element tag; answers
  // whether it closed it.
  virtual bool AfterOpen();
  // Runs the attribute specification list's check on the new element.
  virtual void ProcessAttributes();
  // The definition of the element in the open element's model after what it holds; none when
  // the model does not admit it there.
  virtual MkEddData* FindDefinitionIn(MkDataDSU* unit);
  // The definition of the tag's element in the parent's model after the last definition: the
  // last itself when it repeats and is the tag's element; anywhere in the model without one.
  virtual MkEddData* FindDefinition(MkEddData* parent, MkEddData* last);
  virtual MkEddData* FindDefinitionForUnits(MkDataDSU* parent, MkDataDSU* last);
  // After the unit's last element child, in the unit's model, else in the models of the group
  // units above it up to their element.
  virtual MkEddData* FindDefinitionAbove(MkDataDSU* unit);
  virtual void CheckStartTag();
  // The document element: the first element, when no other one was closed before.
  virtual bool PlaceDocumentElement();
  bool IsEmptyElementTag();
  // Whether one more level of elements stays within the nesting bound; reports 134 if not.
  bool CheckNesting();

  std::int16_t GetKind() const { return m_kind; }

 protected:
  void SetKind(std::int16_t kind) { m_kind = kind; }

 private:
  std::int16_t m_kind = 2000;
};
