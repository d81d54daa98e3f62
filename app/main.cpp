// The program's entry. Until the editor window exists it says so plainly.
#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--version") == 0) {
      std::printf("VAREK %s\n", VAREK_VERSION);
      return 0;
    }
  }
  std::printf("VAREK %s\n", VAREK_VERSION);
  std::printf("The editor window is not built yet: this build holds the platform layer and its tests only.\n");
  return 0;
}
