/*
 * Hands downloads and the chart to the page's JavaScript as pointers into the module's memory,
 * which the script copies out before the call returns.
 */
#include "platform/web/web_record_page.h"

#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>

#include <string>

// NOLINTBEGIN: EM_JS spells JavaScript functions as C declarations.
EM_JS(void, armcoach_download, (const char* name, const char* type, const char* bytes, size_t size), {
  Module.host.download(UTF8ToString(name), UTF8ToString(type), HEAPU8.slice(bytes, bytes + size));
});
// The size goes along because a string_view need not end in a zero byte.
EM_JS(void, armcoach_show_chart, (const char* svg, size_t size),
      { Module.host.showChart(UTF8ToString(svg, size)); });
// NOLINTEND

namespace armcoach {

void WebRecordPage::download(const Download& file) {
  armcoach_download(file.name.c_str(), file.type.c_str(), file.bytes.data(), file.bytes.size());
}

void WebRecordPage::show_chart(std::string_view svg) { armcoach_show_chart(svg.data(), svg.size()); }

}  // namespace armcoach
