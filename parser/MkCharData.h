// Free text up to the next delimiter the current mode recognises: the text of comments and
// processing instructions. A text the entity or the input ends first is unterminated.
#pragma once

#include <cstdint>

#include "parser/MkSGMLData.h"

class MkCharData : public MkSGMLData {
  VK_DECLARE_CLASS(MkCharData)
 public:
  static constexpr std::int16_t kNoError = 777;

  MkCharData() = default;

  void Init() override;
  // The text read so far becomes the token even when it is unterminated.
  std::int16_t Recognise() override;

  std::int16_t GetUnterminatedError() const { return m_unterminated; }

 protected:
  void SetUnterminatedError(std::int16_t number) { m_unterminated = number; }

 private:
  std::int16_t m_unterminated = kNoError;
};
