// The picture tools' command line: options over the defaults, input files, and every way a
// command line can be unusable, each named in its error.
#include "tools/shots/ShotArgs.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace {

using shots::Inputs;
using shots::ShotOptions;

// Each test hands a list of words to parse_shot_args, with default options and a rule on input
// files, and looks at the result. The result tests true when its options can be used; otherwise
// its error says why not. The defaults here differ from every value the first test passes, so a
// replaced option can be told from a kept one. The last test checks the text and exit status that
// usage_error gives a tool.
ShotOptions defaults() {
  ShotOptions d;
  d.out = "default-out";
  d.width = 1920;
  d.height = 1080;
  return d;
}

TEST(ShotArgsTest, OptionsReplaceTheDefaultsAndInputsKeepTheirOrder) {
  const std::vector<std::string_view> args = {"b.json", "--size", "640x360", "a.json", "--out", "pictures"};
  const shots::ShotArgs parsed = shots::parse_shot_args(args, defaults(), Inputs::AtLeastOne);
  ASSERT_TRUE(parsed) << parsed.error;
  EXPECT_EQ(parsed.options.out, "pictures");
  EXPECT_EQ(parsed.options.width, 640);
  EXPECT_EQ(parsed.options.height, 360);
  ASSERT_EQ(parsed.options.inputs.size(), 2u);
  EXPECT_EQ(parsed.options.inputs[0], "b.json");
  EXPECT_EQ(parsed.options.inputs[1], "a.json");
}

TEST(ShotArgsTest, NoArgumentsKeepTheDefaults) {
  const shots::ShotArgs parsed = shots::parse_shot_args(std::vector<std::string_view>{}, defaults(), Inputs::None);
  ASSERT_TRUE(parsed) << parsed.error;
  EXPECT_EQ(parsed.options.out, "default-out");
  EXPECT_EQ(parsed.options.width, 1920);
  EXPECT_EQ(parsed.options.height, 1080);
}

TEST(ShotArgsTest, SizesAtTheLimitsAreTaken) {
  // Both limits are inclusive, and each side is checked by itself, so 64x8192 passes.
  for (const char* size : {"64x64", "8192x8192", "64x8192"}) {
    const std::vector<std::string_view> args = {"--size", size};
    EXPECT_TRUE(shots::parse_shot_args(args, defaults(), Inputs::None)) << size;
  }
}

TEST(ShotArgsTest, UnusableCommandLinesSayWhatIsWrong) {
  struct Case {
    std::vector<std::string_view> args;
    Inputs inputs;
    std::string error_part;
  };
  // 63 and 8193 lie one step outside the limits. "1280x720px" has text left over after the height,
  // and 99999999999 is too large for a 32-bit int. In the last case "x" is taken as the value of
  // --out, so no input file remains.
  const Case cases[] = {
      {{"--size", "63x100"}, Inputs::None, "--size wants WIDTHxHEIGHT, each 64 to 8192 pixels, not \"63x100\""},
      {{"--size", "100x8193"}, Inputs::None, "not \"100x8193\""},
      {{"--size", "1280"}, Inputs::None, "not \"1280\""},
      {{"--size", "1280x720px"}, Inputs::None, "not \"1280x720px\""},
      {{"--size", "x720"}, Inputs::None, "not \"x720\""},
      {{"--size", "-640x360"}, Inputs::None, "not \"-640x360\""},
      {{"--size", "99999999999x360"}, Inputs::None, "not \"99999999999x360\""},
      {{"--size"}, Inputs::None, "--size needs a value"},
      {{"--out"}, Inputs::None, "--out needs a value"},
      {{"--bogus"}, Inputs::None, "unknown option \"--bogus\""},
      {{"board.json"}, Inputs::None, "takes no files, but was given \"board.json\""},
      {{"--out", "x"}, Inputs::AtLeastOne, "no input file given"},
  };
  for (const Case& c : cases) {
    const shots::ShotArgs parsed = shots::parse_shot_args(c.args, defaults(), c.inputs);
    EXPECT_FALSE(parsed) << c.error_part;
    EXPECT_NE(parsed.error.find(c.error_part), std::string::npos) << parsed.error;
  }
}

TEST(ShotArgsTest, UsageErrorIsOneLineWithExitStatusTwo) {
  // Capturing must start before the call; GetCapturedStderr ends it and returns what was written
  // in between.
  testing::internal::CaptureStderr();
  const int status = shots::usage_error("zr_tool", "no input file given", "zr_tool FILE...");
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(status, 2);
  EXPECT_EQ(err, "zr_tool: no input file given (usage: zr_tool FILE...)\n");
}

}  // namespace
