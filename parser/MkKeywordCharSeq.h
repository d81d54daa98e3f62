// A reserved word that may be made of delimiter characters: the run is the next word, up to a
// separator.
#pragma once

#include "parser/MkCharReader.h"
#include "parser/MkKeywordChars.h"

class MkKeywordCharSeq : public MkKeywordChars {
  VK_DECLARE_CLASS(MkKeywordCharSeq)
 public:
  MkKeywordCharSeq() = default;

 protected:
  std::int16_t MeasureRun(std::int32_t& n) override { return GetReader()->CountWord(n); }
};
