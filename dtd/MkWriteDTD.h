// The declaration text that stands in front of generated SGML and XML: the XML header, the
// DOCTYPE opening, element, attribute-list, entity and notation declarations. It owns that text
// format; MkEddInfo::WriteDTD and WriteDTDTrailer put the pieces together per command.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_set>

#include "foundation/base/MkSharedData.h"

class MkAttDefinition;
class MkEddInfo;
class MkElement;
class MkEntity;
class MkHandle;
class MkNotation;

// Lives for one prolog: made by MkEddInfo::WriteDTD with the model (not owned) and the command,
// asked for its pieces, then Release. It keeps nothing between operations and never changes the
// model. Every text result is a new handle the caller owns. Never stored: it answers
// MkSharedData's class id and writes nothing of its own.
//
// What it writes is accepted by other tools reading the generated file: the five predefined XML
// entities are not declared again; mixed content is (#PCDATA|a|b)* with nested groups
// flattened; a literal holding its quote takes the other quote or a character reference, and in
// XML '&', '<' and '%' stand as references where they would be read as markup; declared content
// RCDATA and CDATA (SGML), ANY, and NOTATION with its name group are written (a group
// attribute without names as CDATA); a public identifier is written PUBLIC.
class MkWriteDTD : public MkSharedData {
  VK_DECLARE_CLASS(MkWriteDTD)
 public:
  MkWriteDTD() = default;
  // The shared-data construction and Init, then the model and the command.
  MkWriteDTD(MkEddInfo* model, std::int32_t command);

  // The slots the writer adds, in this order.
  // Deletes the writer.
  virtual void Release();
  // <?xml version = "1.0" ?> and a line feed.
  virtual MkHandle* XMLHeader();
  // Empty when the element has no attribute definitions.
  virtual MkHandle* AttListDecl(MkElement* element);
  virtual MkHandle* DefaultKeyword(MkAttDefinition* definition);
  virtual MkHandle* DefaultValueText(MkAttDefinition* definition);
  virtual MkHandle* DeclaredValueText(MkAttDefinition* definition);
  // "<!DOCTYPE ", the root element's name, "\n[\n": the internal subset is always opened.
  virtual MkHandle* DoctypeOpen();
  // "\n]>\n"; the prolog does not use it.
  virtual MkHandle* DoctypeClose();
  // The entities of types 2, 3, 4 and 5 of the first entity set, each followed by "\n".
  virtual MkHandle* EntityDecls();
  // Whether EntityDecls declares any entity.
  bool HasEntityDecls();
  virtual MkHandle* EntityDecl(MkEntity* entity, std::int32_t type);
  // Every element's declaration and attribute-list declaration, then "\n".
  virtual MkHandle* ElementDecls();
  // Empty for a group element.
  virtual MkHandle* ElementDecl(MkElement* element);
  virtual MkHandle* ContentModel(MkElement* element, std::int32_t contentType, std::int32_t occurrence);
  // Each notation's declaration and "\n", then "\n".
  virtual MkHandle* NotationDecls();
  virtual MkHandle* NotationDecl(MkNotation* notation);

  std::int32_t GetCommand() const { return m_command; }
  // 3126 and 3127.
  bool IsXML() const;

 private:
  std::string Group(MkElement* element, std::int32_t contentType, std::int32_t occurrence, int depth);
  std::string MixedContent(MkElement* element);
  // Whether the element's model is written as mixed content.
  bool WritesMixed(MkElement* element);
  std::string ContentSpec(MkElement* element);
  // The ids of the elements an SGML inclusion exception reaches (their content and what it holds,
  // down the tree); XML has no exceptions, so they are declared ANY there.
  void CollectIncluded();
  std::string ReservedName(std::int16_t number, const char* usual);
  std::string Literal(const std::string& text, bool escapeMarkup, bool entityValue);
  // A system identifier's literal (a public identifier's with `publicId`) of the declaration
  // `owner` ("the entity \"x\""); XML refuses one it can not hold.
  std::string IdLiteral(const std::string& text, bool publicId, const std::string& owner);
  // The name of an element, attribute, entity or notation (`kind`), a name token with `token`;
  // XML refuses one that is no XML name.
  std::string Name(const MkHandle* name, std::string_view kind, bool token = false);
  std::string Name(std::string text, std::string_view kind, bool token = false);
  std::string DefinitionText(MkAttDefinition* definition);

  MkEddInfo* m_model = nullptr;  // not owned
  std::unordered_set<std::int32_t> m_included;
  std::int32_t m_command = 0;
};
