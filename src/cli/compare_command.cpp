#include "cli/compare_command.h"

#include <cassert>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>

#include "cli/checkpoint_file.h"
#include "cli/locale_separators.h"
#include "cli/odds_comparison.h"
#include "cli/odds_options.h"

namespace vantrel {

namespace {

// The document in `file`, or the exit status after a line on stderr. A slice of the exhaustive
// table is neither the exact chance nor a fair sample of the deals (a slice is a run of
// neighbouring states), so it is refused; a slice of a sample is a smaller sample.
std::optional<int> ReadDocument(const std::string& file, ComparedDocument& document) {
  std::string text, error;
  if (ReadWholeFile(file, text, error) != FileRead::Read)
    return Fail("compare", file + ": " + error);
  const ReadOddsDocument read = ParseOddsDocument(text);
  if (!read.Document)
    return Fail("compare", file + ": not a result of vantrel-sim odds --json (" + read.Error + ")");
  if (read.Undigested) NoteUndigested("compare", file);
  if (read.Document->Deals.Exhaustive && read.Document->Slice.Count != read.Document->Total)
    return Fail("compare", file +
                               ": a slice of the exhaustive table is neither exact nor a sample; "
                               "merge the slices first (vantrel-sim merge --json)");
  document = ComparedSide(*read.Document);
  return std::nullopt;
}

}  // namespace

int RunCompareCommand(int argc, const char* const* argv) {
  assert(argc >= 1 && std::string_view(argv[0]) == "compare");
  const auto parsed = ParseCompareCommandLine(argc, argv);
  if (!parsed.Options) return FinishUnrun(parsed);
  ComparedDocument first;
  std::optional<ComparedDocument> second;
  if (const std::optional<int> refused = ReadDocument(parsed.Options->First, first))
    return *refused;
  if (!parsed.Options->Second.empty()) {
    second.emplace();
    if (const std::optional<int> refused = ReadDocument(parsed.Options->Second, *second))
      return *refused;
  }
  const OddsComparison comparison = CompareOddsDocuments(first, second);
  // One document alone is only its first pass: without the counts there is nothing to test.
  if (!second && !comparison.FirstPass)
    return Fail("compare", parsed.Options->First + ": " + comparison.FirstPassLeftOut +
                               "; give B to compare the win chances");
  if (parsed.Options->Json) {
    std::cout << ComparisonJson(comparison, parsed.Options->Command);
  } else {
    const std::vector<std::string> lines =
        parsed.Options->Csv ? ComparisonCsv(comparison)
                            : BuildComparisonTable(comparison, SeparatorsFromEnvironment());
    for (const std::string& line : lines) std::cout << line << '\n';
  }
  return 0;
}

}  // namespace vantrel
