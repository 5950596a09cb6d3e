#include "cli/locale_separators.h"

#include <langinfo.h>
#include <locale.h>

#include <climits>

namespace vantrel {

NumberSeparators SeparatorsFromLocale(const std::string& thousands, const std::string& decimal,
                                      const std::string& grouping) {
  const bool groups =
      !thousands.empty() && !grouping.empty() && grouping[0] > 0 && grouping[0] != CHAR_MAX;
  if (!groups || decimal.empty()) return NumberSeparators{};
  return NumberSeparators{thousands, decimal};
}

NumberSeparators SeparatorsFromEnvironment() {
  const locale_t numeric = newlocale(LC_NUMERIC_MASK, "", static_cast<locale_t>(nullptr));
  if (numeric == static_cast<locale_t>(nullptr)) return NumberSeparators{};  // unknown locale
  const NumberSeparators separators =
      SeparatorsFromLocale(nl_langinfo_l(THOUSEP, numeric), nl_langinfo_l(RADIXCHAR, numeric),
                           nl_langinfo_l(GROUPING, numeric));
  freelocale(numeric);
  return separators;
}

}  // namespace vantrel
