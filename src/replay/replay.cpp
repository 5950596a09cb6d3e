/*
 * Finds which listed game a caret position belongs to, and plays a saved deal again as a written
 * trace. FindListedGame searches upwards from the caret for a header and reads its number.
 * ReplayDeal takes such a number, checks it with CanReplay and repeats the game on its own copy of
 * the deck, sending each turn to the list sink. The statistics and saved deals are only read.
 */
#include "replay/replay.h"

#include <algorithm>

#include "replay/text_to_integer.h"
#include "reports/number_format.h"

namespace vantrel {

namespace {

// An index outside the list gives an empty view, which also stops a search that runs above the
// first line.
std::string_view LineAt(std::span<const std::string> lines, int index) {
  if (index < 0 || index >= static_cast<int>(lines.size())) return {};
  return lines[index];
}

bool EndsSearch(std::string_view line) { return line.empty() || line.front() == '#'; }

}  // namespace

std::optional<ListedGame> FindListedGame(std::span<const std::string> displayLines, int caretLine) {
  int line = caretLine;
  while (line > caretLine - 4 && !EndsSearch(LineAt(displayLines, line))) --line;
  const std::string_view found = LineAt(displayLines, line);
  if (found.empty() || found.front() != '#') return std::nullopt;

  // The number field is three characters wide. "#  7" reads as 7 because leading spaces are
  // skipped, but a number padded on the right would be refused. A lone "#" gives an empty field,
  // not an exception.
  const std::string_view numberText = found.substr(1, 3);
  ListedGame game;
  game.Number = TextToInteger(numberText);
  if (!game.Number) game.Error = InvalidIntegerMessage(numberText);
  return game;
}

bool ListIsReplayable(const SimStats& stats) { return stats.ThisRun.Wins > 0; }

bool CanReplay(const SimStats& stats, const SavedDeals& saved, std::int32_t k) {
  return ListIsReplayable(stats) && k >= 1 && k <= saved.SavedCount;
}

ReplayOutcome ReplayDeal(std::int32_t k, const SimStats& stats, const SavedDeals& saved,
                         const ListSink& replayBox) {
  if (!CanReplay(stats, saved, k)) return ReplayOutcome::Skipped;

  // A copy, since matched cards are removed from it as the trace runs.
  Deck deck = saved.Slots[k - 1];
  ClearList(replayBox);
  AddListLine(replayBox, "Replaying game #" + FormatInteger(k));
  AddListLine(replayBox, "Turned card vs. Player guess");

  int n = kDeckSize;
  Rank call = 1;
  int pos = 1;
  bool hit = false;
  std::int32_t consecutive = 0;
  std::int64_t pass = 0;
  while (n > 0 && consecutive < stats.StrikeLimit) {
    std::string line = FormatInteger(deck[pos - 1]) + " vs. " + FormatInteger(call);
    if (deck[pos - 1] == call) {
      // Closes the gap over the matched card: with n = 5 and pos = 2, the cards at indexes 2 to 4
      // move to 1 to 3. pos stays put because it now points at the next card.
      std::copy(deck.begin() + pos, deck.begin() + n, deck.begin() + pos - 1);
      --n;
      hit = true;
      consecutive = 0;
      line += " Matched, deleted, " + FormatInteger(n) + " left";
    } else {
      ++pos;
    }
    AddListLine(replayBox, line);

    // The card that empties the stock ends the trace: no call advance, no new cycle.
    if (n > 0) {
      // The call moves on after every card, matched or not, and carries over from one pass to the
      // next.
      call = call == kRanks ? 1 : call + 1;
      // True both after stepping past the last card and after removing it, since the removal
      // lowers n below pos. Only a pass without a hit adds a strike.
      if (pos > n) {
        if (!hit) ++consecutive;
        pos = 1;
        hit = false;
        ++pass;
        AddListLine(replayBox, "Start cycle #" + FormatInteger(pass + 1));
      }
    }
  }

  const ReplayOutcome outcome = n > 0 ? ReplayOutcome::NotAWin : ReplayOutcome::Replayed;
  ScrollListToTop(replayBox);
  return outcome;
}

}  // namespace vantrel
