#include "cli/locale_separators.h"

#include <gtest/gtest.h>

namespace vantrel {
namespace {

TEST(LocaleSeparators, UngroupedLocalesGetCommaAndPeriod) {
  EXPECT_EQ(SeparatorsFromLocale("", ".", "").Thousands, ",");
  EXPECT_EQ(SeparatorsFromLocale("", ".", "").Decimal, ".");
  const NumberSeparators german = SeparatorsFromLocale(".", ",", "\x03\x03");
  EXPECT_EQ(german.Thousands, ".");
  EXPECT_EQ(german.Decimal, ",");
  EXPECT_EQ(SeparatorsFromLocale("\u202F", ",", "\x03").Thousands, "\u202F");
  EXPECT_EQ(SeparatorsFromEnvironment().Decimal.empty(), false);
}

}  // namespace
}  // namespace vantrel
