#include "cli/odds_table.h"

#include <algorithm>

#include "cli/csv_text.h"
#include "reports/win_chance.h"

namespace vantrel {

namespace {

using Row = std::vector<std::string>;

// The columns a text takes: its UTF-8 characters, since a separator may take more than one byte.
std::size_t TextColumns(const std::string& text) {
  return static_cast<std::size_t>(
      std::count_if(text.begin(), text.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

std::string Grouped(std::int64_t value, const NumberSeparators& s) {
  return FormatGrouped(static_cast<long double>(value), s);
}

std::string Average(std::int64_t sum, std::int64_t count, const NumberSeparators& s) {
  return count > 0 ? FormatFixed(static_cast<long double>(sum) / count, 2, 0, s) : "-";
}

std::string Percent(double chance, const NumberSeparators& s) {
  return FormatFixed(static_cast<long double>(chance) * 100, 5, 0, s) + " %";
}

}  // namespace

std::string OddsHeading(const OddsDocument& d, const NumberSeparators& s) {
  std::string text;
  if (d.Deals.Exhaustive)
    text = "Every deal of the legacy shuffle: the " + Grouped(d.Total, s) +
           " states of its generator, each the first seed of a deal";
  else
    text = Grouped(d.Total, s) +
           (d.Deals.Deck == DeckKind::Uniform ? " fairly shuffled" : " legacy") +
           " deals from seed " + std::to_string(d.Deals.Seed);
  if (d.ShardCount > 1)
    text += "; slice " + std::to_string(d.ShardIndex) + "/" + std::to_string(d.ShardCount) + ": " +
            (d.Deals.Exhaustive ? "states " : "games ") + Grouped(d.Slice.First, s) + " to " +
            Grouped(d.Slice.First + d.Slice.Count - 1, s) + " only";
  return text;
}

std::vector<std::string> AlignColumns(const std::vector<Row>& rows, std::size_t columns) {
  const auto width = TextColumns;
  std::vector<std::size_t> widths(rows.front().size(), 0);
  for (const Row& row : rows)
    for (std::size_t i = 0; i < row.size(); ++i) widths[i] = std::max(widths[i], width(row[i]));
  // Each block is the first column and as many of the next as fit, at least one.
  std::vector<std::vector<std::size_t>> blocks;
  for (std::size_t next = 1; next < widths.size() || blocks.empty();) {
    std::vector<std::size_t> block{0};
    std::size_t used = widths[0];
    while (next < widths.size() &&
           (block.size() == 1 || columns == 0 || used + 2 + widths[next] <= columns)) {
      used += 2 + widths[next];
      block.push_back(next++);
    }
    blocks.push_back(block);
  }
  std::vector<std::string> lines;
  for (const std::vector<std::size_t>& block : blocks) {
    if (!lines.empty()) lines.emplace_back();
    for (const Row& row : rows) {
      std::string line;
      for (std::size_t i : block) {
        if (i > 0) line += "  ";
        line += std::string(widths[i] - width(row[i]), ' ') + row[i];
      }
      lines.push_back(line);
    }
  }
  return lines;
}

std::vector<std::string> WrapWords(const std::string& text, std::size_t columns) {
  if (columns == 0) return {text};
  std::vector<std::string> lines;
  std::string line;
  std::size_t lineWidth = 0;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find(' ', start);
    if (end == std::string::npos) end = text.size();
    const std::string word = text.substr(start, end - start);
    const std::size_t wordWidth = TextColumns(word);
    if (lineWidth > 0 && lineWidth + 1 + wordWidth > columns) {
      lines.push_back(line);
      line.clear();
      lineWidth = 0;
    }
    if (lineWidth > 0) {
      line += ' ';
      ++lineWidth;
    }
    line += word;
    lineWidth += wordWidth;
    start = end + 1;
  }
  lines.push_back(line);
  return lines;
}

std::string ExactPercent(std::int64_t wins, std::int64_t games, const NumberSeparators& s) {
  if (games <= 0) return "-";
  // 100 x wins / games by long division: games < 2^51, so remainder x 10 fits in 64 bits.
  const auto n = static_cast<std::uint64_t>(games);
  std::uint64_t whole = static_cast<std::uint64_t>(wins) * 100 / n;
  std::uint64_t remainder = static_cast<std::uint64_t>(wins) * 100 % n;
  std::string digits;
  for (int i = 0; i < 32 && remainder != 0; ++i) {
    remainder *= 10;
    digits += static_cast<char>('0' + remainder / n);
    remainder %= n;
  }
  if (remainder != 0)
    return FormatFixed(static_cast<long double>(wins) * 100 / games, 12, 0, s) + " %";
  return std::to_string(whole) + (digits.empty() ? "" : s.Decimal + digits) + " %";
}

std::vector<std::string> BuildOddsTable(const OddsDocument& d, const NumberSeparators& s,
                                        std::size_t columns) {
  const bool exact = d.Deals.Exhaustive;
  std::vector<Row> rows;
  Row header{"Limit", "Games", "Won", "Win chance"};
  if (!exact) header.push_back("95 % interval");
  for (const char* column : {"Lost < 10 left", "Cycles won", "Cycles lost", "Fewest strikes",
                             "Average strikes", "Most strikes"})
    header.push_back(column);
  rows.push_back(header);
  for (std::int32_t limit = 1; limit <= kMaxStrikeLimit; ++limit) {
    const GameTally& t = d.Tally.Limits[limit - 1];
    const std::int64_t games = t.Wins + t.Losses;
    Row row{std::to_string(limit), Grouped(games, s), Grouped(t.Wins, s)};
    if (exact) {
      row.push_back(Grouped(t.Wins, s) + " / " + Grouped(games, s) + " = " +
                    ExactPercent(t.Wins, games, s));
    } else if (games > 0) {
      const WinChance chance = EstimateWinChance(t.Wins, games);
      row.push_back(Percent(chance.Estimate, s));
      row.push_back(Percent(chance.Low, s) + " to " + Percent(chance.High, s));
    } else {
      row.insert(row.end(), {"-", "-"});
    }
    row.push_back(Grouped(t.Moral, s));
    row.push_back(Average(t.WinCycles, t.Wins, s));
    row.push_back(Average(t.LossCycles, t.Losses, s));
    row.push_back(t.Wins > 0 ? Grouped(t.MinStrikes, s) : "-");
    row.push_back(Average(t.StrikeSum, t.Wins, s));
    row.push_back(t.Wins > 0 ? Grouped(t.MaxStrikes, s) : "-");
    rows.push_back(row);
  }
  std::vector<std::string> lines = WrapWords(OddsHeading(d, s), columns);
  lines.emplace_back();
  for (std::string& line : AlignColumns(rows, columns)) lines.push_back(std::move(line));
  return lines;
}

std::vector<std::string> OddsCsv(const OddsDocument& d) {
  std::vector<std::string> lines{
      "limit,games,wins,win_chance,wilson_95_low,wilson_95_high,losses_under_10_cards_left,"
      "average_cycles_won,average_cycles_lost,min_strikes_to_win,average_strikes_to_win,"
      "max_strikes_to_win"};
  const auto average = [](std::int64_t sum, std::int64_t count) {
    return CsvNumber(count > 0
                         ? std::optional(static_cast<double>(sum) / static_cast<double>(count))
                         : std::nullopt);
  };
  for (std::int32_t limit = 1; limit <= kMaxStrikeLimit; ++limit) {
    const GameTally& t = d.Tally.Limits[limit - 1];
    const std::int64_t games = t.Wins + t.Losses;
    std::vector<std::string> cells{CsvCount(limit), CsvCount(games), CsvCount(t.Wins)};
    const std::optional<WinChance> chance =
        games > 0 ? std::optional(EstimateWinChance(t.Wins, games)) : std::nullopt;
    // An exact chance has no interval.
    const bool interval = chance && !d.Deals.Exhaustive;
    cells.push_back(CsvNumber(chance ? std::optional(chance->Estimate) : std::nullopt));
    cells.push_back(CsvNumber(interval ? std::optional(chance->Low) : std::nullopt));
    cells.push_back(CsvNumber(interval ? std::optional(chance->High) : std::nullopt));
    cells.push_back(CsvCount(t.Moral));
    cells.push_back(average(t.WinCycles, t.Wins));
    cells.push_back(average(t.LossCycles, t.Losses));
    cells.push_back(t.Wins > 0 ? CsvCount(t.MinStrikes) : std::string());
    cells.push_back(average(t.StrikeSum, t.Wins));
    cells.push_back(t.Wins > 0 ? CsvCount(t.MaxStrikes) : std::string());
    lines.push_back(CsvRow(cells));
  }
  return lines;
}

}  // namespace vantrel
