/*
 * Reads the first-pass counts from a document's text with three outcomes: a missing key leaves the
 * result blank, a bad list sets Refused and a reason, a sound one fills Hits.
 */
#include "cli/first_pass_hits.h"

#include <nlohmann/json.hpp>

#include "reports/first_pass_fair.h"

namespace vantrel {

FirstPassHitsRead ReadFirstPassHits(const std::string& text, std::int64_t deals) {
  FirstPassHitsRead read;
  // With exceptions off, text that is not JSON parses to a discarded value, which is no object and
  // so counts as having no hits.
  const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
  if (!json.is_object() || !json.contains("first_pass_hits")) return read;
  const nlohmann::json& counts = json.at("first_pass_hits");
  const auto refuse = [&read](const std::string& why) {
    read.Refused = true;
    read.Error = "first_pass_hits " + why;
    return read;
  };
  if (!counts.is_array() || counts.size() != kFirstPassClasses)
    return refuse("is not a list of 53 counts");
  std::vector<std::int64_t> hits;
  std::int64_t sum = 0;
  for (const nlohmann::json& count : counts) {
    if (!count.is_number_integer() || count.get<std::int64_t>() < 0)
      return refuse("holds something other than a count");
    // Comparing with what is left keeps the sum from overflowing: with 100 deals and 90 added, a
    // count of 11 is refused before it is added.
    if (count.get<std::int64_t>() > deals - sum) return refuse("add up to more than the deals");
    hits.push_back(count.get<std::int64_t>());
    sum += hits.back();
  }
  if (sum != deals) return refuse("add up to fewer than the deals");
  read.Hits = hits;
  return read;
}

}  // namespace vantrel
