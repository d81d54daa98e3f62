// What the model asks of the TeX output manager: the texts of the TeX map that the TeX output of
// the document tree writes around elements and for entity references. The model owns this
// interface so it never includes the interface floor; the TeX manager implements it and installs
// itself. Without one installed, no text has a TeX form and every table is empty.
//
// A text lookup answers the map's text, owned by the map (which never changes while it is
// installed), or null when the map has none. Names are element names unless said otherwise.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

class MkHandle;

class MkTeXForms {
 public:
  // The wrapper number of a child that has none.
  static constexpr std::int32_t kNoWrapper = 777;

  virtual ~MkTeXForms() = default;

  // A new text (the caller owns it) with the TeX form of an entity's text, or null when there
  // is none.
  virtual MkHandle* TeXForm(std::string_view text);

  // Around each child of a parent in the main pass: after it, by whether its position is even
  // (1) or odd (0); before it, by whether it is the first (1) or not (0).
  virtual const std::string* ChildSuffix(std::string_view parent, std::int32_t even);
  virtual const std::string* ChildPrefix(std::string_view parent, std::int32_t first);
  // The closing (1, 2) and opening (3, 4) delimiters of a maths element.
  virtual const std::string* MathDelimiter(std::string_view name, std::int32_t number);
  // Presence of the name in the tables of context, maths and trigger elements.
  virtual bool IsContextElement(std::string_view name);
  virtual bool IsMathElement(std::string_view name);
  virtual bool IsTriggerElement(std::string_view name);
  // Whether the parent leaves its child of that key number (minus its position) out of the
  // main pass.
  virtual bool IsSkippedChild(std::string_view parent, std::int32_t key);
  // The wrapper number of a parent's child of that key number in the lead, sibling and tail
  // passes; kNoWrapper when it has none.
  virtual std::int32_t LeadWrapNumber(std::string_view parent, std::int32_t key);
  virtual std::int32_t SiblingWrapNumber(std::string_view parent, std::int32_t key);
  virtual std::int32_t TailWrapNumber(std::string_view parent, std::int32_t key);
  // The opening and closing texts of a wrapper of each pass, by its number.
  virtual const std::string* LeadWrapOpen(std::int32_t wrapper);
  virtual const std::string* LeadWrapClose(std::int32_t wrapper);
  virtual const std::string* SiblingWrapOpen(std::int32_t wrapper);
  virtual const std::string* SiblingWrapClose(std::int32_t wrapper);
  virtual const std::string* TailWrapOpen(std::int32_t wrapper);
  virtual const std::string* TailWrapClose(std::int32_t wrapper);
  // Before and after each pass of an element.
  virtual const std::string* LeadPrefix(std::string_view name, std::int32_t number);
  virtual const std::string* LeadSuffix(std::string_view name, std::int32_t number);
  virtual const std::string* SiblingPrefix(std::string_view name, std::int32_t number);
  virtual const std::string* SiblingSuffix(std::string_view name, std::int32_t number);
  virtual const std::string* TailPrefix(std::string_view name, std::int32_t number);
  virtual const std::string* TailSuffix(std::string_view name, std::int32_t number);
  // The preamble of a maths document: the key names of the preamble table joined in file
  // order; empty for an empty table.
  virtual std::string Preamble();
  // The start and end texts of an element.
  virtual const std::string* StartText(std::string_view name, std::int32_t number);
  virtual const std::string* EndText(std::string_view name, std::int32_t number);

  // The installed implementation, else the default.
  static MkTeXForms& Installed();
  // Installs `forms` (not owned); null goes back to the default. Removing one that is not
  // installed changes nothing.
  static void Install(MkTeXForms* forms);
  static void Remove(MkTeXForms* forms);
};
