// Small DTD element sets for the definition-tree tests: named elements and groups with their
// content tokens, built in a few lines.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <utility>

#include "dtd/MkElement.h"
#include "dtd/MkExceptionSet.h"
#include "foundation/base/MkHandle.h"
#include "foundation/tree/MkContentCodes.h"

// A token of a model: the element and its occurrence.
struct ModelToken {
  MkElement* element;
  std::int32_t occurrence = MkOccurrence::kOnce;
};

// Owns the element set; trees made over it must be deleted first.
class ElementModel {
 public:
  ElementModel() : m_set(new MkExceptionSet) {}
  ~ElementModel() { delete m_set; }
  ElementModel(const ElementModel&) = delete;
  ElementModel& operator=(const ElementModel&) = delete;

  MkExceptionSet* Set() const { return m_set; }

  // A declared element with the content type and, for a model, the connector and tokens.
  MkElement* Named(const char* name, std::int32_t type = MkContentType::kPCData,
                   std::int32_t connector = MkConnector::kSingle, std::initializer_list<ModelToken> tokens = {}) {
    MkElement* element = m_set->NewNamedElement(new MkHandle(name));
    Define(element, connector, type, tokens);
    return element;
  }
  // The #PCDATA element of that name, made on first use.
  MkElement* Leaf(const char* name) {
    MkHandle handle(name);
    MkElement* element = m_set->ElementByName(&handle);
    return element ? element : Named(name);
  }
  // An anonymous model group.
  MkElement* Group(std::int32_t connector, std::initializer_list<ModelToken> tokens,
                   std::int32_t type = MkContentType::kModelGroup) {
    MkElement* group = m_set->NewAnonymousElement();
    Define(group, connector, type, tokens);
    return group;
  }
  // Gives an element made before its members its model.
  static void Define(MkElement* element, std::int32_t connector, std::int32_t type,
                     std::initializer_list<ModelToken> tokens) {
    element->SetGroupModel(connector, type);
    for (const ModelToken& token : tokens) element->AddContentToken(token.occurrence, token.element->GetElementId());
  }

 private:
  MkExceptionSet* m_set;
};
