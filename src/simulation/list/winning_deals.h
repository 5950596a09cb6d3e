#pragma once
// The table of won deals saved during a run, and the text of the list that shows them.

#include <array>
#include <cstdint>
#include <string>

#include "simulation/list/list_sink.h"
#include "simulation/rules/deck.h"
#include "simulation/rules/game.h"

namespace vantrel {

inline constexpr std::int32_t kSavedDealSlots = 100;

// Which won deals the list keeps; named after the window's check boxes.
struct DetailFilters {
  bool Zerobox = true;   // "Zero strike winners"
  bool OneBox = false;   // "One srike winners"
  bool Longbox = false;  // ">=50 strike winners "
  bool Allbox = false;   // "All winners"
};

// Slot k (1-based) holds the k-th deal saved in the current run, as dealt, and Results the end
// of the game that won it. Slots above SavedCount may hold deals of earlier runs; they are never
// listed.
struct SavedDeals {
  std::array<Deck, kSavedDealSlots> Slots{};
  std::array<GameResult, kSavedDealSlots> Results{};
  std::int32_t SavedCount = 0;
};

inline constexpr const char* kListHeading = "Winning games with selected strike counts";
inline constexpr const char* kListHint = "Click a game deck to replay it below";
inline constexpr const char* kListSeparator = "    ";

bool SelectForList(const GameResult& result, const DetailFilters& filters);

// Whether the filters select a win with `strikes` strikes: SelectForList without branches, for
// the kernels, which test it on every game.
inline bool FiltersSelectStrikes(std::int64_t strikes, const DetailFilters& filters) {
  return filters.Allbox | ((strikes == 0) & filters.Zerobox) | ((strikes == 1) & filters.OneBox) |
         ((strikes >= 50) & filters.Longbox);
}

// "#%3d - Deck for win with %d strikes, %d cycles:"
std::string ListEntryHeader(std::int32_t slot, std::int64_t strikes, std::int32_t cycles);
// The 52 ranks in dealing order, joined by ", ".
std::string DealLine(const Deck& deal);

// Empties the table and the list, and writes the list's two heading lines.
void RestartList(SavedDeals& saved, const ListSink& sink);
// Saves and lists a won deal when it is selected and a slot is free.
void OfferWonDeal(SavedDeals& saved, const Deck& deal, const GameResult& result,
                  const DetailFilters& filters, const ListSink& sink);
void FinishList(const ListSink& sink);

}  // namespace vantrel
