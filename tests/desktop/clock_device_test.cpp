#include <gtest/gtest.h>

#include "platform/sdl/desktop_clock.h"
#include "platform/sdl/sdl_device.h"
#include "tests/desktop/desktop_support.h"

namespace armcoach {
namespace {

constexpr std::int64_t day = 86400;
// Central European time with its summer time rule, given in full so no zone database is needed.
constexpr const char* central_europe = "CET-1CEST,M3.5.0,M10.5.0/3";

struct DateCase {
  const char* zone = nullptr;
  DateTime at = 0;
  CalendarDate expected;
};

TEST(DesktopClock, TheDateIsTheLocalOne) {
  const DateCase cases[] = {
      {"UTC0", 1767310200, {1, 1, 2026}},          // 23:30 on New Year's Day
      {central_europe, 1767310200, {2, 1, 2026}},  // already 00:30 the next day
      {"EST+5", 1767312000, {1, 1, 2026}},         // midnight in Greenwich is still the evening before
      {"UTC0", 1835352000 + day, {29, 2, 2028}},   // a leap day
  };
  const DesktopClock clock;
  for (const auto& c : cases) {
    const testing::TimeZone zone(c.zone);
    EXPECT_EQ(clock.date_of(c.at), c.expected) << c.zone << " " << c.at;
  }
}

struct AddCase {
  DateTime at;
  int days;
  DateTime expected;
};

// Adding days keeps the hour on the wall, across the month's, the year's and summer time's changes.
TEST(DesktopClock, AddingDaysKeepsTheLocalTimeOfDay) {
  const testing::TimeZone zone(central_europe);
  const AddCase cases[] = {
      {1774684800, 2, 1774854000},            // 09:00 on 28 March to 09:00 on 30 March, over the spring change
      {1792825200, 2, 1793001600},            // 09:00 on 24 October to 09:00 on 26 October, over the autumn one
      {1769860800, 1, 1769860800 + day},      // 31 January to 1 February
      {1798718400, 2, 1798718400 + 2 * day},  // over the new year
      {1774854000, -2, 1774684800},           // and backwards
  };
  const DesktopClock clock;
  for (const auto& c : cases) {
    EXPECT_EQ(clock.add_days(c.at, c.days), c.expected) << c.at << " + " << c.days << " days";
  }
}

TEST(OsNamed, KnowsThePhonesAndTakesEverythingElseForTheDesktop) {
  EXPECT_EQ(os_named("iOS"), Os::Ios);
  EXPECT_EQ(os_named("Android"), Os::Android);
  for (const char* other : {"Linux", "Windows", "Mac OS X", "", "ios"}) EXPECT_EQ(os_named(other), Os::Linux) << other;
  EXPECT_EQ(os_named(nullptr), Os::Linux);
}

}  // namespace
}  // namespace armcoach
