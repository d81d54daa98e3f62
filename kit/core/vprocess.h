// Starting another program: an argument vector, never a shell, no wait.
#pragma once

#include <string>
#include <vector>

class vprocess {
 public:
  // Starts `program` (a path; the search path is not used) with `arguments`
  // as its argv[1..], each passed as it is: blanks and shell characters
  // mean nothing. The program gets the editor's environment and current
  // directory and no open file other than standard input, output and error.
  // Does not wait for it and leaves no zombie behind. False when it could
  // not be started: a missing or non-executable program, or no process.
  static bool Start(const std::string& program, const std::vector<std::string>& arguments);
};
