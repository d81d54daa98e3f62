// What the benchmarks that start fresh processes share: the generated documents they open and
// the reading of the line a timer process prints (`bench_parse --time`).
#pragma once

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace bench {

constexpr std::int64_t kMegabyte = 1 << 20;

// What a timer process reports of the program it ran: wall clock and processor nanoseconds,
// peak resident kilobytes and the exit status (-1 when the timer gave no line).
struct ProcessRun {
  std::int64_t wall = 0;
  std::int64_t cpu = 0;
  long peakKilobytes = 0;
  int status = -1;
};

// `timer --time PROGRAM...` started as a process of its own, its one line read back: a program
// started from a large benchmark would inherit its peak memory.
inline ProcessRun MeasureThrough(const std::string& timer, const std::vector<std::string>& program) {
  std::vector<std::string> words = {timer, "--time"};
  words.insert(words.end(), program.begin(), program.end());
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  int pipeEnds[2];
  ProcessRun run;
  if (::pipe(pipeEnds) != 0) return run;
  posix_spawn_file_actions_t actions;
  ::posix_spawn_file_actions_init(&actions);
  ::posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], 1);
  ::posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
  pid_t pid = 0;
  const int error = ::posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  ::posix_spawn_file_actions_destroy(&actions);
  ::close(pipeEnds[1]);
  std::string line;
  char buffer[256];
  for (ssize_t n; (n = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;) line.append(buffer, static_cast<std::size_t>(n));
  ::close(pipeEnds[0]);
  if (error != 0) return run;
  int status = 0;
  ::waitpid(pid, &status, 0);
  long long wall = 0;
  long peak = 0;
  int exitStatus = -1;
  long long cpu = 0;
  if (std::sscanf(line.c_str(), "%lld %ld %d %lld", &wall, &peak, &exitStatus, &cpu) == 4) {
    run.wall = wall;
    run.cpu = cpu;
    run.peakKilobytes = peak;
    run.status = exitStatus;
  }
  return run;
}

constexpr const char* kDocBookPublicId = "-//OASIS//DTD DocBook XML V4.5//EN";

// Chapters of sections of paragraphs, lists and inline elements, valid against DocBook 4.5
// named by `dtd`; without one the same elements with no document type.
inline std::string GeneratedDocBook(std::int64_t bytes, const std::string& dtd) {
  std::string text = "<?xml version=\"1.0\"?>\n";
  if (!dtd.empty()) text += "<!DOCTYPE book PUBLIC \"" + std::string(kDocBookPublicId) + "\" \"" + dtd + "\">\n";
  text += "<book><title>Generated</title>\n";
  text.reserve(static_cast<std::size_t>(bytes + 4096));
  std::int64_t chapter = 0;
  while (static_cast<std::int64_t>(text.size()) < bytes) {
    const std::string c = std::to_string(++chapter);
    // A chapter's sections follow a paragraph: the parse takes a chapter of sections alone for
    // the first of the model's two branches and reports it incomplete (118).
    text += "<chapter id=\"c" + c + "\"><title>Chapter " + c + "</title>\n<para>What the chapter is about.</para>\n";
    for (int s = 1; s <= 5; ++s) {
      const std::string id = "c" + c + "s" + std::to_string(s);
      text += "<section id=\"" + id + "\"><title>Section " + std::to_string(s) + "</title>\n";
      for (int p = 0; p < 8; ++p) {
        text += "<para>Some text of the paragraph with <emphasis>emphasis</emphasis>, a <ulink url=\"#" + id +
                "\">link</ulink> &amp; an entity, a character &#233; and <literal>code</literal> more text to "
                "read &lt;here&gt;.</para>\n";
      }
      text += "<itemizedlist><listitem><para>One item</para></listitem><listitem><para>Another "
              "item</para></listitem></itemizedlist>\n</section>\n";
    }
    text += "</chapter>\n";
  }
  text += "</book>\n";
  return text;
}

// The DocBook XML 4.5 DTD of the build's test material; empty without it.
inline std::string MaterialDocBookDTD() {
#ifdef VAREK_TEST_MATERIAL
  const std::filesystem::path dtd = std::filesystem::path(VAREK_TEST_MATERIAL) / "xml/docbook/schema/dtd/4.5/docbookx.dtd";
  if (std::filesystem::exists(dtd)) return dtd.string();
#endif
  return {};
}

}  // namespace bench
