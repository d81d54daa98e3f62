// Small documents parsed from a text into a document of their own, one after another in one
// process, as the fuzz targets and the fragment parses of the editor do: what a parse costs when
// the document is tiny, so that the set-up each parse makes is most of it. Each benchmark prints
// the time per parse (processor time) of one shape: an element alone, an element with
// attributes and references, an internal subset that declares what the instance uses, and an
// SGML document with omitted tags. Compare a build before a change with one after it, each in a
// fresh process of its own.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "foundation/base/MkOwner.h"
#include "foundation/document/MkDataDoc.h"
#include "kit/core/vexception.h"
#include "kit/core/vinteraction.h"
#include "kit/core/vresource.h"
#include "parser/MkParseMgrSGML.h"
#include "parser/MkParseMgrXML.h"
#include "syntax/MkSyntaxInfoMgr.h"

namespace {

// Tells nothing and answers no: a benchmark must not wait.
class QuietInteraction : public vinteraction {
 public:
  void Message(const std::string&, const std::string&) override {}
  bool AskYesNo(const std::string&, const std::string&) override { return false; }
  bool AskOkCancel(const std::string&, const std::string&) override { return false; }
  std::optional<std::string> ChooseFile(const vchooserRequest&) override { return std::nullopt; }
  void ProgressBegin(const std::string&, const std::string&, long) override {}
  void ProgressStep(long) override {}
  void ProgressEnd() override {}
  void Beep() override {}
};

const char* const kElement = "<a>text</a>";
const char* const kAttributes =
    "<?xml version=\"1.0\"?>\n<doc id=\"d1\" lang='en'><p class=\"x\">one &amp; two &#65;</p><p/></doc>\n";
const char* const kSubset =
    "<!DOCTYPE doc [\n<!ELEMENT doc (p+)>\n<!ELEMENT p (#PCDATA|b)*>\n<!ELEMENT b (#PCDATA)>\n"
    "<!ATTLIST p n CDATA #IMPLIED>\n<!ENTITY who \"me\">\n]>\n<doc><p n=\"1\">by &who;</p><p><b>b</b></p></doc>\n";
const char* const kSGML =
    "<!DOCTYPE doc [\n<!ELEMENT doc - - (p+)>\n<!ELEMENT p - O (#PCDATA)>\n]>\n<doc><p>one<p>two</doc>\n";

// One parse of the text into a new document; false when it failed.
bool ParseOnce(const std::string& text, bool sgml) {
  MkOwner<MkDataDoc> document = MkMake<MkDataDoc>();
  MkOwner<MkParseMgrML> parse = sgml ? MkOwner<MkParseMgrML>(MkMake<MkParseMgrSGML>().release())
                                     : MkOwner<MkParseMgrML>(MkMake<MkParseMgrXML>().release());
  parse->SetTargetDocument(document.get());
  parse->SetUpFromText(text, sgml ? MkParseMgr::kSGML : MkParseMgr::kXML);
  try {
    parse->Start();
    return true;
  } catch (const vargumentError&) {
    return false;
  }
}

void Run(benchmark::State& state, const char* text, bool sgml) {
  const std::string input = text;
  if (!ParseOnce(input, sgml)) {
    state.SkipWithError("the document did not parse");
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(ParseOnce(input, sgml));
}

void BM_SmallParse_Element(benchmark::State& state) { Run(state, kElement, false); }
void BM_SmallParse_Attributes(benchmark::State& state) { Run(state, kAttributes, false); }
void BM_SmallParse_InternalSubset(benchmark::State& state) { Run(state, kSubset, false); }
void BM_SmallParse_SGMLOmittedTags(benchmark::State& state) { Run(state, kSGML, true); }

BENCHMARK(BM_SmallParse_Element)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();
BENCHMARK(BM_SmallParse_Attributes)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();
BENCHMARK(BM_SmallParse_InternalSubset)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();
BENCHMARK(BM_SmallParse_SGMLOmittedTags)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();

}  // namespace

int main(int argc, char** argv) {
  static QuietInteraction quiet;
  vinteractInstall(&quiet);
  vresource::SetCurrent(vresource::Load(vresource::ProgramFile()));
  MkOwner<MkSyntaxInfoMgr> grammars = MkMake<MkSyntaxInfoMgr>();
  MkSyntaxInfoMgr::SetInstance(grammars.get());
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  MkSyntaxInfoMgr::SetInstance(nullptr);
  return 0;
}
