#pragma once
// How many games a sample needs for its 95 % Wilson interval to be as narrow as asked, planned
// from a pilot sample's counts.

#include <cstdint>

namespace vantrel {

// Half the width of the 95 % Wilson interval of n games whose share of wins is p.
double WilsonHalfWidth(double p, double n);

// The chance to plan with from a pilot's counts: the point of its 95 % Wilson interval nearest
// 1/2, where the interval is widest, so that the chance lying anywhere in the pilot's interval
// still meets the target. A pilot without wins still plans for the chances it cannot rule out.
double PlanningChance(std::int64_t wins, std::int64_t games);

// The fewest games, at most `most`, whose half-width at the chance p is at most halfWidth; 0
// when even `most` games are not enough.
std::int64_t GamesForHalfWidth(double p, double halfWidth, std::int64_t most);

}  // namespace vantrel
