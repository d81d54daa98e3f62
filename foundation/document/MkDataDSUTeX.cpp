// The TeX output of a unit: one walk of the TeX writer over the unit and its subtree, with the
// TeX map that is installed.
#include "foundation/document/MkDataDSU.h"
#include "foundation/document/MkTeXWriter.h"
#include "foundation/ports/MkTeXForms.h"

void MkDataDSU::GenerateTeX(std::intptr_t context, std::int32_t command, MkStream& stream, MkManager* doc) {
  MkTeXWriter writer(MkTeXForms::Installed(), context, command, stream, doc);
  writer.Generate(this);
}
