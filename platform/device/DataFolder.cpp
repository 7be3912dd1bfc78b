// Resolving and creating the data folder.
#include "platform/device/DataFolder.h"

#include "platform/device/FileWrite.h"

#include "platform/device/Log.h"
#include "platform/device/LogText.h"

#include <unistd.h>

namespace platform {
namespace {

// Picks one folder from a fixed order of sources, creates it when it is missing, and opens the log
// inside it. Resolving works only from the arguments, the environment lookup and the current
// folder; preparing is the step that touches the disk and logs what went wrong. A variable that is
// set but blank is turned into an unset one here, so the search falls through to the next source.
std::optional<std::string> non_empty(const EnvLookup& env, std::string_view name) {
  std::optional<std::string> value = env(name);
  if (value && value->empty()) return std::nullopt;
  return value;
}

std::filesystem::path absolute_or_self(const std::filesystem::path& p) {
  std::error_code ec;
  std::filesystem::path out = std::filesystem::absolute(p, ec);
  // When the current folder cannot be read, the path stays as it was given, so it may still be
  // relative.
  return ec ? p : out;
}

}  // namespace

std::optional<DataFolderChoice> resolve_data_folder(const std::optional<std::filesystem::path>& save_dir,
                                                    const EnvLookup& env) {
  if (save_dir && !save_dir->empty()) return DataFolderChoice{absolute_or_self(*save_dir), "--save-dir"};
  if (const auto dir = non_empty(env, kSaveDirVariable))
    return DataFolderChoice{absolute_or_self(*dir), std::string(kSaveDirVariable)};
  // A relative value is skipped, not made absolute: XDG_DATA_HOME=data falls through to HOME.
  if (const auto xdg = non_empty(env, "XDG_DATA_HOME"); xdg && std::filesystem::path(*xdg).is_absolute())
    return DataFolderChoice{std::filesystem::path(*xdg) / kDataFolderName, "XDG_DATA_HOME"};
  if (const auto home = non_empty(env, "HOME"); home && std::filesystem::path(*home).is_absolute())
    return DataFolderChoice{std::filesystem::path(*home) / ".local" / "share" / kDataFolderName, "HOME"};
  return std::nullopt;
}

std::optional<std::filesystem::path> prepare_data_folder(const std::optional<std::filesystem::path>& save_dir,
                                                         const EnvLookup& env) {
  const std::optional<DataFolderChoice> choice = resolve_data_folder(save_dir, env);
  if (!choice) {
    log::error("no data folder: none of --save-dir, {}, XDG_DATA_HOME or HOME is set; the game runs without saving",
               kSaveDirVariable);
    return std::nullopt;
  }
  const std::filesystem::path& folder = choice->path;
  std::error_code ec;
  if (std::filesystem::is_directory(folder, ec)) {
    // Adding a file to a folder takes search permission as well as write permission. Failing this
    // only warns: the folder is still returned, so files already in it can be read.
    if (::access(folder.c_str(), W_OK | X_OK) != 0)
      log::warning("the data folder {} is not writable; saving will fail", log_quoted(folder.string()));
    return folder;
  }
  if (!create_owner_only_folder(folder, ec)) {
    log::error("cannot create the data folder {} (from {}): {}; the game runs without saving",
               log_quoted(folder.string()), choice->source, ec.message());
    return std::nullopt;
  }
  log::info("created the data folder {}", log_quoted(folder.string()));
  return folder;
}

bool open_log_in(const std::filesystem::path& folder) {
  return log::open_file(folder / kLogFileName);
}

}  // namespace platform
