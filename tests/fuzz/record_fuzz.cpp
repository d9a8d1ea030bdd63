// libFuzzer target: savedata.ini as any bytes at all, exported as the CSV and drawn as the chart. The CSV must
// parse as RFC 4180 with three fields a row, a row for every logged day and the totals, and no date a
// spreadsheet would run as a formula; the chart must be well-formed XML with no number that is not one.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "programme/save_file.h"
#include "record/csv_export.h"
#include "record/history.h"
#include "record/progress_chart.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

using namespace armcoach;
using namespace armcoach::fuzzing;

// The rows of an RFC 4180 text whose every line ends in CRLF; nothing when it is not one.
std::optional<std::vector<std::vector<std::string>>> csv_rows(std::string_view text) {
  std::vector<std::vector<std::string>> rows;
  std::vector<std::string> row;
  std::string field;
  std::size_t at = 0;
  while (at < text.size()) {
    if (text[at] == '"') {
      for (++at;; ++at) {
        if (at >= text.size()) return std::nullopt;
        if (text[at] != '"') {
          field.push_back(text[at]);
          continue;
        }
        if (at + 1 < text.size() && text[at + 1] == '"') {
          field.push_back('"');
          ++at;
          continue;
        }
        ++at;
        break;
      }
    } else {
      while (at < text.size() && text[at] != ',' && text[at] != '\r') {
        if (text[at] == '"' || text[at] == '\n') return std::nullopt;
        field.push_back(text[at++]);
      }
    }
    if (at >= text.size()) return std::nullopt;  // the last line ends in CRLF too
    row.push_back(std::move(field));
    field.clear();
    if (text[at] == ',') {
      ++at;
      continue;
    }
    if (text.substr(at, 2) != "\r\n") return std::nullopt;
    at += 2;
    rows.push_back(std::move(row));
    row.clear();
  }
  return rows;
}

bool name_char(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == ':' ||
         c == '_' || c == '.';
}

// Character data up to `end`: no markup, and every & an entity.
bool well_formed_text(std::string_view text) {
  for (std::size_t at = 0; at < text.size(); ++at) {
    if (text[at] == '<') return false;
    if (text[at] != '&') continue;
    const std::size_t semicolon = text.find(';', at);
    if (semicolon == std::string_view::npos) return false;
    const std::string_view entity = text.substr(at + 1, semicolon - at - 1);
    const bool named = entity == "amp" || entity == "lt" || entity == "gt" || entity == "quot" || entity == "apos";
    const bool numeric = entity.size() > 1 && entity[0] == '#' &&
                         entity.find_first_not_of("0123456789", 1) == std::string_view::npos;
    if (!named && !numeric) return false;
    at = semicolon;
  }
  return true;
}

// An XML document of elements, attributes and character data (what the chart writes), checked for
// well-formedness: one root, every tag closed in order, attributes quoted and unique, text escaped. No number
// an attribute holds is nan or inf.
bool well_formed_xml(std::string_view xml) {
  std::vector<std::string_view> open;
  bool root_seen = false;
  std::size_t at = 0;
  while (at < xml.size()) {
    const std::size_t tag = xml.find('<', at);
    const std::string_view text = xml.substr(at, tag - at);
    if (!well_formed_text(text)) return false;
    if (open.empty() && text.find_first_not_of(" \t\r\n") != std::string_view::npos) return false;
    if (tag == std::string_view::npos) break;
    at = tag + 1;
    const bool closing = at < xml.size() && xml[at] == '/';
    if (closing) ++at;
    const std::size_t name_start = at;
    while (at < xml.size() && name_char(xml[at])) ++at;
    const std::string_view name = xml.substr(name_start, at - name_start);
    if (name.empty()) return false;
    std::vector<std::string_view> attributes;
    for (;;) {
      while (at < xml.size() && (xml[at] == ' ' || xml[at] == '\n')) ++at;
      if (at >= xml.size()) return false;
      if (xml[at] == '>' || xml.substr(at, 2) == "/>") break;
      if (closing) return false;
      const std::size_t attribute_start = at;
      while (at < xml.size() && name_char(xml[at])) ++at;
      const std::string_view attribute = xml.substr(attribute_start, at - attribute_start);
      if (attribute.empty() || xml.substr(at, 2) != "=\"") return false;
      for (const std::string_view seen : attributes) {
        if (seen == attribute) return false;
      }
      attributes.push_back(attribute);
      const std::size_t value_start = at + 2;
      const std::size_t value_end = xml.find('"', value_start);
      if (value_end == std::string_view::npos) return false;
      const std::string_view value = xml.substr(value_start, value_end - value_start);
      if (!well_formed_text(value) || value.find("nan") != std::string_view::npos ||
          value.find("inf") != std::string_view::npos) {
        return false;
      }
      at = value_end + 1;
    }
    const bool empty = xml[at] == '/';
    at += empty ? 2 : 1;
    if (closing) {
      if (open.empty() || open.back() != name) return false;
      open.pop_back();
      continue;
    }
    if (open.empty() && root_seen) return false;
    root_seen = true;
    if (!empty) open.push_back(name);
  }
  return root_seen && open.empty();
}

bool reads_as_formula(std::string_view field) {
  return !field.empty() && std::string_view("=+-@\t\r").find(field.front()) != std::string_view::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  MemoryStorage storage;
  storage.files[std::string(save_file_name)] = std::string(reinterpret_cast<const char*>(data), size);
  Quiet log;
  StillClock clock;
  SaveFile file(storage, log, clock);
  const History history = read_history(file);

  const auto rows = csv_rows(csv_of(history));
  require(rows.has_value());
  require(rows->size() == history.days.size() + 2);
  require(rows->front() == std::vector<std::string>{"day", "date", "repetitions"});
  for (const std::vector<std::string>& row : *rows) {
    require(row.size() == 3);
    require(!reads_as_formula(row[1]));
  }
  require(rows->back()[1] == "total");

  require(well_formed_xml(chart_svg(history)));
  return 0;
}
