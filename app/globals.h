// The app's global state, one struct owned by the App, its fields named as the screens name them.
#pragma once

#include <cstdint>
#include <string>

#include "runtime/ports/clock.h"

namespace armcoach {

// The globals filled from the save file are numbers as the file holds them (any finite number), the others
// whole numbers the screens count with.
struct Globals {
  double progress = 0;
  std::int64_t set1 = 0;
  std::int64_t set2 = 0;
  std::int64_t set3 = 0;
  std::int64_t level = 0;
  std::int64_t set = 0;
  std::int64_t display = 0;
  double total = 0;
  double daysfollowed = 0;
  DateTime nextworkout = 0;
  std::int64_t dailytotal = 0;
  double firsttime = 0;
  std::int64_t beginningset = 0;
  std::string title;
  std::int64_t AskedForLogin = 0;  // the share controllers' own name
  std::int64_t inter = 0;

  // Visits every global with its name, in a fixed order: numbers, then `title` as text.
  template <class Visit>
  void each(Visit&& visit) const {
    visit("progress", progress);
    visit("set1", set1);
    visit("set2", set2);
    visit("set3", set3);
    visit("level", level);
    visit("set", set);
    visit("display", display);
    visit("total", total);
    visit("daysfollowed", daysfollowed);
    visit("nextworkout", nextworkout);
    visit("dailytotal", dailytotal);
    visit("firsttime", firsttime);
    visit("beginningset", beginningset);
    visit("AskedForLogin", AskedForLogin);
    visit("inter", inter);
    visit("title", title);
  }
};

}  // namespace armcoach
