// linework-replay: the program on the headless host, driven by a tape.
#include <iostream>
#include <string>
#include <vector>

#include "app/Replay.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  return lw::ReplayMain(args, std::cout, std::cerr, /*armWatchdog=*/true);
}
