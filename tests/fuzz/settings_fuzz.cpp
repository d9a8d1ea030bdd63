// libFuzzer target: assets/settings.ini as any bytes at all. The reader ends with a value for every setting
// and never fails, however damaged the file.
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/settings.h"

namespace {

class Quiet final : public armcoach::Log {
 public:
  void line(std::string_view /*text*/) override {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Quiet log;
  const armcoach::Settings settings =
      armcoach::load_settings(std::string(reinterpret_cast<const char*>(data), size), log);
  if (settings.post_name.empty() || settings.ads_ios.first.empty()) __builtin_trap();
  return 0;
}
