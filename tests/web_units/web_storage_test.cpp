#include "platform/web/web_storage.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/script/still_clock.h"
#include "programme/save_file.h"
#include "tests/recorded_log.h"

namespace armcoach {
namespace {

using namespace std::string_literals;

// What the database was asked to write, in order.
struct Database {
  std::vector<StoredFile> writes;
  PersistFile persist() {
    return [this](const StoredFile& f) { writes.push_back(f); };
  }
};

TEST(WebStorage, AFileTheDatabaseHeldReadsWholeAndIsNotWrittenBack) {
  Database db;
  WebStorage storage(db.persist());
  EXPECT_EQ(storage.probe("savedata.ini").state, FileState::Missing);
  EXPECT_EQ(storage.read("savedata.ini"), std::nullopt);

  const std::string with_nul = "[save1]\nTotal = 5\n\0x"s;
  storage.load("savedata.ini", with_nul, 7);
  const FileProbe probe = storage.probe("savedata.ini");
  EXPECT_EQ(probe.state, FileState::Present);
  EXPECT_EQ(probe.stamp.size, 20U);
  EXPECT_EQ(storage.read("savedata.ini"), with_nul);
  EXPECT_TRUE(db.writes.empty());
}

// Every replacement is one write of the whole file under a new version, and the version is the stamp:
// a rewrite to the same size still reads as a change.
TEST(WebStorage, EachReplacementIsOneWriteUnderANewVersion) {
  Database db;
  WebStorage storage(db.persist());
  storage.load("savedata.ini", "Total = 10", 41);
  storage.load("reminders", "x", 3);
  const FileStamp loaded = storage.probe("savedata.ini").stamp;

  ASSERT_EQ(storage.replace("savedata.ini", "Total = 20"), FileNow::AsAsked);
  const FileStamp replaced = storage.probe("savedata.ini").stamp;
  EXPECT_NE(replaced, loaded);
  EXPECT_EQ(replaced.size, loaded.size);
  EXPECT_EQ(storage.read("savedata.ini"), "Total = 20");
  ASSERT_EQ(storage.replace("savedata.ini", "Total = 30"), FileNow::AsAsked);
  ASSERT_EQ(storage.replace("new.ini", "a"), FileNow::AsAsked);

  // Versions go on above the highest the database held, so none is ever given twice.
  EXPECT_EQ(db.writes, (std::vector<StoredFile>{{"savedata.ini", "Total = 20", 42},
                                                {"savedata.ini", "Total = 30", 43},
                                                {"new.ini", "a", 44}}));
}

TEST(WebStorage, CreatingWritesOnlyAFileThatIsNotThere) {
  Database db;
  WebStorage storage(db.persist());
  storage.load("savedata.ini", "old", 5);
  EXPECT_EQ(storage.create("savedata.ini", "new"), FileNow::Unchanged);
  EXPECT_EQ(storage.read("savedata.ini"), "old");
  EXPECT_EQ(storage.create("savedata.ini.damaged-20260305-090000", "old"), FileNow::AsAsked);
  EXPECT_EQ(db.writes, (std::vector<StoredFile>{{"savedata.ini.damaged-20260305-090000", "old", 6}}));
}

TEST(WebStorage, RemovingDeletesFromTheDatabaseOnlyWhatIsThere) {
  Database db;
  WebStorage storage(db.persist());
  storage.load("savedata.ini", "x", 1);
  EXPECT_EQ(storage.remove("savedata.ini"), FileNow::AsAsked);
  EXPECT_EQ(storage.probe("savedata.ini").state, FileState::Missing);
  EXPECT_EQ(storage.remove("savedata.ini"), FileNow::AsAsked);
  EXPECT_EQ(db.writes, (std::vector<StoredFile>{{"savedata.ini", std::nullopt, 2}}));
}

// The save file on this storage, and the same bytes read back by a later visit's storage: the record
// survives the page.
TEST(WebStorage, TheSaveFileWrittenInOneVisitReadsBackInTheNext) {
  testing::RecordedLog log;
  StillClock clock;
  Database db;
  {
    WebStorage storage(db.persist());
    SaveFile file(storage, log, clock);
    {
      SaveAccess access = file.open();
      access.write(save::Total, 123);
      access.write(save::Day, 4);
    }
    file.flush();
  }
  ASSERT_EQ(db.writes.size(), 1U) << "one write for the handler's writes";
  WebStorage later([](const StoredFile&) { FAIL() << "a read-only access writes nothing"; });
  later.load(db.writes.back().name, *db.writes.back().contents, db.writes.back().version);
  SaveFile file(later, log, clock);
  const SaveAccess access = file.open();
  EXPECT_EQ(access.read(save::Total), 123);
  EXPECT_EQ(access.read(save::Day), 4);
  EXPECT_TRUE(log.lines.empty());
}

}  // namespace
}  // namespace armcoach
