// A document of about a million units saved and loaded in the editor's own format, against the
// same tree written as XML and parsed by xmllint in the same run: per-MB figures of different
// data do not compare, the same tree does. Loading is reading the file into a document and
// binding its units to the DTD model, as the editor does before it shows the document.
//
// Two kinds of figure:
// - cold: a fresh process per open, as a user opens a file once per start of the program.
//   bench_docfile_open (beside this program unless --opener names others) opens the own file
//   and exits; xmllint --noout parses the XML; they run alternately, --cold_runs times each, and
//   the summary gives medians and ranges of wall clock, processor time and peak resident
//   memory, and their ratios to xmllint's. The same for a document of a tenth the units, so
//   the time per unit can be compared.
// - warm, in process: the benchmarks below, which load again and again into memory the last
//   iteration gave back; they hide most of the cost of touching fresh memory.
//
//   bench_docfile [--opener=PATH]... [--cold_runs=N] [benchmark options]
#include <benchmark/benchmark.h>

#include <malloc.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "dtd/MkAttDefinition.h"
#include "dtd/MkAttInst.h"
#include "dtd/MkAttList.h"
#include "dtd/MkAttListSet.h"
#include "dtd/MkAttributeCodes.h"
#include "dtd/MkEddData.h"
#include "dtd/MkEddInfo.h"
#include "dtd/MkElement.h"
#include "dtd/MkEntitySet.h"
#include "foundation/base/MkFileStream.h"
#include "foundation/base/MkHandle.h"
#include "foundation/base/MkList.h"
#include "foundation/document/MkDataCompound.h"
#include "foundation/document/MkDataDSU.h"
#include "foundation/document/MkDataDZU.h"
#include "foundation/document/MkDataDoc.h"
#include "foundation/document/MkDataItem.h"
#include "foundation/managers/MkEddMgr.h"
#include "foundation/ports/MkOutputCodes.h"
#include "foundation/ports/MkUnitKinds.h"
#include "foundation/tree/MkContentCodes.h"
#include "kit/core/vfile.h"
#include "kit/core/vpool.h"
#include "syntax/MkDocSyntaxXML.h"

extern char** environ;

namespace {

// doc (section+); section (title, para+) with id CDATA #IMPLIED; para (#PCDATA | em)*; title and
// em #PCDATA. A section is 1 + 2 (title and its text) + kParas * 5 (para, text, em, em's text,
// text) units.
constexpr int kSections = 2000;
// The document whose time per unit is compared with the large one's.
constexpr int kSmallSections = 200;
constexpr int kParas = 100;
constexpr int kDefaultColdRuns = 9;
// The same orders every run.
constexpr unsigned kColdOrderSeed = 2026;

// What the command line asked for besides the benchmark's own options.
struct Options {
  std::vector<std::string> openers;
  int coldRuns = kDefaultColdRuns;
};

Options& TheOptions() {
  static Options options;
  return options;
}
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
  explicit Fixture(int sections)
      : ownPath(TempPath(("-" + std::to_string(sections) + ".vko").c_str())),
        xmlPath(TempPath(("-" + std::to_string(sections) + ".xml").c_str())) {
    MkEddData* docNode = m.model->GetTreeRoot();
    MkEddData* sectionNode = m.Child(docNode, 1);
    MkEddData* titleNode = m.Child(sectionNode, 1);
    MkEddData* paraNode = m.Child(sectionNode, 2);
    MkEddData* emNode = m.Child(paraNode, 1);
    Words words;
    MkDataDSU* top = NewUnit(docNode, nullptr);
    for (int s = 0; s < sections; ++s) {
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
  std::string ownPath;
  std::string xmlPath;
  std::int64_t ownBytes = 0;
  std::int64_t xmlBytes = 0;
  // Mean seconds per iteration, wall clock and processor time, for the summary: on a busy
  // machine the processor times are the ones that compare.
  double loadSeconds = 0;
  double loadCpuSeconds = 0;
  double readSeconds = 0;
  double xmllintSeconds = 0;
  double xmllintCpuSeconds = 0;
  double closeSeconds = 0;
  std::int64_t loadedHeap = 0;
};

Fixture& Doc() {
  static Fixture* fixture = new Fixture(kSections);
  return *fixture;
}

Fixture& SmallDoc() {
  static Fixture* fixture = new Fixture(kSmallSections);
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
void LoadOwnFormat(benchmark::State& state, Fixture& f) {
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

void BM_LoadOwnFormat(benchmark::State& state) {
  LoadOwnFormat(state, Doc());
}
void BM_LoadOwnFormatSmall(benchmark::State& state) {
  LoadOwnFormat(state, SmallDoc());
}

// Closing: the loaded and bound document deleted with its tree.
void BM_CloseOwnFormat(benchmark::State& state) {
  Fixture& f = Doc();
  if (!f.ownBytes) SaveOwnFormat(f);
  double total = 0;
  for (auto _ : state) {
    state.PauseTiming();
    Loaded loaded = ReadOwnFormat(f.ownPath);
    if (!loaded.document || !loaded.document->GetRootUnit()) {
      state.SkipWithError("document not read back");
      Discard(loaded);
      break;
    }
    Bind(loaded);
    state.ResumeTiming();
    auto start = std::chrono::steady_clock::now();
    Discard(loaded);
    total += Seconds(start);
  }
  if (state.iterations()) f.closeSeconds = total / double(state.iterations());
  PerUnit(state, f, f.ownBytes);
}

// The same tree as XML, through the output walk.
void WriteXML(Fixture& f) {
  vfile file = vfile::OpenForWrite(f.xmlPath);
  MkFileStream stream(&file);
  f.document->Generate(0, MkOutputCode::kXML, stream, nullptr);
  f.xmlBytes = file.Size();
  file.Close();
}

void BM_WriteXML(benchmark::State& state) {
  Fixture& f = Doc();
  for (auto _ : state) WriteXML(f);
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
  if (!f.xmlBytes) WriteXML(f);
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

// ---- cold: a fresh process per open ---------------------------------------------------------

std::string BesideThisProgram(const char* name) {
  std::error_code error;
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::string(name) : (self.parent_path() / name).string();
}

// One run of a program: what the timer measured of it.
struct Run {
  double wallMs = 0;
  double cpuMs = 0;
  double peakMB = 0;
};

// The program run through the timer (bench_docfile_open --time), which reports on a pipe; false
// with `failure` set when it did not run or failed.
bool TimeProgram(const std::vector<std::string>& words, Run& run, std::string& failure) {
  std::vector<std::string> all = {BesideThisProgram("bench_docfile_open"), "--time"};
  all.insert(all.end(), words.begin(), words.end());
  std::vector<char*> argv;
  for (std::string& word : all) argv.push_back(word.data());
  argv.push_back(nullptr);
  int pipeEnds[2];
  if (::pipe(pipeEnds) != 0) {
    failure = "no pipe";
    return false;
  }
  posix_spawn_file_actions_t actions;
  ::posix_spawn_file_actions_init(&actions);
  ::posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], 1);
  ::posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
  pid_t pid = 0;
  int error = ::posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  ::posix_spawn_file_actions_destroy(&actions);
  ::close(pipeEnds[1]);
  if (error != 0) {
    ::close(pipeEnds[0]);
    failure = all[0] + " could not be started";
    return false;
  }
  std::string line;
  char buffer[256];
  for (ssize_t got; (got = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
    line.append(buffer, std::size_t(got));
  ::close(pipeEnds[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  long long wall = 0, cpu = 0;
  long peak = 0;
  int exitStatus = -1;
  if (std::sscanf(line.c_str(), "%lld %lld %ld %d", &wall, &cpu, &peak, &exitStatus) != 4) {
    failure = words[0] + " was not timed";
    return false;
  }
  if (exitStatus != 0) {
    failure = words[0] + " failed on " + words.back();
    return false;
  }
  run = {double(wall) / 1e6, double(cpu) / 1e6, double(peak) / 1024.0};
  return true;
}

// One program of the comparison and its runs per document.
struct Contender {
  std::string label;
  std::vector<std::string> words;  // the file's path is added
  bool ownFormat = true;
  std::vector<Run> runs[2];
};

struct Spread {
  double median = 0;
  double low = 0;
  double high = 0;
};

template <class Field>
Spread SpreadOf(const std::vector<Run>& runs, Field field) {
  std::vector<double> values;
  for (const Run& run : runs) values.push_back(field(run));
  if (values.empty()) return {};
  std::sort(values.begin(), values.end());
  std::size_t n = values.size();
  double median = n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
  return {median, values.front(), values.back()};
}

void PrintCold() {
  Options& options = TheOptions();
  if (options.coldRuns <= 0) return;
  Fixture* documents[2] = {&Doc(), &SmallDoc()};
  for (Fixture* f : documents) {
    if (!f->ownBytes) SaveOwnFormat(*f);
    if (!f->xmlBytes) WriteXML(*f);
  }
  std::vector<Contender> contenders;
  std::vector<std::string> openers = options.openers;
  if (openers.empty()) openers.push_back(BesideThisProgram("bench_docfile_open"));
  for (std::size_t i = 0; i < openers.size(); ++i)
    contenders.push_back({"opener " + std::to_string(i + 1), {openers[i]}, true, {}});
  contenders.push_back({"xmllint --noout", {"xmllint", "--noout"}, false, {}});
  // Alternating, in an order drawn anew each round, so that neither the machine's load nor the
  // page cache favours one of them, nor what the program before left: a program run just after
  // one that held its memory in huge pages finds them free, and a fixed cycle always puts the
  // same program there.
  std::vector<std::size_t> order(contenders.size());
  for (std::size_t k = 0; k < order.size(); ++k) order[k] = k;
  std::mt19937 shuffler(kColdOrderSeed);
  for (int round = 0; round < options.coldRuns; ++round) {
    for (int d = 0; d < 2; ++d) {
      std::shuffle(order.begin(), order.end(), shuffler);
      for (std::size_t k = 0; k < contenders.size(); ++k) {
        Contender& c = contenders[order[k]];
        std::vector<std::string> words = c.words;
        words.push_back(c.ownFormat ? documents[d]->ownPath : documents[d]->xmlPath);
        Run run;
        std::string failure;
        if (!TimeProgram(words, run, failure)) {
          std::printf("cold comparison stopped: %s\n", failure.c_str());
          return;
        }
        c.runs[d].push_back(run);
      }
    }
  }
  const Contender& xmllint = contenders.back();
  for (std::size_t i = 0; i < openers.size(); ++i) std::printf("opener %zu: %s\n", i + 1, openers[i].c_str());
  for (int d = 0; d < 2; ++d) {
    std::printf(
        "\ncold, a fresh process per open, %lld units (own file %.1f MB, XML %.1f MB); median "
        "[lowest-highest] "
        "of %d runs each, alternating:\n",
        static_cast<long long>(documents[d]->units), double(documents[d]->ownBytes) / 1e6,
        double(documents[d]->xmlBytes) / 1e6, options.coldRuns);
    Spread xWall = SpreadOf(xmllint.runs[d], [](const Run& r) { return r.wallMs; });
    Spread xCpu = SpreadOf(xmllint.runs[d], [](const Run& r) { return r.cpuMs; });
    Spread xPeak = SpreadOf(xmllint.runs[d], [](const Run& r) { return r.peakMB; });
    for (const Contender& c : contenders) {
      Spread wall = SpreadOf(c.runs[d], [](const Run& r) { return r.wallMs; });
      Spread cpu = SpreadOf(c.runs[d], [](const Run& r) { return r.cpuMs; });
      Spread peak = SpreadOf(c.runs[d], [](const Run& r) { return r.peakMB; });
      std::printf(
          "  %-16s wall %7.1f ms [%.1f-%.1f]  processor %7.1f ms [%.1f-%.1f]  peak %6.1f MB [%.1f-%.1f]",
          c.label.c_str(), wall.median, wall.low, wall.high, cpu.median, cpu.low, cpu.high, peak.median,
          peak.low, peak.high);
      if (&c != &xmllint && xWall.median > 0 && xCpu.median > 0 && xPeak.median > 0)
        std::printf("  / xmllint: wall %.2f, processor %.2f, peak %.2f", wall.median / xWall.median,
                    cpu.median / xCpu.median, peak.median / xPeak.median);
      std::printf("\n");
    }
  }
  std::printf("\ncold wall clock per unit, %lld units against %lld (goal: within 1.3):\n",
              static_cast<long long>(documents[0]->units), static_cast<long long>(documents[1]->units));
  for (const Contender& c : contenders) {
    double large =
        SpreadOf(c.runs[0], [](const Run& r) { return r.wallMs; }).median / double(documents[0]->units);
    double small =
        SpreadOf(c.runs[1], [](const Run& r) { return r.wallMs; }).median / double(documents[1]->units);
    std::printf("  %-16s %.0f ns against %.0f ns: %.2f\n", c.label.c_str(), large * 1e6, small * 1e6,
                small > 0 ? large / small : 0.0);
  }
}

void PrintSummary() {
  Fixture& f = Doc();
  Fixture& small = SmallDoc();
  struct rusage self {};
  ::getrusage(RUSAGE_SELF, &self);
  std::printf("\nunits %lld; own format %.1f MB, XML %.1f MB\n", static_cast<long long>(f.units),
              double(f.ownBytes) / 1e6, double(f.xmlBytes) / 1e6);
  if (f.loadSeconds > 0 && f.xmllintSeconds > 0) {
    std::printf(
        "warm, in process (memory the last load gave back): read %.1f ms, load (read and bind) %.1f ms, "
        "xmllint --noout %.1f ms: load / xmllint = %.2f\n",
        f.readSeconds * 1e3, f.loadSeconds * 1e3, f.xmllintSeconds * 1e3, f.loadSeconds / f.xmllintSeconds);
    std::printf(
        "warm, in process, processor time: load %.1f ms, xmllint --noout %.1f ms: load / xmllint = %.2f\n",
        f.loadCpuSeconds * 1e3, f.xmllintCpuSeconds * 1e3, f.loadCpuSeconds / f.xmllintCpuSeconds);
  }
  if (f.loadSeconds > 0 && small.loadSeconds > 0)
    std::printf("warm, in process, load per unit: %lld units %.0f ns, %lld units %.0f ns: %.2f\n",
                static_cast<long long>(f.units), f.loadSeconds / double(f.units) * 1e9,
                static_cast<long long>(small.units), small.loadSeconds / double(small.units) * 1e9,
                (f.loadSeconds / double(f.units)) / (small.loadSeconds / double(small.units)));
  if (f.closeSeconds > 0)
    std::printf("warm, in process: close (the tree deleted) %.1f ms\n", f.closeSeconds * 1e3);
  std::printf("loaded document's heap %.1f MB (%.0f bytes per unit); peak memory of this process %.1f MB\n",
              double(f.loadedHeap) / 1e6, double(f.loadedHeap) / double(f.units),
              double(self.ru_maxrss) / 1024.0);
  PrintCold();
  for (Fixture* each : {&f, &small}) {
    std::filesystem::remove(each->ownPath);
    std::filesystem::remove(each->xmlPath);
  }
}

}  // namespace

BENCHMARK(BM_SaveOwnFormat)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ReadOwnFormat)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LoadOwnFormat)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LoadOwnFormatSmall)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CloseOwnFormat)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_WriteXML)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Xmllint)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv) {
  // This program's own options are taken out before the benchmark library sees the rest.
  int kept = 1;
  for (int i = 1; i < argc; ++i) {
    std::string word = argv[i];
    if (word.rfind("--opener=", 0) == 0) {
      TheOptions().openers.push_back(word.substr(9));
    } else if (word.rfind("--cold_runs=", 0) == 0) {
      TheOptions().coldRuns = std::atoi(word.c_str() + 12);
    } else {
      argv[kept++] = argv[i];
    }
  }
  argc = kept;
  argv[argc] = nullptr;
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  PrintSummary();
  benchmark::Shutdown();
  return 0;
}
