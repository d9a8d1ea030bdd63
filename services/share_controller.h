// What both share controllers are: they post the user's record to the social network once its SDK has a
// login, tell the user how the post went, and end. The two differ only in the sentence of the post.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/screen.h"

namespace armcoach {

// The totals a post reports, read from the save file as the post is composed.
struct Record {
  double total = 0;
  double days = 0;
};

inline constexpr std::string_view posted_message = "Your Record Have Been Posted To Facebook!";
inline constexpr std::string_view not_posted_message = "Your Record Could Not Be Posted To Facebook.";

class ShareController : public AppController {
 public:
  void on_create() override;
  void on_alarm(Alarm alarm) override;
  void on_answer(const AsyncAnswer& answer) override;
  void on_destroy() override;

  // What a login asks for; held from creation until the controller ends.
  [[nodiscard]] const std::optional<std::vector<std::string>>& permissions() const { return permissions_; }

 protected:
  ShareController(App& app, std::string_view name) : AppController(app, name, Click::Never) {}

  [[nodiscard]] virtual std::string sentence(const Record& record) const = 0;
  // The sentence both posts end with.
  static std::string totals_sentence(const Record& record);

 private:
  void poll();
  void ask_for_login();
  void post();
  [[nodiscard]] std::map<std::string, std::string> post_fields() const;

  std::optional<std::vector<std::string>> permissions_;
  // The Graph request under way; once it is sent the controller only waits for its answer.
  std::optional<RequestId> post_;
};

}  // namespace armcoach
