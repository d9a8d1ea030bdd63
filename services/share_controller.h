// The share controllers: they post the user's record to the social network once its SDK has a login,
// tell the user how the post went, and end. The two differ only in their name and the sentence they post.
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

// What the post says: the level just completed and the totals, or the totals alone.
enum class Sentence { LevelAndTotals, Totals };

struct Share {
  std::string_view controller;
  Sentence sentence;
};

// The completion screens' share, and the record pages'.
inline constexpr Share facebook_init{"Facebook_Init", Sentence::LevelAndTotals};
inline constexpr Share facebook_init_record{"Facebook_Init_record", Sentence::Totals};

inline constexpr std::string_view posted_message = "Your Record Have Been Posted To Facebook!";
inline constexpr std::string_view not_posted_message = "Your Record Could Not Be Posted To Facebook.";

class ShareController : public AppController {
 public:
  ShareController(App& app, const Share& share)
      : AppController(app, share.controller, Click::Never), sentence_(share.sentence) {}

  void on_create() override;
  void on_alarm(Alarm alarm) override;
  void on_answer(const AsyncAnswer& answer) override;
  void on_destroy() override;

  // What a login asks for; held from creation until the controller ends.
  [[nodiscard]] const std::optional<std::vector<std::string>>& permissions() const { return permissions_; }

 private:
  [[nodiscard]] std::string record_sentence(const Record& record) const;
  void poll();
  void ask_for_login();
  void post();
  [[nodiscard]] std::map<std::string, std::string> post_fields() const;

  Sentence sentence_;
  std::optional<std::vector<std::string>> permissions_;
  // The Graph request under way; once it is sent the controller only waits for its answer.
  std::optional<RequestId> post_;
};

}  // namespace armcoach
