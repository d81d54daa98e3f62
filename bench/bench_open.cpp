// The open of a document into the editor's main window, against the parse alone.
//
//   bench_open [--rounds=N] [--sizes=1,5,20] [--program=PATH]...
//
// Generates DocBook 4.5 books of 1, 5 and 20 MB (chapters of sections of paragraphs, lists and
// inline elements) that name the DocBook XML 4.5 DTD of the build's test material, and the same
// books without a document type. Each is opened, in a fresh process each time:
//   - by `varek FILE` offscreen with VAREK_SCREENSHOT, which saves a picture of the main window
//     once the loop first goes idle, the document's window drawn, and then closes the window:
//     "open" is the wall clock from the start to the picture's last write, "whole" that of the
//     whole process (the close and the end of the program too);
//   - by `bench_parse [--catalog CATALOG] FILE`, the parse alone as the editor does it;
//   - by `xmllint --noout [--valid] FILE`, when installed.
// The best of N rounds (3 unless told) of each, by wall clock, taking turns. Printed per size:
// the open, the parse and xmllint (wall clock in ms, peak resident memory in KB), the open over
// the parse in time and in peak memory, and the open's time per MB; then the open's time per MB
// at the largest size over the smallest. Targets: the open within 1.3 times the parse in time
// and in peak memory at every size, and its time per MB at 20 MB within 1.3 times that at 1 MB.
// `--program=PATH` (repeatable) opens with other builds of the editor in the same run, e.g. one
// built before a change; without it, the varek beside this program. Processes are started and
// timed through `bench_parse --time` beside this program.
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/BenchSupport.h"

namespace {

constexpr double kTarget = 1.3;

std::int64_t RealNanoseconds() {
  timespec now{};
  ::clock_gettime(CLOCK_REALTIME, &now);
  return std::int64_t(now.tv_sec) * 1000000000 + now.tv_nsec;
}

// The last write of a file, in the clock's nanoseconds; 0 when it is not there.
std::int64_t WrittenAt(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return 0;
  return std::int64_t(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
}

bool Installed(const std::string& program) {
  const char* path = std::getenv("PATH");
  std::string folders = path ? path : "";
  for (std::size_t start = 0; start <= folders.size();) {
    std::size_t end = folders.find(':', start);
    if (end == std::string::npos) end = folders.size();
    const std::string candidate = folders.substr(start, end - start) + "/" + program;
    if (::access(candidate.c_str(), X_OK) == 0) return true;
    start = end + 1;
  }
  return false;
}

struct Figures {
  bench::ProcessRun run;
  std::int64_t open = 0;  // to the picture; the editor only
};

bool Better(const Figures& a, const Figures& b) {
  if (b.run.status != 0) return a.run.status == 0 || a.run.wall < b.run.wall;
  return a.run.status == 0 && (a.open ? a.open < b.open : a.run.wall < b.run.wall);
}

// The editor's open of `path`, to the picture of its main window.
Figures OpenInWindow(const std::string& timer, const std::string& program, const std::string& path,
                     const std::string& picture) {
  std::filesystem::remove(picture);
  const std::int64_t start = RealNanoseconds();
  Figures figures{bench::MeasureThrough(timer, {program, path})};
  const std::int64_t written = WrittenAt(picture);
  if (written <= start) figures.run.status = figures.run.status == 0 ? 1 : figures.run.status;
  figures.open = written > start ? written - start : 0;
  return figures;
}

std::string Value(const std::string& argument, const std::string& option) {
  return argument.rfind(option, 0) == 0 ? argument.substr(option.size()) : std::string();
}

}  // namespace

int main(int argc, char** argv) {
  // A line per size as it is measured: the large books take minutes.
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  const std::filesystem::path here = std::filesystem::canonical("/proc/self/exe").parent_path();
  const std::string timer = (here / "bench_parse").string();
  std::vector<std::string> programs;
  std::vector<std::int64_t> sizes;
  int rounds = 3;
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    if (std::string v = Value(argument, "--program="); !v.empty()) {
      programs.push_back(std::filesystem::absolute(v).string());
    } else if (std::string v = Value(argument, "--rounds="); !v.empty()) {
      rounds = std::max(1, std::atoi(v.c_str()));
    } else if (std::string v = Value(argument, "--sizes="); !v.empty()) {
      for (std::size_t start = 0; start < v.size();) {
        std::size_t end = v.find(',', start);
        if (end == std::string::npos) end = v.size();
        if (std::int64_t mb = std::atoll(v.substr(start, end - start).c_str()); mb > 0) sizes.push_back(mb);
        start = end + 1;
      }
    } else {
      std::fprintf(stderr, "usage: bench_open [--rounds=N] [--sizes=1,5,20] [--program=PATH]...\n");
      return 2;
    }
  }
  if (programs.empty()) programs.push_back((here / "varek").string());
  if (sizes.empty()) sizes = {1, 5, 20};

  const std::string folder =
      (std::filesystem::temp_directory_path() / ("bench_open-" + std::to_string(::getpid()))).string();
  std::filesystem::create_directories(folder + "/runtime");
  std::filesystem::permissions(folder + "/runtime", std::filesystem::perms::owner_all);
  const std::string picture = folder + "/window.png";
  // Every process gets these; only the editor reads them.
  ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
  ::setenv("XDG_RUNTIME_DIR", (folder + "/runtime").c_str(), 1);
  ::setenv("VAREK_SCREENSHOT", picture.c_str(), 1);
  const bool xmllint = Installed("xmllint");
  const std::string dtd = bench::MaterialDocBookDTD();
  std::string catalog;
  if (!dtd.empty()) {
    catalog = folder + "/catalog.txt";
    std::ofstream(catalog, std::ios::binary) << "PUBLIC \"" << bench::kDocBookPublicId << "\" \"" << dtd << "\"\r\n";
  } else {
    std::printf("DocBook XML 4.5 is not installed where the build looks for its test material: only the books "
                "without a document type are opened\n");
  }
  double load[3] = {0, 0, 0};
  if (::getloadavg(load, 3) == 3) std::printf("load average: %.2f %.2f %.2f\n", load[0], load[1], load[2]);
  std::printf("wall clock in ms and peak resident KB, the best of %d fresh processes each, taking turns\n", rounds);
  for (std::size_t p = 0; p < programs.size(); ++p) std::printf("program %zu: %s\n", p + 1, programs[p].c_str());
  std::printf("%-8s %5s %3s %9s %9s %8s %10s %9s %10s %9s %10s %7s %7s\n", "book", "MB", "at", "open ms",
              "whole ms", "ms/MB", "open KB", "parse ms", "parse KB", "lint ms", "lint KB", "time x", "peak x");
  int failed = 0;
  for (const bool withDtd : {true, false}) {
    if (withDtd && dtd.empty()) continue;
    std::vector<double> perMB(programs.size(), 0.0);
    std::vector<double> firstPerMB(programs.size(), 0.0);
    for (std::int64_t megabytes : sizes) {
      const std::string path = folder + "/book-" + std::to_string(megabytes) + ".xml";
      const std::string text = bench::GeneratedDocBook(megabytes * bench::kMegabyte, withDtd ? dtd : std::string());
      std::ofstream(path, std::ios::binary) << text;
      const double size = static_cast<double>(text.size()) / bench::kMegabyte;
      std::vector<std::string> parse = {timer};
      if (withDtd) parse.insert(parse.end(), {"--catalog", catalog});
      parse.push_back(path);
      std::vector<std::string> lint = {"xmllint", "--noout"};
      if (withDtd) lint.push_back("--valid");
      lint.push_back(path);
      std::vector<Figures> opens(programs.size());
      Figures parsed, linted;
      for (int round = 0; round < rounds; ++round) {
        for (std::size_t p = 0; p < programs.size(); ++p) {
          Figures run = OpenInWindow(timer, programs[p], path, picture);
          if (round == 0 || Better(run, opens[p])) opens[p] = run;
        }
        Figures run{bench::MeasureThrough(timer, parse)};
        if (round == 0 || Better(run, parsed)) parsed = run;
        if (xmllint) {
          Figures lintRun{bench::MeasureThrough(timer, lint)};
          if (round == 0 || Better(lintRun, linted)) linted = lintRun;
        }
      }
      for (std::size_t p = 0; p < programs.size(); ++p) {
        const Figures& open = opens[p];
        const double openMs = open.open / 1e6;
        const double parseMs = parsed.run.wall / 1e6;
        perMB[p] = openMs / size;
        if (megabytes == sizes.front()) firstPerMB[p] = perMB[p];
        std::printf("%-8s %5.1f %3zu %9.1f %9.1f %8.1f %10ld %9.1f %10ld %9.1f %10ld %7.2f %7.2f%s%s\n",
                    withDtd ? "DocBook" : "no DTD", size, p + 1, openMs, open.run.wall / 1e6, perMB[p],
                    open.run.peakKilobytes, parseMs, parsed.run.peakKilobytes, linted.run.wall / 1e6,
                    linted.run.peakKilobytes, parseMs > 0 ? openMs / parseMs : 0.0,
                    parsed.run.peakKilobytes > 0 ? double(open.run.peakKilobytes) / parsed.run.peakKilobytes : 0.0,
                    open.run.status == 0 ? "" : "  (the open failed)", parsed.run.status == 0 ? "" : "  (the parse failed)");
        if (open.run.status != 0 || parsed.run.status != 0) failed = 1;
      }
      std::filesystem::remove(path);
    }
    if (sizes.size() > 1)
      for (std::size_t p = 0; p < programs.size(); ++p)
        std::printf("%s, program %zu: the open's time per MB at %lld MB over %lld MB: %.2f\n",
                    withDtd ? "DocBook" : "no DTD", p + 1, static_cast<long long>(sizes.back()),
                    static_cast<long long>(sizes.front()), firstPerMB[p] > 0 ? perMB[p] / firstPerMB[p] : 0.0);
  }
  std::printf("targets: the open within %.1fx the parse in time and in peak memory; its time per MB at 20 MB "
              "within %.1fx that at 1 MB\n",
              kTarget, kTarget);
  std::filesystem::remove_all(folder);
  return failed;
}
