// The desktop games service: player id in the preferences, progress and scores in the save.
#include "platform/online/LocalGamesService.h"

#include "platform/core/World.h"
#include "platform/device/Log.h"
#include "platform/device/LogText.h"
#include "platform/storage/SaveStore.h"
#include "platform/storage/SaveWriter.h"

#ifndef __EMSCRIPTEN__
#include <openssl/evp.h>
#include <openssl/hmac.h>
#endif
#include <unistd.h>

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <random>

namespace platform {
namespace {

// Stands in for an online games service by keeping achievement percentages and best scores in
// memory and writing both to one save entry whenever a value improves. authenticate() has to come
// first: it settles the player id and loads the entry, and while signed out reports are answered
// with false. Results are posted to the main thread queue rather than called from inside the
// method, while the two screens go directly to their listeners. The lists and screens are built in
// the configuration's order from the same two maps that the reports update.
constexpr double kUnlocked = 100.0;
// Mixed with the machine's id so that the player id says nothing about the machine and differs
// from what any other program derives from it.
#ifndef __EMSCRIPTEN__
constexpr std::string_view kGameKey = "zadarevu-games-service-player-1";
constexpr std::string_view kMachineIdFile = "/etc/machine-id";
#endif

// Serves both configuration lists, since achievements and leaderboards each have an id.
bool knows(const auto& list, std::string_view id) {
  return std::any_of(list.begin(), list.end(), [&](const auto& info) { return info.id == id; });
}

}  // namespace

// Without a new_id source, ids come from machine_player_id().
LocalGamesService::LocalGamesService(SaveStore& store, MainThreadQueue& answers,
                                     std::vector<AchievementInfo> achievements,
                                     std::vector<LeaderboardInfo> leaderboards, IdSource new_id)
    : store_(store),
      answers_(answers),
      achievements_(std::move(achievements)),
      leaderboards_(std::move(leaderboards)),
      new_id_(new_id ? std::move(new_id) : IdSource(machine_player_id)) {}

LocalGamesService::LocalGamesService(World& world, SaveStore& store, MainThreadQueue& answers,
                                     std::vector<AchievementInfo> achievements,
                                     std::vector<LeaderboardInfo> leaderboards, IdSource new_id)
    : LocalGamesService(store, answers, std::move(achievements), std::move(leaderboards), std::move(new_id)) {
  // Registered under the interface as well, so game code can ask for GamesService without
  // depending on the local one.
  world.provide<GamesService>(this);
  world.provide<LocalGamesService>(this);  // the game's panels take the screens from it
}

// Pads to sixteen hex digits so that all ids have the same length: 255 becomes
// "local-00000000000000ff".
std::string LocalGamesService::player_id_text(std::uint64_t id) {
  return fmt::format("local-{:016x}", id);
}

// Derives the id from the machine's id and the user's number, so the same user on the same machine
// gets the same id again even after the save is lost, and two users of one machine get different
// ones. If that cannot be done, the id is random.
std::uint64_t LocalGamesService::machine_player_id() {
#ifndef __EMSCRIPTEN__  // a web page has no machine id: its player id is random, then kept in the save
  std::string machine;
  std::ifstream(std::string(kMachineIdFile)) >> machine;
  // A machine id is 32 hex digits. A file that is missing or holds something else fails this test
  // and leads to the random id.
  if (machine.size() == 32) {
    const std::string message = std::string(kGameKey) + ":" + std::to_string(::getuid());
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int length = 0;
    if (HMAC(EVP_sha256(), machine.data(), static_cast<int>(machine.size()),
             reinterpret_cast<const unsigned char*>(message.data()), message.size(), digest.data(), &length) &&
        length >= 8) {
      std::uint64_t id = 0;
      // Packs the first eight digest bytes with the first one highest: 01 02 03 and so on give
      // 0x010203...
      for (int i = 0; i < 8; ++i) id = (id << 8) | digest[static_cast<std::size_t>(i)];
      return id;
    }
  }
#endif
  // NOTE: an identity, not game randomness: it comes from the system's entropy rather than the
  // game's seeded source, which gives every installation the same numbers.
  std::random_device entropy;
  // Each draw gives 32 bits, so two make up the 64-bit id.
  return (static_cast<std::uint64_t>(entropy()) << 32) | entropy();
}

// An empty callback is allowed and posts nothing. Posting means that `done` does not run before
// the reporting method has returned.
void LocalGamesService::answer(Done done, bool success) {
  if (done) answers_.post([done = std::move(done), success] { done(success); });
}

void LocalGamesService::authenticate(Done done) {
  if (!store_.is_open()) {
    log::warning("games service: the save database is not open, so there is no lasting player id; not signed in");
    answer(std::move(done), false);
    return;
  }
  if (player_id_.empty()) {
    // Both halves must be present; a single stored half counts as no id and a new one is made.
    if (store_.has(kPlayerIdHigh) && store_.has(kPlayerIdLow)) {
      // The store holds signed numbers, so each half goes through uint32_t first. A stored low
      // half of -1 must become 0xFFFFFFFF; widened directly, its sign would overwrite the high
      // half.
      const auto high = static_cast<std::uint32_t>(store_.get_int(kPlayerIdHigh));
      const auto low = static_cast<std::uint32_t>(store_.get_int(kPlayerIdLow));
      player_id_ = player_id_text((static_cast<std::uint64_t>(high) << 32) | low);
    } else {
      const std::uint64_t id = new_id_();
      // If either write fails, player_id_ stays empty, so the next authenticate() goes through the
      // id step again.
      if (!store_.set_int(kPlayerIdHigh, static_cast<std::int32_t>(id >> 32)) ||
          !store_.set_int(kPlayerIdLow, static_cast<std::int32_t>(id & 0xFFFFFFFFu))) {
        log::warning("games service: the new player id could not be stored; not signed in");
        answer(std::move(done), false);
        return;
      }
      player_id_ = player_id_text(id);
    }
  }
  // Loaded before signed_in_ is set, so reports are compared with the saved values and not with
  // empty maps.
  load();
  signed_in_ = true;
  answer(std::move(done), true);
}

void LocalGamesService::sign_out() {
  // Only the flag changes: progress and scores stay in memory, and signing in again does not read
  // the save a second time.
  signed_in_ = false;
}

void LocalGamesService::load() {
  if (loaded_) return;
  // Set before reading, so the entry is read once per service object, even if it turns out missing
  // or damaged.
  loaded_ = true;
  progress_.clear();
  best_.clear();
  // A damaged entry is set aside by the store (with its error line); the service starts empty.
  store_.load_entry(kEntry, [this](SaveReader& in) {
    // Filled as locals and moved into the members only at the end, so an entry whose reading
    // breaks off partway leaves both maps empty rather than half filled.
    std::map<std::string, double, std::less<>> progress;
    std::map<std::string, std::int32_t, std::less<>> best;
    // The order and number types here must match save(): first the achievements with float
    // percentages, then the boards with 32-bit scores.
    for (std::size_t i = 0, n = in.read_list_length(); i < n; ++i) {
      std::string id = in.read_text().value_or("");
      progress[id] = in.read_float();
    }
    for (std::size_t i = 0, n = in.read_list_length(); i < n; ++i) {
      std::string id = in.read_text().value_or("");
      best[id] = in.read_int32();
    }
    progress_ = std::move(progress);
    best_ = std::move(best);
  });
}

// Writes both maps in full each time, in the order load() reads them, so changing one means
// changing the other.
bool LocalGamesService::save() {
  SaveWriter out;
  out.write_list_length(progress_.size());
  for (const auto& [id, percent] : progress_) {
    out.write_text(id);
    // Stored as a float: 100 survives exactly, so an unlocked achievement stays unlocked, while
    // 33.3 comes back very slightly smaller.
    out.write_float(static_cast<float>(percent));
  }
  out.write_list_length(best_.size());
  for (const auto& [id, score] : best_) {
    out.write_text(id);
    out.write_int32(score);
  }
  return store_.write_entry(kEntry, out.bytes());
}

void LocalGamesService::report_progress(std::string_view achievement, double percent, Done done) {
  if (!signed_in_) {
    answer(std::move(done), false);
    return;
  }
  if (!knows(achievements_, achievement)) {
    log::warning("games service: there is no achievement {}; its progress is not recorded", log_quoted(achievement));
    answer(std::move(done), false);
    return;
  }
  // Limits the value to 0 to 100, so 150 counts as 100 and unlocks, and -5 counts as 0.
  const double clamped = std::clamp(percent, 0.0, kUnlocked);
  auto it = progress_.find(achievement);
  // With 60 stored, a report of 40 or 60 is answered with success and nothing is written.
  if (it != progress_.end() && it->second >= clamped) {
    answer(std::move(done), true);  // progress never goes back
    return;
  }
  progress_[std::string(achievement)] = clamped;
  // save() runs before the answer is posted, so `done` hears whether the write worked.
  answer(std::move(done), save());
}

void LocalGamesService::report_score(std::int32_t value, std::string_view leaderboard, Done done) {
  if (!signed_in_) {
    answer(std::move(done), false);
    return;
  }
  if (!knows(leaderboards_, leaderboard)) {
    log::warning("games service: there is no leaderboard {}; the score is not recorded", log_quoted(leaderboard));
    answer(std::move(done), false);
    return;
  }
  auto it = best_.find(leaderboard);
  // Higher is better and an equal score is not written again. The first score is taken whatever
  // its value, even a negative one.
  if (it != best_.end() && it->second >= value) {
    answer(std::move(done), true);  // a board keeps the best
    return;
  }
  best_[std::string(leaderboard)] = value;
  answer(std::move(done), save());
}

void LocalGamesService::load_achievements(std::function<void(std::vector<AchievementState>)> done) {
  std::vector<AchievementState> list;
  // While signed out the callback still gets an answer: an empty list.
  if (signed_in_) {
    for (const AchievementInfo& info : achievements_) {
      // Achievements that were never reported have no map entry and count as not completed.
      const auto it = progress_.find(info.id);
      list.push_back({info.id, it != progress_.end() && it->second >= kUnlocked});
    }
  }
  if (done) answers_.post([done = std::move(done), list = std::move(list)]() mutable { done(std::move(list)); });
}

// Does not check the sign-in itself; show_achievements_ui() does that before using it.
AchievementsScreen LocalGamesService::achievements_screen() const {
  AchievementsScreen screen;
  for (const AchievementInfo& info : achievements_) {
    const auto it = progress_.find(info.id);
    screen.rows.push_back({info.id, info.title, info.description, it != progress_.end() && it->second >= kUnlocked});
  }
  return screen;
}

LeaderboardsScreen LocalGamesService::leaderboards_screen() const {
  LeaderboardsScreen screen;
  for (const LeaderboardInfo& info : leaderboards_) {
    const auto it = best_.find(info.id);
    // A board without a score gives nothing rather than 0, so a real score of 0 can be told apart.
    screen.rows.push_back({info.id, info.title, it != best_.end() ? std::optional(it->second) : std::nullopt});
  }
  return screen;
}

// Replaces both listeners at once. Passing an empty function removes that panel, and its show
// method then only logs a line.
void LocalGamesService::set_screen_listeners(std::function<void(const AchievementsScreen&)> achievements,
                                             std::function<void(const LeaderboardsScreen&)> leaderboards) {
  on_achievements_ = std::move(achievements);
  on_leaderboards_ = std::move(leaderboards);
}

void LocalGamesService::show_achievements_ui() {
  if (!signed_in_) return;
  if (on_achievements_) {
    // Called directly on the caller's thread with a temporary, so a listener that needs the rows
    // later must copy them.
    on_achievements_(achievements_screen());
  } else {
    log::info("games service: no panel draws the achievements screen");
  }
}

void LocalGamesService::show_leaderboard_ui() {
  // While signed out the request is dropped without a log line, as for the achievements.
  if (!signed_in_) return;
  if (on_leaderboards_) {
    on_leaderboards_(leaderboards_screen());
  } else {
    log::info("games service: no panel draws the leaderboards screen");
  }
}

}  // namespace platform
