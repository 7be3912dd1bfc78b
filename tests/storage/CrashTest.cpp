// Kill test: a child process saves a ~200 KB entry over and over and is killed at random moments;
// after every kill the entry must read back as exactly the last committed value or the one in flight.
// NOTE: a killed process leaves what it wrote in the system's cache, so this covers crashes of the
// game, not power loss; against the latter stands synchronous=FULL (the commit waits for the disk).
#include "platform/device/Log.h"
#include "platform/storage/SaveStore.h"
#include "tests/storage/CatalogueEntry.h"
#include "tests/storage/StorageTestSupport.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <thread>
#include <vector>

using namespace platform;

namespace {

// CI runs this many kills; a manual soak sets ZR_CRASH_KILLS (and ZR_CRASH_SEED) higher.
constexpr int kDefaultKills = 200;
constexpr unsigned kDefaultSeed = 20240611;
// A kill lands anywhere from before the child's first write to a few saves later.
constexpr int kSavesPerKillWindow = 3;
constexpr int kCalibrationSaves = 5;

// About 200 KB, like the game's hundred-level catalogue with its progress.
zr_test::CatalogueShape crash_shape() {
  zr_test::CatalogueShape shape;
  shape.tiles = 64;
  return shape;
}

// Generations take these entries in turn. Built once before the first fork (children share them),
// since building one costs more than saving it in a sanitizer build. Consecutive generations
// differ all through, so a torn write can pass for neither the old nor the new one.
constexpr std::uint32_t kDistinctEntries = 4;

const SaveBytes& payload(std::uint32_t generation) {
  static const std::vector<SaveBytes> entries = [] {
    std::vector<SaveBytes> all;
    for (std::uint32_t i = 0; i < kDistinctEntries; ++i) all.push_back(zr_test::write_catalogue(crash_shape(), i + 1));
    return all;
  }();
  return entries[generation % kDistinctEntries];
}

long env_number(const char* name, long fallback) {
  const char* v = std::getenv(name);
  return (v && *v) ? std::strtol(v, nullptr, 10) : fallback;
}

// What the child reports on its pipe: it is about to write `generation`, or has committed it.
struct Report {
  std::uint32_t committed;
  std::uint32_t generation;
};

[[noreturn]] void child_saves(const std::filesystem::path& folder, std::uint32_t first, int report_fd) {
  SaveStore store(folder);
  for (std::uint32_t g = first;; ++g) {
    const SaveBytes& bytes = payload(g);
    const Report start{0, g};
    if (::write(report_fd, &start, sizeof start) != sizeof start) ::_exit(3);
    if (!store.write_entry("PL", bytes)) ::_exit(2);
    const Report done{1, g};
    if (::write(report_fd, &done, sizeof done) != sizeof done) ::_exit(3);
  }
}

struct Counts {
  int kills = 0;
  int before_first_write = 0;  // killed while opening the store
  int in_flight_kept_old = 0;  // killed during a write before its commit record reached the system
  int in_flight_landed = 0;    // killed during a write after that (mostly inside the fsync)
  int between_writes = 0;      // killed with no write under way
  int saves_committed = 0;
};

}  // namespace

TEST(SaveCrash, KilledSavesLeaveTheOldOrTheNewEntryWhole) {
  log::set_stderr(false);
  const int kills = static_cast<int>(env_number("ZR_CRASH_KILLS", kDefaultKills));
  const auto seed = static_cast<unsigned>(env_number("ZR_CRASH_SEED", kDefaultSeed));
  zr_test::ScratchFolder folder;

  // The kill window spans opening the store and a few saves, timed here (median of a few saves,
  // as the first ones on a fresh file are slow).
  using Micros = std::chrono::microseconds;
  const auto since = [](std::chrono::steady_clock::time_point t) {
    return std::chrono::duration_cast<Micros>(std::chrono::steady_clock::now() - t);
  };
  std::uint32_t current = 0;
  payload(current);  // builds the entries outside the timings
  Micros open_time{};
  std::vector<Micros> saves;
  {
    const auto start = std::chrono::steady_clock::now();
    SaveStore store(folder.path());
    open_time = since(start);
    for (int i = 0; i < kCalibrationSaves; ++i) {
      const auto t = std::chrono::steady_clock::now();
      ASSERT_TRUE(store.write_entry("PL", payload(++current)));
      saves.push_back(since(t));
    }
  }
  std::sort(saves.begin(), saves.end());
  const Micros one_save = saves[saves.size() / 2];
  std::mt19937 rng(seed);
  std::uniform_int_distribution<long> delay_us(0, open_time.count() + one_save.count() * kSavesPerKillWindow);

  Counts counts;
  for (int kill = 0; kill < kills; ++kill) {
    SCOPED_TRACE(kill);
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    // No connection is open in the parent here: an SQLite connection must not cross a fork.
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      ::close(fds[0]);
      child_saves(folder.path(), current + 1, fds[1]);
    }
    ::close(fds[1]);
    std::this_thread::sleep_for(std::chrono::microseconds(delay_us(rng)));
    ::kill(pid, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped on its own with exit code " << WEXITSTATUS(status);

    std::uint32_t last_committed = current;
    std::uint32_t in_flight = 0;
    Report report{};
    while (::read(fds[0], &report, sizeof report) == sizeof report) {
      if (report.committed) {
        last_committed = report.generation;
        in_flight = 0;
        ++counts.saves_committed;
      } else {
        in_flight = report.generation;
      }
    }
    ::close(fds[0]);

    LogCapture log;
    SaveStore store(folder.path());
    const std::optional<SaveBytes> found = store.read_entry("PL");
    ASSERT_TRUE(found);
    ASSERT_EQ(log.count(LogLevel::Error), 0u) << log.lines().front().text;
    std::uint32_t now = 0;
    if (*found == payload(last_committed)) {
      now = last_committed;
    } else if (in_flight != 0 && *found == payload(in_flight)) {
      now = in_flight;
    }
    ASSERT_NE(now, 0u) << "the entry is neither generation " << last_committed << " nor " << in_flight;
    SaveReader reader(*found);
    EXPECT_NO_THROW(zr_test::read_catalogue(reader));

    ++counts.kills;
    if (in_flight == 0 && last_committed == current) {
      ++counts.before_first_write;
    } else if (in_flight == 0) {
      ++counts.between_writes;
    } else if (now == in_flight) {
      ++counts.in_flight_landed;
    } else {
      ++counts.in_flight_kept_old;
    }
    current = now;
  }

  std::printf(
      "kill test: %d kills (seed %u, entry %zu bytes, one save %lld us): %d before the first write, %d during a write "
      "that kept the old entry, %d during a write that landed the new one, %d between writes; %d saves committed\n",
      counts.kills, seed, payload(1).size(), static_cast<long long>(one_save.count()), counts.before_first_write,
      counts.in_flight_kept_old, counts.in_flight_landed, counts.between_writes, counts.saves_committed);
  ::testing::Test::RecordProperty("kills", counts.kills);
  ::testing::Test::RecordProperty("kept_old_during_write", counts.in_flight_kept_old);
  EXPECT_EQ(counts.kills, kills);
  EXPECT_GT(counts.in_flight_kept_old, 0) << "no kill landed inside a write";
  log::set_stderr(true);
}
