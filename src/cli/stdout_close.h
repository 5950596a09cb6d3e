#pragma once
// The end of stdout: a full disk or a closed descriptor must not end the program as a success.

#include <optional>
#include <string>

namespace vantrel {

// Makes std::cout throw std::ios_base::failure at its first failed write, while errno still
// holds the reason (later writes and flushes of a failed stream no longer say it).
void ThrowAtFirstWriteError();

// Flushes stdout and closes its descriptor. On a write error returns the system's text for it
// (empty when the system gave none), otherwise nothing. A closed descriptor that was never
// written to is no error.
std::optional<std::string> CloseStdout();

// The system's text for `error`, an errno value; empty for 0.
std::string WriteErrorText(int error);

}  // namespace vantrel
