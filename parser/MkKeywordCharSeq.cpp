/*
 * Differs from MkKeywordChars only in how the run is measured.
 */
#include "parser/MkKeywordCharSeq.h"

#include "parser/MkCharReader.h"

VK_DEFINE_CLASS(MkKeywordCharSeq, MkKeywordChars)
