#include "simulation/rules/game_tally.h"

#include <ostream>
#include <stdexcept>

namespace vantrel {

void AddTally(GameTally& into, const GameTally& from) {
  // Played figures stay far below 2^63 (kMaxGamesSinceReset); only figures read from a file can
  // come near, and those are refused rather than wrapped around.
  const auto add = [](std::int64_t& sum, std::int64_t more) {
    if (__builtin_add_overflow(sum, more, &sum))
      throw std::overflow_error("a sum of the figures passes 2^63");
  };
  ForEachFigure([&](const TallyFigure& figure, auto member) {
    const auto sums = FigureValues(into.*member);
    const auto more = FigureValues(from.*member);
    for (std::size_t i = 0; i < sums.size(); ++i) {
      if (figure.Kind == FigureKind::FewestStrikes) {
        sums[i] = std::min(sums[i], more[i]);
      } else if (figure.Kind == FigureKind::MostStrikes) {
        sums[i] = std::max(sums[i], more[i]);
      } else {
        add(sums[i], more[i]);
      }
    }
  });
}

void PrintTo(const GameTally& tally, std::ostream* out) {
  const char* separator = "{";
  ForEachFigure([&](const TallyFigure& figure, auto member) {
    const auto values = FigureValues(tally.*member);
    *out << separator << figure.Key;
    separator = ", ";
    if (IsOneCount(figure.Kind)) {
      *out << " " << values[0];
      return;
    }
    for (std::size_t i = 0; i < values.size(); ++i)  // only the buckets that are not zero
      if (values[i] != 0) *out << " [" << i << "] " << values[i];
  });
  *out << "}";
}

}  // namespace vantrel
