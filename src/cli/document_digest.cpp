/*
 * Hashes a JSON document by its values: a copy loses the digest key, has its whole floats turned
 * into integers, and is dumped as compact ASCII text, whose hash comes back in hex.
 */
#include "cli/document_digest.h"

#include <xxhash.h>

#include <cmath>
#include <cstdint>

namespace vantrel {

namespace {

// Whole numbers written with a fraction become integers; everything else keeps its value.
void Canonicalise(nlohmann::json& value) {
  if (value.is_structured()) {
    for (nlohmann::json& element : value) Canonicalise(element);
  } else if (value.is_number_float()) {
    const double number = value.get<double>();
    constexpr double kExactIntegers = 9007199254740992.0;  // 2^53
    // 3.0 becomes 3 and -0.0 becomes 0, while 0.5 stays. NaN fails the first test and infinity the
    // second, so the cast sees only numbers that fit.
    if (std::trunc(number) == number && std::fabs(number) < kExactIntegers)
      value = static_cast<std::int64_t>(number);
  }
}

}  // namespace

std::string Xxh3Hex(std::string_view bytes) {
  XXH128_canonical_t canonical;
  XXH128_canonicalFromHash(&canonical, XXH3_128bits(bytes.data(), bytes.size()));
  static constexpr char kHex[] = "0123456789abcdef";
  std::string hex;
  for (const unsigned char byte : canonical.digest) {
    hex += kHex[byte >> 4];
    hex += kHex[byte & 15];
  }
  return hex;
}

std::string ValuesDigest(const nlohmann::json& document) {
  // A copy, since the next steps edit in place; nlohmann::json keeps object keys sorted, whatever
  // order they were read in.
  nlohmann::json values = document;
  if (values.is_object()) values.erase(kValuesDigestKey);
  Canonicalise(values);
  return Xxh3Hex(values.dump(-1, ' ', true));
}

}  // namespace vantrel
