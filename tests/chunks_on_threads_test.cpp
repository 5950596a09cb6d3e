#include "simulation/run/chunks_on_threads.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace vantrel {
namespace {

// What each slot played, in the order it played it.
struct Played {
  std::mutex Lock;
  std::vector<std::vector<std::int64_t>> BySlot;
  std::vector<std::thread::id> Threads;
};

TEST(ChunksOnThreads, PlaysEveryChunkOnceEachSlotInOrder) {
  for (std::int64_t slots : {1, 3, 8, 40}) {
    const std::int64_t chunks = 37;
    Played played;
    played.BySlot.resize(static_cast<std::size_t>(slots));
    played.Threads.resize(static_cast<std::size_t>(slots));
    std::vector<std::int64_t> progress;
    RunControl control;
    const std::thread::id caller = std::this_thread::get_id();
    const bool finished = PlayChunksOnThreads(
        chunks, slots, control,
        [&](std::int64_t chunk, std::int64_t slot) {
          const std::lock_guard<std::mutex> hold(played.Lock);
          played.BySlot[static_cast<std::size_t>(slot)].push_back(chunk);
          played.Threads[static_cast<std::size_t>(slot)] = std::this_thread::get_id();
          return chunk + 1;  // the games of chunk c: c + 1
        },
        [&](std::int64_t done) {
          EXPECT_EQ(std::this_thread::get_id(), caller) << "progress off the caller's thread";
          progress.push_back(done);
        });
    EXPECT_TRUE(finished);
    std::vector<int> times(chunks, 0);
    for (const auto& slot : played.BySlot) {
      for (std::size_t i = 0; i < slot.size(); ++i) {
        ++times[static_cast<std::size_t>(slot[i])];
        if (i > 0) {
          EXPECT_LT(slot[i - 1], slot[i]) << "slots " << slots;
        }
      }
    }
    for (std::int64_t c = 0; c < chunks; ++c) EXPECT_EQ(times[c], 1) << "chunk " << c;
    // Slot 0 is the caller's, and each of its chunks is followed by one progress call; helpers
    // may take every chunk before the caller gets one.
    if (!played.BySlot[0].empty()) {
      EXPECT_EQ(played.Threads[0], caller);
    }
    for (std::size_t s = 1; s < played.BySlot.size(); ++s) {
      if (!played.BySlot[s].empty()) {
        EXPECT_NE(played.Threads[s], caller) << "slot " << s;
      }
    }
    EXPECT_EQ(progress.size(), played.BySlot[0].size());
    for (std::size_t i = 1; i < progress.size(); ++i) EXPECT_LT(progress[i - 1], progress[i]);
    // The caller's last chunk may end before a helper's, so its count is at most all the games.
    if (!progress.empty()) {
      EXPECT_LE(progress.back(), chunks * (chunks + 1) / 2);
    }
    if (slots == 1) {
      EXPECT_EQ(progress.back(), chunks * (chunks + 1) / 2);
    }
  }
}

TEST(ChunksOnThreads, AStopEndsThePlayBeforeTheNextChunk) {
  for (std::int64_t slots : {1, 4}) {
    std::atomic<bool> stop{false};
    std::atomic<std::int64_t> playedChunks{0};
    RunControl control;
    control.StopRequested = &stop;
    const bool finished = PlayChunksOnThreads(
        1000, slots, control,
        [&](std::int64_t, std::int64_t) {
          if (playedChunks.fetch_add(1) + 1 == 5) stop = true;
          return std::int64_t{1};
        },
        ChunkProgress{});
    EXPECT_FALSE(finished);
    // Each thread may finish the chunk it holds when the stop comes, and takes no other.
    EXPECT_GE(playedChunks.load(), 5);
    EXPECT_LE(playedChunks.load(), 5 + slots - 1);
  }
}

// Each slot's task throws on its third chunk, or the caller's progress throws on its second call.
// A chunk that starts after the first throw waits a little, so that a pool which went on playing
// or rethrew before joining its threads is caught by the counts below.
TEST(ChunksOnThreads, TheFirstExceptionStopsEveryThreadAndReachesTheCallerAfterTheJoin) {
  struct Case {
    std::int64_t Slots;
    bool FromProgress;
  };
  for (const Case& c : {Case{1, false}, Case{2, false}, Case{8, false}, Case{4, true}}) {
    const std::int64_t chunks = 100000;
    std::vector<int> playedBySlot(static_cast<std::size_t>(c.Slots), 0);
    std::atomic<bool> thrown{false};
    std::atomic<int> running{0};
    std::atomic<int> lateStarts{0};
    std::atomic<std::int64_t> played{0};
    int progressCalls = 0;
    RunControl control;
    std::string caught;
    int runningWhenCaught = -1;
    try {
      PlayChunksOnThreads(
          chunks, c.Slots, control,
          [&](std::int64_t, std::int64_t slot) {
            ++running;
            ++played;
            if (thrown) {
              ++lateStarts;
              std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
            if (!c.FromProgress && ++playedBySlot[static_cast<std::size_t>(slot)] == 3) {
              thrown = true;
              --running;
              throw std::runtime_error("slot " + std::to_string(slot));
            }
            --running;
            return std::int64_t{1};
          },
          [&](std::int64_t) {
            if (c.FromProgress && ++progressCalls == 2) {
              thrown = true;
              throw std::runtime_error("progress");
            }
          });
    } catch (const std::runtime_error& error) {
      caught = error.what();
      runningWhenCaught = running;
    }
    const std::string where = "slots " + std::to_string(c.Slots);
    if (c.FromProgress) {
      EXPECT_EQ(caught, "progress") << where;
    } else {
      EXPECT_EQ(caught.rfind("slot ", 0), 0U) << where << ": " << caught;
    }
    EXPECT_EQ(runningWhenCaught, 0) << where;
    // The other threads may each start one chunk before they see the failure, and no more.
    EXPECT_LE(lateStarts.load(), c.Slots - 1) << where;
    EXPECT_LT(played.load(), chunks) << where;
  }
}

TEST(ChunksOnThreads, NoChunksPlaysNothingAndFinishes) {
  RunControl control;
  bool called = false;
  EXPECT_TRUE(PlayChunksOnThreads(
      0, 4, control,
      [&](std::int64_t, std::int64_t) {
        called = true;
        return std::int64_t{0};
      },
      ChunkProgress{}));
  EXPECT_FALSE(called);
}

}  // namespace
}  // namespace vantrel
