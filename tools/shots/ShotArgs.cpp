// The picture tools' command line.
#include "tools/shots/ShotArgs.h"

#include "platform/device/Device.h"

#include <cstdio>
#include <optional>
#include <string>

namespace shots {

namespace {

std::string size_error(std::string_view size) {
  return "--size wants WIDTHxHEIGHT, each " + std::to_string(ShotOptions::kMinSide) + " to " +
         std::to_string(ShotOptions::kMaxSide) + " pixels, not \"" + std::string(size) + "\"";
}

}  // namespace

ShotArgs parse_shot_args(std::span<const std::string_view> args, ShotOptions defaults, Inputs inputs) {
  // The result starts from the defaults and each option overwrites its own field, so an option
  // given twice keeps its last value. On an error the options read so far stay in the result;
  // callers must test the error first.
  ShotArgs result{std::move(defaults), {}};
  ShotOptions& o = result.options;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    const bool has_value = i + 1 < args.size();
    if (arg == "--out" || arg == "--size") {
      if (!has_value) {
        result.error = std::string(arg) + " needs a value";
        return result;
      }
      // The next argument is taken as the value whatever it looks like: "--out --size" names a
      // folder "--size".
      const std::string_view value = args[++i];
      if (arg == "--out") {
        o.out = value;
        continue;
      }
      const auto size = platform::parse_display_size(value, ShotOptions::kMinSide, ShotOptions::kMaxSide);
      if (!size) {
        result.error = size_error(value);
        return result;
      }
      o.width = size->width;
      o.height = size->height;
    } else if (arg.starts_with("-")) {
      // Any leading dash counts as an option, so a file whose name starts with one has to be given
      // as "./-name".
      result.error = "unknown option \"" + std::string(arg) + "\"";
      return result;
    } else if (inputs == Inputs::None) {
      result.error = "takes no files, but was given \"" + std::string(arg) + "\"";
      return result;
    } else {
      o.inputs.emplace_back(arg);
    }
  }
  // Checked only after the loop, since files and options may come in any order.
  if (inputs == Inputs::AtLeastOne && o.inputs.empty()) result.error = "no input file given";
  return result;
}

ShotArgs parse_shot_args(int argc, char** argv, ShotOptions defaults, Inputs inputs) {
  std::vector<std::string_view> args;
  // Starts at 1 to skip the program name. The views point into argv.
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
  return parse_shot_args(args, std::move(defaults), inputs);
}

int usage_error(std::string_view tool, std::string_view error, std::string_view usage) {
  // A string_view need not end in a null character, so each text is printed with its length.
  std::fprintf(stderr, "%.*s: %.*s (usage: %.*s)\n", static_cast<int>(tool.size()), tool.data(),
               static_cast<int>(error.size()), error.data(), static_cast<int>(usage.size()), usage.data());
  return 2;
}

}  // namespace shots
