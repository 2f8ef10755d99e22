#pragma once
// The Debug page's command files: text files of register accesses, written by hand or saved
// from the trace (whose result lines carry "@" and are skipped). Each line is upper-cased and
// searched for GROUP, LENGTH, PEEK, POKE and WAIT in that order; the first one found decides
// what the line does, and a line without any of them does nothing.
#include <cstdint>
#include <cstdio>
#include <string_view>

#include "platform/Text.h"

class DebugAccess;

struct DebugCommand {
  enum class Kind { None, Group, Length, Peek, Poke, Wait };
  Kind kind = Kind::None;
  uint32_t number = 0;  // Group, Length; Wait in seconds (1..30)
  VxString address;     // Peek, Poke
  VxString data;        // Poke
};

// One line of a file as it was read (8-bit characters, its line end may still be there).
DebugCommand ParseDebugCommandLine(std::string_view line);

// Sets the model's debug fields and peeks, pokes or waits (through the scaled sleep).
void RunDebugCommand(const DebugCommand& command, DebugAccess& debug);

// A line holds at most this many characters; the rest of a longer line is passed over, so a
// file without line ends takes no more memory than this.
inline constexpr size_t kMaxDebugCommandLine = 4096;

// Runs every line of the first length bytes of an open file (its length when it was opened:
// a file that grows while it runs, such as the open log file, still ends); false when nothing
// could be read from it.
bool RunDebugCommandFile(std::FILE* file, uint64_t length, DebugAccess& debug);
