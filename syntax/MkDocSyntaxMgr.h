// The control through which the parse and the document's controllers ask about the concrete
// syntax of a document: characters, names, tokens, delimiters, words, quantities and features,
// and the checks and normalisation of the texts users type as names and attribute values.
#pragma once

#include <cstdint>

#include "foundation/base/MkVControl.h"

class MkCharVerify;
class MkDelimiters;
class MkDocSyntax;
class MkEddInfo;
class MkHandle;
class MkIList;
class MkMLFeatures;
class MkProductionNames;
class MkQuantitySet;
class MkRecogModes;
class MkReservedWords;
class MkSGMLDelimiter;
class MkSyntaxInfo;

// Control kind 59. The manager refers to its document syntax and never deletes it (the DTD
// model owns it). The document's manager has none until the file has been read (1509); until
// then every check refuses and every lookup answers none or 0.
class MkDocSyntaxMgr : public MkVControl {
  VK_DECLARE_CLASS(MkDocSyntaxMgr)
 public:
  static constexpr std::int32_t kKind = 59;
  static constexpr std::int32_t kCmdParseComplete = 1509;
  static constexpr std::int32_t kCmdSetUpDone = 1514;

  // Check results.
  static constexpr std::int16_t kValid = 1;
  static constexpr std::int16_t kTooLong = 2;
  static constexpr std::int16_t kEmpty = 101;
  static constexpr std::int16_t kNotSignificant = 102;
  static constexpr std::int16_t kBadChar = 103;

  // Declared values whose tokens CheckTokenList checks one by one.
  static constexpr std::int32_t kNames = 508;
  static constexpr std::int32_t kNameTokens = 510;
  static constexpr std::int32_t kNumbers = 512;
  static constexpr std::int32_t kNumberTokens = 514;

  // How the document's manager finds the document syntax of its model (the DTD model of the
  // document's MkDataDoc); the classes of the document install it. None until then.
  using ModelSyntaxFinder = MkDocSyntax* (*)(MkSharedData* model);
  static void SetModelSyntaxFinder(ModelSyntaxFinder finder);

  MkDocSyntaxMgr() = default;
  // The document's manager: id the document controller, model the document's MkDataDoc.
  MkDocSyntaxMgr(MkManager* id, MkSharedData* model);
  // The bases of the parse's managers: id 0, owner the parse manager, model the administrator.
  MkDocSyntaxMgr(const MkSyntaxInfo* ignored, MkVControl* owner, const MkEddInfo* ignoredModel,
                 MkSharedData* model);
  MkDocSyntaxMgr(MkVControl* owner, MkDocSyntax* syntax, MkSharedData* model);

  void Init() override;
  // Leaves the model's clients; the document syntax stays.
  void Destroy() override;
  using MkVControl::Machine;
  // 1509 OnParseComplete, 1514 OnSetUpDone; every other command is ignored.
  void Machine(std::int32_t command) override;

  // The first blank or TAB at or after the 1-based `from`; length + 1 when none.
  virtual std::int32_t FindSeparator(const MkHandle* text, std::int32_t from);
  virtual MkCharVerify* GetCharVerify();
  virtual MkDocSyntax* GetDocSyntax();
  virtual MkReservedWords* GetReservedWords();
  virtual MkMLFeatures* GetFeatures();
  virtual MkQuantitySet* GetQuantities();
  virtual MkDelimiters* GetDelimiters();
  virtual std::int32_t GetExtra();
  virtual MkProductionNames* GetProductionNames();
  virtual std::int32_t GetQuantity(std::int32_t index);
  // Not a copy.
  virtual const MkHandle* GetReservedWord(std::int16_t number);
  // A new copy the caller owns; null when there is no such word.
  virtual MkHandle* CopyReservedWord(std::int16_t number);
  virtual MkSGMLDelimiter* GetDelimiterEntry(std::int16_t role);
  // Not a copy.
  virtual MkHandle* GetDelimiterString(std::int16_t role);
  // A new copy the caller owns.
  virtual MkHandle* CopyDelimiterString(std::int16_t role);
  virtual std::uint8_t CodeOfName(const MkHandle* name);
  virtual std::uint8_t FirstCodeOfClass(std::int16_t functionClass);
  // (name, code) for every named code, sorted by name, the lower code for a name used twice.
  // The caller owns the list and its names.
  virtual MkIList* CharacterNameList();
  // A new text the caller owns.
  virtual MkHandle* GetProductionName(std::int16_t clauseId);
  virtual std::int32_t GetFeature(std::int32_t index);
  virtual bool IsSeparatorChar(std::uint8_t c);
  // 1 when every character at the 1-based positions from..to is in the group, else 103.
  virtual std::int16_t CheckRangeInGroup(std::int16_t group, const MkHandle* text, std::int32_t from,
                                         std::int32_t to);
  virtual std::int16_t CheckAllInGroup(std::int16_t group, const MkHandle* text);
  virtual std::int32_t IsInGroup(std::int16_t group, std::uint8_t c);
  // With `normalise` the caller's text is normalised first (trimmed, runs collapsed).
  virtual std::int16_t CheckName(MkHandle* text, std::int32_t normalise);
  virtual std::int16_t CheckNameToken(MkHandle* text, std::int32_t normalise);
  virtual std::int16_t CheckNumber(MkHandle* text, std::int32_t normalise);
  virtual std::int16_t CheckNumberToken(MkHandle* text, std::int32_t normalise);
  // Each blank- or TAB-separated token by the check of the declared value (508, 510, 512,
  // 514; any other passes every token). On a failure `failingToken` receives the token (the
  // caller owns it) and `failingPosition` its 1-based start; either may be null.
  virtual std::int16_t CheckTokenList(MkHandle* text, std::int32_t declaredValue, MkHandle** failingToken,
                                      std::int32_t normalise, std::int32_t* failingPosition);
  // 1 when every character is significant, else 102; the context is not used.
  virtual std::int16_t CheckInsertedText(vinstance* context, const MkHandle* text);
  virtual std::int16_t CheckTypedChar(std::uint8_t c);
  virtual std::int16_t CheckSignificantText(const MkHandle* text);
  virtual std::int16_t CheckSignificantChar(std::uint8_t c);
  // The attribute-value normalisation: record starts dropped (in XML a line feed that does not
  // end a CR LF pair becomes a space), other separators made the space character, runs
  // collapsed with `collapse`, one leading and one trailing space removed with `trim`.
  virtual void NormaliseSeparators(MkHandle* text, std::int32_t trim, std::int32_t collapse);
  // Every line end (RS RE, RE RS, RE) becomes one record start.
  virtual void NormaliseRecordEnds(MkHandle* text);
  // Null here; a new document syntax of the kind in the parse's managers.
  virtual MkDocSyntax* CreateDocSyntax();
  // 1509: the document's manager takes its model's document syntax.
  virtual void OnParseComplete();
  // 1514: the delimiter characters are marked.
  virtual void OnSetUpDone();

  // The document syntax answered from; the manager does not own it.
  void SetDocSyntax(MkDocSyntax* syntax) { m_syntax = syntax; }
  // The parse's recognition modes, which the parse's managers attach to the delimiter set at
  // set-up (1514); the parse manager hands them over when it makes the manager.
  void SetRecogModes(MkRecogModes* modes) { m_modes = modes; }
  MkRecogModes* GetRecogModes() const { return m_modes; }

  // True when the syntax in force is an XML one.
  bool IsXML();

 private:
  // 1 when every character of the text passes `test`; the empty text passes.
  template <class Test>
  std::int16_t CheckEach(const MkHandle* text, std::int32_t from, std::int32_t to, std::int16_t failure,
                         Test test);

  MkDocSyntax* m_syntax = nullptr;  // not owned
  MkRecogModes* m_modes = nullptr;  // not owned; only during a parse
};
