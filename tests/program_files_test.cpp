// Where a program finds its assets: beside it in a build or a copied folder, under an installed prefix,
// else in the source tree it was built from.
#include "platform/posix/program_files.h"

#include "tests/support.h"

namespace armcoach::testing {
namespace {

class ProgramFiles : public ::testing::Test {
 protected:
  TempDir dir;
  // A folder with its settings file, as an assets folder has.
  void assets_at(const std::filesystem::path& folder) const {
    std::filesystem::create_directories(dir.path() / folder);
    write_file(dir.path() / folder / "settings.ini", "[game]\n");
  }
};

TEST_F(ProgramFiles, AssetsBesideTheProgramThenUnderItsPrefixThenTheSourceTree) {
  struct Case {
    std::vector<std::string> assets;  // folders made under the test's folder
    std::string program;              // the program's folder there
    std::optional<std::string> found;  // where they are found; nothing: the source tree's
  };
  const std::vector<Case> cases{
      {{"bin/assets"}, "bin", "bin/assets"},
      {{"usr/share/armcoach/assets"}, "usr/bin", "usr/share/armcoach/assets"},
      {{"usr/bin/assets", "usr/share/armcoach/assets"}, "usr/bin", "usr/bin/assets"},
      {{}, "usr/bin", std::nullopt},
      {{"share/armcoach/assets"}, "usr/bin", std::nullopt},  // another prefix's
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.program);
    std::filesystem::remove_all(dir.path());
    std::filesystem::create_directories(dir.path() / c.program);
    for (const std::string& folder : c.assets) assets_at(folder);
    const std::filesystem::path expected = c.found ? (dir.path() / *c.found).lexically_normal() : built_assets();
    EXPECT_EQ(assets_for(dir.path() / c.program), expected);
  }
  // A folder named assets without the settings file is not taken for them.
  std::filesystem::remove_all(dir.path());
  std::filesystem::create_directories(dir.path() / "bin" / "assets");
  EXPECT_EQ(assets_for(dir.path() / "bin"), built_assets());
  EXPECT_EQ(assets_for(std::nullopt), built_assets());
  EXPECT_TRUE(std::filesystem::exists(built_assets() / "settings.ini"));
}

TEST_F(ProgramFiles, TheRunningProgramsFolderHoldsIt) {
  const auto folder = running_program_folder();
  ASSERT_TRUE(folder.has_value());
  if (std::filesystem::exists(*folder / "node")) GTEST_SKIP() << "the tests run inside node, whose folder this is";
  EXPECT_TRUE(std::filesystem::exists(*folder / "armcoach_tests"));
}

}  // namespace
}  // namespace armcoach::testing
