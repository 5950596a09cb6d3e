/*
 * Compares two sets of class counts as a whole with one chi-square test. CompareClasses handles
 * empty and fully exact input itself and sends the rest to one of two tests: a sample against
 * known shares, or two samples against their pooled shares. Both first join sparse neighbouring
 * classes through PooledGroups, then sum the squared deviations, and WithTail turns that sum into
 * a p-value.
 */
#include "reports/class_comparison.h"

#include <boost/math/distributions/chi_squared.hpp>
#include <cassert>
#include <numeric>

namespace vantrel {

namespace {

double Sum(const std::vector<double>& v) { return std::accumulate(v.begin(), v.end(), 0.0); }

// Neighbouring classes joined, in order, until each group's least expected count (`least` of
// the group's classes summed) reaches the bound; a short last group joins the one before.
template <class Least>
std::vector<std::vector<std::size_t>> PooledGroups(std::size_t classes, Least least) {
  // If the bound were 5, expected counts of 2, 4, 10 and 1 would give the groups {0, 1} and {2,
  // 3}: 2 + 4 passes the bound, 10 passes alone, and the last 1 joins it.
  std::vector<std::vector<std::size_t>> groups;
  std::vector<std::size_t> open;
  for (std::size_t k = 0; k < classes; ++k) {
    open.push_back(k);
    if (least(open) >= kLeastExpectedPerClass) {
      groups.push_back(open);
      open.clear();
    }
  }
  if (!open.empty()) {
    // When even all classes together miss the bound they form a single group, which leaves no
    // degree of freedom and so a p-value of 1.
    if (groups.empty())
      groups.push_back(open);
    else
      groups.back().insert(groups.back().end(), open.begin(), open.end());
  }
  return groups;
}

double GroupSum(const std::vector<double>& v, const std::vector<std::size_t>& group) {
  double s = 0;
  for (std::size_t k : group) s += v[k];
  return s;
}

// The distribution needs a positive number of degrees, so with none the p-value stays 1: nothing
// is left to compare.
ClassDifference WithTail(double chiSquare, int degrees) {
  ClassDifference d{.ChiSquare = chiSquare, .DegreesOfFreedom = degrees, .PValue = 1.0};
  if (degrees >= 1)
    d.PValue = boost::math::cdf(
        boost::math::complement(boost::math::chi_squared_distribution<double>(degrees), chiSquare));
  return d;
}

ClassDifference SampleAgainstExact(const std::vector<double>& sample,
                                   const std::vector<double>& exact) {
  const double n = Sum(sample);
  const double weight = Sum(exact);
  // A deal in a class the exact side never deals settles it, whatever pooling would hide.
  for (std::size_t k = 0; k < exact.size(); ++k)
    if (exact[k] == 0 && sample[k] > 0)
      return ClassDifference{.ChiSquare = std::nullopt, .DegreesOfFreedom = 0, .PValue = 0.0};
  std::vector<double> expected(exact.size());
  // The exact counts serve only as shares: exact counts of 1 and 3 make a sample of 100 expect 25
  // and 75.
  for (std::size_t k = 0; k < exact.size(); ++k) expected[k] = n * exact[k] / weight;
  const auto groups = PooledGroups(
      exact.size(), [&](const std::vector<std::size_t>& g) { return GroupSum(expected, g); });
  double chiSquare = 0;
  for (const auto& g : groups) {
    const double e = GroupSum(expected, g), o = GroupSum(sample, g);
    // A group that expects nothing also holds no sampled deals, because the check above has
    // returned otherwise, so skipping it drops no evidence.
    if (e > 0) chiSquare += (o - e) * (o - e) / e;
  }
  return WithTail(chiSquare, static_cast<int>(groups.size()) - 1);
}

ClassDifference SampleAgainstSample(const std::vector<double>& a, const std::vector<double>& b) {
  const double na = Sum(a), nb = Sum(b), n = na + nb;
  const double smaller = std::min(na, nb);
  const auto groups = PooledGroups(a.size(), [&](const std::vector<std::size_t>& g) {
    // The count the smaller sample expects of the group. With 100 deals in the group and samples
    // of 1000 and 3000, that is 25; the larger sample expects 75, so testing the smaller is
    // enough.
    return (GroupSum(a, g) + GroupSum(b, g)) * smaller / n;
  });
  double chiSquare = 0;
  int used = 0;
  for (const auto& g : groups) {
    const double both = GroupSum(a, g) + GroupSum(b, g);
    // A group empty on both sides would divide 0 by 0, and it must not add a degree of freedom
    // either.
    if (both == 0) continue;
    ++used;
    const double ea = both * na / n, eb = both * nb / n;
    const double oa = GroupSum(a, g), ob = GroupSum(b, g);
    // Counts of 10 and 90 against 30 and 70 expect 20 and 80 on each side, so the sum is 5 + 5 +
    // 1.25 + 1.25 = 12.5 with one degree of freedom.
    chiSquare += (oa - ea) * (oa - ea) / ea + (ob - eb) * (ob - eb) / eb;
  }
  return WithTail(chiSquare, used - 1);
}

}  // namespace

// A side whose counts sum to nothing gives a default result, before any division by its total.
ClassDifference CompareClasses(const ClassCounts& first, const ClassCounts& second) {
  assert(first.Counts.size() == second.Counts.size());
  if (Sum(first.Counts) <= 0 || Sum(second.Counts) <= 0) return ClassDifference{};
  if (first.Exact && second.Exact) {
    const double wa = Sum(first.Counts), wb = Sum(second.Counts);
    bool same = true;
    // Cross products compare shares, so exact sides of different size can agree: 1 of 4 matches 2
    // of 8, as 1 x 8 equals 2 x 4.
    for (std::size_t k = 0; k < first.Counts.size(); ++k)
      same = same && first.Counts[k] * wb == second.Counts[k] * wa;
    return ClassDifference{
        .ChiSquare = std::nullopt, .DegreesOfFreedom = 0, .PValue = same ? 1.0 : 0.0};
  }
  // The sample goes first in both calls. Swapping the sides loses nothing, since the result
  // carries no direction.
  if (first.Exact) return SampleAgainstExact(second.Counts, first.Counts);
  if (second.Exact) return SampleAgainstExact(first.Counts, second.Counts);
  return SampleAgainstSample(first.Counts, second.Counts);
}

}  // namespace vantrel
