#include "simulation/list/winning_deals.h"

#include <charconv>

namespace vantrel {

namespace {

void AppendInt(std::string& out, std::int64_t value) {
  char buffer[24];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
  out.append(buffer, end);
}

}  // namespace

bool SelectForList(const GameResult& result, const DetailFilters& filters) {
  return FiltersSelectStrikes(result.Strikes, filters);
}

std::string ListEntryHeader(std::int32_t slot, std::int64_t strikes, std::int32_t cycles) {
  std::string number;
  AppendInt(number, slot);
  // The number fills characters 2..4 for every slot, so the replay can read it back.
  std::string header = "#";
  if (number.size() < 3) header.append(3 - number.size(), ' ');
  header += number;
  header += " - Deck for win with ";
  AppendInt(header, strikes);
  header += " strikes, ";
  AppendInt(header, cycles);
  header += " cycles:";
  return header;
}

std::string DealLine(const Deck& deal) {
  std::string line;
  line.reserve(4 * kDeckSize);
  for (int i = 0; i < kDeckSize; ++i) {
    if (i > 0) line += ", ";
    AppendInt(line, deal[i]);
  }
  return line;
}

void RestartList(SavedDeals& saved, const ListSink& sink) {
  saved.SavedCount = 0;
  ClearList(sink);
  AddListLine(sink, kListHeading);
  AddListLine(sink, kListHint);
}

void OfferWonDeal(SavedDeals& saved, const Deck& deal, const GameResult& result,
                  const DetailFilters& filters, const ListSink& sink) {
  if (saved.SavedCount >= kSavedDealSlots || !SelectForList(result, filters)) return;
  saved.Slots[saved.SavedCount] = deal;
  saved.Results[saved.SavedCount] = result;
  ++saved.SavedCount;
  AddListLine(sink, kListSeparator);
  AddListLine(sink, ListEntryHeader(saved.SavedCount, result.Strikes, result.Cycles));
  AddListLine(sink, DealLine(deal));
}

void FinishList(const ListSink& sink) { ScrollListToTop(sink); }

}  // namespace vantrel
