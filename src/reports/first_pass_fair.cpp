#include "reports/first_pass_fair.h"

#include <boost/multiprecision/cpp_int.hpp>
#include <cassert>
#include <cmath>

namespace vantrel {

namespace {

ExactCount Factorial(int n) {
  ExactCount f = 1;
  for (int i = 2; i <= n; ++i) f *= i;
  return f;
}

ExactCount Binomial(int n, int k) { return Factorial(n) / (Factorial(k) * Factorial(n - k)); }

}  // namespace

std::vector<ExactCount> FirstPassArrangements(int ranks, int suits) {
  assert(ranks >= 1 && suits >= 1);
  const int cards = ranks * suits;
  // The rook numbers of one rank's block: ways to put j non-attacking rooks on an S x S board.
  std::vector<ExactCount> block(static_cast<std::size_t>(suits) + 1);
  for (int j = 0; j <= suits; ++j)
    block[j] = Binomial(suits, j) * Binomial(suits, j) * Factorial(j);
  // The blocks share no row or column, so the board's rook polynomial is their product.
  std::vector<ExactCount> rooks{1};
  for (int r = 0; r < ranks; ++r) {
    std::vector<ExactCount> next(rooks.size() + suits);
    for (std::size_t a = 0; a < rooks.size(); ++a)
      for (int j = 0; j <= suits; ++j) next[a + j] += rooks[a] * block[j];
    rooks = std::move(next);
  }
  std::vector<ExactCount> exactly(static_cast<std::size_t>(cards) + 1);
  for (int k = 0; k <= cards; ++k) {
    ExactCount sum = 0;
    for (int j = k; j <= cards; ++j) {
      const ExactCount term = Binomial(j, k) * rooks[j] * Factorial(cards - j);
      if ((j - k) % 2 == 0)
        sum += term;
      else
        sum -= term;
    }
    exactly[k] = sum;
  }
  return exactly;
}

const std::array<double, kFirstPassHitBuckets>& FairFirstPassChances() {
  static const std::array<double, kFirstPassHitBuckets> chances = [] {
    const std::vector<ExactCount> counts = FirstPassArrangements(kRanks, kDeckSize / kRanks);
    const ExactCount all = Factorial(kDeckSize);
    std::array<double, kFirstPassHitBuckets> c{};
    // The quotient carries 320 bits below the point: any chance that is not 0 is at least
    // 1 / 52! > 2^-226, so at least 94 of its bits are kept, more than a double's 53, and the
    // one rounding that matters is the double's own.
    constexpr int kBits = 320;
    const ExactCount scale = boost::multiprecision::pow(ExactCount(2), kBits);
    for (int k = 0; k < kFirstPassHitBuckets; ++k)
      c[k] = std::ldexp(static_cast<double>(ExactCount(counts[k] * scale / all)), -kBits);
    return c;
  }();
  return chances;
}

}  // namespace vantrel
