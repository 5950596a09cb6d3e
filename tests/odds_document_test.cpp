// The odds document: written and read back unchanged, as a result and as a checkpoint; damaged
// or inconsistent documents refused.

#include "cli/odds_document.h"

#include <gtest/gtest.h>

#include <string>

namespace vantrel {
namespace {

// Slice 1 of `shards`, played.
OddsDocument PlayedDocument(const OddsDeals& deals, std::int64_t total, std::int64_t shards) {
  OddsDocument document;
  document.Deals = deals;
  document.Total = total;
  document.ShardIndex = 1;
  document.ShardCount = shards;
  document.Slice = ShardSlice(total, 1, shards);
  document.Done = document.Slice.Count;
  document.Kernels = KernelIsaName(BestKernelIsa());
  document.Command = {"vantrel-sim", "odds", "--games", std::to_string(total)};
  PlayOddsRange(OddsRange{deals, document.Slice.First, document.Slice.Count}, BestKernelIsa(),
                document.Tally);
  return document;
}

// `text` with its first `from` replaced by `to`; a failure when there is none.
std::string Replaced(const std::string& text, const std::string& from, const std::string& to) {
  const std::size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  return at == std::string::npos ? text : text.substr(0, at) + to + text.substr(at + from.size());
}

TEST(OddsDocument, ReadsBackWhatItWrites) {
  for (const OddsDeals& deals :
       {OddsDeals{DeckKind::Legacy, true, 0}, OddsDeals{DeckKind::Uniform, false, 4000000000u}}) {
    const OddsDocument document = deals.Exhaustive ? PlayedDocument(deals, kLegacyStates, 500000)
                                                   : PlayedDocument(deals, 30000, 3);
    const ReadOddsDocument read = ParseOddsDocument(OddsDocumentJson(document));
    ASSERT_TRUE(read.Document) << read.Error;
    EXPECT_EQ(*read.Document, document);

    OddsDocument checkpoint = document;
    checkpoint.Done = 0;
    checkpoint.Tally = OddsTally{};
    const ReadOddsDocument saved = ParseOddsDocument(OddsDocumentJson(checkpoint, true), true);
    ASSERT_TRUE(saved.Document) << saved.Error;
    EXPECT_EQ(*saved.Document, checkpoint);
    // Neither passes for the other.
    EXPECT_FALSE(ParseOddsDocument(OddsDocumentJson(checkpoint, true)).Document);
    EXPECT_FALSE(ParseOddsDocument(OddsDocumentJson(document), true).Document);
  }
}

TEST(OddsDocument, RefusesDamagedOrInconsistentDocuments) {
  const std::string good =
      OddsDocumentJson(PlayedDocument(OddsDeals{DeckKind::Legacy, false, 5}, 30000, 3));
  const auto replaced = [&good](const std::string& from, const std::string& to) {
    return Replaced(good, from, to);
  };
  const std::string kernel = "\"kernel\":\"" + std::string(KernelIsaName(BestKernelIsa())) + "\"";
  // The first-pass hits in their place, as given.
  const auto hits = [&good](const std::string& counts) {
    const std::size_t at = good.find("\"first_pass_hits\":[");
    const std::size_t end = good.find(']', at);
    EXPECT_NE(at, std::string::npos);
    return good.substr(0, at) + "\"first_pass_hits\":[" + counts + good.substr(end);
  };
  const auto counts = [](std::int64_t zero, std::int64_t four, std::int64_t rest) {
    std::string list = std::to_string(zero);
    for (int k = 1; k < kFirstPassHitBuckets; ++k)
      list.append(",").append(std::to_string(k == 4 ? four : rest));
    return list;
  };
  const struct {
    const char* Why;
    std::string Text;
  } cases[] = {
      {"cut short", good.substr(0, good.size() / 2)},
      {"empty", ""},
      {"not an object", "[1, 2]"},
      {"unknown deck", replaced("\"deck\":\"legacy\"", "\"deck\":\"fair\"")},
      {"seed out of range", replaced("\"seed\":5", "\"seed\":4294967296")},
      {"shard index past the count", replaced("\"index\":1", "\"index\":3")},
      {"games not adding up", replaced("\"games_played\":10000", "\"games_played\":10001")},
      {"a win more than the distribution", replaced("\"games_won\":", "\"games_won\":1")},
      {"exhaustive with a seed", replaced("\"exhaustive\":false", "\"exhaustive\":true")},
      {"a key twice at the top", replaced("\"seed\":5", "\"seed\":5,\"seed\":6")},
      {"a key twice in a limit", replaced("\"games_won\":", "\"games_lost\":0,\"games_won\":")},
      {"a key twice in a bucket", replaced("\"wins\":", "\"wins\":0,\"wins\":")},
      {"the slice not its shard", replaced("\"count\":3", "\"count\":4")},
      {"the win chance of other games",
       replaced("\"win_chance\":{\"games\":10000", "\"win_chance\":{\"games\":10001")},
      {"a bucket past the most strikes",
       replaced("}],\"win_chance\"", "},{\"strikes\":99,\"wins\":0}],\"win_chance\"")},
      {"unknown kernel", replaced(kernel, "\"kernel\":\"avx3\"")},
      {"no kernel named", replaced(kernel, "\"kernel\":\"\"")},
      {"a kernel twice", replaced(kernel, "\"kernel\":\"portable,avx2,portable\"")},
      {"a kernel list cut short", replaced(kernel, "\"kernel\":\"portable,\"")},
      {"a kernel that is not a name", replaced(kernel, "\"kernel\":13")},
      {"a version that is not a text", replaced("\"version\":\"", "\"version\":2,\"v\":\"")},
      {"a command that is not a list of words", replaced("\"command\":[", "\"command\":[7,")},
      {"first-pass hits a deal short", hits(counts(0, 9999, 0))},
      {"first-pass hits with 52 buckets", hits(counts(0, 10000, 0).substr(2))},
      {"a negative first-pass count", hits(counts(-1, 10001, 0))},
      {"a first-pass count that is not a count", hits(counts(0, 10000, 0) + ",\"x\"")},
      {"first-pass hits that are not a list",
       replaced("\"first_pass_hits\":[", "\"first_pass_hits\":{\"a\":[")},
  };
  for (const auto& c : cases) {
    const ReadOddsDocument read = ParseOddsDocument(c.Text);
    EXPECT_FALSE(read.Document) << c.Why;
    EXPECT_FALSE(read.Error.empty()) << c.Why;
  }
}

TEST(OddsDocument, SaysWhichKernelsPlayedItAndReadsDocumentsThatDoNot) {
  OddsDocument document = PlayedDocument(OddsDeals{DeckKind::Legacy, false, 9}, 3000, 3);
  for (const char* kernels : {"portable", "avx2+pext,portable", ""}) {
    document.Kernels = kernels;
    const std::string text = OddsDocumentJson(document);
    EXPECT_EQ(text.find("\"kernel\"") == std::string::npos, document.Kernels.empty()) << kernels;
    const ReadOddsDocument read = ParseOddsDocument(text);
    ASSERT_TRUE(read.Document) << read.Error;
    EXPECT_EQ(read.Document->Kernels, kernels);
  }
}

// A document written before the first-pass hits were recorded reads with them unknown, checks
// the rest, and is written back without them.
TEST(OddsDocument, ReadsDocumentsWithoutFirstPassHits) {
  const OddsDocument document = PlayedDocument(OddsDeals{DeckKind::Legacy, false, 9}, 3000, 3);
  std::string text = OddsDocumentJson(document);
  const std::size_t at = text.find(",\"first_pass_hits\":[");
  ASSERT_NE(at, std::string::npos);
  text.erase(at, text.find(']', at) + 1 - at);
  const ReadOddsDocument read = ParseOddsDocument(text);
  ASSERT_TRUE(read.Document) << read.Error;
  EXPECT_FALSE(read.Document->Tally.DealFiguresKnown);
  for (const GameTally& t : read.Document->Tally.Limits)
    EXPECT_EQ(t.FirstPassHits, FirstPassHitCounts{});
  EXPECT_EQ(read.Document->Tally.Limits[12].Wins, document.Tally.Limits[12].Wins);
  EXPECT_EQ(OddsDocumentJson(*read.Document), text);
}

// Documents written before they carried the version and the command still read, with no command.
TEST(OddsDocument, ReadsDocumentsWithoutVersionOrCommand) {
  const OddsDocument document = PlayedDocument(OddsDeals{DeckKind::Uniform, false, 9}, 3000, 3);
  std::string text = OddsDocumentJson(document);
  const std::string origin = text.substr(1, text.find("\"deck\"") - 1);
  ASSERT_EQ(origin.rfind("\"version\":\"", 0), 0U) << origin;
  text.erase(1, origin.size());
  const ReadOddsDocument read = ParseOddsDocument(text);
  ASSERT_TRUE(read.Document) << read.Error;
  EXPECT_TRUE(read.Document->Command.empty());
  OddsDocument expected = document;
  expected.Command.clear();
  EXPECT_EQ(*read.Document, expected);
}

TEST(OddsDocument, KernelsJoinEachNamedOnceInTheOrderTheyCame) {
  const struct {
    const char* Kernels;
    const char* More;
    const char* Joined;
  } cases[] = {{"", "avx2", "avx2"},
               {"avx2", "", "avx2"},
               {"avx2", "avx2", "avx2"},
               {"avx2+pext", "portable", "avx2+pext,portable"},
               {"avx2+pext,portable", "portable,avx2", "avx2+pext,portable,avx2"}};
  for (const auto& c : cases)
    EXPECT_EQ(JoinKernels(c.Kernels, c.More), c.Joined) << c.Kernels << " + " << c.More;
}

TEST(OddsDocument, TheDigestCoversValuesNotTheirForm) {
  const std::string good =
      OddsResultJson(PlayedDocument(OddsDeals{DeckKind::Uniform, false, 7}, 30000, 3));
  const auto replaced = [&good](const std::string& from, const std::string& to) {
    return Replaced(good, from, to);
  };
  {
    const ReadOddsDocument read = ParseOddsDocument(good);
    ASSERT_TRUE(read.Document) << read.Error;
    EXPECT_FALSE(read.Undigested);
  }
  // The same values written otherwise: each is read, and as the same document.
  // Under the limit 1 the estimate is 0.0, a whole number; under the limit 13 it is near 0.6.
  const std::size_t estimate = good.rfind("\"estimate\":") + 11;
  const std::size_t estimateEnd = good.find(',', estimate);
  const std::string sameValues[] = {
      replaced("\"deck\":\"uniform\",\"exhaustive\":false,",
               "\n  \"exhaustive\" : false ,\n  \"deck\" : \"\\u0075niform\",\n"),
      good.substr(0, estimateEnd) + "0" + good.substr(estimateEnd),  // a trailing zero
      replaced("\"estimate\":0.0,", "\"estimate\":0,"),
      // 0.61... as 6.1...e-1
      good.substr(0, estimate) + good[estimate + 2] + "." +
          good.substr(estimate + 3, estimateEnd - estimate - 3) + "e-1" + good.substr(estimateEnd),
  };
  ASSERT_EQ(good.substr(estimate, 2), "0.");
  ASSERT_NE(good[estimate + 2], '0');
  for (const std::string& text : sameValues) {
    const ReadOddsDocument read = ParseOddsDocument(text);
    EXPECT_TRUE(read.Document) << read.Error << "\n" << text.substr(0, 120);
  }
  ASSERT_LT(estimate, estimateEnd);
  // A value changed, added or removed: refused though the figures still hold together.
  const std::string changedValues[] = {
      replaced("\"seed\":7", "\"seed\":8"),
      replaced("\"deck\":\"uniform\"", "\"deck\":\"legacy\""),
      replaced("\"deck\":", "\"note\":\"x\",\"deck\":"),
      good.substr(0, estimate) + "0.5" + good.substr(estimateEnd),
      replaced("\"values_xxh3_128\":\"", "\"values_xxh3_128\":\"0"),
  };
  for (const std::string& text : changedValues) {
    const ReadOddsDocument read = ParseOddsDocument(text);
    EXPECT_FALSE(read.Document) << text.substr(0, 120);
  }
  // Without its digest a result is read, marked as such; a checkpoint's body never has one.
  const std::size_t digest = good.find(",\"values_xxh3_128\"");
  const ReadOddsDocument bare = ParseOddsDocument(good.substr(0, digest) + "}");
  ASSERT_TRUE(bare.Document) << bare.Error;
  EXPECT_TRUE(bare.Undigested);
}

}  // namespace
}  // namespace vantrel
