#pragma once
// The one stderr line for a command whose games went round the generator's cycle of deals.

#include <cstdint>
#include <optional>
#include <string>

#include "simulation/rules/fair_deck.h"

namespace vantrel {

// The line to print once the games since the reset pass the distinct deals; nothing before.
std::optional<std::string> RepeatedDealsWarning(DeckKind kind, std::int64_t gamesSinceReset);

}  // namespace vantrel
