// Finding the content folder.
#include "platform/device/ContentFolder.h"

namespace platform {

// Picks the content folder from the environment, the installed layout or the source tree, using
// the program path that running_program() reads from Linux's /proc.
std::filesystem::path resolve_content_folder(const std::optional<std::filesystem::path>& program,
                                             const std::filesystem::path& source_content, const EnvLookup& env) {
  if (const auto set = env(kContentDirVariable); set && !set->empty()) return std::filesystem::path(*set);
  if (program) {
    // For /usr/bin/app, this steps from /usr/bin up to /usr and into its share folder.
    const std::filesystem::path installed = (program->parent_path() / kInstalledContent).lexically_normal();
    // With an error code, a failed lookup falls through instead of throwing.
    std::error_code ec;
    if (std::filesystem::is_directory(installed, ec)) return installed;
  }
  return source_content;
}

std::optional<std::filesystem::path> running_program() {
  std::error_code ec;
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec || self.empty()) return std::nullopt;
  return self;
}

}  // namespace platform
