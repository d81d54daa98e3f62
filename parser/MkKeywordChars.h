// A reserved word of the syntax, named by the clause id: a run of name characters equal to the
// word (folded to upper case first where the syntax folds names).
#pragma once

#include "parser/MkSGMLStringData.h"

class MkReservedWords;

class MkKeywordChars : public MkSGMLStringData {
  VK_DECLARE_CLASS(MkKeywordChars)
 public:
  MkKeywordChars() = default;

  void Init() override;
  void DoSetupShort(MkClause* parent, MkParseCoordinator* coordinator) override;
  std::int16_t Recognise() override;
  // The reserved words and the case folding of the syntax, taken once.
  virtual void BindReservedWords();

 protected:
  // The run measured; the token then holds it, loaded.
  virtual std::int16_t MeasureRun(std::int32_t& n);
  virtual bool FoldsCase() const { return m_fold; }
  MkReservedWords* GetWords() const { return m_words; }

 private:
  MkReservedWords* m_words = nullptr;
  bool m_fold = false;
  bool m_wordsBound = false;
};
