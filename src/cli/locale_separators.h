#pragma once

#include <string>

#include "reports/number_format.h"

namespace vantrel {

// The separators a locale gives; a locale without digit grouping (C, POSIX) gets the comma
// and the period.
NumberSeparators SeparatorsFromLocale(const std::string& thousands, const std::string& decimal,
                                      const std::string& grouping);

// The separators of the environment's numeric locale (LC_ALL, LC_NUMERIC, LANG), read without
// changing the process's global locale.
NumberSeparators SeparatorsFromEnvironment();

}  // namespace vantrel
