// HTML and TeX generated from documents of about 1 and 10 MB, against the XML output of the same
// documents: each document is sections of 10,000 paragraphs (so every section is an element of
// 10,000 children), each paragraph a text and an emphasis. HTML goes through the export manager
// with a map of tags; TeX through the TeX manager with a map that writes start and end texts,
// prefixes and suffixes by position and a lead wrapper. At the end it prints HTML's time over
// XML's, and for each output the time per MB at 10 MB over that at 1 MB.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <string>

#include "app/MkExportMgr.h"
#include "app/MkTeXMgr.h"
#include "dtd/MkEddData.h"
#include "dtd/MkEddInfo.h"
#include "dtd/MkElement.h"
#include "foundation/base/MkHandle.h"
#include "foundation/base/MkStream.h"
#include "foundation/document/MkDataCompound.h"
#include "foundation/document/MkDataDSU.h"
#include "foundation/document/MkDataItem.h"
#include "foundation/document/MkDataText.h"
#include "foundation/ports/MkOutputCodes.h"
#include "foundation/ports/MkShellQueries.h"
#include "foundation/ports/MkUnitKinds.h"
#include "foundation/tree/MkContentCodes.h"
#include "syntax/MkDocSyntaxXML.h"

namespace {

// Benchmark arguments count sections, so this constant makes 1 and 10 mean about 1 and 10 MB:
// 10,000 paragraphs of a little over 100 bytes each, tags included. PrintSummary's MB labels rest
// on that.
constexpr std::int64_t kParagraphsPerSection = 10000;

// Counts what is written and keeps nothing.
class CountingStream : public MkStream {
 public:
  CountingStream() { Init(); }
  ~CountingStream() override { DestroyIfInitialised(); }
  // Adds up sizes alone, so neither a disk nor a growing buffer enters the timings.
  void WriteBytes(const void*, std::int32_t count) override { bytes += count; }
  std::int64_t bytes = 0;
};

// The model's HTML questions answered by an export manager, as the application answers them.
class ExportShell : public MkShellQueries {
 public:
  ExportShell() : exports(MkMake<MkExportMgr, MkEnd::Delete>()) {
    // One element has to spell out std::pair for the list's type to be deduced; the braced ones
    // take theirs from it. "doc" gets no entry here.
    for (auto [name, tag] : {std::pair{"title", "H2"}, {"para", "P"}, {"em", "EM"}, {"sect", "DIV"}})
      exports->AddMapEntry(601, 601, name, 0, tag, 0);
    // Installed last, when the map is already filled, since questions may arrive from here on.
    Install(this);
  }
  // Remove runs in the destructor's body, before the member exports is destroyed, so the shell is
  // withdrawn while its manager still exists.
  ~ExportShell() override { Remove(this); }
  MkHandle* HTMLTagForNode(MkEddData* node, MkEddInfo* model) override {
    return exports->HtmlTagFor(node, model);
  }
  MkHandle* MapElementName(MkEddData* node, MkEddInfo* model) override {
    return exports->AfterStartText(node, model);
  }
  MkHandle* MapHTMLAttribute(MkElement* element, const MkHandle* attribute) override {
    return exports->MapAttributeName(element, attribute);
  }
  MkHandle* MapText(const MkHandle* text, MkEddInfo* model) override {
    return exports->MapEntityText(text, model);
  }
  MkHandle* HTMLHeader(std::int16_t kind, MkEddInfo* model, const MkHandle* title) override {
    return exports->HtmlHeaderWithTitle(kind, model, title);
  }
  MkHandle* HTMLFooter(std::int16_t kind, MkEddInfo* model) override {
    return exports->HtmlFooter(kind, model);
  }
  MkOwner<MkExportMgr, MkEnd::Delete> exports;
};

// A TeX map of the kind a mathematics document type has.
MkOwner<MkTeXMgr, MkEnd::Delete> MakeTeX() {
  auto tex = MkMake<MkTeXMgr, MkEnd::Delete>();
  for (const char* name : {"doc", "sect", "title", "para", "em"}) {
    tex->AddTexMapEntry(524, name, 0, std::string("\\begin{") + name + "}", 0);
    // The \xA3 must stay last in its literal: a hex escape swallows every hex digit that follows
    // it.
    tex->AddTexMapEntry(525, name, 0, std::string("\\end{") + name + "}\xA3", 0);
  }
  tex->AddTexMapEntry(502, "sect", 1, "\\first ", 0);
  tex->AddTexMapEntry(501, "sect", 1, " \\even", 0);
  // The closing 3 is the number under which the 511 and 512 entries below hold "\lead{" and "}";
  // change the three together.
  tex->AddTexMapEntry(508, "sect", -1, "", 3);
  tex->AddTexMapEntry(511, "", 3, "\\lead{", 0);
  tex->AddTexMapEntry(512, "", 3, "}", 0);
  tex->AddTexMapEntry(507, "title", 0, "", 0);
  return tex;
}

// doc (sect*); sect (title, para*); para (#PCDATA | em)*; title and em #PCDATA.
struct Document {
  explicit Document(std::int64_t sections) {
    model = new MkEddInfo;
    model->Init();
    model->SetDocSyntax(MkMake<MkDocSyntaxXML>(0));
    model->SetDoctypeName(MkMake<MkHandle>("BOOK"));
    // Elements are made from the leaves up, because a content token needs the id of an element
    // that already exists: em before para, title and para before sect, sect before doc.
    MkElement* title = Element("title", MkContentType::kPCData);
    MkElement* em = Element("em", MkContentType::kPCData);
    MkElement* para = Element("para", MkContentType::kMixed, MkConnector::kChoice);
    para->AddContentToken(MkOccurrence::kZeroOrMore, em->GetElementId());
    MkElement* sect = Element("sect", MkContentType::kModelGroup, MkConnector::kSequence);
    sect->AddContentToken(MkOccurrence::kOnce, title->GetElementId());
    sect->AddContentToken(MkOccurrence::kZeroOrMore, para->GetElementId());
    MkElement* doc = Element("doc", MkContentType::kModelGroup, MkConnector::kSequence);
    doc->AddContentToken(MkOccurrence::kZeroOrMore, sect->GetElementId());
    model->SetRootElement(doc);
    model->BuildTree();

    // Positions start at 1 and follow the order of the AddContentToken calls, so title is child 1
    // of sect and para child 2. Reordering the tokens means changing these too.
    MkEddData* docNode = model->GetTreeRoot();
    MkEddData* sectNode = Child(docNode, 1);
    MkEddData* titleNode = Child(sectNode, 1);
    MkEddData* paraNode = Child(sectNode, 2);
    MkEddData* emNode = Child(paraNode, 1);
    root = new MkDataDSU(MkUnitKind::kElement, docNode, nullptr);
    // The markup characters and quotes give the writers something to escape in every paragraph.
    const std::string text = "Some text of a paragraph, with a < b & c > d and \"quotes\" in it, ";
    for (std::int64_t s = 0; s < sections; ++s) {
      MkDataDSU* section = Unit(sectNode, root);
      Unit(titleNode, section, "Section " + std::to_string(s));
      // Each paragraph is text, em, text. A section thus adds 20,002 element units: itself, its
      // title, 10,000 paras and 10,000 ems.
      for (std::int64_t p = 0; p < kParagraphsPerSection; ++p) {
        MkDataDSU* paragraph = Unit(paraNode, section, text);
        Unit(emNode, paragraph, "emphasis");
        AppendText(paragraph, " and more.");
      }
    }
  }
  ~Document() {
    // The tree goes first, because its units were built on definitions that belong to the model.
    root->DeleteTree(0);
    delete model;
  }

  MkElement* Element(const char* name, std::int32_t type, std::int32_t connector = MkConnector::kSingle) {
    MkHandle handle(name);
    MkElement* element = model->FindOrAddElement(&handle);
    element->SetGroupModel(connector, type);
    return element;
  }
  static MkEddData* Child(MkEddData* node, std::int32_t position) {
    return vcast<MkEddData>(node->ChildAt(position));
  }
  static MkDataDSU* Unit(MkEddData* definition, MkDataDSU* parent, const std::string& text = {}) {
    auto* unit = new MkDataDSU(MkUnitKind::kElement, definition, parent);
    // Goes at the end of the parent without being placed by the model, so callers must create
    // units in the model's order, the title before the paras.
    parent->AppendUnit(unit);
    // A unit that offers no text item stays empty without any message; the loss would show only as
    // a smaller "document MB".
    if (!text.empty())
      if (MkDataText* data = unit->FirstTextItem() ? unit->FirstTextItem()->FirstTextData() : nullptr)
        data->SetText(std::make_unique<std::string>(text), nullptr, true, false);
    return unit;
  }
  static void AppendText(MkDataDSU* unit, const std::string& text) {
    // Text after the em needs an item of its own, since Unit fills only the first one. The data is
    // built unattached, then handed over to the new item by the move.
    auto data = MkMake<MkDataCompound, MkEnd::DeleteSelf>(nullptr, nullptr, 0);
    data->SetText(std::make_unique<std::string>(text), nullptr, true, false);
    unit->AppendUnit(unit->NewTextItem(std::move(data)));
  }

  MkEddInfo* model;
  MkDataDSU* root;
};

// Seconds per MB of the XML output, by output code and section count, over the whole run.
std::map<std::pair<std::int32_t, std::int64_t>, double> g_secondsPerMB;

void Generate(benchmark::State& state, std::int32_t code) {
  const std::int64_t sections = state.range(0);
  Document doc(sections);
  // Neither the shell nor tex is passed to the generation; both are locals so that they outlive
  // the loop.
  ExportShell shell;
  auto tex = MakeTeX();
  CountingStream size;
  // An untimed XML pass measures the document. All three outputs are divided by this size, not by
  // their own, so HTML over XML compares time for the same document.
  doc.root->Generate(0, MkOutputCode::kXML, size, nullptr);
  const double megabytes = double(size.bytes) / 1e6;
  double seconds = 0;
  std::int64_t written = 0;
  for (auto _ : state) {
    // A fresh stream each time keeps the count to one run, and its construction stays outside the
    // clock read below.
    CountingStream out;
    auto start = std::chrono::steady_clock::now();
    doc.root->Generate(0, code, out, nullptr);
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    written = out.bytes;
  }
  // The library may call this function again with more iterations, and the last call's figure
  // stays. For example, 0.5 s over 10 iterations of a 2 MB document gives 0.025 s per MB.
  g_secondsPerMB[{code, sections}] = seconds / double(state.iterations()) / megabytes;
  state.counters["document MB"] = megabytes;
  state.counters["output MB"] = double(written) / 1e6;
  // kIsRate divides by the elapsed time, so the megabytes of all iterations go in: 2 MB, 10 times,
  // in 0.5 s is 40 MB/s.
  state.counters["MB/s"] =
      benchmark::Counter(megabytes * double(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_XML(benchmark::State& state) {
  Generate(state, MkOutputCode::kXML);
}
void BM_HTML(benchmark::State& state) {
  Generate(state, MkOutputCode::kHTML);
}
void BM_TeX(benchmark::State& state) {
  Generate(state, MkOutputCode::kTeX);
}

void PrintSummary() {
  auto at = [](std::int32_t code, std::int64_t sections) {
    auto found = g_secondsPerMB.find({code, sections});
    // Zero marks a row that did not run, for instance one filtered out on the command line.
    return found == g_secondsPerMB.end() ? 0.0 : found->second;
  };
  for (std::int64_t sections : {1, 10}) {
    double xml = at(MkOutputCode::kXML, sections);
    if (xml > 0)
      std::printf("%lld section(s): HTML over XML %.2f (target at most 1.5)\n",
                  static_cast<long long>(sections), at(MkOutputCode::kHTML, sections) / xml);
  }
  for (auto [code, name] :
       {std::pair{MkOutputCode::kXML, "XML"}, {MkOutputCode::kHTML, "HTML"}, {MkOutputCode::kTeX, "TeX"}}) {
    double small = at(code, 1);
    // Skips an output without a 1 MB figure, which would be a division by zero. Time that grows in
    // step with size gives 1.00; 0.025 over 0.020 gives 1.25.
    if (small > 0)
      std::printf("%s: time per MB at 10 MB over 1 MB %.2f (target at most 1.5)\n", name,
                  at(code, 10) / small);
  }
}

}  // namespace

// UseRealTime bases the rate on wall-clock time, like the steady clock inside Generate.
BENCHMARK(BM_XML)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_HTML)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_TeX)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  // Initialize has removed the flags it knows, so whatever is left is a mistake.
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  // Must follow the runs, which fill the map it reads.
  PrintSummary();
  benchmark::Shutdown();
  return 0;
}
