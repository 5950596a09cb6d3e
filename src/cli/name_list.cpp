#include "cli/name_list.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iostream>

namespace vantrel {

bool ReadNameList(const std::string& list, std::vector<std::string>& names, std::string& error) {
  std::ifstream file;
  if (list != "-") {
    file.open(list);
    if (!file) {
      error = std::strerror(errno);
      return false;
    }
  }
  std::istream& in = list == "-" ? std::cin : file;
  errno = 0;
  for (std::string name; std::getline(in, name);)
    if (!name.empty()) names.push_back(name);
  if (!in.eof()) {  // stopped by a read error (a folder, say), not by the end
    error = errno != 0 ? std::strerror(errno) : "cannot be read";
    return false;
  }
  return true;
}

}  // namespace vantrel
