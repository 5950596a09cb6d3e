#pragma once
// How wide the terminal a stream writes to is, for the lines that must fit it.

#include <cstdio>

namespace vantrel {

// The width of the terminal `out` writes to: the terminal's own (TIOCGWINSZ), else COLUMNS when
// it is a positive number; 0 when `out` is no terminal (a pipe or a file) or neither says.
int TerminalColumns(std::FILE* out);

}  // namespace vantrel
