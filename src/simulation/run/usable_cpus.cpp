/*
 * Works out how many CPUs the process can keep busy: those the scheduler lets the calling thread
 * use, capped by the CPU quotas of its cgroups. The quota side finds the process's own groups in
 * /proc/self/cgroup, walks from each up to the root and keeps the lowest limit met. Throughout,
 * nullopt means that no limit is known, so an absent file or an unlimited group drops out of the
 * minimum. Files are read through a function passed in, which keeps the parsing apart from the
 * file system.
 */
#include "simulation/run/usable_cpus.h"

#include <sched.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace vantrel {

namespace {

// The whole text must be one number once trailing newlines and spaces are gone: "-1\n" gives -1,
// while "" and "5x" give nullopt.
std::optional<std::int64_t> Number(std::string_view text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.remove_suffix(1);
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// Whole CPUs for a quota of `quota` microseconds each `period`, rounded up.
std::optional<std::int64_t> WholeCpus(std::optional<std::int64_t> quota,
                                      std::optional<std::int64_t> period) {
  // A quota of -1 is how cgroup v1 writes "unlimited"; the check on the period also keeps the
  // division from a zero.
  if (!quota || !period || *quota <= 0 || *period <= 0) return std::nullopt;
  // 150000 in each 100000 gives 2, and 50000 gives 1, so a positive quota never rounds to no CPU.
  return (*quota + *period - 1) / *period;
}

std::optional<std::string> FileText(const std::string& path) {
  std::ifstream file(path);
  if (!file) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

std::optional<std::int64_t> Lower(std::optional<std::int64_t> a, std::optional<std::int64_t> b) {
  if (!a) return b;
  if (!b) return a;
  return std::min(*a, *b);
}

// The lowest quota of the cgroup at `path` under `root` and of every cgroup above it; `read`
// gives the quota of one folder.
template <class ReadQuota>
std::optional<std::int64_t> LowestQuotaUp(const std::string& root, std::string path,
                                          const ReadQuota& read) {
  std::optional<std::int64_t> lowest;
  while (true) {
    // A parent's quota binds its children too, so the walk goes on after a hit, and also past a
    // folder that cannot be read.
    lowest = Lower(lowest, read(path == "/" ? root : root + path));
    if (path.empty() || path == "/") break;
    const std::size_t slash = path.rfind('/');
    // "/a/b" becomes "/a", then "/", which is read as `root` itself and ends the loop.
    path = slash == std::string::npos || slash == 0 ? "/" : path.substr(0, slash);
  }
  return lowest;
}

std::optional<std::int64_t> AffinityCount() {
  // A mask for more CPUs than cpu_set_t holds is asked for again, larger.
  for (std::size_t cpus = CPU_SETSIZE; cpus <= (std::size_t{1} << 20); cpus *= 2) {
    cpu_set_t* set = CPU_ALLOC(cpus);
    if (set == nullptr) return std::nullopt;
    const std::size_t bytes = CPU_ALLOC_SIZE(cpus);
    CPU_ZERO_S(bytes, set);
    const bool read = sched_getaffinity(0, bytes, set) == 0;
    const int count = read ? CPU_COUNT_S(bytes, set) : 0;
    // Kept before CPU_FREE, which may change errno; EINVAL is what asks for the larger mask.
    const int error = errno;
    CPU_FREE(set);
    if (read) return count;
    if (error != EINVAL) return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::int64_t> CpuMaxQuota(std::string_view cpuMax) {
  while (!cpuMax.empty() && cpuMax.back() == '\n') cpuMax.remove_suffix(1);
  const std::size_t space = cpuMax.find(' ');
  // "max 100000" sets no limit, whereas "150000 100000" comes to 2 CPUs.
  if (space == std::string_view::npos || cpuMax.substr(0, space) == "max") return std::nullopt;
  return WholeCpus(Number(cpuMax.substr(0, space)), Number(cpuMax.substr(space + 1)));
}

std::optional<std::int64_t> CfsQuota(std::string_view quotaUs, std::string_view periodUs) {
  return WholeCpus(Number(quotaUs), Number(periodUs));
}

std::optional<std::int64_t> CgroupCpuQuota(const FileReader& read) {
  const std::optional<std::string> own = read("/proc/self/cgroup");
  if (!own) return std::nullopt;
  std::istringstream lines(*own);
  std::optional<std::int64_t> lowest;
  for (std::string line; std::getline(lines, line);) {
    const std::size_t first = line.find(':');
    // Only the first two colons split the line, so a path may hold colons of its own.
    const std::size_t second = first == std::string::npos ? first : line.find(':', first + 1);
    if (second == std::string::npos) continue;
    const std::string controllers = line.substr(first + 1, second - first - 1);
    const std::string path = line.substr(second + 1);
    if (controllers.empty()) {
      const auto quota = [&read](const std::string& folder) {
        const std::optional<std::string> text = read(folder + "/cpu.max");
        return text ? CpuMaxQuota(*text) : std::nullopt;
      };
      // Version 2 lines, such as "0::/a", name no controllers.
      lowest = Lower(lowest, LowestQuotaUp("/sys/fs/cgroup", path, quota));
    } else if (("," + controllers + ",").find(",cpu,") != std::string::npos) {
      // The added commas match "cpu" as a whole name: "cpu,cpuacct" qualifies, "cpuset" does not.
      const auto quota = [&read](const std::string& folder) {
        const std::optional<std::string> us = read(folder + "/cpu.cfs_quota_us");
        const std::optional<std::string> period = read(folder + "/cpu.cfs_period_us");
        return us && period ? CfsQuota(*us, *period) : std::nullopt;
      };
      lowest = Lower(lowest, LowestQuotaUp("/sys/fs/cgroup/" + controllers, path, quota));
    }
  }
  return lowest;
}

std::int32_t UsableCpuCount() {
  // hardware_concurrency may return 0 when the count is unknown; the clamp below turns that into
  // 1.
  std::int64_t cpus = AffinityCount().value_or(std::thread::hardware_concurrency());
  if (const std::optional<std::int64_t> quota = CgroupCpuQuota(FileText))
    cpus = std::min(cpus, *quota);
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(cpus, 1, INT32_MAX));
}

}  // namespace vantrel
