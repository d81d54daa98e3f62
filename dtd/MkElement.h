// One element declaration of a DTD or a grammar, and the holder of every nested model group:
// a content model is a flat list of tokens on an element, a nested group an element of its own.
#pragma once

#include <cstdint>

#include "dtd/MkDecl.h"
#include "foundation/base/MkOwner.h"
#include "kit/core/vsentinel.h"

class MkHandle;
class MkIList;
class MkList;
class MkStream;

// A content model is the connector, the content type, the occurrence of the whole group and
// the ordered tokens: MkPairInt records (first = the token's occurrence code, second = the
// element id). A nested group is a group element (named flag 0, name "IEl" + its id) whose
// token in the enclosing model carries the group's occurrence there. The colour code is
// derived from the content type (see SetContentType, SetModel, SetGroupModel and Read).
// The element owns its token list with its records, its exception lists and its alias.
class MkElement : public MkDecl {
  VK_DECLARE_CLASS(MkElement)
 public:
  // For the factory, which then runs Init (element id 777).
  MkElement();
  // Init included, then Reset(id); the element takes the name over. Element sets make
  // elements only through their MakeElement, which hands out the id.
  MkElement(std::int32_t id, MkHandle* name);

  // The declaration's Init, then Reset(777).
  void Init() override;
  // Deletes the tokens with their records, the exception lists and the alias, then the name
  // and the attachment.
  void Destroy() override;
  std::int16_t GetClassId() const override;
  // After the declaration's fields: int32 id (kept in 16 bits, as everywhere), connector, content type, occurrence, colour;
  // five flag bytes (named, transient, has-attributes, start and end omissible); int32 n and n
  // (occurrence, id) pairs; int32 m and m inclusion ids; int32 k and k exclusion ids; the
  // alias object. Counts are checked against the data left: a damaged count raises (777).
  void Read(MkStream& stream) override;
  void Write(MkStream& stream) override;

  // Used by the constructor and by Init only: id (a 16-bit value, sign-extended); connector,
  // content type, occurrence 777; named 1; the other flags 0; no lists; colour 9999; no alias.
  void Reset(std::int32_t id);

  std::int32_t GetElementId() const { return m_id; }
  std::int32_t GetConnector() const { return m_connector; }
  void SetConnector(std::int32_t connector) { m_connector = connector; }
  std::int32_t GetContentType() const { return m_contentType; }
  // A different type is stored and the colour code refreshed; an equal one changes nothing.
  void SetContentType(std::int32_t type);
  std::int32_t GetOccurrence() const { return m_occurrence; }
  void SetOccurrence(std::int32_t occurrence) { m_occurrence = occurrence; }
  // Both store the model and always refresh the colour code; the group form sets the
  // occurrence to 1003.
  void SetModel(std::int32_t connector, std::int32_t type, std::int32_t occurrence);
  void SetGroupModel(std::int32_t connector, std::int32_t type);

  std::int32_t IsNamed() const { return m_named; }
  void SetNamed(std::int32_t flag) { m_named = flag; }
  // The display-group mark: set on the "Includes"/"Excludes" groups, which are never stored.
  std::int32_t IsTransient() const { return m_transient; }
  std::int32_t GetDisplayGroupMark() const { return m_transient; }
  void SetTransient(std::int32_t flag) { m_transient = flag; }
  // Readers test it for non-zero.
  std::int32_t HasAttributes() const { return m_hasAttributes; }
  void SetHasAttributes(std::int32_t flag) { m_hasAttributes = flag; }
  void SetTagOmission(std::int32_t start, std::int32_t end);
  std::int32_t IsStartTagOmissible() const { return m_startOmissible; }
  std::int32_t IsEndTagOmissible() const { return m_endOmissible; }

  // The list itself (of MkPairInt), or null before the first token.
  MkList* GetContentTokens() const { return m_tokens.get(); }
  std::int32_t CountContentTokens() const;
  // Appends a new record, making the list on first use; tokens may repeat.
  void AddContentToken(std::int32_t occurrence, std::int32_t id);
  void AddContentTokenId(std::int32_t id);
  // Takes the list (of MkPairInt) over; the previous list is deleted with its records.
  void SetContentTokens(MkOwner<MkList, MkEnd::WithObjects> tokens);

  // Lists of numbers (element ids), or null before the first; adds may repeat an id.
  MkIList* GetInclusions() const { return m_inclusions.get(); }
  void AddInclusion(std::int32_t id);
  MkIList* GetExclusions() const { return m_exclusions.get(); }
  void AddExclusion(std::int32_t id);

  std::int32_t GetContentColour() const { return m_colour; }
  void SetContentColour(std::int32_t code) { m_colour = code; }

  MkHandle* GetAlias() const { return m_alias.get(); }
  // Deletes the current alias; keeps the new handle (taking it over) only when it holds a
  // non-empty text, else deletes it and the element has no alias.
  void SetAlias(MkOwner<MkHandle> alias);
  // The alias when set, else the name.
  MkHandle* GetDisplayName() const;

  // Extends this element's definition by the source's: attachment, connector, content type,
  // occurrence, colour, named, has-attributes and transient flags are copied; the source's
  // tokens, inclusions and exclusions are appended. Name, id, omission flags and alias stay.
  void CopyDefinition(const MkElement* source);

 private:
  void RefreshColour();

  std::int16_t m_id = kMkUnset;  // element ids are 16-bit values throughout
  std::int32_t m_connector = kMkUnset;
  std::int32_t m_contentType = kMkUnset;
  std::int32_t m_occurrence = kMkUnset;
  std::int32_t m_named = 1;
  std::int32_t m_transient = 0;
  std::int32_t m_hasAttributes = 0;
  std::int32_t m_startOmissible = 0;
  std::int32_t m_endOmissible = 0;
  MkOwner<MkList, MkEnd::WithObjects> m_tokens;  // with its records
  MkOwner<MkIList, MkEnd::WithObjects> m_inclusions;
  MkOwner<MkIList, MkEnd::WithObjects> m_exclusions;
  std::int32_t m_colour = 9999;
  MkOwner<MkHandle> m_alias;
};
