#pragma once
// The odds of one slice of deals as a JSON document: what `odds --json` prints, what `merge`
// reads back and adds, and the body of a checkpoint. Keys are listed in the README.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "simulation/odds/odds_run.h"

namespace vantrel {

struct OddsDocument {
  OddsDeals Deals;
  std::int64_t Total = 0;  // deals of the whole: 2^32 states, or the games asked for
  std::int64_t ShardIndex = 0;
  std::int64_t ShardCount = 1;
  OddsSlice Slice;
  std::int64_t Done = 0;  // the slice's first deals that Tally holds: all but in a checkpoint
  OddsTally Tally;
  // The kernels that played it (KernelIsaName), joined by commas when a merge or a resumed
  // checkpoint brought several together; the figures are the same for every kernel. Empty for a
  // document that does not say.
  std::string Kernels;
  // The words of the command line that made it (CommandWords); empty for a document that does
  // not say.
  std::vector<std::string> Command;

  friend bool operator==(const OddsDocument&, const OddsDocument&) = default;
};

// What a checkpoint file starts with, so that no other file is ever taken for one, and the
// version its value names (see checkpoint_file.h for the digest that version 2 adds).
inline constexpr const char* kCheckpointKey = "vantrel_odds_checkpoint";
inline constexpr int kCheckpointVersion = 2;

// One line of JSON. A checkpoint also holds kCheckpointKey and "done", and may be unfinished.
std::string OddsDocumentJson(const OddsDocument& document, bool checkpoint = false);

struct ReadOddsDocument {
  std::optional<OddsDocument> Document;
  std::string Error;        // why the text is not a sound odds document
  bool Undigested = false;  // a result without a digest: its figures checked, not its integrity
};

// One line of JSON with the digest of its values (document_digest.h) as the last key: what
// `odds --json` and `merge --json` print.
std::string OddsResultJson(const OddsDocument& document);

// Reads a result, or with `checkpoint` the body of a checkpoint; refuses any text that is not
// one sound document (OddsDocumentFault), a key given twice included. A result whose digest does
// not match its values is refused; one without a digest (written before results had one, or by
// hand) is read and marked Undigested.
ReadOddsDocument ParseOddsDocument(const std::string& text, bool checkpoint = false);

// Why the document's slice or figures cannot be those of a run (simulation/odds/odds_check.h);
// empty when they can.
std::string OddsDocumentFault(const OddsDocument& document);

// The line on stderr of `command` that reads the result `file` without a digest.
void NoteUndigested(const char* command, const std::string& file);

// The kernels of both, each named once, in the order they first came.
std::string JoinKernels(const std::string& kernels, const std::string& more);

}  // namespace vantrel
