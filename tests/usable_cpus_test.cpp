// The CPUs a process may use: the cgroup CPU quotas read from their files, the lowest of a
// cgroup and those above it, rounded up to whole CPUs; a pinned process gets the CPUs it is
// pinned to.

#include "simulation/run/usable_cpus.h"

#include <gtest/gtest.h>
#include <sched.h>

#include <map>
#include <optional>
#include <string>
#include <thread>

namespace vantrel {
namespace {

TEST(UsableCpus, ReadsQuotasRoundedUp) {
  const struct {
    const char* CpuMax;
    std::optional<std::int64_t> Cpus;
  } v2[] = {
      {"max 100000\n", std::nullopt}, {"100000 100000\n", 1},
      {"150000 100000\n", 2},         {"50000 100000", 1},
      {"400000 100000\n", 4},         {"0 100000\n", std::nullopt},
      {"-1 100000\n", std::nullopt},  {"100000\n", std::nullopt},
      {"x 100000\n", std::nullopt},   {"", std::nullopt},
  };
  for (const auto& c : v2) EXPECT_EQ(CpuMaxQuota(c.CpuMax), c.Cpus) << c.CpuMax;
  EXPECT_EQ(CfsQuota("-1\n", "100000\n"), std::nullopt);
  EXPECT_EQ(CfsQuota("250000\n", "100000\n"), 3);
  EXPECT_EQ(CfsQuota("100000\n", "0\n"), std::nullopt);
}

TEST(UsableCpus, TakesTheLowestQuotaOfTheCgroupAndThoseAbove) {
  using Files = std::map<std::string, std::string>;
  const auto quota = [](const Files& files) {
    return CgroupCpuQuota([&files](const std::string& path) -> std::optional<std::string> {
      const auto found = files.find(path);
      if (found == files.end()) return std::nullopt;
      return found->second;
    });
  };
  // v2: the job's own cgroup has none, its parent 2.5 CPUs, the slice above 8.
  EXPECT_EQ(quota(Files{{"/proc/self/cgroup", "0::/slice/job/step\n"},
                        {"/sys/fs/cgroup/slice/job/step/cpu.max", "max 100000\n"},
                        {"/sys/fs/cgroup/slice/job/cpu.max", "250000 100000\n"},
                        {"/sys/fs/cgroup/slice/cpu.max", "800000 100000\n"}}),
            3);
  // v1, the cpu controller mounted with cpuacct; the other controllers' lines are no quota.
  EXPECT_EQ(quota(Files{{"/proc/self/cgroup", "4:memory:/job\n2:cpu,cpuacct:/job\n0::/\n"},
                        {"/sys/fs/cgroup/cpu,cpuacct/job/cpu.cfs_quota_us", "200000\n"},
                        {"/sys/fs/cgroup/cpu,cpuacct/job/cpu.cfs_period_us", "100000\n"},
                        {"/sys/fs/cgroup/cpu,cpuacct/cpu.cfs_quota_us", "-1\n"},
                        {"/sys/fs/cgroup/cpu,cpuacct/cpu.cfs_period_us", "100000\n"}}),
            2);
  // A container whose cgroup path is the host's: its quota sits at the mount's root.
  EXPECT_EQ(quota(Files{{"/proc/self/cgroup", "0::/system.slice/docker-1.scope\n"},
                        {"/sys/fs/cgroup/cpu.max", "100000 100000\n"}}),
            1);
  EXPECT_EQ(quota(Files{{"/proc/self/cgroup", "0::/\n"}}), std::nullopt);
  EXPECT_EQ(quota(Files{}), std::nullopt);
  EXPECT_EQ(quota(Files{{"/proc/self/cgroup", "garbage\n::\n"}}), std::nullopt);
}

TEST(UsableCpus, FollowsTheAffinityMask) {
  cpu_set_t all;
  ASSERT_EQ(sched_getaffinity(0, sizeof all, &all), 0);
  // One CPU of the mask for this thread alone: sched_getaffinity(0) reads the calling thread's.
  std::int32_t pinned = 0;
  std::thread([&] {
    cpu_set_t one;
    CPU_ZERO(&one);
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
      if (CPU_ISSET(cpu, &all)) {
        CPU_SET(cpu, &one);
        break;
      }
    if (sched_setaffinity(0, sizeof one, &one) == 0) pinned = UsableCpuCount();
  }).join();
  EXPECT_EQ(pinned, 1);
  EXPECT_LE(UsableCpuCount(), CPU_COUNT(&all));
  EXPECT_GE(UsableCpuCount(), 1);
}

}  // namespace
}  // namespace vantrel
