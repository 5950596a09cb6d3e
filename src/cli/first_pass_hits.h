#pragma once
// The counts of first-pass hits an odds or run document carries, as `compare` reads them: key
// `first_pass_hits`, [k] the deals with k hits in the first pass, k = 0 to 52.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vantrel {

struct FirstPassHitsRead {
  bool Refused = false;  // the key is there but does not hold the document's deals
  std::string Error;
  std::optional<std::vector<std::int64_t>> Hits;  // none for a document made without them
};

// `deals`: the deals the document holds; the counts must add up to them.
FirstPassHitsRead ReadFirstPassHits(const std::string& text, std::int64_t deals);

}  // namespace vantrel
