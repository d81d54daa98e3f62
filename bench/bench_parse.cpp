// Opening markup files as the editor does.
//
//   bench_parse FILE       reads FILE by the road the program takes (the file kind its name
//                          selects, its stream, the parse into the file's document), prints
//                          whether the parse completed, then every error record one a line:
//                          number, severity, file, line and column, text; the fatal one comes
//                          last. Exits 0 only when the parse completed. Public identifiers
//                          are looked up in the editor's catalog beside the program.
//   bench_parse --catalog CATALOG FILE
//                          the same with the editor's catalog file CATALOG.
//   bench_parse            generated documents without a document type of 1, 5, 10 and 20 MB
//                          (sections of paragraphs with inline elements, attributes and
//                          references), each opened in a fresh process by `bench_parse FILE`
//                          and by `xmllint --noout`: processor time (user and system, the best
//                          of five runs), wall clock, MB/s and peak resident memory of both,
//                          and the ratios.
//   bench_parse --docbook [DTD]
//                          generated DocBook 4.5 documents of 1, 5, 10 and 20 MB (chapters of
//                          sections of paragraphs, lists and inline elements) whose document
//                          type names DocBook's public identifier and DTD (the DocBook XML 4.5
//                          docbookx.dtd; without DTD, the one the build's test material holds)
//                          as its system identifier, each opened as above, through a catalog
//                          written for the public identifier, and by `xmllint --noout --valid`.
//                          Without the DTD it says so and measures nothing.
//   bench_parse --shapes   documents of one element holding 20,000 and then 80,000 of one item
//                          (inline elements, character references, CDATA sections, comments
//                          between texts, attributes of its start tag), and of 20,000 and 80,000
//                          levels of an element that its definition holds, in 100 runs nested
//                          200 and then 800 deep; each opened in a fresh process: processor time
//                          (the best of five runs), time per item and how it grows from the first
//                          width to the second.
//   bench_parse --train    opens a generated document of 1 MB without a document type and,
//                          when the test material holds DocBook XML 4.5, one that names its
//                          DTD, each in a fresh process: the run a training build records its
//                          profile from (scripts/build.sh). Exits non-zero when an open failed.
//   bench_parse --time PROGRAM ARGUMENT...
//                          starts PROGRAM, waits for it and prints its wall-clock nanoseconds,
//                          its peak resident kilobytes, its exit status and its processor
//                          nanoseconds on one line: the timer is a small process of its own, so
//                          that the peak it reports is the program's and not this one's.
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <functional>
#include <fstream>
#include <string>
#include <vector>

#include "bench/BenchSupport.h"
#include "foundation/files/MkFileTypes.h"
#include "dtd/MkPubCatMgr.h"
#include "foundation/base/MkHandle.h"
#include "foundation/base/MkIList.h"
#include "foundation/document/MkDataDSU.h"
#include "foundation/document/MkDataDoc.h"
#include "foundation/files/MkEditorFile.h"
#include "foundation/files/MkMultiFile.h"
#include "foundation/ports/MkShellQueries.h"
#include "kit/core/vexception.h"
#include "kit/core/vresource.h"
#include "parser/MkSGMLErr.h"
#include "syntax/MkSyntaxInfoMgr.h"

extern char** environ;
#ifdef VAREK_PGO_TRAINING
// Writes the counts of a training build, which std::_Exit would skip.
extern "C" void __gcov_dump(void);
#endif

namespace {

using bench::kMegabyte;

std::int64_t NowNanoseconds() {
  timespec now{};
  ::clock_gettime(CLOCK_MONOTONIC, &now);
  return std::int64_t(now.tv_sec) * 1000000000 + now.tv_nsec;
}

using ParseRun = bench::ProcessRun;

int TimeProgram(char** argv) {
  posix_spawn_file_actions_t actions;
  ::posix_spawn_file_actions_init(&actions);
  ::posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  ::posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const std::int64_t start = NowNanoseconds();
  const int error = ::posix_spawnp(&pid, argv[0], &actions, nullptr, argv, environ);
  ::posix_spawn_file_actions_destroy(&actions);
  if (error != 0) {
    std::fprintf(stderr, "%s could not be started\n", argv[0]);
    return 1;
  }
  int status = 0;
  struct rusage usage {};
  if (::wait4(pid, &status, 0, &usage) != pid) return 1;
  const std::int64_t wall = NowNanoseconds() - start;
  const int exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  const std::int64_t cpu = (std::int64_t(usage.ru_utime.tv_sec) + usage.ru_stime.tv_sec) * 1000000000 +
                          (std::int64_t(usage.ru_utime.tv_usec) + usage.ru_stime.tv_usec) * 1000;
  std::printf("%lld %ld %d %lld\n", static_cast<long long>(wall), usage.ru_maxrss, exitStatus,
              static_cast<long long>(cpu));
  return 0;
}

ParseRun Measure(const std::string& self, const std::vector<std::string>& program) {
  return bench::MeasureThrough(self, program);
}

// Sections of paragraphs with inline elements, attributes, entity and character references.
std::string GeneratedDocument(std::int64_t bytes) {
  std::string text = "<?xml version=\"1.0\"?>\n<book title=\"Generated\">\n";
  text.reserve(static_cast<std::size_t>(bytes + 4096));
  std::int64_t section = 0;
  while (static_cast<std::int64_t>(text.size()) < bytes) {
    ++section;
    text += "<section id=\"s" + std::to_string(section) + "\" class=\"body\">\n<title>Section " +
            std::to_string(section) + "</title>\n";
    for (int p = 0; p < 20; ++p) {
      text += "<para n=\"" + std::to_string(p) +
              "\">Some text of the paragraph with <em>emphasis</em>, a <link href=\"#s" + std::to_string(section) +
              "\">link</link> &amp; an entity, a character &#233; and &#x2014; more text to read &lt;here&gt;."
              "<br/>A second line of the paragraph.</para>\n";
    }
    text += "</section>\n";
  }
  text += "</book>\n";
  return text;
}

using bench::GeneratedDocBook;

// Takes the parse log the parse hands over at its end.
class BenchParseShell : public MkShellQueries {
 public:
  BenchParseShell() { Install(this); }
  ~BenchParseShell() override { Remove(this); }
  void TakeParseLog(MkOwner<MkIList, MkEnd::WithObjects> errors) override { log = std::move(errors); }
  MkOwner<MkIList, MkEnd::WithObjects> log;
};

std::string HandleText(MkHandle* handle) {
  const std::string* text = handle && handle->GetText() ? handle->GetText() : nullptr;
  return text ? *text : std::string();
}

// The file name of a report: what follows "File : " up to " - ".
std::string ReportFile(MkSGMLErr* error) {
  const std::string report = HandleText(error->GetReport());
  const std::size_t at = report.find("File : ");
  if (at == std::string::npos) return "-";
  const std::size_t end = report.find(" - ", at);
  return report.substr(at + 7, end == std::string::npos ? std::string::npos : end - at - 7);
}

// The message of a report: its first line after the severity.
std::string ReportMessage(MkSGMLErr* error) {
  const std::string report = HandleText(error->GetReport());
  std::string first = report.substr(0, report.find('\n'));
  const std::size_t tab = first.find('\t');
  if (tab != std::string::npos) first = first.substr(tab + 1);
  const std::size_t start = first.find_first_not_of(" \t");
  return start == std::string::npos ? std::string() : first.substr(start);
}

std::string OneLine(std::string text) {
  std::replace(text.begin(), text.end(), '\n', ' ');
  std::replace(text.begin(), text.end(), '\r', ' ');
  return text;
}

int OpenFile(const std::string& path, const std::string& catalogFile) {
  vresource::SetCurrent(vresource::Load(vresource::ProgramFile()));
  auto grammars = MkMake<MkSyntaxInfoMgr>();
  MkSyntaxInfoMgr::SetInstance(grammars.get());
  auto catalog = MkMake<MkPubCatMgr>();
  if (catalogFile.empty()) {
    catalog->OpenCatalog();
  } else {
    catalog->OpenCatalogAt(catalogFile);
  }
  MkPubCatMgr::SetGlobal(catalog.get());
  BenchParseShell shell;
  bool complete = false;
  std::string failure;
  MkMultiFile* file = MkMultiFile::NewFileForType(MkFileType::CodeForTag(MkFileType::TagForName(path)));
  if (!file) {
    std::printf("not read: %s is no kind of file the editor reads\n", path.c_str());
    return 1;
  }
  file->SetFileSpec(path);
  try {
    file->Load();
    auto* editor = vcast<MkEditorFile>(file);
    MkDataDoc* document = editor ? editor->GetFirstDocument() : nullptr;
    complete = document && document->GetRootUnit();
  } catch (const vargumentError& e) {
    failure = e.Text();
  } catch (const std::exception& e) {
    failure = e.what();
  }
  std::printf("%s\n", complete ? "parse complete" : "parse failed");
  MkSGMLErr* fatal = nullptr;
  for (std::int32_t i = 1; shell.log && i <= shell.log->Count(); ++i) {
    auto* error = vcast<MkSGMLErr>(shell.log->ObjectAt(i));
    if (!error) continue;
    if (error->GetSeverity() == 0 && !fatal) {
      fatal = error;
      continue;
    }
    std::printf("%d %d %s %d %d %s\n", error->GetNumber(), error->GetSeverity(), ReportFile(error).c_str(),
                error->GetLine(), error->GetCharacter(), OneLine(ReportMessage(error)).c_str());
  }
  if (fatal) {
    std::printf("%d %d %s %d %d %s\n", fatal->GetNumber(), fatal->GetSeverity(), ReportFile(fatal).c_str(),
                fatal->GetLine(), fatal->GetCharacter(), OneLine(ReportMessage(fatal)).c_str());
  } else if (!complete && !failure.empty()) {
    std::printf("- - %s - - %s\n", path.c_str(), OneLine(failure).c_str());
  }
  std::fflush(stdout);
#ifdef VAREK_PGO_TRAINING
  __gcov_dump();
#endif
  // The process ends here: its memory goes back to the system whole.
  std::_Exit(complete ? 0 : 1);
}

using bench::MaterialDocBookDTD;

using bench::kDocBookPublicId;

// A catalog in `folder` that names `dtd` for DocBook's public identifier; its path.
std::string WriteDocBookCatalog(const std::string& folder, const std::string& dtd) {
  const std::string catalog = folder + "/catalog.txt";
  std::ofstream(catalog, std::ios::binary) << "PUBLIC \"" << kDocBookPublicId << "\" \"" << dtd << "\"\r\n";
  return catalog;
}

std::string ScratchFolder() {
  const std::string folder = std::filesystem::temp_directory_path() / ("bench_parse-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  return folder;
}

int Train(const std::string& self) {
  const std::string folder = ScratchFolder();
  int failed = 0;
  // Written to `name` in the folder and opened in a process of its own, which writes its counts.
  auto open = [&](const std::string& name, const std::string& text, std::vector<std::string> program) {
    const std::string path = folder + "/" + name;
    std::ofstream(path, std::ios::binary) << text;
    program.push_back(path);
    if (Measure(self, program).status == 0) return;
    std::fprintf(stderr, "bench_parse --train: the generated %s did not open\n", name.c_str());
    failed = 1;
  };
  open("plain.xml", GeneratedDocument(kMegabyte), {self});
  const std::string dtd = MaterialDocBookDTD();
  if (!dtd.empty())
    open("docbook.xml", GeneratedDocBook(kMegabyte, dtd), {self, "--catalog", WriteDocBookCatalog(folder, dtd)});
  std::filesystem::remove_all(folder);
  return failed;
}

constexpr int kRounds = 5;

// One element holding `count` copies of `item`.
std::string WideDocument(const std::string& item, std::int64_t count) {
  std::string text = "<doc><p>";
  text.reserve(text.size() + item.size() * static_cast<std::size_t>(count) + 16);
  for (std::int64_t i = 0; i < count; ++i) text += item;
  text += "</p></doc>\n";
  return text;
}

// One start tag with `count` attributes of names of their own.
std::string ManyAttributes(std::int64_t count) {
  std::string text = "<doc><p";
  for (std::int64_t i = 0; i < count; ++i) text += " a" + std::to_string(i) + "=\"v\"";
  text += ">x</p></doc>\n";
  return text;
}

// An element whose definition holds itself, nested `count` levels in all: kRuns runs one after
// the other under the document element, each `count` / kRuns levels deep.
constexpr std::int64_t kRuns = 100;
std::string DeepRecursion(std::int64_t count) {
  std::string text = "<?xml version=\"1.0\"?>\n<!DOCTYPE doc [<!ELEMENT doc (s)*><!ELEMENT s (#PCDATA|s)*>]>\n<doc>";
  const std::int64_t depth = count / kRuns;
  for (std::int64_t run = 0; run < kRuns; ++run) {
    for (std::int64_t i = 0; i < depth; ++i) text += "<s>x";
    for (std::int64_t i = 0; i < depth; ++i) text += "</s>";
  }
  text += "</doc>\n";
  return text;
}

// The shapes whose open once cost the square of their width.
int Shapes(const std::string& self) {
  const std::string folder = ScratchFolder();
  auto wide = [](const char* item) { return [item](std::int64_t count) { return WideDocument(item, count); }; };
  const struct {
    const char* name;
    std::function<std::string(std::int64_t)> make;
  } shapes[] = {
      {"inline elements", wide("<b>x</b> ")},
      {"character references", wide("&#233;")},
      {"CDATA sections", wide("<![CDATA[x]]>")},
      {"comments between texts", wide("x<!--c-->")},
      {"attributes of one tag", ManyAttributes},
      // Only so deep as the parse lets markup nest: kRuns runs of 200, then of 800 levels.
      {"recursive definitions", DeepRecursion},
  };
  constexpr std::int64_t kFew = 20000;
  constexpr std::int64_t kMany = 80000;
  std::printf("one element of %lld and of %lld items, each opened in a fresh process; processor time, the "
              "best of %d runs\n",
              static_cast<long long>(kFew), static_cast<long long>(kMany), kRounds);
  std::printf("%-24s %9s %12s %9s %12s %7s\n", "items", "few ms", "us per item", "many ms", "us per item",
              "growth");
  int failed = 0;
  for (const auto& shape : shapes) {
    double perItem[2] = {0, 0};
    double ms[2] = {0, 0};
    bool opened = true;
    for (int i = 0; i < 2; ++i) {
      const std::int64_t count = i == 0 ? kFew : kMany;
      const std::string path = folder + "/shape.xml";
      std::ofstream(path, std::ios::binary) << shape.make(count);
      ParseRun best;
      for (int round = 0; round < kRounds; ++round) {
        ParseRun run = Measure(self, {self, path});
        if (round == 0 || (run.status == 0 && run.cpu < best.cpu)) best = run;
      }
      if (best.status != 0) opened = false;
      ms[i] = best.cpu / 1e6;
      perItem[i] = best.cpu / 1e3 / static_cast<double>(count);
      std::filesystem::remove(path);
    }
    std::printf("%-24s %9.1f %12.2f %9.1f %12.2f %7.2f%s\n", shape.name, ms[0], perItem[0], ms[1], perItem[1],
                perItem[0] > 0 ? perItem[1] / perItem[0] : 0.0, opened ? "" : "  (an open failed)");
    if (!opened) failed = 1;
  }
  std::printf("target: the time per item grows within 1.3 times\n");
  std::filesystem::remove_all(folder);
  return failed;
}

// `dtd` empty: documents without a document type, checked by xmllint for well-formedness;
// else DocBook documents naming it, validated by both, ours through a catalog that names it.
int Compare(const std::string& self, const std::string& dtd) {
  const std::string folder = ScratchFolder();
  const std::string catalog = dtd.empty() ? std::string() : WriteDocBookCatalog(folder, dtd);
  double load[3] = {0, 0, 0};
  if (::getloadavg(load, 3) == 3) std::printf("load average: %.2f %.2f %.2f\n", load[0], load[1], load[2]);
  std::printf("processor time (user + system), the best of %d fresh processes each; wall clock of that run\n",
              kRounds);
  std::printf("%8s %9s %9s %8s %10s %11s %9s %8s %10s %7s %7s\n", "size", "open ms", "wall ms", "MB/s",
              "peak KB", "xmllint ms", "wall ms", "MB/s", "peak KB", "time x", "peak x");
  double firstPerMB = 0;
  for (std::int64_t megabytes : {1, 5, 10, 20}) {
    const std::string path = folder + "/generated-" + std::to_string(megabytes) + ".xml";
    const std::string text =
        dtd.empty() ? GeneratedDocument(megabytes * kMegabyte) : GeneratedDocBook(megabytes * kMegabyte, dtd);
    std::ofstream(path, std::ios::binary) << text;
    const double size = static_cast<double>(text.size()) / kMegabyte;
    // The least disturbed run of each: on a shared machine a disturbance can outlast a few runs
    // of a large document, so the two programs take turns and each gets five.
    ParseRun own, other;
    for (int round = 0; round < kRounds; ++round) {
      ParseRun a = dtd.empty() ? Measure(self, {self, path}) : Measure(self, {self, "--catalog", catalog, path});
      ParseRun b = dtd.empty() ? Measure(self, {"xmllint", "--noout", path})
                               : Measure(self, {"xmllint", "--noout", "--valid", path});
      if (round == 0 || (a.status == 0 && a.cpu < own.cpu)) own = a;
      if (round == 0 || (b.status == 0 && b.cpu < other.cpu)) other = b;
    }
    const double ownMs = own.cpu / 1e6;
    const double otherMs = other.cpu / 1e6;
    if (megabytes == 1) firstPerMB = ownMs / size;
    std::printf("%5lld MB %9.1f %9.1f %8.1f %10ld %11.1f %9.1f %8.1f %10ld %7.2f %7.2f%s%s\n",
                static_cast<long long>(megabytes), ownMs, own.wall / 1e6, size / (ownMs / 1e3), own.peakKilobytes,
                otherMs, other.wall / 1e6, size / (otherMs / 1e3), other.peakKilobytes,
                otherMs > 0 ? ownMs / otherMs : 0.0,
                other.peakKilobytes > 0 ? static_cast<double>(own.peakKilobytes) / other.peakKilobytes : 0.0,
                own.status == 0 ? "" : "  (the parse failed)", other.status == 0 ? "" : "  (xmllint failed)");
    if (megabytes == 20 && firstPerMB > 0)
      std::printf("time per MB at 20 MB over 1 MB: %.2f (target: within 1.5)\n", (ownMs / size) / firstPerMB);
    std::filesystem::remove(path);
  }
  std::printf("targets: open within 3x xmllint's processor time and 4x its peak\n");
  std::filesystem::remove_all(folder);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 3 && std::string(argv[1]) == "--time") return TimeProgram(argv + 2);
  const std::string self = std::filesystem::canonical("/proc/self/exe").string();
  if (argc == 4 && std::string(argv[1]) == "--catalog") return OpenFile(argv[3], argv[2]);
  if ((argc == 2 || argc == 3) && std::string(argv[1]) == "--docbook") {
    const std::string dtd = argc == 3 ? std::filesystem::absolute(argv[2]).string() : MaterialDocBookDTD();
    if (dtd.empty() || !std::filesystem::exists(dtd)) {
      std::printf("DocBook XML 4.5 is not installed where the build looks for its test material%s%s: "
                  "the validating open is not measured\n",
                  dtd.empty() ? "" : ", nor at ", dtd.c_str());
      return 0;
    }
    return Compare(self, dtd);
  }
  if (argc == 2 && std::string(argv[1]) == "--train") return Train(self);
  if (argc == 2 && std::string(argv[1]) == "--shapes") return Shapes(self);
  if (argc == 2) return OpenFile(argv[1], {});
  return Compare(self, {});
}
