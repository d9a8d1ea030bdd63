// A save file on a fresh data folder of its own, for tests that read and write it directly.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/posix/directory_storage.h"
#include "platform/script/still_clock.h"
#include "programme/save_file.h"
#include "tests/recorded_log.h"
#include "tests/support.h"

namespace armcoach::testing {

class SaveOnDisk : public ::testing::Test {
 protected:
  TempDir dir;
  DirectoryStorage storage{dir.path()};
  RecordedLog log;
  StillClock clock;
  SaveFile file{storage, log, clock};
  [[nodiscard]] std::filesystem::path path() const { return dir.path() / "savedata.ini"; }
};

}  // namespace armcoach::testing
