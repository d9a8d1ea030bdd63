// Record pages 2 to 4: ten days of the log each, and the ways to the neighbouring pages. One design for
// the three; a page is data: its controller name ("record_control2" and so on), its rows and its neighbours.
#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "menus/record_page.h"

namespace armcoach {

class RecordLogPage;

// Pages are numbered from 1, the totals page, which is `record_control`.
struct LogPage {
  std::string_view controller;
  LogRows rows;
  int previous;
  std::optional<int> next;
  std::span<const Band<RecordLogPage>> bands;
  Label title;
};

inline constexpr int first_log_page = 2;

class RecordLogPage : public RecordPage<RecordLogPage> {
 public:
  // `page` is 2, 3 or 4.
  RecordLogPage(App& app, int page);

  // The bands of a page with one after it, and of the last page, whose previous band is shorter.
  static const Bands<RecordLogPage, 4> paging_both_ways;
  static const Bands<RecordLogPage, 3> paging_back;

  // The table of the page this one shows.
  const std::span<const Band<RecordLogPage>> bands;
  const Label title;

  void on_draw() override;

 private:
  RecordLogPage(App& app, const LogPage& page);

  void turn_back();
  void turn_forward();
  void turn_to_page(int page);

  const LogPage& page_;
};

}  // namespace armcoach
