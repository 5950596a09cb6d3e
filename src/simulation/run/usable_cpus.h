#pragma once
// How many CPUs this process may use: what the default count of threads and the size of a batch
// follow, so that a run pinned to one core (taskset) or held to a CPU quota (a container, a
// systemd slice, a cluster's cgroup) does not start a thread per CPU of the machine.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace vantrel {

// The CPUs of the process's affinity mask (sched_getaffinity), or, where a cgroup CPU quota of
// the process's cgroup or of one above it is lower, that quota rounded up to whole CPUs; at least
// 1. The machine's thread count when the mask cannot be read.
std::int32_t UsableCpuCount();

// The quota of a cgroup v2 `cpu.max` ("QUOTA PERIOD", or "max PERIOD" for none) in whole CPUs,
// rounded up; none for no quota or a text that is not one.
std::optional<std::int64_t> CpuMaxQuota(std::string_view cpuMax);

// The same for cgroup v1's `cpu.cfs_quota_us` and `cpu.cfs_period_us` (-1 for no quota).
std::optional<std::int64_t> CfsQuota(std::string_view quotaUs, std::string_view periodUs);

// The text of a file, none when it cannot be read.
using FileReader = std::function<std::optional<std::string>(const std::string& path)>;

// The lowest CPU quota, in whole CPUs, of the cgroups that `/proc/self/cgroup` (read by `read`)
// names and of every cgroup above them: v2 ("0::/path", `cpu.max` under /sys/fs/cgroup) and v1's
// cpu controller ("N:cpu,cpuacct:/path", `cpu.cfs_quota_us` and `cpu.cfs_period_us` under
// /sys/fs/cgroup/cpu,cpuacct), where systemd and container engines mount them. Walking up to
// the mount's root also finds the quota of a container whose cgroup path is the host's.
std::optional<std::int64_t> CgroupCpuQuota(const FileReader& read);

}  // namespace vantrel
