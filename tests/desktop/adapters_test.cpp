/*
 * Pins down how the app behaves on the desktop without sharing or advertising. Logging in is
 * refused with one message, requests are answered as failed through the sink set beforehand, and
 * no interstitial becomes ready after loading or showing.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/shared/no_ads.h"
#include "platform/sdl/desktop_facebook.h"
#include "tests/desktop/desktop_support.h"

namespace armcoach {
namespace {

TEST(DesktopFacebook, IsDeniedAndSaysSoWhenAskedToLogIn) {
  testing::RecordedDialogs dialogs;
  DesktopFacebook facebook(dialogs);
  facebook.init();
  EXPECT_EQ(facebook.status(), LoginStatus::Denied);
  facebook.login({"publish_actions"});
  EXPECT_EQ(dialogs.messages, (std::vector<std::string>{"Sharing to Facebook is not available in this version."}));
  EXPECT_EQ(facebook.status(), LoginStatus::Denied);
  EXPECT_TRUE(dialogs.questions.empty());
}

TEST(DesktopFacebook, EveryRequestFailsOnce) {
  testing::RecordedDialogs dialogs;
  DesktopFacebook facebook(dialogs);
  std::vector<AsyncAnswer> answers;
  facebook.set_answer_sink([&answers](const AsyncAnswer& a) { answers.push_back(a); });
  facebook.send(11, {"me/feed", "POST", {{"message", "42 dips"}}});
  facebook.send(12, {"me", "GET", {}});
  // Comparing the whole list catches a missing answer, a second one for the same id and a change
  // of order.
  EXPECT_EQ(answers, (std::vector<AsyncAnswer>{{11, Outcome::Failed, 0}, {12, Outcome::Failed, 0}}));
  EXPECT_TRUE(dialogs.messages.empty());
}

TEST(NoAds, NeverHasAnInterstitialReady) {
  NoAds ads;
  EXPECT_FALSE(ads.interstitial_ready());
  ads.init("banner-unit", "interstitial-unit");
  ads.add_banner();
  // Loading is what could make one ready, so a check follows it both before and after a show.
  ads.load_interstitial();
  EXPECT_FALSE(ads.interstitial_ready());
  ads.show_interstitial();
  ads.load_interstitial();
  EXPECT_FALSE(ads.interstitial_ready());
}

}  // namespace
}  // namespace armcoach
