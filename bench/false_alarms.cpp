// How often compare calls two sets of deals different when they are not: pairs of small samples
// (10^4, 10^5 and 10^6 games in turn) played and compared as `vantrel-sim compare` compares them,
// under nulls that hold by construction (legacy samples against the exact table of every legacy
// deal; two fair samples of different seeds), and fair samples against that table counted as
// 2^32 deals; and each fair sample's first-pass hits, counted from its deals, against the exact
// fair distribution and against the other sample's. A test that holds its level calls at most
// 5 % of the pairs different at 5 %.
//
//   vantrel_false_alarms EXHAUSTIVE.json [PAIRS] [THREADS]
//
// EXHAUSTIVE.json is `vantrel-sim odds --exhaustive --json`. Prints, for each kind of pair, the
// share of pairs whose p-value is at most 0.05 (and at most 0.05 / 13) at each limit, whose
// Holm-adjusted family names any limit, and whose joint chi-square is at most 0.05.

#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cli/odds_comparison.h"
#include "reports/first_pass_fair.h"
#include "simulation/odds/odds_run.h"

namespace vantrel {
namespace {

constexpr std::int64_t kSizes[] = {10000, 100000, 1000000};

struct Alarms {
  int Pairs = 0;
  std::array<int, kMaxStrikeLimit> AtLevel{};
  std::array<int, kMaxStrikeLimit> AtBonferroniLevel{};
  int Family = 0;
  int Joint = 0;
  int FirstPassTested = 0;
  int FirstPass = 0;
};

ComparedDocument Sample(DeckKind deck, std::uint32_t seed, std::int64_t games, int threads) {
  OddsDocument d;
  d.Deals = OddsDeals{deck, false, seed};
  d.Total = games;
  d.Slice = OddsSlice{0, games};
  RunControl control;
  control.Threads = threads;
  OddsProgress progress;
  PlayOddsSlice(d.Deals, d.Slice, control, progress, nullptr);
  d.Done = progress.Done;
  d.Tally = progress.Tally;
  // The first pass is tested on the fair samples only.
  if (deck == DeckKind::Uniform) return ComparedSide(d);
  return ComparedDocument{d, std::nullopt};
}

void Count(const OddsComparison& c, Alarms& alarms) {
  ++alarms.Pairs;
  bool any = false;
  for (std::size_t i = 0; i < c.Limits.size(); ++i) {
    const ChanceDifference& d = c.Limits[i];
    if (d.PValue && *d.PValue <= kFamilyWiseLevel) ++alarms.AtLevel[i];
    if (d.PValue && *d.PValue <= kFamilyWiseLevel / kMaxStrikeLimit) ++alarms.AtBonferroniLevel[i];
    any = any || d.Differ;
  }
  alarms.Family += any ? 1 : 0;
  alarms.Joint += c.Joint.PValue && *c.Joint.PValue <= kFamilyWiseLevel ? 1 : 0;
  if (c.FirstPass && c.FirstPass->PValue) {
    ++alarms.FirstPassTested;
    alarms.FirstPass += *c.FirstPass->PValue <= kFamilyWiseLevel ? 1 : 0;
  }
}

void Print(const char* what, const Alarms& a) {
  const double n = a.Pairs;
  std::printf("%s: %d pairs\n", what, a.Pairs);
  std::printf("  limit  p <= 0.05  p <= 0.05/13\n");
  for (int i = 0; i < kMaxStrikeLimit; ++i)
    std::printf("  %5d  %8.1f %%  %11.2f %%\n", i + 1, 100 * a.AtLevel[i] / n,
                100 * a.AtBonferroniLevel[i] / n);
  std::printf("  any limit after Holm's adjustment: %.1f %%\n", 100 * a.Family / n);
  std::printf("  joint chi-square p <= 0.05: %.1f %%\n", 100 * a.Joint / n);
  if (a.FirstPassTested > 0)
    std::printf("  first-pass chi-square p <= 0.05: %.1f %% of %d\n",
                100.0 * a.FirstPass / a.FirstPassTested, a.FirstPassTested);
}

int Main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: vantrel_false_alarms EXHAUSTIVE.json [PAIRS] [THREADS]\n");
    return 2;
  }
  std::ifstream file(argv[1]);
  std::stringstream text;
  text << file.rdbuf();
  const ReadOddsDocument table = ParseOddsDocument(text.str());
  if (!table.Document || !table.Document->Deals.Exhaustive) {
    std::fprintf(stderr, "%s: not the exhaustive table (%s)\n", argv[1], table.Error.c_str());
    return 1;
  }
  const int pairs = argc > 2 ? std::atoi(argv[2]) : 400;
  const int threads = argc > 3 ? std::atoi(argv[3]) : 4;
  const ComparedDocument exact{*table.Document, std::nullopt};
  Alarms legacy, fair, fairTable, fairAlone;
  for (int p = 0; p < pairs; ++p) {
    const std::int64_t games = kSizes[p % 3];
    const auto seed = static_cast<std::uint32_t>(2 * p + 1);
    const ComparedDocument a = Sample(DeckKind::Legacy, seed, games, threads);
    Count(CompareOddsDocuments(exact, a), legacy);
    const ComparedDocument b = Sample(DeckKind::Uniform, seed, games, threads);
    const ComparedDocument c = Sample(DeckKind::Uniform, seed + 1, games, threads);
    Count(CompareOddsDocuments(b, c), fair);
    Count(CompareOddsDocuments(exact, b), fairTable);
    Count(CompareOddsDocuments(b, std::nullopt), fairAlone);
  }
  Print("legacy sample against the exact legacy table", legacy);
  Print("fair sample against fair sample", fair);
  Print("fair sample against the legacy table as 2^32 deals", fairTable);
  std::printf("fair sample's first pass against the exact fair distribution: ");
  std::printf("%.1f %% of %d\n", 100.0 * fairAlone.FirstPass / fairAlone.FirstPassTested,
              fairAlone.FirstPassTested);
  return 0;
}

}  // namespace
}  // namespace vantrel

int main(int argc, char** argv) { return vantrel::Main(argc, argv); }
