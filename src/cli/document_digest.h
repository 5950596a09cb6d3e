#pragma once
// The digests that tell a damaged odds document from a sound one: XXH3 (128 bits, Debian's
// libxxhash) of a checkpoint's bytes, and of a result document's values.

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace vantrel {

// The key of a result document's digest, its last key as written.
inline constexpr const char* kValuesDigestKey = "values_xxh3_128";

// The 32 hexadecimal digits of the XXH3 128-bit digest of `bytes`, in its canonical byte order.
std::string Xxh3Hex(std::string_view bytes);

// The digest of every value in `document` but kValuesDigestKey's own, so that what a JSON tool
// changes without changing a value (indenting, key order, escapes, 0.5 written as 5e-1, 1.0 as
// 1) leaves it as it was. It is taken of a canonical text: keys sorted by their bytes, no
// spaces, strings with every character past ASCII escaped, integers in decimal, a number with a
// fraction that is a whole number below 2^53 written as that integer, any other in the
// shortest form that reads back as the same double.
std::string ValuesDigest(const nlohmann::json& document);

}  // namespace vantrel
