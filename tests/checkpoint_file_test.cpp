// The checkpoint's text: read back as written; any one character changed anywhere is refused,
// not resumed; a checkpoint from before the digest is still read, on its figures alone.

#include "cli/checkpoint_file.h"

#include <gtest/gtest.h>

#include <string>

namespace vantrel {
namespace {

// The tally is played for real rather than filled in, because the reader checks the figures
// against each other. Done counts from Slice.First, not from the first game of the whole run.
OddsDocument HalfPlayedCheckpoint() {
  OddsDocument d;
  d.Deals = OddsDeals{DeckKind::Uniform, false, 3141592};
  d.Total = 90000;
  d.ShardIndex = 1;
  d.ShardCount = 3;
  d.Slice = ShardSlice(d.Total, 1, 3);
  d.Done = 20000;
  PlayOddsRange(OddsRange{d.Deals, d.Slice.First, d.Done}, BestKernelIsa(), d.Tally);
  return d;
}

// Changes the first match alone. A missing `from` can't pass unnoticed: the expectation records
// it, and replace at npos then throws std::out_of_range.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  const std::size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  return text.replace(at, from.size(), to);
}

TEST(CheckpointText, ReadsBackWhatItWrites) {
  OddsDocument d = HalfPlayedCheckpoint();
  // Nothing played, part of the slice and all of it. The list is built before the body first
  // writes d.Done, so its second value stays 20000.
  for (const std::int64_t done : {std::int64_t{0}, d.Done, d.Slice.Count}) {
    d.Done = done;
    // Starts from an empty tally on each pass, so that it holds just the games that Done counts.
    d.Tally = OddsTally{};
    PlayOddsRange(OddsRange{d.Deals, d.Slice.First, done}, BestKernelIsa(), d.Tally);
    const ReadOddsDocument read = ReadCheckpointText(CheckpointText(d));
    ASSERT_TRUE(read.Document) << read.Error;
    EXPECT_EQ(*read.Document, d);
  }
}

TEST(CheckpointText, EveryChangedCharacterIsRefused) {
  const std::string good = CheckpointText(HalfPlayedCheckpoint());
  ASSERT_TRUE(ReadCheckpointText(good).Document);
  std::size_t refused = 0;
  for (std::size_t i = 0; i < good.size(); ++i) {
    std::string damaged = good;
    const char c = good[i];
    // The new character always differs from the old: 4 becomes 5, 9 wraps to 0, x becomes y and
    // the rest become x. A digit stays a digit, so a changed figure mostly still parses and bad
    // syntax alone can't explain its refusal.
    damaged[i] =
        c >= '0' && c <= '9' ? static_cast<char>('0' + (c - '0' + 1) % 10) : (c == 'x' ? 'y' : 'x');
    const ReadOddsDocument read = ReadCheckpointText(damaged);
    EXPECT_FALSE(read.Document) << "character " << i << " changed to " << damaged[i];
    // Counts a refusal only if it also gives an error message.
    refused += !read.Document && !read.Error.empty();
  }
  EXPECT_EQ(refused, good.size());
  EXPECT_FALSE(ReadCheckpointText(good.substr(0, good.size() - 1)).Document);  // cut short
  EXPECT_FALSE(ReadCheckpointText(good.substr(0, good.size() / 2)).Document);
  EXPECT_FALSE(ReadCheckpointText("").Document);
}

TEST(CheckpointText, ReadsVersionOneOnItsFigures) {
  const OddsDocument d = HalfPlayedCheckpoint();
  const std::string body = OddsDocumentJson(d, true);
  // A version 1 text is the body without a digest, under the older version number.
  const std::string v1 =
      Replaced(body, "{\"vantrel_odds_checkpoint\":2,", "{\"vantrel_odds_checkpoint\":1,");
  const ReadOddsDocument read = ReadCheckpointText(v1);
  ASSERT_TRUE(read.Document) << read.Error;
  EXPECT_EQ(*read.Document, d);
  EXPECT_TRUE(read.Undigested);  // for the caller to refuse, or to accept and say so
  EXPECT_FALSE(ReadCheckpointText(CheckpointText(d)).Undigested);
  // Its figures are still checked.
  EXPECT_FALSE(ReadCheckpointText(Replaced(v1, "\"win_strikes\":", "\"win_strikes\":1")).Document);

  // Version and digest have to agree: version 2 needs one and version 1 may not carry one. A
  // finished result is no checkpoint either, though it is written from the same document.
  const struct {
    const char* Why;
    std::string Text;
  } refused[] = {
      {"version 2 without its digest", body},
      {"a digest in a version 1", Replaced(CheckpointText(d), "{\"vantrel_odds_checkpoint\":2,",
                                           "{\"vantrel_odds_checkpoint\":1,")},
      {"version 3",
       Replaced(body, "\"vantrel_odds_checkpoint\":2", "\"vantrel_odds_checkpoint\":3")},
      {"a result", OddsDocumentJson(d)},
      {"not JSON", "vantrel_odds_checkpoint\n"},
  };
  for (const auto& c : refused) {
    const ReadOddsDocument r = ReadCheckpointText(c.Text);
    EXPECT_FALSE(r.Document) << c.Why;
    EXPECT_FALSE(r.Error.empty()) << c.Why;
  }
}

}  // namespace
}  // namespace vantrel
