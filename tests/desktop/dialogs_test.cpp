/*
 * Drives SdlDialogs through presses, typed text and ticks, and checks what it shows and which
 * answers it sends. Messages and questions each wait in the order they were posted, one shown at a
 * time. An open question takes the presses and stops the shown message's time from running.
 * Confirming a readable number or cancelling sends one answer to the sink and brings up the next
 * question, while close() removes a question without an answer. The returned PressUse tells
 * whether the app below still gets the press.
 */
#include "platform/sdl/sdl_dialogs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/desktop/desktop_support.h"

namespace armcoach {
namespace {

using testing::centre;
using testing::key_centre;

// A point on the canvas outside the message and every key.
constexpr Point elsewhere{20, 940};

// Gives each test its own dialogs and a list of the answers sent, in order. The sink holds a
// pointer to the fixture, so it is valid only as long as the fixture lives.
class SdlDialogsTest : public ::testing::Test {
 protected:
  SdlDialogsTest() {
    dialogs.set_answer_sink([this](const AsyncAnswer& a) { answers.push_back(a); });
  }
  // Gives "" when no message is up, so a comparison never dereferences null. An empty message
  // would look the same, which is why the tests check message() against nullptr for the end of the
  // queue.
  [[nodiscard]] std::string shown() const { return dialogs.message() == nullptr ? "" : *dialogs.message(); }

  SdlDialogs dialogs;
  std::vector<AsyncAnswer> answers;
};

// Keyboard input with no question open must be ignored as well, not kept for the next question or
// answered.
TEST_F(SdlDialogsTest, WithNothingOpenAPressGoesToTheApp) {
  EXPECT_EQ(dialogs.press(centre(SdlDialogs::message_box)), PressUse::PassOn);
  EXPECT_EQ(dialogs.press(elsewhere), PressUse::PassOn);
  dialogs.type("5");
  dialogs.erase();
  dialogs.confirm();
  dialogs.cancel();
  EXPECT_TRUE(answers.empty());
}

// Both kinds of press end just one message; they differ only in whether the app gets the press
// too.
TEST_F(SdlDialogsTest, APressEndsTheShownMessageAndTheNextTakesItsPlace) {
  dialogs.show_message("first");
  dialogs.show_message("second");
  dialogs.show_message("third");
  EXPECT_EQ(shown(), "first");
  // A press on the message is used up by it.
  EXPECT_EQ(dialogs.press(centre(SdlDialogs::message_box)), PressUse::Taken);
  EXPECT_EQ(shown(), "second");
  // A press elsewhere ends it too, and the app below still gets that press.
  EXPECT_EQ(dialogs.press(elsewhere), PressUse::PassOn);
  EXPECT_EQ(shown(), "third");
  dialogs.press(centre(SdlDialogs::message_box));
  EXPECT_EQ(dialogs.message(), nullptr);
  EXPECT_EQ(dialogs.press(centre(SdlDialogs::message_box)), PressUse::PassOn);
}

// The loops start at 1 and so run one tick fewer than message_ticks: were it 3, two ticks would
// leave the message up and the third would end it. The second message's time starts when it is
// shown, not when it was posted, or it would vanish together with the first.
TEST_F(SdlDialogsTest, AMessageGoesAfterItsTicksAndEachGetsItsOwn) {
  dialogs.show_message("first");
  dialogs.show_message("second");
  for (int i = 1; i < SdlDialogs::message_ticks; ++i) dialogs.tick();
  EXPECT_EQ(shown(), "first");
  dialogs.tick();
  EXPECT_EQ(shown(), "second");
  for (int i = 1; i < SdlDialogs::message_ticks; ++i) dialogs.tick();
  EXPECT_EQ(shown(), "second");
  dialogs.tick();
  EXPECT_EQ(dialogs.message(), nullptr);
  dialogs.tick();
  EXPECT_EQ(dialogs.message(), nullptr);
}

// Twice a message's time passes under the question without using any of it up. After the cancel
// the message still has its full count of ticks.
TEST_F(SdlDialogsTest, AMessageUnderAnOpenQuestionWaitsToBeSeen) {
  dialogs.show_message("posted");
  dialogs.ask_integer(3, "How many?", 10);
  for (int i = 0; i < 2 * SdlDialogs::message_ticks; ++i) dialogs.tick();
  EXPECT_EQ(shown(), "posted");
  dialogs.cancel();
  for (int i = 1; i < SdlDialogs::message_ticks; ++i) dialogs.tick();
  EXPECT_EQ(shown(), "posted");
  dialogs.tick();
  EXPECT_EQ(dialogs.message(), nullptr);
}

// Presses off the keypad are taken without changing the field. The last one, on "7", replaces the
// offered 10 instead of making it 107, and sends nothing until it is confirmed.
TEST_F(SdlDialogsTest, AnOpenQuestionTakesEveryPress) {
  dialogs.show_message("a message");
  dialogs.ask_integer(3, "How many?", 10);
  ASSERT_TRUE(dialogs.question_open());
  for (const Point p : {elsewhere, centre(SdlDialogs::message_box), Point{0, 0}, key_centre("7")}) {
    EXPECT_EQ(dialogs.press(p), PressUse::Taken) << p.x << ", " << p.y;
  }
  EXPECT_TRUE(answers.empty());
  EXPECT_EQ(dialogs.question()->field(), "7");
  EXPECT_EQ(dialogs.question()->prompt(), "How many?");
}

// Typing replaces the offered number, so the answer is 25 and not 1025. Once closed, the place of
// the OK key belongs to the app again.
TEST_F(SdlDialogsTest, ConfirmSendsTheAnswerOnceAndClosesTheQuestion) {
  dialogs.ask_integer(3, "How many?", 10);
  dialogs.type("25");
  dialogs.confirm();
  EXPECT_EQ(answers, (std::vector<AsyncAnswer>{{3, Outcome::Ok, 25}}));
  EXPECT_FALSE(dialogs.question_open());
  dialogs.confirm();
  dialogs.cancel();
  EXPECT_EQ(dialogs.press(key_centre("OK")), PressUse::PassOn);
  EXPECT_EQ(answers.size(), 1U);
}

// A cancelled answer carries 0, whatever was typed before.
TEST_F(SdlDialogsTest, CancelSendsTheCancelOnce) {
  dialogs.ask_integer(3, "How many?", 10);
  dialogs.type("25");
  dialogs.cancel();
  dialogs.cancel();
  EXPECT_EQ(answers, (std::vector<AsyncAnswer>{{3, Outcome::Cancelled, 0}}));
  EXPECT_FALSE(dialogs.question_open());
}

// The field goes 4, 40, 4, 42, so Del takes off just the last digit. The press on OK is Taken
// although it closes the question, so it does not also reach the app.
TEST_F(SdlDialogsTest, TheKeypadAnswersThroughPresses) {
  dialogs.ask_integer(3, "How many?", 10);
  for (const auto* const label : {"4", "0", "Del", "2"}) dialogs.press(key_centre(label));
  EXPECT_EQ(dialogs.press(key_centre("OK")), PressUse::Taken);
  dialogs.ask_integer(4, "How many?", 10);
  EXPECT_EQ(dialogs.press(key_centre("Cancel")), PressUse::Taken);
  EXPECT_EQ(answers, (std::vector<AsyncAnswer>{{3, Outcome::Ok, 42}, {4, Outcome::Cancelled, 0}}));
}

// Two erasures empty the offered 10. Twenty nines are close to 10^20, beyond the largest
// std::int64_t of about 9.2 * 10^18. Neither attempt sends an answer, and the question can still
// be cancelled normally.
TEST_F(SdlDialogsTest, ABadNumberKeepsTheQuestionOpenWithItsProblem) {
  dialogs.ask_integer(3, "How many?", 10);
  dialogs.erase();
  dialogs.erase();
  dialogs.confirm();
  EXPECT_TRUE(answers.empty());
  ASSERT_TRUE(dialogs.question_open());
  EXPECT_EQ(dialogs.question()->problem(), Problem::Empty);
  dialogs.type("99999999999999999999");
  dialogs.press(key_centre("OK"));
  EXPECT_TRUE(answers.empty());
  EXPECT_EQ(dialogs.question()->problem(), Problem::TooLarge);
  dialogs.cancel();
  EXPECT_EQ(answers, (std::vector<AsyncAnswer>{{3, Outcome::Cancelled, 0}}));
}

// The second question opens with its own 20, untouched by the 5 typed into the first, and
// confirming without typing sends that offered number.
TEST_F(SdlDialogsTest, QuestionsWaitTheirTurnAndKeepTheirOwnFields) {
  dialogs.ask_integer(1, "First?", 10);
  dialogs.ask_integer(2, "Second?", 20);
  ASSERT_EQ(dialogs.question()->id(), 1);
  dialogs.type("5");
  dialogs.confirm();
  ASSERT_TRUE(dialogs.question_open());
  EXPECT_EQ(dialogs.question()->id(), 2);
  EXPECT_EQ(dialogs.question()->prompt(), "Second?");
  EXPECT_EQ(dialogs.question()->field(), "20");
  dialogs.confirm();
  EXPECT_EQ(answers, (std::vector<AsyncAnswer>{{1, Outcome::Ok, 5}, {2, Outcome::Ok, 20}}));
}

// Question 2 is removed while it waits, so closing 1 must bring up 3 directly. An id that no
// question has changes nothing.
TEST_F(SdlDialogsTest, CloseTakesAQuestionAwayUnanswered) {
  dialogs.ask_integer(1, "First?", 10);
  dialogs.ask_integer(2, "Second?", 20);
  dialogs.ask_integer(3, "Third?", 30);
  dialogs.close(2);  // still waiting
  ASSERT_EQ(dialogs.question()->id(), 1);
  dialogs.close(1);  // the one shown
  ASSERT_TRUE(dialogs.question_open());
  EXPECT_EQ(dialogs.question()->id(), 3);
  dialogs.close(99);
  EXPECT_EQ(dialogs.question()->id(), 3);
  dialogs.close(3);
  EXPECT_FALSE(dialogs.question_open());
  EXPECT_EQ(dialogs.press(elsewhere), PressUse::PassOn);
  EXPECT_TRUE(answers.empty());
}

// Without a sink the answer is dropped, but the question must still close, or it would go on
// taking every press.
TEST(SdlDialogsWithoutSink, AnswersGoNowhereWithoutHarm) {
  SdlDialogs dialogs;
  dialogs.ask_integer(1, "First?", 10);
  dialogs.confirm();
  EXPECT_FALSE(dialogs.question_open());
}

}  // namespace
}  // namespace armcoach
