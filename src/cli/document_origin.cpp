/*
 * Writes the program's version and command line into a document and reads the command back,
 * checking the types of both keys on the way.
 */
#include "cli/document_origin.h"

#include <algorithm>
#include <stdexcept>

#ifndef VANTREL_VERSION
// Used when the build defines no version of its own.
#define VANTREL_VERSION "0"
#endif

namespace vantrel {

std::string_view ProgramVersion() { return VANTREL_VERSION; }

std::vector<std::string> CommandWords(std::string_view command, int argc, const char* const* argv) {
  std::vector<std::string> words{"vantrel-sim"};
  if (!command.empty()) words.emplace_back(command);
  // Starts at 1 because a subcommand's name is already added: "merge" with argv {"merge",
  // "a.json"} gives vantrel-sim, merge, a.json.
  for (int i = 1; i < argc; ++i) words.emplace_back(argv[i]);
  return words;
}

void AppendOrigin(const std::vector<std::string>& command, nlohmann::ordered_json& into) {
  into["version"] = std::string(ProgramVersion());
  into["command"] = command;
}

std::vector<std::string> ReadOrigin(const nlohmann::json& document) {
  if (document.contains("version") && !document.at("version").is_string())
    throw std::runtime_error("version is not a text");
  // No command is no fault. An empty array also passes the check below and reads the same.
  if (!document.contains("command")) return {};
  const nlohmann::json& command = document.at("command");
  if (!command.is_array() || !std::all_of(command.begin(), command.end(),
                                          [](const auto& word) { return word.is_string(); }))
    throw std::runtime_error("command is not a list of texts");
  return command.get<std::vector<std::string>>();
}

}  // namespace vantrel
