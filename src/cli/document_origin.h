#pragma once
// Where a JSON document came from, so that it can be made again: the program's version (key
// "version") and the command line that made it (key "command", an array of its words). Every
// document vantrel-sim writes carries both; a document without them still reads.

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace vantrel {

// The version that --version prints.
std::string_view ProgramVersion();

// The words of a command line as a document records them: "vantrel-sim", the subcommand's
// name for a subcommand (`command`, argv[0]), then the arguments as given. The path the
// program was started by is left out: it names a place on one machine, not the command.
std::vector<std::string> CommandWords(std::string_view command, int argc, const char* const* argv);

// Appends "version" and "command".
void AppendOrigin(const std::vector<std::string>& command, nlohmann::ordered_json& into);

// The command a document records, empty when it has none; throws std::runtime_error when its
// "version" is not a text or its "command" not a list of texts.
std::vector<std::string> ReadOrigin(const nlohmann::json& document);

}  // namespace vantrel
