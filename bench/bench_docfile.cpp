// A document of about a million units saved and loaded in the editor's own format, against the
// same tree written as XML and parsed by xmllint in the same run: per-MB figures of different
// data do not compare, the same tree does. Loading is reading the file into a document and
// binding its units to the DTD model, as the editor does before it shows the document.
//
// After the benchmarks the program prints the load time over xmllint's (the goal: at most 0.5),
// the loaded document's heap and the peak memory of this process.
#include <benchmark/benchmark.h>

#include <malloc.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "dtd/MkAttDefinition.h"
#include "dtd/MkAttList.h"
#include "dtd/MkAttListSet.h"
#include "dtd/MkAttributeCodes.h"
#include "dtd/MkContentCodes.h"
#include "dtd/MkEddData.h"
#include "dtd/MkEddInfo.h"
#include "dtd/MkEddMgr.h"
#include "dtd/MkElement.h"
#include "dtd/MkEntitySet.h"
#include "foundation/base/MkFileStream.h"
#include "foundation/base/MkHandle.h"
#include "foundation/base/MkList.h"
#include "foundation/document/MkAttInst.h"
#include "foundation/document/MkDataCompound.h"
#include "foundation/document/MkDataDSU.h"
#include "foundation/document/MkDataDZU.h"
#include "foundation/document/MkDataDoc.h"
#include "foundation/document/MkDataItem.h"
#include "foundation/document/MkOutputCodes.h"
#include "foundation/document/MkUnitKinds.h"
#include "kit/core/vfile.h"
#include "kit/core/vpool.h"
#include "syntax/MkDocSyntaxXML.h"

extern char** environ;

namespace {

// doc (section+); section (title, para+) with id CDATA #IMPLIED; para (#PCDATA | em)*; title and
// em #PCDATA. A section is 1 + 2 (title and its text) + kParas * 5 (para, text, em, em's text,
// text) units.
constexpr int kSections = 2000;
constexpr int kParas = 100;
constexpr std::uint16_t kIdIndex = 2000;
// The byte that starts a file in the editor's own format, little-endian.
constexpr char kOwnFormatMark = 'P';

std::string TempPath(const char* suffix) {
  return (std::filesystem::temp_directory_path() /
          ("varek-bench-docfile-" + std::to_string(::getpid()) + suffix))
      .string();
}

// Words of a text, picked by a small generator so every run writes the same document.
class Words {
 public:
  std::string Text(int words) {
    static const char* const kWords[] = {"alpha", "beta",   "gamma",  "delta", "markup", "editor",
                                         "unit",  "stream", "record", "tree",  "text",   "element",
                                         "&",     "<b>",    "model",  "path"};
    std::string text;
    for (int i = 0; i < words; ++i) {
      if (i) text += ' ';
      text += kWords[Next() % 16];
    }
    return text;
  }
  std::uint32_t Next() {
    m_state = m_state * 1103515245u + 12345u;
    return m_state >> 16;
  }

 private:
  std::uint32_t m_state = 12345;
};

struct Model {
  Model() : model(new MkEddInfo) {
    using namespace MkContentType;
    using namespace MkConnector;
    model->Init();
    MkElement* title = Element("title", kPCData, kSingle);
    MkElement* em = Element("em", kPCData, kSingle);
    MkElement* para = Element("para", kMixed, kChoice);
    para->AddContentToken(MkOccurrence::kZeroOrMore, em->GetElementId());
    MkElement* section = Element("section", kModelGroup, kSequence);
    section->AddContentToken(MkOccurrence::kOnce, title->GetElementId());
    section->AddContentToken(MkOccurrence::kOneOrMore, para->GetElementId());
    MkElement* doc = Element("doc", kModelGroup, kSequence);
    doc->AddContentToken(MkOccurrence::kOneOrMore, section->GetElementId());

    auto* set = new MkAttListSet;
    set->Init();
    auto* list = new MkAttList;
    list->Init();
    list->AddAttribute(new MkAttDefinition(kIdIndex, new MkHandle("id"), MkDeclaredValue::kCData,
                                           MkDefaultKind::kImplied, nullptr));
    list->AddElement(section);
    section->SetHasAttributes(1);
    set->AddList(MkAdopt(list));
    model->SetAttListSet(MkAdopt(set));
    model->SetDocSyntax(MkMake<MkDocSyntaxXML>(0));
    model->SetRootElement(doc);
    model->BuildTree();
  }
  MkElement* Element(const char* name, std::int32_t type, std::int32_t connector) {
    MkHandle handle(name);
    MkElement* element = model->FindOrAddElement(&handle);
    element->SetGroupModel(connector, type);
    return element;
  }
  MkEddData* Child(MkEddData* node, std::int32_t position) {
    return vcast<MkEddData>(node->ChildAt(position));
  }

  MkEddInfo* model;
};

// A unit of the definition, appended to the parent; one of text content comes with its first
// text item, which then gets the text.
MkDataDSU* NewUnit(MkEddData* definition, MkDataDSU* parent, const std::string* text = nullptr) {
  auto* unit = new MkDataDSU(MkUnitKind::kElement, definition, parent);
  if (parent) parent->AppendUnit(unit);
  if (text)
    if (MkDataText* data = unit->FirstTextItem() ? unit->FirstTextItem()->FirstTextData() : nullptr)
      data->SetText(std::make_unique<std::string>(*text), nullptr, true, false);
  return unit;
}

void AppendText(MkDataDSU* unit, const std::string& text) {
  auto data = MkMake<MkDataCompound, MkEnd::DeleteSelf>(nullptr, nullptr, 0);
  data->SetText(std::make_unique<std::string>(text), nullptr, true, false);
  unit->AppendUnit(unit->NewTextItem(std::move(data)));
}

std::int64_t CountUnits(MkDataDSU* unit) {
  std::int64_t count = 1;
  for (std::int32_t p = 1; p <= unit->ChildCount(); ++p)
    if (auto* child = vcast<MkDataDSU>(unit->ChildAt(p))) count += CountUnits(child);
  return count;
}

// The document, its files and what each benchmark measured, made once for the whole run.
struct Fixture {
  Fixture() {
    MkEddData* docNode = m.model->GetTreeRoot();
    MkEddData* sectionNode = m.Child(docNode, 1);
    MkEddData* titleNode = m.Child(sectionNode, 1);
    MkEddData* paraNode = m.Child(sectionNode, 2);
    MkEddData* emNode = m.Child(paraNode, 1);
    Words words;
    MkDataDSU* top = NewUnit(docNode, nullptr);
    for (int s = 0; s < kSections; ++s) {
      MkDataDSU* section = NewUnit(sectionNode, top);
      section->CreateDefaultAttributes();
      MkList* attributes = section->GetAttributes();
      for (std::int32_t p = 1; attributes && p <= attributes->Count(); ++p) {
        auto* value = vcast<MkAttInst>(attributes->GetAt(p));
        if (value && value->GetIndex() == kIdIndex)
          value->SetValue(MkMake<MkHandle>("s" + std::to_string(s)), 702);
      }
      std::string text = words.Text(4);
      NewUnit(titleNode, section, &text);
      for (int p = 0; p < kParas; ++p) {
        text = words.Text(3 + int(words.Next() % 8));
        MkDataDSU* para = NewUnit(paraNode, section, &text);
        text = words.Text(1 + int(words.Next() % 2));
        NewUnit(emNode, para, &text);
        AppendText(para, words.Text(2 + int(words.Next() % 6)));
      }
    }
    auto* root = new MkDataDZU(MkUnitKind::kDocumentRoot, docNode);
    root->AddTopUnit(top);
    document = new MkDataDoc;
    document->Init();
    document->SetDTDModel(m.model);
    document->SetRootUnit(MkAdopt(root));
    units = CountUnits(root);
    entities = new MkEntitySet(nullptr, new MkHandle("Untitled"));
  }

  Model m;
  MkDataDoc* document = nullptr;
  MkEntitySet* entities = nullptr;
  std::int64_t units = 0;
  std::string ownPath = TempPath(".vko");
  std::string xmlPath = TempPath(".xml");
  std::int64_t ownBytes = 0;
  std::int64_t xmlBytes = 0;
  // Mean seconds per iteration, wall clock and processor time, for the summary: on a busy
  // machine the processor times are the ones that compare.
  double loadSeconds = 0;
  double loadCpuSeconds = 0;
  double readSeconds = 0;
  double xmllintSeconds = 0;
  double xmllintCpuSeconds = 0;
  std::int64_t loadedHeap = 0;
};

Fixture& Doc() {
  static Fixture* fixture = new Fixture;
  return *fixture;
}

// The editor's own format: the mark, the document object, the entity set object.
void SaveOwnFormat(Fixture& f) {
  vfile file = vfile::OpenForWrite(f.ownPath);
  MkFileStream stream(&file);
  stream.WriteChar(kOwnFormatMark);
  stream.WriteObject(f.document);
  stream.WriteObject(f.entities);
  f.ownBytes = file.Size();
  file.Close();
}

struct Loaded {
  MkDataDoc* document = nullptr;
  MkBasicData* entities = nullptr;
};

Loaded ReadOwnFormat(const std::string& path) {
  vfile file = vfile::Open(path);
  MkFileStream stream(&file);
  stream.SetByteOrder(static_cast<std::uint8_t>(stream.ReadChar()));
  Loaded loaded;
  MkBasicData* object = stream.ReadObject();
  loaded.document = vcast<MkDataDoc>(object);
  if (!loaded.document && object) object->DeleteTree(0);
  loaded.entities = stream.ReadObject();
  file.Close();
  return loaded;
}

void Bind(Loaded& loaded) {
  MkEddMgr manager(loaded.document->GetDTDModel());
  loaded.document->GetRootUnit()->BindDefinitions(&manager);
}

void Discard(Loaded& loaded) {
  if (loaded.document) loaded.document->DeleteTree(0);
  if (loaded.entities) loaded.entities->DeleteTree(0);
  loaded = {};
}

void PerUnit(benchmark::State& state, const Fixture& f, std::int64_t bytes) {
  state.SetBytesProcessed(bytes * state.iterations());
  state.counters["units"] = double(f.units);
  state.counters["per_unit"] = benchmark::Counter(
      double(f.units), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

double Seconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

double CpuSeconds() {
  timespec now{};
  ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

double Seconds(const timeval& value) {
  return double(value.tv_sec) + double(value.tv_usec) / 1e6;
}

// What malloc holds in use plus the kit pool's blocks in use.
std::int64_t HeapInUse() {
  return std::int64_t(::mallinfo2().uordblks) + std::int64_t(vpool::LiveBytes());
}

void BM_SaveOwnFormat(benchmark::State& state) {
  Fixture& f = Doc();
  for (auto _ : state) SaveOwnFormat(f);
  PerUnit(state, f, f.ownBytes);
}

// Reading alone: the document object with its tree, unbound.
void BM_ReadOwnFormat(benchmark::State& state) {
  Fixture& f = Doc();
  if (!f.ownBytes) SaveOwnFormat(f);
  double total = 0;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    Loaded loaded = ReadOwnFormat(f.ownPath);
    total += Seconds(start);
    state.PauseTiming();
    if (!loaded.document || !loaded.document->GetRootUnit()) state.SkipWithError("document not read back");
    Discard(loaded);
    state.ResumeTiming();
  }
  f.readSeconds = total / double(state.iterations());
  PerUnit(state, f, f.ownBytes);
}

// Reading and binding: the document as the editor has it once loaded.
void BM_LoadOwnFormat(benchmark::State& state) {
  Fixture& f = Doc();
  if (!f.ownBytes) SaveOwnFormat(f);
  double total = 0;
  double cpu = 0;
  for (auto _ : state) {
    // mallinfo2 walks the heap: not part of the load.
    state.PauseTiming();
    std::int64_t heapBefore = HeapInUse();
    state.ResumeTiming();
    auto start = std::chrono::steady_clock::now();
    double cpuStart = CpuSeconds();
    Loaded loaded = ReadOwnFormat(f.ownPath);
    if (loaded.document && loaded.document->GetRootUnit()) Bind(loaded);
    cpu += CpuSeconds() - cpuStart;
    total += Seconds(start);
    state.PauseTiming();
    f.loadedHeap = HeapInUse() - heapBefore;
    if (!loaded.document || !loaded.document->GetRootUnit()) state.SkipWithError("document not read back");
    Discard(loaded);
    state.ResumeTiming();
  }
  f.loadSeconds = total / double(state.iterations());
  f.loadCpuSeconds = cpu / double(state.iterations());
  PerUnit(state, f, f.ownBytes);
  state.counters["heap_MB"] = double(f.loadedHeap) / 1e6;
}

// The same tree as XML, through the output walk.
void BM_WriteXML(benchmark::State& state) {
  Fixture& f = Doc();
  for (auto _ : state) {
    vfile file = vfile::OpenForWrite(f.xmlPath);
    MkFileStream stream(&file);
    f.document->Generate(0, MkOutputCode::kXML, stream, nullptr);
    f.xmlBytes = file.Size();
    file.Close();
  }
  PerUnit(state, f, f.xmlBytes);
}

// xmllint --noout on the XML form, started with an argument vector; its processor time kept.
// (Its peak memory is not: started from this process, it inherits this process's peak.)
bool RunXmllint(const std::string& path, double& cpuSeconds, std::string& failure) {
  std::vector<std::string> words = {"xmllint", "--noout", path};
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  int error = ::posix_spawnp(&pid, "xmllint", nullptr, nullptr, argv.data(), environ);
  if (error != 0) {
    failure = "xmllint could not be started";
    return false;
  }
  int status = 0;
  struct rusage usage {};
  if (::wait4(pid, &status, 0, &usage) != pid) {
    failure = "xmllint was lost";
    return false;
  }
  cpuSeconds = Seconds(usage.ru_utime) + Seconds(usage.ru_stime);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    failure = "xmllint refused the XML form";
    return false;
  }
  return true;
}

void BM_Xmllint(benchmark::State& state) {
  Fixture& f = Doc();
  if (!f.xmlBytes) {
    vfile file = vfile::OpenForWrite(f.xmlPath);
    MkFileStream stream(&file);
    f.document->Generate(0, MkOutputCode::kXML, stream, nullptr);
    f.xmlBytes = file.Size();
    file.Close();
  }
  double total = 0;
  double cpu = 0;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    std::string failure;
    double cpuSeconds = 0;
    if (!RunXmllint(f.xmlPath, cpuSeconds, failure)) {
      state.SkipWithError(failure.c_str());
      break;
    }
    total += Seconds(start);
    cpu += cpuSeconds;
  }
  if (state.iterations()) {
    f.xmllintSeconds = total / double(state.iterations());
    f.xmllintCpuSeconds = cpu / double(state.iterations());
  }
  PerUnit(state, f, f.xmlBytes);
}

void PrintSummary() {
  Fixture& f = Doc();
  struct rusage self {};
  ::getrusage(RUSAGE_SELF, &self);
  std::printf("\nunits %lld; own format %.1f MB, XML %.1f MB\n", static_cast<long long>(f.units),
              double(f.ownBytes) / 1e6, double(f.xmlBytes) / 1e6);
  if (f.loadSeconds > 0 && f.xmllintSeconds > 0) {
    std::printf(
        "wall clock: read %.1f ms, load (read and bind) %.1f ms, xmllint --noout %.1f ms: "
        "load / xmllint = %.2f\n",
        f.readSeconds * 1e3, f.loadSeconds * 1e3, f.xmllintSeconds * 1e3, f.loadSeconds / f.xmllintSeconds);
    std::printf(
        "processor time: load %.1f ms, xmllint --noout %.1f ms: load / xmllint = %.2f (goal: at most 0.50)\n",
        f.loadCpuSeconds * 1e3, f.xmllintCpuSeconds * 1e3, f.loadCpuSeconds / f.xmllintCpuSeconds);
  }
  std::printf("loaded document's heap %.1f MB (%.0f bytes per unit); peak memory of this process %.1f MB\n",
              double(f.loadedHeap) / 1e6, double(f.loadedHeap) / double(f.units),
              double(self.ru_maxrss) / 1024.0);
  std::filesystem::remove(f.ownPath);
  std::filesystem::remove(f.xmlPath);
}

}  // namespace

BENCHMARK(BM_SaveOwnFormat)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ReadOwnFormat)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LoadOwnFormat)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_WriteXML)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Xmllint)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  PrintSummary();
  benchmark::Shutdown();
  return 0;
}
