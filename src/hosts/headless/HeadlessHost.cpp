/*
 * Gives TapeHost a console that writes to a given stream or an owned buffer, snaps saved as
 * indexed PNG files whose failures are only counted and reported, and a real-time deadline polled
 * cheaply.
 */
#include "hosts/headless/HeadlessHost.h"

#include <iostream>

#include "base/QuotedText.h"
#include "files/png/PngFile.h"
#include "machine/ProgramEnd.h"

namespace lw {

HeadlessHost::HeadlessHost(Tape tape, Options options)
    : TapeHost(std::move(tape)),
      deadline_(options.deadline),
      console_(options.console != nullptr ? *options.console : ownConsole_),
      diagnostics_(options.diagnostics != nullptr ? *options.diagnostics : std::cerr) {}

void HeadlessHost::ConsoleWrite(std::string_view text) {
  // Flushed at once, so the text is out even if the watchdog has to end the run.
  console_ << text << std::flush;
}

void HeadlessHost::Snap(const std::string& file) {
  if (!WriteIndexedPng(file, Ports().Picture())) {
    ++failedSnaps_;
    diagnostics_ << MessageLine("replay: cannot write snap " + file) << "\n" << std::flush;
  }
}

void HeadlessHost::Checkpoint() {
  // The steady clock is read on every 4096th call, which also resets the count, so a passed
  // deadline may go unnoticed for up to that many calls.
  if (++callsSinceCheck_ < kPollsPerDeadlineCheck) return;
  callsSinceCheck_ = 0;
  if (std::chrono::steady_clock::now() >= deadline_) throw ProgramEnd{Ending::kTimeout};
}

}  // namespace lw
