// What a print job sent to the recording device drew: its pages and, on
// each, the texts, lines and rectangles, for tests to read.
#pragma once

#include <string>
#include <vector>

struct vprintRecording {
  struct Page {
    int index = 0;                  // the page index StartPage was given
    std::vector<std::string> texts;  // UTF-8, in drawing order
    int lines = 0;
    int rectangles = 0;
    int images = 0;
  };
  int jobs = 0;  // jobs opened
  std::vector<Page> pages;
};
