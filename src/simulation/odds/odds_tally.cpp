#include "simulation/odds/odds_tally.h"

namespace vantrel {

void AddOddsTally(OddsTally& into, const OddsTally& from) {
  for (int i = 0; i < kMaxStrikeLimit; ++i) AddTally(into.Limits[i], from.Limits[i]);
  into.DealFiguresKnown = into.DealFiguresKnown && from.DealFiguresKnown;
}

void AddAllLimitsCounts(OddsTally& into, const AllLimitsCounts& counts) {
  GameTally finals;  // FinalAbove[0..L-1], grown one limit at a time
  for (int limit = 1; limit <= kMaxStrikeLimit; ++limit) {
    AddTally(finals, counts.FinalAbove[limit - 1]);
    AddTally(into.Limits[limit - 1], finals);
    AddTally(into.Limits[limit - 1], counts.AtLimit[limit]);
    GameTally deals;  // the first pass is the same under every limit: counted once per deal
    deals.FirstPassHits = counts.FirstPassHits;
    AddTally(into.Limits[limit - 1], deals);
  }
}

}  // namespace vantrel
