#pragma once
// Lists of file names, one a line, for commands that take more files than an argument list can
// hold: `merge --from LIST` and `merge @LIST`.

#include <string>
#include <vector>

namespace vantrel {

// Appends the names that `list` holds (a file, or "-" for stdin), one a line, empty lines left
// out; false with `error` naming the reason when the list cannot be read.
bool ReadNameList(const std::string& list, std::vector<std::string>& names, std::string& error);

}  // namespace vantrel
