#pragma once
// The end of stdout: a full disk or a closed descriptor must not end the program as a success.

#include <optional>
#include <string>

namespace vantrel {

// Flushes stdout and closes its descriptor. On a write error returns the system's text for it
// (empty when the system gave none), otherwise nothing. A closed descriptor that was never
// written to is no error.
std::optional<std::string> CloseStdout();

}  // namespace vantrel
