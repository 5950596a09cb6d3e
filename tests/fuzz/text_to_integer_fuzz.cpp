// Fuzz target: any text through the rule that reads a list entry's game number back.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "replay/text_to_integer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::optional<std::int32_t> value = vantrel::TextToInteger(text);
  // What was read must read back the same from its plain decimal form.
  if (value && vantrel::TextToInteger(std::to_string(*value)) != value) std::abort();
  return 0;
}
