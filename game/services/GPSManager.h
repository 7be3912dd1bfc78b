// The account and the games service as a scene change sees them: is someone signed in, and the
// write of the cloud copy.
#pragma once

#include <optional>
#include <string>

namespace game {

class GPSManager {
 public:
  GPSManager() = delete;

  // The account user signed in to the cloud database, and the games-service player's id; empty
  // while nobody is signed in. NOTE: they stand in for the two services' own sign-in state and
  // stay empty until the online services exist (tests set them).
  static std::optional<std::string> accountUserId;
  static std::optional<std::string> localUserId;

  // Both sign-ins hold, so a cloud copy can be written.
  static bool CanSaveCloudCopy();

  // Starts writing the cloud copy of the progress; does not wait for it. NOTE: without the
  // database client it only writes one information line.
  static void DataBase_Save();
};

}  // namespace game
