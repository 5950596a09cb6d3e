#include "simulation/odds/odds_coverage.h"

#include <algorithm>

namespace vantrel {

OddsCoverage CoverageOf(std::vector<PartSlice>& slices, std::int64_t total) {
  std::sort(slices.begin(), slices.end(), [](const PartSlice& a, const PartSlice& b) {
    return a.Slice.First != b.Slice.First ? a.Slice.First < b.Slice.First
                                          : a.Slice.Count < b.Slice.Count;
  });
  OddsCoverage coverage;
  std::int64_t next = 0;
  std::size_t last = 0;  // the part that reaches `next`
  for (const PartSlice& part : slices) {
    const OddsSlice& slice = part.Slice;
    if (slice.Count == 0) continue;  // a shard of more shards than deals
    if (slice.First < next) {
      coverage.Overlapping = OddsCoverage::Overlap{
          last, part.Part,
          OddsSlice{slice.First, std::min(next, slice.First + slice.Count) - slice.First}};
      return coverage;
    }
    if (slice.First > next) coverage.MissingDeals.push_back(OddsSlice{next, slice.First - next});
    coverage.DealsPresent += slice.Count;
    next = slice.First + slice.Count;
    last = part.Part;
  }
  if (next < total) coverage.MissingDeals.push_back(OddsSlice{next, total - next});

  if (slices.empty() || coverage.MissingDeals.empty()) return coverage;
  const std::int64_t count = slices.front().ShardCount;
  if (!std::all_of(slices.begin(), slices.end(),
                   [count](const PartSlice& p) { return p.ShardCount == count; }))
    return coverage;
  coverage.ShardCount = count;
  std::vector<std::int64_t> present;
  for (const PartSlice& part : slices) present.push_back(part.ShardIndex);
  std::sort(present.begin(), present.end());
  for (std::int64_t index = 0, at = 0; index < count; ++index) {
    while (at < static_cast<std::int64_t>(present.size()) && present[at] < index) ++at;
    const bool missing = at == static_cast<std::int64_t>(present.size()) || present[at] != index;
    // With more shards than deals, a shard without deals is missing nothing.
    if (missing && ShardSlice(total, index, count).Count > 0)
      coverage.MissingShards.push_back(index);
  }
  return coverage;
}

}  // namespace vantrel
