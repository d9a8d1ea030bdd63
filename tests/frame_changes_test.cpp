// Which calls a front end must draw again between two frames: what went, moved, changed its look or its place
// in the drawing order, and what came; nothing for the calls both frames draw alike.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/ports/frame.h"

namespace armcoach {
namespace {

// Builds frames by hand and checks two comparisons of them: changes, which lists the draw calls
// whose areas need drawing again, and only_loops_moved, which tells whether looping pictures
// reaching other frames are the sole difference. The two look at different things: changes goes by
// the calls alone, while only_loops_moved also takes in the screen, title, bands and the rest that
// a frame says. The small builders fix what the cases do not vary, so calls built with equal
// arguments are alike.
DrawCall image(const std::string& name, int x, int y, int frame = 0) { return ImageCall{name, frame, {x, y}}; }
DrawCall text(const std::string& words, int x, int y, Colour colour = Colour::Black) {
  return TextCall{Font::Body, {x, y}, Align::Center, colour, words};
}

TEST(FrameChanges, ListTheCallsWhoseAreasMustBeDrawnAgain) {
  const DrawCall back = image("back", 320, 480);
  const DrawCall icon = image("icon", 320, 300);
  const DrawCall moved_icon = image("icon", 320, 340);
  const DrawCall count = text("12", 320, 600);
  const DrawCall label = text("Rest", 320, 700);
  struct Case {
    const char* what;
    std::vector<DrawCall> before;
    std::vector<DrawCall> after;
    // Compared in order: what went stands before what came in its place. A restyled call is listed
    // twice, with its old look and its new one, while one that only changed its place in the order
    // is listed once.
    std::vector<DrawCall> redraw;
  };
  // Matching is by sequence and not by index. In the last case label leaves the front and
  // moved_icon joins the end, so no index holds the same call in both frames, yet back, icon and
  // count keep their order and are not listed.
  const std::vector<Case> cases{
      {"identical", {back, icon, count}, {back, icon, count}, {}},
      {"nothing to nothing", {}, {}, {}},
      {"added at the end", {back, icon}, {back, icon, count}, {count}},
      {"added in the middle", {back, count}, {back, icon, count}, {icon}},
      {"removed from the middle", {back, icon, count}, {back, count}, {icon}},
      {"removed at the end", {back, icon, count}, {back, icon}, {count}},
      {"all removed", {back, icon}, {}, {back, icon}},
      {"the first frame", {}, {back, icon}, {back, icon}},
      {"moved: both places", {back, icon, count}, {back, moved_icon, count}, {icon, moved_icon}},
      {"the next frame of a picture", {back, icon}, {back, image("icon", 320, 300, 1)}, {icon, image("icon", 320, 300, 1)}},
      {"restyled", {back, count}, {back, text("12", 320, 600, Colour::White)}, {count, text("12", 320, 600, Colour::White)}},
      {"a new text in place", {count, label}, {text("11", 320, 600), label}, {count, text("11", 320, 600)}},
      // Swapped, the one drawn last is now under the other where they overlap.
      {"reordered", {back, icon, count}, {back, count, icon}, {icon}},
      // The one kept in place is under or over the others only where their own areas are.
      {"reversed", {back, icon, count}, {count, icon, back}, {back, icon}},
      // A call drawn twice that is drawn once less.
      {"one of two alike removed", {icon, back, icon}, {icon, back}, {icon}},
      {"one call for another, with the rest shifted", {label, back, icon, count}, {back, icon, count, moved_icon},
       {label, moved_icon}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(changes(Frame{c.before}, Frame{c.after}), c.redraw) << c.what;
  }
}

TEST(FrameChanges, WhatTheFrameSaysBesideItsPictureChangesNothingToRedraw) {
  Frame before{{image("back", 320, 480)}};
  Frame after = before;
  after.screen = 7;
  after.title = "Main Menu";
  after.bands = {{"Training", {0, 600, 640, 75}, Pass::Held}};
  // An empty list does not mean equal frames: a new screen, title or set of bands makes
  // only_loops_moved false in the last test, but gives nothing to redraw here.
  EXPECT_TRUE(changes(before, after).empty());
}

TEST(FrameChanges, FramesTooLongToCompareRedrawEverything) {
  Frame before;
  Frame after;
  // The number is both the words and y, so no two calls within a frame are alike; x is 0 in one
  // frame and 1 in the other, so the two share none.
  for (int i = 0; i < 1100; ++i) {
    before.calls.push_back(text(std::to_string(i), 0, i));
    after.calls.push_back(text(std::to_string(i), 1, i));
  }
  // Alike at both ends, so only the middle is compared: a long frame with one change costs little.
  Frame one_changed = before;
  // Calls 0 to 549 and 551 to 1099 match from the two ends, which leaves one call against one.
  one_changed.calls[550] = text("new", 0, 550);
  EXPECT_EQ(changes(before, one_changed), (std::vector<DrawCall>{before.calls[550], one_changed.calls[550]}));
  // Nothing matches at either end, so all 1100 old calls and all 1100 new ones are listed.
  EXPECT_EQ(changes(before, after).size(), 2200U);
}

TEST(FrameChanges, OnlyLoopsMovedWhenNothingButALoopingPictureReachedAnotherFrame) {
  const Loop loop{8, 4};
  const DrawCall title = text("Menu", 320, 230);
  const auto looping = [&](int frame, int x = 320, const Loop& l = Loop{8, 4}, const std::string& name = "icon") {
    return DrawCall{ImageCall{name, frame, {x, 450}, l}};
  };
  // The loop stands between two calls that do not loop, and the bands are filled so that clearing
  // them is a change.
  Frame base{{title, looping(0), image("training", 320, 640)}};
  base.screen = 3;
  base.title = "Main Menu";
  base.bands = {{"Training", {0, 600, 640, 75}, Pass::Held}};
  const auto with = [&](auto change) {
    Frame f = base;
    change(f);
    return f;
  };
  struct Case {
    const char* what;
    Frame after;
    bool only_loops;
  };
  // An unchanged frame gives false, so the cases from "another screen" on step the loop as well:
  // without that step they would be false whatever the other change did. The loop need not go to
  // the very next frame: 0 to 7 is true too.
  const std::vector<Case> cases{
      {"the same frame", base, false},
      {"the loop's next frame", with([&](Frame& f) { f.calls[1] = looping(1); }), true},
      {"the loop round again", with([&](Frame& f) { f.calls[1] = looping(7); }), true},
      {"a standing picture's next frame",
       with([&](Frame& f) { f.calls[2] = image("training", 320, 640, 1); }), false},
      {"the loop moved", with([&](Frame& f) { f.calls[1] = looping(1, 300); }), false},
      {"the loop another picture", with([&](Frame& f) { f.calls[1] = looping(1, 320, loop, "badge"); }), false},
      {"the loop now slower", with([&](Frame& f) { f.calls[1] = looping(1, 320, Loop{8, 5}); }), false},
      {"the loop now standing", with([&](Frame& f) { f.calls[1] = looping(0, 320, Loop{}); }), false},
      {"the loop's frame and a text", with([&](Frame& f) {
         f.calls[1] = looping(1);
         f.calls[0] = text("Menu!", 320, 230);
       }), false},
      {"a call more", with([&](Frame& f) { f.calls.push_back(text("new", 0, 0)); }), false},
      {"another screen", with([&](Frame& f) {
         f.calls[1] = looping(1);
         f.screen = 4;
       }), false},
      {"another title", with([&](Frame& f) {
         f.calls[1] = looping(1);
         f.title = "Training";
       }), false},
      {"other bands", with([&](Frame& f) {
         f.calls[1] = looping(1);
         f.bands.clear();
       }), false},
      {"a way out", with([&](Frame& f) {
         f.calls[1] = looping(1);
         f.way_out = "Press Back again to leave";
       }), false},
      {"read when read", with([&](Frame& f) {
         f.calls[1] = looping(1);
         f.reading = Reading::WhenRead;
       }), false},
      {"something said", with([&](Frame& f) {
         f.calls[1] = looping(1);
         f.announcement = "Rest over";
       }), false},
      {"a page action", with([&](Frame& f) {
         f.calls[1] = looping(1);
         f.page_actions = {PageAction::AddToCalendar};
       }), false},
  };
  for (const Case& c : cases) EXPECT_EQ(only_loops_moved(base, c.after), c.only_loops) << c.what;
  // A standing picture never loops, whatever its call says of frames.
  const Frame standing{{looping(0, 320, Loop{1, 4})}};
  // Going from frame 0 to 1 gives true with Loop{8, 4} in the cases above; the 1 in Loop{1, 4} is
  // what makes it false here.
  EXPECT_FALSE(only_loops_moved(standing, Frame{{looping(1, 320, Loop{1, 4})}}));
}

}  // namespace
}  // namespace armcoach
