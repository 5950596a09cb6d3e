// Fuzz target: the readers of what odds and merge are given to read. The first byte chooses the
// reader (modulo 4): '0' a result as merge reads it (with its digest or without), '1' a checkpoint
// file, '2' a checkpoint's body without its digest (so that the fuzzer gets past the digest), '3'
// the text of --shard.
// Whatever is accepted is sound, can be added to itself, and reads back as itself once written;
// a result's first-pass counts are refused with a reason or add up to its deals.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "cli/checkpoint_file.h"
#include "cli/odds_document.h"
#include "cli/odds_options.h"
#include "simulation/odds/odds_check.h"

namespace {

using namespace vantrel;

void CheckAccepted(const ReadOddsDocument& read, int mode) {
  if (!read.Document) {
    if (read.Error.empty()) std::abort();  // a refusal says why
    return;
  }
  const OddsDocument& d = *read.Document;
  if (!OddsDocumentFault(d).empty() || !OddsTallyFault(d.Tally, d.Done).empty() ||
      !OddsShardFault(d.Total, d.ShardIndex, d.ShardCount, d.Slice, d.Done).empty())
    std::abort();
  OddsTally twice = d.Tally;
  AddOddsTally(twice, d.Tally);  // throws, and so aborts, on a sum past 2^63
  const ReadOddsDocument again = mode == 0   ? ParseOddsDocument(OddsResultJson(d))
                                 : mode == 1 ? ReadCheckpointText(CheckpointText(d))
                                             : ParseOddsDocument(OddsDocumentJson(d, true), true);
  if (!again.Document || !(*again.Document == d) || again.Undigested) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const int mode = data[0] % 4;
  const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
  switch (mode) {
    case 0: {
      const ReadOddsDocument read = ParseOddsDocument(text);
      CheckAccepted(read, mode);
      break;
    }
    case 1:
      CheckAccepted(ReadCheckpointText(text), mode);
      break;
    case 2:
      CheckAccepted(ParseOddsDocument(text, true), mode);
      break;
    default: {
      std::int64_t index = -1, count = -1;
      if (!ParseShard(text, index, count)) break;
      if (index < 0 || count < 1 || count > kMaxShards || index >= count) std::abort();
      std::int64_t i = -1, n = -1;
      if (!ParseShard(std::to_string(index) + "/" + std::to_string(count), i, n) || i != index ||
          n != count)
        std::abort();
    }
  }
  return 0;
}
