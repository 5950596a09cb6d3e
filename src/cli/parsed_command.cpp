#include "cli/parsed_command.h"

namespace vantrel {

std::string MessagePrefix(std::string_view command) {
  return command.empty() ? std::string("vantrel-sim: ")
                         : "vantrel-sim " + std::string(command) + ": ";
}

int Fail(std::string_view command, const std::string& message, int status) {
  std::cerr << MessagePrefix(command) << message << '\n';
  return status;
}

}  // namespace vantrel
