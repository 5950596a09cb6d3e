#pragma once
// A text box stand-in for the tests: the lines a sink was given, and how often it was scrolled.

#include <string>
#include <string_view>
#include <vector>

#include "simulation/list/list_sink.h"

namespace vantrel {

struct CollectedLines {
  std::vector<std::string> Lines;
  int ScrolledToTop = 0;
  ListSink Sink() {
    ListSink sink;
    sink.ListCleared = [this] { Lines.clear(); };
    sink.ListLineAdded = [this](std::string_view line) { Lines.emplace_back(line); };
    sink.ListScrolledToTop = [this] { ++ScrolledToTop; };
    return sink;
  }
};

}  // namespace vantrel
