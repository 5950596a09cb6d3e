#pragma once
// Finding the clicked entry of the winning-deal list, and tracing its deal turn by turn.

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "simulation/list/list_sink.h"
#include "simulation/list/winning_deals.h"
#include "simulation/run/run_simulation.h"

namespace vantrel {

inline constexpr const char* kReplayNotAWinMessage = "System error - \"winning\" game isn't!";

struct ListedGame {
  std::optional<std::int32_t> Number;  // the entry's game number, when it reads as an integer
  std::string Error;                   // otherwise the conversion error to show the user
};

// Finds the entry whose header ("#" first) is at or up to four display lines above `caretLine`
// (0-based, counted in the lines as the box displays them, wrapped). Lines outside the list read
// as empty. Nothing when the search meets an empty line or no header.
std::optional<ListedGame> FindListedGame(std::span<const std::string> displayLines, int caretLine);

enum class ReplayOutcome {
  Skipped,   // no win this run, or no such slot in this run: nothing written
  Replayed,  // the deal played out to an empty stock
  NotAWin,   // cards were left: show kReplayNotAWinMessage; the trace so far stays
};

// The replay's guard: nothing is replayed after a reset or a run without wins, and only slots
// 1..SavedCount hold deals of the current run (an edited header may name any number).
bool ListIsReplayable(const SimStats& stats);
bool CanReplay(const SimStats& stats, const SavedDeals& saved, std::int32_t k);

// Writes the turn-by-turn trace of listed game k (slots 1..SavedCount of the current run)
// under the limit of the run that listed it; nothing unless CanReplay.
ReplayOutcome ReplayDeal(std::int32_t k, const SimStats& stats, const SavedDeals& saved,
                         const ListSink& replayBox);

}  // namespace vantrel
