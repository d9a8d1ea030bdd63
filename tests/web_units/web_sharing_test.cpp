/*
 * Checks how a Facebook post goes out from a web page through a share sheet. Sending opens the
 * sheet under the request's id, and closing it, reported through shared(), brings the answer to
 * the sink with that same id. Without a sheet the login is denied with a message in the page's
 * language, and a post fails at once.
 */
#include "platform/web/web_sharing.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace armcoach {
namespace {

struct RecordedDialogs final : Dialogs {
  void ask_integer(RequestId /*id*/, std::string_view /*prompt*/, std::int64_t /*initial*/) override {}
  void show_message(std::string_view text) override { messages.emplace_back(text); }
  std::vector<std::string> messages;
};

// The sheet takes the message, name and link; the caption has no place in it and is dropped.
const GraphRequest post{"me/feed",
                        "POST",
                        {{"message", "I have done a total of 21 reps"},
                         {"name", "Roz Ivereru"},
                         {"link", "https://www.korvel.example/roz-ivereru"},
                         {"caption", "Korvel"}}};

TEST(WebFacebook, WithAShareSheetAPostOpensItAndItsOutcomeIsTheAnswer) {
  RecordedDialogs dialogs;
  std::vector<std::pair<RequestId, ShareSheet>> opened;
  std::vector<AsyncAnswer> answers;
  const English english;
  WebFacebook facebook([&](RequestId id, const ShareSheet& s) { opened.emplace_back(id, s); }, dialogs, english);
  // The sink is set before the first post, so no answer is missed.
  facebook.set_answer_sink([&](const AsyncAnswer& a) { answers.push_back(a); });

  // Being able to open a sheet is enough to count as logged in, even before login() is called.
  EXPECT_EQ(facebook.status(), LoginStatus::Authorised);
  facebook.login({"publish_stream"});
  facebook.send(7, post);
  // One sheet after a login and a post: the login opened none.
  ASSERT_EQ(opened.size(), 1U);
  EXPECT_EQ(opened[0].first, 7);
  EXPECT_EQ(opened[0].second,
            (ShareSheet{"I have done a total of 21 reps", "Roz Ivereru", "https://www.korvel.example/roz-ivereru"}));
  EXPECT_TRUE(answers.empty()) << "the answer waits for the sheet";

  // The second post uses another id, so the answers show that each outcome goes back to its own
  // request, Ok for 7 and Failed for 8.
  facebook.shared(7, SheetClosed::Shared);
  facebook.send(8, post);
  facebook.shared(8, SheetClosed::NotShared);
  EXPECT_EQ(answers, (std::vector<AsyncAnswer>{{7, Outcome::Ok, 0}, {8, Outcome::Failed, 0}}));
  EXPECT_TRUE(dialogs.messages.empty());
}

// The page's language, of which only the line without a share sheet matters here.
struct Italian final : Messages {
  // Matches on the shared constant, so it follows the wording the code uses.
  [[nodiscard]] std::string_view text(std::string_view english) const override {
    return english == sharing_not_available ? "La condivisione su Facebook non è disponibile in questa versione."
                                            : english;
  }
  [[nodiscard]] std::string_view count(std::string_view one, std::string_view other,
                                       std::uint64_t n) const override {
    return n == 1 ? one : other;
  }
};

TEST(WebFacebook, WithoutAShareSheetTheLoginIsDeniedWithAMessageInThePagesLanguage) {
  RecordedDialogs dialogs;
  const English english;
  const Italian italian;
  // A default-built OpenShareSheet holds no function, which is how a browser without a share sheet
  // is represented.
  WebFacebook(OpenShareSheet(), dialogs, italian).login({"publish_stream"});
  EXPECT_EQ(dialogs.messages,
            (std::vector<std::string>{"La condivisione su Facebook non è disponibile in questa versione."}));
  // Cleared so that the English message is compared on its own.
  dialogs.messages.clear();

  std::vector<AsyncAnswer> answers;
  WebFacebook facebook(OpenShareSheet(), dialogs, english);
  facebook.set_answer_sink([&](const AsyncAnswer& a) { answers.push_back(a); });

  EXPECT_EQ(facebook.status(), LoginStatus::Denied);
  facebook.login({"publish_stream"});
  EXPECT_EQ(dialogs.messages, (std::vector<std::string>{"Sharing to Facebook is not available in this version."}));
  facebook.send(3, post);
  // The answer is there without any call to shared(), so the request is not left waiting for a
  // sheet that cannot open.
  EXPECT_EQ(answers, (std::vector<AsyncAnswer>{{3, Outcome::Failed, 0}}));
}

}  // namespace
}  // namespace armcoach
