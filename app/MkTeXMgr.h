// The TeX manager, the global one: it reads the map file "TeXMap.txt" once at start-up into 26
// tables (map codes 501 to 526), answers the TeX writer's lookups from them (it installs itself
// as the model's TeX forms) and decides whether the TeX and Mathematica outputs may run.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "app/MkMapTable.h"
#include "foundation/base/MkManager.h"
#include "foundation/ports/MkTeXForms.h"

class MkTeXMgr : public MkManager, public MkTeXForms {
  VK_DECLARE_CLASS(MkTeXMgr)
 public:
  // The map file: in the current directory, else in the program's.
  static constexpr const char* kMapFileName = "TeXMap.txt";
  // The first and last map codes of the TeX tables.
  static constexpr std::int32_t kFirstCode = 501;
  static constexpr std::int32_t kLastCode = 526;
  static constexpr std::size_t kTableCount = kLastCode - kFirstCode + 1;
  // What a refusal tells the user: the resource file's text, else this one.
  static constexpr const char* kRefusalText =
      "Nothing was written. TeX output needs the map file \"TeXMap.txt\" in the current folder or "
      "in the program's folder, which was not found at start-up; Mathematica output is not "
      "available.";

  MkTeXMgr() = default;
  // The manager's, then it becomes the installed TeX forms; every table empty, no map read.
  void Init() override;
  // Stops being the global one and the installed TeX forms.
  void Destroy() override;

  // Reads "TeXMap.txt" when there is one; called once after the manager is made.
  virtual void LoadMap();
  // The same from a file given by its path (tests): whether it was read.
  bool LoadMapFrom(const std::string& path);
  // Whether a map was read (an empty one counts), so that TeX output is possible.
  virtual bool HasMap() const { return m_mapLoaded; }
  // Whether an output command can run: TeX (3123) only with a map; Mathematica (3124) never;
  // no other command. A refusal tells the user why nothing is written.
  virtual bool AcceptsCommand(std::int32_t command);
  // A record of the map file: codes 501 to 526 go to their table, any other is ignored.
  void AddTexMapEntry(std::int32_t code, std::string keyName, std::int32_t keyNumber, std::string valueText,
                      std::int32_t valueNumber);
  // The table of a code; null outside 501 to 526.
  const MkMapTable* Table(std::int32_t code) const;

  // The lookups of the TeX writer.
  MkHandle* TeXForm(std::string_view text) override;
  const std::string* ChildSuffix(std::string_view name, std::int32_t number) override;
  const std::string* ChildPrefix(std::string_view name, std::int32_t number) override;
  const std::string* MathDelimiter(std::string_view name, std::int32_t number) override;
  bool IsContextElement(std::string_view name) override;
  bool IsMathElement(std::string_view name) override;
  bool IsTriggerElement(std::string_view name) override;
  bool IsSkippedChild(std::string_view name, std::int32_t key) override;
  std::int32_t LeadWrapNumber(std::string_view name, std::int32_t key) override;
  std::int32_t SiblingWrapNumber(std::string_view name, std::int32_t key) override;
  std::int32_t TailWrapNumber(std::string_view name, std::int32_t key) override;
  const std::string* LeadWrapOpen(std::int32_t wrapper) override;
  const std::string* LeadWrapClose(std::int32_t wrapper) override;
  const std::string* SiblingWrapOpen(std::int32_t wrapper) override;
  const std::string* SiblingWrapClose(std::int32_t wrapper) override;
  const std::string* TailWrapOpen(std::int32_t wrapper) override;
  const std::string* TailWrapClose(std::int32_t wrapper) override;
  const std::string* LeadPrefix(std::string_view name, std::int32_t number) override;
  const std::string* LeadSuffix(std::string_view name, std::int32_t number) override;
  const std::string* SiblingPrefix(std::string_view name, std::int32_t number) override;
  const std::string* SiblingSuffix(std::string_view name, std::int32_t number) override;
  const std::string* TailPrefix(std::string_view name, std::int32_t number) override;
  const std::string* TailSuffix(std::string_view name, std::int32_t number) override;
  std::string Preamble() override;
  const std::string* StartText(std::string_view name, std::int32_t number) override;
  const std::string* EndText(std::string_view name, std::int32_t number) override;

  static MkTeXMgr* Instance();
  static void SetInstance(MkTeXMgr* manager);

 private:
  const MkMapTable& TableOf(std::int32_t code) const {
    return m_tables[static_cast<std::size_t>(code - kFirstCode)];
  }
  const std::string* Text(std::int32_t code, std::string_view name, std::int32_t number) const;
  const std::string* TextByNumber(std::int32_t code, std::int32_t number) const;
  bool Has(std::int32_t code, std::string_view name) const;
  std::int32_t Wrapper(std::int32_t code, std::string_view name, std::int32_t key) const;

  bool m_mapLoaded = false;
  // Nothing enables it: there is no Mathematica writer.
  bool m_mathematicaEnabled = false;
  std::array<MkMapTable, kTableCount> m_tables;
};
