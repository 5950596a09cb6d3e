// Speed of the shuffle, of one game and of whole runs, per kernel and thread count.
// Run with `make bench`; the figures that matter are the ns per game.

#include <benchmark/benchmark.h>

#include <thread>
#include <vector>

#include "simulation/kernel/block_deal.h"
#include "simulation/kernel/fast_deal.h"
#include "simulation/kernel/kernel.h"
#include "simulation/kernel/kernel_ops.h"
#include "simulation/kernel/kernel_testing.h"
#include "simulation/odds/odds_range.h"
#include "simulation/rules/fair_deck.h"
#include "simulation/run/run_simulation.h"

#ifdef VANTREL_X86_KERNELS
#include "simulation/kernel/x86/avx2_ops.h"
#endif

namespace vantrel {
namespace {

using namespace kernel_detail;

// Every kernel by number, the card-by-card reference included or not.
std::vector<std::int64_t> KernelArgs(bool withCardByCard) {
  std::vector<std::int64_t> args;
  for (KernelIsa isa : AllKernelIsas())
    if (withCardByCard || isa != KernelIsa::CardByCard) args.push_back(static_cast<int>(isa));
  return args;
}

bool SkipUnsupported(benchmark::State& state, KernelIsa isa) {
  state.SetLabel(std::string(KernelIsaName(isa)));
  if (KernelIsaSupported(isa)) return false;
  state.SkipWithError("not supported on this CPU");
  return true;
}

void BM_ShuffleCardByCard(benchmark::State& state) {
  RandomSource source{12345};
  const Deck ordered = OrderedDeck();
  for (auto _ : state) benchmark::DoNotOptimize(Shuffle(ordered, source));
}
BENCHMARK(BM_ShuffleCardByCard);

template <class Ops>
void FastDeal(benchmark::State& state) {
  alignas(32) DealPartners partners;
  alignas(32) DeckWords deck;
  std::uint32_t seed = 12345;
  for (auto _ : state) {
    Ops::ComputePartners(seed, partners);
    seed = Advance(kDealJump, seed);
    deck = kOrderedWords;
    ShuffleWords(deck, partners);
    benchmark::DoNotOptimize(deck);
  }
}

void BM_ShufflePortable(benchmark::State& state) { FastDeal<PortableOps>(state); }
BENCHMARK(BM_ShufflePortable);
#ifdef VANTREL_X86_KERNELS
VANTREL_TARGET_AVX2 VANTREL_FLATTEN void BM_ShuffleAvx2(benchmark::State& state) {
  if (!SkipUnsupported(state, KernelIsa::Avx2)) FastDeal<Avx2Ops>(state);
}
BENCHMARK(BM_ShuffleAvx2);
#endif

// The fair deck's dealing, to compare with the legacy dealing above: Fisher-Yates on the same
// words, PCG draws bounded by Lemire's method.
void BM_ShuffleUniform(benchmark::State& state) {
  alignas(32) DeckWords deck;
  std::int64_t game = 0;
  for (auto _ : state) {
    deck = kOrderedWords;
    FairShuffle(deck, 12345, game++);
    benchmark::DoNotOptimize(deck);
  }
}
BENCHMARK(BM_ShuffleUniform);

// Eight deals at once into bit planes, as a run deals them: ns per deal.
void BM_DealEight(benchmark::State& state) {
  const auto isa = static_cast<KernelIsa>(state.range(0));
  if (SkipUnsupported(state, isa)) return;
  std::uint32_t seed = 12345;
  RankPlanes planes[kDecksAtOnce];
  for (auto _ : state) {
    EightSeeds seeds;
    kernel_detail::NextEightSeeds(seed, seeds, kernel_detail::kDealJump);
    DealEightPlanes(isa, seeds, planes);
    benchmark::DoNotOptimize(planes);
  }
  state.counters["ns_per_deal"] =
      benchmark::Counter(static_cast<double>(state.iterations() * kDecksAtOnce),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_DealEight)->ArgsProduct({KernelArgs(false)})->ArgNames({"kernel"});

// A run's blocks of 64 games through the block dealer, to the stocks' planes: eight decks of
// words at a time (the avx2 operations) or 32 in byte rows (the avx2+pext ones). ns per deal.
template <class Ops>
void BlockDeals(benchmark::State& state) {
  BlockDealer dealer{DeckKind::Legacy, 12345, kDealJump};
  RankPlanes stocks[64];
  for (auto _ : state) {
    dealer.DealInto<Ops>(64, stocks);
    benchmark::DoNotOptimize(stocks);
  }
  state.counters["ns_per_deal"] =
      benchmark::Counter(static_cast<double>(state.iterations() * 64),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
#ifdef VANTREL_X86_KERNELS
VANTREL_TARGET_AVX2 VANTREL_FLATTEN void BM_BlockDealEight(benchmark::State& state) {
  if (!SkipUnsupported(state, KernelIsa::Avx2)) BlockDeals<Avx2Ops>(state);
}
BENCHMARK(BM_BlockDealEight);
VANTREL_TARGET_AVX2_PEXT VANTREL_FLATTEN void BM_BlockDealRows(benchmark::State& state) {
  if (!SkipUnsupported(state, KernelIsa::Avx2Pext)) BlockDeals<Avx2PextOps>(state);
}
BENCHMARK(BM_BlockDealRows);

// The wide deal's 64 decks at once, as the avx512 kernel deals a run: ns per deal.
void BM_DealWide(benchmark::State& state) {
  if (SkipUnsupported(state, KernelIsa::Avx512)) return;
  std::uint32_t seed = 12345;
  WideDecks decks;
  for (auto _ : state) {
    DealWideDecks(seed, kRunLanes, decks);
    seed = Advance(kWideBlockJump, seed);
    benchmark::DoNotOptimize(decks);
  }
  state.counters["ns_per_deal"] =
      benchmark::Counter(static_cast<double>(state.iterations() * kWideLanes),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_DealWide);

// The fair decks of 64 games at once, as the avx512 kernel deals a fair run: ns per deal, to
// compare with BM_ShuffleUniform's one deck at a time.
void BM_DealFairWide(benchmark::State& state) {
  if (SkipUnsupported(state, KernelIsa::Avx512)) return;
  std::int64_t first = 0;
  WideDecks decks;
  for (auto _ : state) {
    DealFairWideDecks(12345, first, decks);
    first += kWideLanes;
    benchmark::DoNotOptimize(decks);
  }
  state.counters["ns_per_deal"] =
      benchmark::Counter(static_cast<double>(state.iterations() * kWideLanes),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_DealFairWide);

// The wide play alone, as many games side by side as a block plays (kWideSlots), on blocks of 64
// from 4096 dealt decks.
void BM_PlayWide(benchmark::State& state) {
  const auto limit = static_cast<std::int32_t>(state.range(0));
  if (SkipUnsupported(state, KernelIsa::Avx512)) return;
  std::vector<WideDecks> blocks(64);
  for (std::size_t b = 0; b < blocks.size(); ++b)
    DealWideDecks(SeedBeforeGame(12345, 64 * static_cast<std::int64_t>(b)), kRunLanes, blocks[b]);
  GameWord words[kWideLanes];
  std::size_t next = 0;
  for (auto _ : state) {
    PlayWideBlock(blocks[next++ % blocks.size()].Deck, kWideLanes, limit, words);
    benchmark::DoNotOptimize(words);
  }
  state.counters["ns_per_game"] =
      benchmark::Counter(static_cast<double>(state.iterations() * kWideLanes),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PlayWide)->Arg(2)->Arg(3)->Arg(13)->ArgName("limit");
#endif

// One game from each of 4096 dealt decks, card by card or by passes.
void BM_OneGame(benchmark::State& state) {
  const auto isa = static_cast<KernelIsa>(state.range(0));
  const auto limit = static_cast<std::int32_t>(state.range(1));
  if (SkipUnsupported(state, isa)) return;
  std::vector<PassState> deals(4096);
  RandomSource source{2024};
  for (PassState& deal : deals) deal.Cards = Shuffle(OrderedDeck(), source);
  std::size_t next = 0;
  for (auto _ : state) {
    PassState game = deals[next++ % deals.size()];
    benchmark::DoNotOptimize(PlayFromByPasses(game, limit, isa));
  }
}
BENCHMARK(BM_OneGame)->ArgsProduct({KernelArgs(true), {3}})->ArgNames({"kernel", "limit"});

// Deal and play a stretch of games on one thread: the time per game of a run.
void BM_GameRange(benchmark::State& state) {
  const auto isa = static_cast<KernelIsa>(state.range(0));
  const auto limit = static_cast<std::int32_t>(state.range(1));
  if (SkipUnsupported(state, isa)) return;
  const std::int64_t games = isa == KernelIsa::CardByCard ? 20000 : 200000;
  std::int64_t first = 0;
  for (auto _ : state) {
    GameTally tally;
    SelectedWins wins;
    PlayGameRange(GameRange{12345, first, games, limit, DetailFilters{}}, isa, tally, wins);
    first += games;
    benchmark::DoNotOptimize(tally.Wins);
  }
  state.counters["ns_per_game"] =
      benchmark::Counter(static_cast<double>(state.iterations() * games),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_GameRange)
    ->ArgsProduct({KernelArgs(true), {2, 3, 13}})
    ->ArgNames({"kernel", "limit"})
    ->Unit(benchmark::kMillisecond);

// The odds of every limit from one play per deal, against BM_GameRange at limit 13 alone on the
// same deals (legacy, seed 12345) and kernel; the fair deck's deals too.
void BM_OddsRange(benchmark::State& state) {
  const auto isa = static_cast<KernelIsa>(state.range(0));
  const auto deck = static_cast<DeckKind>(state.range(1));
  if (SkipUnsupported(state, isa)) return;
  const std::int64_t games = isa == KernelIsa::CardByCard ? 20000 : 200000;
  std::int64_t first = 0;
  for (auto _ : state) {
    OddsTally tally;
    PlayOddsRange(OddsRange{OddsDeals{deck, false, 12345}, first, games}, isa, tally);
    first += games;
    benchmark::DoNotOptimize(tally.Limits[12].Wins);
  }
  state.counters["ns_per_game"] =
      benchmark::Counter(static_cast<double>(state.iterations() * games),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_OddsRange)
    ->ArgsProduct({KernelArgs(true),
                   {static_cast<int>(DeckKind::Legacy), static_cast<int>(DeckKind::Uniform)}})
    ->ArgNames({"kernel", "deck"})
    ->Unit(benchmark::kMillisecond);

// A whole run of 20,000,000 games at limit 3 through RunSimulation, on 1 to all threads.
void BM_RunThreads(benchmark::State& state) {
  RunControl control;
  control.Threads = static_cast<std::int32_t>(state.range(0));
  const std::int64_t games = 20000000;
  for (auto _ : state) {
    SimStats stats;
    SavedDeals saved;
    RandomSource source{12345};
    RunSimulation(RunSettings{3, games, DetailFilters{}}, stats, saved, source, RunObserver{},
                  control);
    benchmark::DoNotOptimize(stats.SinceReset.Wins);
  }
  state.counters["ns_per_game"] =
      benchmark::Counter(static_cast<double>(state.iterations() * games),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void ThreadCounts(benchmark::internal::Benchmark* bench) {
  const int all = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  for (int threads : {1, 2, 4, 8})
    if (threads < all) bench->Arg(threads);
  bench->Arg(all);
}
BENCHMARK(BM_RunThreads)
    ->Apply(ThreadCounts)
    ->ArgName("threads")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime();

}  // namespace
}  // namespace vantrel

BENCHMARK_MAIN();
