// Sign-in, cloud read and validated restore.
#include "game/services/CloudCopy.h"

#include "game/services/GPSManager.h"

#include "platform/core/World.h"
#include "platform/device/Log.h"
#include "platform/device/LogText.h"
#include "platform/online/OnlineService.h"

#include <fmt/format.h>

#include <cmath>

namespace game {
namespace {

// Connects the account sign-in to the stored progress and lets a stored copy into the game state
// only after a full check. FirebaseAuth starts the sign-in; its answer records the user id in
// GPSManager::accountUserId before handing it to the caller, who can then pass it with a player id
// to DataBase_Load. The read's answer goes through FromJson, then RestoreData, which asks Problem
// for a reason to refuse before it assigns a field. Both answers arrive through callbacks, so the
// bool each start returns says nothing about the final outcome. Text from outside passes through
// LogSafe, cut by this limit, before it is logged.
constexpr std::size_t kLogNameLimit = 80;

std::optional<std::string> time_problem(float value, std::size_t i, const char* field) {
  // The finite test is needed beside the sign test: NaN < 0 is false, so a NaN would pass the
  // second one alone.
  if (!std::isfinite(value) || value < 0.0f)
    return fmt::format("levelProps[{}].{} is not a time of 0 or more", i, field);
  return std::nullopt;
}

// Winning the last level unlocks one record past the catalogue, the closing scene's: a copy may
// hold it once the last level is won, and only as that unlock, with no result of its own.
std::optional<std::string> closing_record_problem(const std::vector<LevelProps>& records, std::size_t levels) {
  // Valid only when there are exactly levels + 1 records, which Problem checks before the call.
  // With 10 levels that is 11 records, and records[10] is the closing one.
  const LevelProps& closing = records[levels];
  // The zero test comes first because levels - 1 would wrap round on an empty catalogue and index
  // far outside the records.
  if (levels == 0 || !records[levels - 1].levelComplete)
    return fmt::format("levelProps has {} records for a catalogue of {} levels, and the last level is not won",
                       records.size(), levels);
  if (closing.levelComplete || closing.stars != 0 || closing.bestMoves != 0 || closing.lastMoves != 0)
    return fmt::format("levelProps[{}], the record past the last level, holds a result", levels);
  return std::nullopt;
}

}  // namespace

// Takes the escaping from log_quoted and strips the quotes it adds. A cut text ends in a quote and
// three dots, an uncut one in the quote itself, so the fourth character from the end tells them
// apart. For "abc"... (8 characters) substr(1, 3) gives abc and the dots are put back; for "abc"
// (5 characters) substr(1, 3) gives abc.
std::string CloudCopy::LogSafe(std::string_view text) {
  const std::string quoted = platform::log_quoted(text, kLogNameLimit);
  const bool cut = quoted.size() >= 4 && quoted.compare(quoted.size() - 4, 4, "\"...") == 0;
  return cut ? quoted.substr(1, quoted.size() - 5) + "..." : quoted.substr(1, quoted.size() - 2);
}

// Returns the first problem found, in a fixed order: counts, number of records, each record, the
// closing record, the current level. The later checks rely on the earlier ones, so keep new ones
// after the checks they depend on.
std::optional<std::string> CloudCopy::Problem(const GameAATemp& data, const GameAA& state) {
  if (data.totalMedals < 0) return fmt::format("totalMedals is {}, below 0", data.totalMedals);
  if (data.availableHints < 0) return fmt::format("availableHints is {}, below 0", data.availableHints);
  const std::size_t records = data.levelProps.size();
  const std::size_t levels = state.levels.size();
  if (records > levels + 1)
    return fmt::format(
        "levelProps has {} records for a catalogue of {} levels (at most one more, once the last is won)", records,
        levels);
  for (std::size_t i = 0; i < records; ++i) {
    const LevelProps& p = data.levelProps[i];
    // Requires id to equal position, so a missing, repeated or swapped level is refused here, and
    // levelProps can be indexed by level id.
    if (p.id != static_cast<std::int32_t>(i))
      return fmt::format("levelProps[{}] has id {}; the records must be levels 0, 1, 2 ... in order", i, p.id);
    if (p.stars < 0 || p.stars > kMaxStars)
      return fmt::format("levelProps[{}].stars is {}, outside 0 to {}", i, p.stars, kMaxStars);
    if (p.bestMoves < 0) return fmt::format("levelProps[{}].bestMoves is {}, below 0", i, p.bestMoves);
    if (p.lastMoves < 0) return fmt::format("levelProps[{}].lastMoves is {}, below 0", i, p.lastMoves);
    if (auto problem = time_problem(p.bestTime, i, "bestTime")) return problem;
    if (auto problem = time_problem(p.lastTime, i, "lastTime")) return problem;
  }
  if (records == levels + 1) {
    if (auto problem = closing_record_problem(data.levelProps, levels)) return problem;
  }
  // The sign is tested before the cast, since a negative id would turn into a huge unsigned
  // number. A copy without records is always refused here, as even id 0 is not below 0 records.
  if (data.currentLevelID < 0 || static_cast<std::size_t>(data.currentLevelID) >= records)
    return fmt::format("currentLevelID {} has no progress record (the copy has {})", data.currentLevelID, records);
  // Matters only when the closing record is present: with 10 levels and 11 records, id 10 has a
  // record and passes the check above, but there is no level 10 to play.
  if (static_cast<std::size_t>(data.currentLevelID) >= levels)
    return fmt::format("currentLevelID {} is past the catalogue of {} levels", data.currentLevelID, levels);
  return std::nullopt;
}

// All checks run before the first assignment, so a refused copy leaves the state untouched rather
// than half replaced. The catalogue in aa.levels is only read for the check and is not part of the
// copy.
bool CloudCopy::RestoreData(const GameAATemp* data) {
  if (!data) return false;
  GameAA& aa = GameManager::AA();
  if (const std::optional<std::string> problem = Problem(*data, aa)) {
    platform::log::error("cloud copy refused: {}; the progress on this device stays as it was", *problem);
    return false;
  }
  platform::log::info("Restore Data: {} {}", data->levelProps.size(), data->availableHints);
  aa.availableHints = data->availableHints;
  aa.totalMedals = data->totalMedals;
  aa.levelProps = data->levelProps;
  aa.adFree = data->adFree;
  aa.currentLevelID = data->currentLevelID;
  return true;
}

// A false from the two early exits here means that neither callback will run, so a caller waiting
// on `failed` must look at the return value too.
bool CloudCopy::FirebaseAuth(platform::World& world, const std::string& email, const std::string& password,
                             std::function<void(const std::string& userId)> signedIn, std::function<void()> failed) {
  platform::OnlineService* online = world.find_service<platform::OnlineService>();
  if (!online || !online->configured()) {
    platform::log::info("account: no database address or API key in the settings; the game stays offline");
    return false;
  }
  // Captures the two callbacks and nothing of the world or the caller, because it runs after this
  // function has returned. Whatever the callbacks themselves capture is the caller's to keep
  // alive.
  auto answer = [signedIn = std::move(signedIn), failed = std::move(failed)](const platform::SignInAnswer& a) {
    switch (a.status) {
      case platform::CallStatus::Cancelled:
        platform::log::error("SignInWithEmailAndPasswordAsync was canceled.");
        if (failed) failed();
        return;
      case platform::CallStatus::Failed:
        platform::log::error("SignInWithEmailAndPasswordAsync encountered an error: {}", a.error);
        if (failed) failed();
        return;
      case platform::CallStatus::Ok:
        break;
    }
    platform::log::info("User signed in successfully: {} ({})", LogSafe(a.user.display_name), LogSafe(a.user.user_id));
    // Set before signedIn runs, so a callback that saves or loads at once already finds the
    // account user.
    GPSManager::accountUserId = a.user.user_id;
    if (signedIn) signedIn(a.user.user_id);
  };
  // Both must be filled in; with just one of them the kept sign-in is tried instead. Each branch
  // returns, so `answer` is moved from once at most.
  if (!email.empty() && !password.empty()) return online->sign_in(email, password, std::move(answer));
  if (online->has_kept_sign_in()) return online->sign_in_kept(std::move(answer));
  platform::log::info("account: no e-mail and password in the settings and no kept sign-in; the cloud copy is off");
  return false;
}

bool CloudCopy::DataBase_Load(platform::World& world, const std::string& userId, const std::string& playerId) {
  platform::OnlineService* online = world.find_service<platform::OnlineService>();
  if (!online) return false;
  const std::string where = "users/" + userId + "/" + playerId;
  return online->read({"users", userId, playerId}, [where](const platform::ReadAnswer& answer) {
    if (answer.status != platform::CallStatus::Ok) {
      platform::log::info("Task Failed");
      platform::log::warning("cloud copy: the read of {} failed ({}); the progress on this device stays as it was",
                             LogSafe(where), answer.error);
      return;
    }
    // An Ok answer without content means that nothing is stored for this player. It counts as
    // completed and leaves the state alone.
    if (answer.json && !answer.json->empty()) {
      const GameAATempRead read = FromJson(*answer.json);
      if (!read.copy) {
        platform::log::error("cloud copy at {}: {}; nothing was restored", LogSafe(where), read.error);
        return;
      }
      // RestoreData has already logged the reason, so this only skips the success line.
      if (!RestoreData(&*read.copy)) return;
    }
    platform::log::info("Task Completed Correctly");
  });
}

}  // namespace game
