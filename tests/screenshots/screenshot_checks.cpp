// Checks the desktop app's screenshots from tour.script against what each screen must show: pictures
// drawn whole at their centres in the frame the screen picks, texts standing where the screen writes
// them, empty areas left empty, and the dialogs' panel and message over the app.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/sdl/number_panel.h"
#include "platform/sdl/sdl_dialogs.h"
#include "tests/screenshots/picture.h"

namespace {

using armcoach::Align;
using armcoach::Rect;
using armcoach::Point;
using armcoach::Rgba;
using armcoach::testing::asset;
using armcoach::testing::describe;
using armcoach::testing::near;
using armcoach::testing::over;
using armcoach::testing::Picture;
using armcoach::testing::shot;
// The colour a screen writes a text in.
using Ink = armcoach::Colour;

// The canvas is cleared to this before every frame.
constexpr Rgba background = armcoach::white;

// The pixel at the middle of a box, the one its contents centre on.
Point middle(const Rect& b) { return {b.x + b.w / 2, b.y + b.h / 2}; }

// How much of the picture's rectangle, centred at `at`, shows the picture as it lies over the background.
double share_shown(const Picture& screen, const Picture& picture, Point at) {
  // Halving rounds down, so the picture's pixel at (width / 2, height / 2) lands exactly on `at`.
  // A picture 101 wide centred on x = 320 starts at 270, and its column 50 falls on 320.
  const int left = at.x - picture.width() / 2;
  const int top = at.y - picture.height() / 2;
  int same = 0;
  // The picture must lie wholly within the screenshot's width: Picture::at turns x and y into one
  // index, so an x past the end of a row reads from the next row instead of failing.
  for (int y = 0; y < picture.height(); ++y) {
    for (int x = 0; x < picture.width(); ++x) {
      if (near(screen.at(left + x, top + y), over(picture.at(x, y), background))) ++same;
    }
  }
  // A picture that did not load has both sizes 0, and 0.0 / 0 gives NaN. That fails EXPECT_GE and
  // EXPECT_LT alike, so a missing file cannot count as a match.
  return static_cast<double>(same) / (picture.width() * picture.height());
}

// ---------------------------------------------------------------- the screens

struct Shown {
  // The picture's folder under the assets' images; `frame` is the number of the PNG in it, so
  // {"1_100", 0} reads images/1_100/0.png.
  std::string image;
  int frame;
  // The canvas point on which the picture's centre pixel lands, not its top left corner.
  Point at;
  // The overview writes its percent over the middle of its bar.
  bool written_over = false;
};

// A text's strip: where its ink must be and how it stands on its x.
struct Text {
  // The x is the one the text is aligned on, its middle or its left edge by `align`; the y is the
  // top of the strip, not a baseline or a middle.
  Point at;
  // May cover several lines: six lines of body text make one strip of 6 * 29 = 174 rows, whose ink
  // is then measured as one block.
  int height;
  Align align = Align::Center;
  // The strip runs from `from_x` up to but not including `to_x`. Narrow it when another text or
  // picture shares the rows, or the ink of both is measured as one span and its middle fits
  // neither.
  int from_x = 0;
  int to_x = armcoach::canvas_width;
  Ink ink = Ink::Black;
};

// What one screenshot must show. `shot` names the PNG and also the test instance, so it must be
// unique and keep to letters, digits and underscores, as GoogleTest asks of parameter names.
struct Screen {
  const char* shot;
  std::vector<Shown> images;
  std::vector<Text> texts;
  // Areas the screen draws nothing on.
  std::vector<Rect> blank;
};

// Strip heights: a line of each font as drawn on the canvas.
constexpr int title_h = 64;
constexpr int heading_h = 44;
constexpr int body_h = 29;
constexpr int number_h = 95;

// The record pages' labels stand centred on x = 230, their values on x = 510.
constexpr int left_column_end = 420;

// The strip covers rows 230 to 293, so the blank areas that end at row 225 stay clear of it.
Text title() { return {{320, 230}, title_h}; }
// The two columns meet at x = 420 without overlapping: a label is looked for in columns 0 to 419,
// a value from 420 on, so neither shifts the measured middle of the other.
Text body_left(int y) { return {{230, y}, body_h, Align::Center, 0, left_column_end}; }
Text body_right(int y) { return {{510, y}, body_h, Align::Center, left_column_end}; }
// The blank strips cover the same pixels as body_left and body_right, so a row moved from `texts`
// to `blank` is tested for no ink on the very spot where ink was wanted.
Rect left_blank(int y) { return {0, y, left_column_end, body_h}; }
Rect right_blank(int y) { return {left_column_end, y, armcoach::canvas_width - left_column_end, body_h}; }

std::vector<Shown> guide_buttons() { return {{"continue", 0, {320, 750}}, {"done", 0, {320, 850}}}; }

// The exercise's number picks the picture: 2 gives "2_200", frame 0. The two texts are a heading
// and the large number below it, whose strip ends at row 494.
Screen set_screen(const char* name, int exercise) {
  return {name,
          {{std::to_string(exercise) + "_200", 0, {320, 580}},
           {"tutorial", 0, {320, 750}},
           {"done", 0, {320, 850}}},
          {{{320, 285}, heading_h}, {{320, 400}, number_h}},
          {{0, 0, armcoach::canvas_width, 280}}};
}

// The buttons are the same on each guide page, so they come first and the page's own picture is
// appended to them.
Screen guide_page(const char* name, const char* picture) {
  Screen s{name, guide_buttons(), {title(), {{320, 330}, body_h}}, {{0, 0, armcoach::canvas_width, 225}}};
  s.images.push_back({picture, 0, {320, 530}});
  return s;
}

// A page's `rows` log rows, 30 apart from `first_y`: the first `rows_shown` show a day, the rest stay blank.
void log_rows(Screen& s, int first_y, int rows, int rows_shown) {
  // Rows are 30 apart and strips 29 high, so neighbours never share a pixel row: from 480, the
  // first strip ends at 508 and the second starts at 510. With `rows` 5 and `rows_shown` 1, row
  // 480 must hold texts and rows 510 to 600 must be empty.
  for (int j = 0; j < rows; ++j) {
    const int y = first_y + 30 * j;
    if (j < rows_shown) {
      s.texts.push_back(body_left(y));
      s.texts.push_back(body_right(y));
    } else {
      s.blank.push_back(left_blank(y));
      s.blank.push_back(right_blank(y));
    }
  }
}

// Page 1's five log rows: which of them show a day.
Screen record_page_1(const char* name, int rows_shown) {
  // The foot at y = 630 has a text on the right and must be empty on the left, since the first
  // page has none before it to go back to. The log rows, 480 to 600, end just above it.
  Screen s{name,
           {{"fb", 0, {320, 750}}, {"continue", 0, {320, 850}}},
           {{{320, 230}, title_h}, body_left(330), body_right(330), body_left(360), body_right(360), body_left(390),
            body_right(390), body_left(450), body_right(450), body_right(630)},
           {left_blank(630)}};
  log_rows(s, 480, 5, rows_shown);
  return s;
}

// Whether a later page follows: the page then offers "Next >>>" at its foot.
enum class Following { Page, None };

// A later page's ten log rows: which of them show a day.
Screen record_page(const char* name, int rows_shown, Following following) {
  // Ten rows from 360 put the last at 630, so the paging texts move down to 660. The left one is
  // expected on each page built here.
  Screen s{name,
           {{"fb", 0, {320, 750}}, {"continue", 0, {320, 850}}},
           {{{320, 230}, title_h}, body_left(330), body_right(330), body_left(660)},
           {}};
  // The right half of the foot is tested either way, so a last page that still offers a next one
  // fails, as does an earlier page that does not.
  if (following == Following::Page) {
    s.texts.push_back(body_right(660));
  } else {
    s.blank.push_back(right_blank(660));
  }
  log_rows(s, 360, 10, rows_shown);
  return s;
}

// The settings screen's level buttons, 1 to 8, stand at these x on one row.
constexpr std::array<int, 8> level_x{90, 157, 224, 291, 358, 424, 490, 556};

// Both arguments count from 1, while the loops count from 0, hence the + 1. The chosen button is
// expected in frame 0 and the others in frame 1: settings_buttons(3, 8) wants "hard" at x = 500
// and "8" at x = 556 in frame 0.
std::vector<Shown> settings_buttons(int difficulty, int level) {
  std::vector<Shown> b{{"main_menu", 0, {320, 850}}, {"reset_everthing", 0, {320, 750}}};
  const char* difficulties[] = {"easy", "normal", "hard"};
  for (int d = 0; d < 3; ++d) b.push_back({difficulties[d], d + 1 == difficulty ? 0 : 1, {140 + 180 * d, 430}});
  // The x comes from the table because the steps are uneven, 67 up to the fifth button and 66
  // after it.
  for (int l = 0; l < 8; ++l) b.push_back({std::to_string(l + 1), l + 1 == level ? 0 : 1, {level_x.at(l), 600}});
  return b;
}

// One entry for each tour shot tested by ScreenTest, its braces in the order images, texts, blank
// areas. The entries depend on the state the tour has reached: record_1 has five filled log rows
// and record_2 one, so a tour that logs another day needs these counts changed too. The four
// record pages hold 5 + 3 * 10 = 35 log rows.
std::vector<Screen> screens() {
  std::vector<Screen> all{
      {"main_menu",
       {{"training", 0, {320, 640}},
        {"fullversion", 0, {320, 710}},
        {"record", 0, {320, 780}},
        {"setting", 0, {320, 850}},
        {"moreapps", 0, {140, 850}},
        {"fb_icon", 0, {500, 850}}},
       {title()},
       {{0, 0, armcoach::canvas_width, 225}, {0, 900, armcoach::canvas_width, 60}}},
      {"overview",
       {{"progress_bar_1", 0, {320, 450}, true},
        {"1_100", 0, {185, 620}},
        {"2_100", 0, {345, 620}},
        {"3_100", 0, {495, 620}},
        {"start_today", 0, {320, 750}},
        {"main_menu", 0, {320, 850}}},
       {title(),
        {{320, 350}, heading_h},
        {{320, 550}, heading_h - 4},
        {{120, 600}, heading_h, Align::Center, 60, 156},
        {{280, 600}, heading_h, Align::Center, 225, 316},
        {{420, 600}, heading_h, Align::Center, 380, 466}},
       {{0, 0, armcoach::canvas_width, 225}}},
      set_screen("set_1", 1),
      set_screen("set_2", 2),
      set_screen("set_3", 3),
      {"rest",
       {{"continue", 0, {320, 850}}},
       {{{320, 385}, heading_h}, {{320, 480}, number_h}, {{320, 630}, heading_h}},
       {{0, 0, armcoach::canvas_width, 380}, {0, 680, armcoach::canvas_width, 130}}},
      guide_page("guide_1_page_1", "1_startingposition"),
      guide_page("guide_1_page_2", "1_musclecontraction"),
      guide_page("guide_1_page_3", "1_muscleinvolved"),
      guide_page("guide_2_page_1", "2_startingposition"),
      guide_page("guide_2_page_2", "2_musclecontraction"),
      guide_page("guide_2_page_3", "2_muscleinvolved"),
      guide_page("guide_3_page_1", "3_startingposition"),
      guide_page("guide_3_page_2", "3_musclecontraction"),
      guide_page("guide_3_page_3", "3_muscleinvolved"),
      {"feedback",
       {{"too_hard", 0, {320, 650}}, {"just_right", 0, {320, 750}}, {"too_easy", 0, {320, 850}}},
       {title(), {{320, 350}, 4 * body_h}},
       {{0, 350 + 4 * body_h + 4, armcoach::canvas_width, 100}}},
      {"done_for_today",
       {{"fullversion", 0, {320, 750}}, {"continue", 0, {320, 850}}},
       {title(), {{320, 350}, 6 * body_h}},
       {{0, 600, armcoach::canvas_width, 100}}},
      {"level_completed",
       {{"fullversion", 0, {320, 650}}, {"fb", 0, {320, 750}}, {"continue", 0, {320, 850}}},
       {title(), {{320, 350}, 3 * body_h}},
       {{0, 350 + 3 * body_h + 4, armcoach::canvas_width, 150}}},
      {"programme_completed",
       {{"fullversion", 0, {320, 650}}, {"fb", 0, {320, 750}}, {"continue", 0, {320, 850}}},
       {title(), {{320, 350}, 3 * body_h}},
       {{0, 350 + 3 * body_h + 4, armcoach::canvas_width, 150}}},
      record_page_1("record_1", 5),
      record_page("record_2", 1, Following::Page),
      record_page("record_3", 0, Following::Page),
      record_page("record_4", 0, Following::None),
      {"settings",
       settings_buttons(3, 8),
       {title(), {{230, 330}, heading_h, Align::Left}, {{230, 500}, heading_h, Align::Left}},
       {{0, 0, armcoach::canvas_width, 225}, {0, 640, armcoach::canvas_width, 75}}},
      {"reset",
       {{"main_menu", 0, {320, 850}}, {"reset_everthing", 0, {320, 750}}},
       {title(), {{320, 380}, 2 * heading_h}},
       {{0, 480, armcoach::canvas_width, 235}}},
  };
  return all;
}

// Where a text's ink lies inside its strip.
struct InkSpan {
  // The starting values are an inside-out span, so the first ink pixel replaces all four edges.
  // While `pixels` is 0 the edges mean nothing, yet their middle is about half the canvas's width
  // and could pass for centred text, so the count must be checked as well.
  int pixels = 0;
  int left = armcoach::canvas_width;
  int right = -1;
  int top = armcoach::canvas_height;
  int bottom = -1;
};

// Black ink needs its brightest channel under 90, white ink its darkest over 235. Smoothed glyph
// edges in between count as neither, and a strong colour such as (200, 0, 0) is not black, because
// its red is too bright.
bool is_ink(Rgba c, Ink ink) {
  return ink == Ink::Black ? std::max({c.r, c.g, c.b}) < 90 : std::min({c.r, c.g, c.b}) > 235;
}

// The box must lie inside the screenshot, since it is not clipped here. Its right and bottom ends
// are left out, while the span that comes back includes its outermost ink pixels.
InkSpan ink_in(const Picture& screen, Rect box, Ink ink) {
  InkSpan span;
  for (int y = box.y; y < box.y + box.h; ++y) {
    for (int x = box.x; x < box.x + box.w; ++x) {
      if (!is_ink(screen.at(x, y), ink)) continue;
      ++span.pixels;
      span.left = std::min(span.left, x);
      span.right = std::max(span.right, x);
      span.top = std::min(span.top, y);
      span.bottom = std::max(span.bottom, y);
    }
  }
  return span;
}

// GoogleTest finds this by argument lookup, so it must stay in the namespace of Screen. A failing
// test then names its shot instead of dumping the struct's bytes.
void PrintTo(const Screen& s, std::ostream* os) { *os << s.shot; }

class ScreenTest : public ::testing::TestWithParam<Screen> {
 protected:
  // The size must equal the canvas's because the tables' coordinates are used directly as pixel
  // positions. A fatal ASSERT cannot be used in a function that returns a value, so each test
  // asserts loaded() itself before it reads a pixel.
  static const Picture& screen() {
    const Picture& p = shot(GetParam().shot);
    EXPECT_TRUE(p.loaded()) << "no screenshot " << GetParam().shot;
    EXPECT_EQ(p.width(), armcoach::canvas_width);
    EXPECT_EQ(p.height(), armcoach::canvas_height);
    return p;
  }
};

TEST_P(ScreenTest, EveryPictureIsDrawnWholeAtItsCentreInTheFrameTheScreenPicks) {
  const Picture& s = screen();
  ASSERT_TRUE(s.loaded());
  for (const Shown& i : GetParam().images) {
    const Picture& picture = asset(i.image, i.frame);
    ASSERT_TRUE(picture.loaded()) << i.image << " frame " << i.frame;
    // Where text lies over the picture, the centre pixel may belong to a glyph, so it is not
    // compared and the share needed drops from 0.98 to 0.95.
    if (!i.written_over) {
      // The share below tolerates a few wrong pixels anywhere; this one must match, and its
      // message shows both colours, which helps tell a wrong frame from a missing picture.
      const Rgba centre_want = over(picture.at(picture.width() / 2, picture.height() / 2), background);
      const Rgba centre_got = s.at(i.at.x, i.at.y);
      EXPECT_TRUE(near(centre_got, centre_want)) << i.image << ": centre pixel " << describe(centre_got)
                                                 << ", the picture's own is " << describe(centre_want);
    }
    EXPECT_GE(share_shown(s, picture, i.at), i.written_over ? 0.95 : 0.98) << i.image << " frame " << i.frame;
  }
}

TEST_P(ScreenTest, EveryTextStandsWhereTheScreenWritesIt) {
  const Picture& s = screen();
  ASSERT_TRUE(s.loaded());
  for (const Text& t : GetParam().texts) {
    const InkSpan span = ink_in(s, {t.from_x, t.at.y, t.to_x - t.from_x, t.height}, t.ink);
    EXPECT_GE(span.pixels, 20) << "no text at (" << t.at.x << ", " << t.at.y << ")";
    // Without ink the span still has its starting edges, so comparing them would only add a
    // misleading second failure.
    if (span.pixels == 0) continue;
    // Centred text is judged by the middle of its outermost ink, with 4 pixels of slack because
    // glyphs do not fill their advance widths evenly. Left-aligned text must begin at its x or up
    // to 5 pixels after it, which leaves room for the first glyph's own margin.
    if (t.align == Align::Center) {
      EXPECT_NEAR((span.left + span.right) / 2.0, t.at.x, 4.0) << "text at (" << t.at.x << ", " << t.at.y << ")";
    } else {
      EXPECT_GE(span.left, t.at.x) << "text at (" << t.at.x << ", " << t.at.y << ")";
      EXPECT_LE(span.left, t.at.x + 5) << "text at (" << t.at.x << ", " << t.at.y << ")";
    }
  }
}

TEST_P(ScreenTest, WhatTheScreenLeavesEmptyShowsTheBackground) {
  const Picture& s = screen();
  ASSERT_TRUE(s.loaded());
  for (const Rect& b : GetParam().blank) {
    // Pixels are counted first so that an area gives one failure with a total, not one for each
    // pixel. The tolerance of 2, against the usual 8, lets faint drawing show up.
    int drawn = 0;
    for (int y = b.y; y < b.y + b.h; ++y) {
      for (int x = b.x; x < b.x + b.w; ++x) drawn += near(s.at(x, y), background, 2) ? 0 : 1;
    }
    EXPECT_EQ(drawn, 0) << "drawn on inside (" << b.x << ", " << b.y << ", " << b.w << ", " << b.h << ")";
  }
}

INSTANTIATE_TEST_SUITE_P(Tour, ScreenTest, ::testing::ValuesIn(screens()),
                         [](const ::testing::TestParamInfo<Screen>& info) { return std::string(info.param.shot); });

// ------------------------------------------------------------- single screens

TEST(Overview, PercentIsWrittenInWhiteOverTheMiddleOfTheBar) {
  const Picture& s = shot("overview");
  const Picture& bar = asset("progress_bar_1", 0);
  ASSERT_TRUE(s.loaded() && bar.loaded());
  // The bar's corner is found by the same halving as in share_shown, so bar.at(x, y) and the
  // shot's pixel at the same offset belong together.
  const Rect box{320 - bar.width() / 2, 450 - bar.height() / 2, bar.width(), bar.height()};
  // White where the bar itself is dark: the text, not the bar's own light marks.
  int written = 0;
  InkSpan span;
  for (int y = 0; y < box.h; ++y) {
    for (int x = 0; x < box.w; ++x) {
      const Rgba got = s.at(box.x + x, box.y + y);
      // The bar's transparent pixels are skipped too: laid over the white page they are white
      // already, so they would otherwise count as written text.
      if (!is_ink(got, Ink::White) || is_ink(over(bar.at(x, y), background), Ink::White)) continue;
      ++written;
      span.left = std::min(span.left, box.x + x);
      span.right = std::max(span.right, box.x + x);
    }
  }
  EXPECT_GE(written, 60);
  EXPECT_NEAR((span.left + span.right) / 2.0, 320, 4.0);
  // "0 %" is short: it keeps to the middle of the bar.
  EXPECT_GT(span.left, 260);
  // With the check above, the ink must stay within 60 pixels of x = 320 on both sides. A longer
  // percent would need wider limits.
  EXPECT_LT(span.right, 380);
}

TEST(Settings, TheMarkedButtonsPlainlyDifferFromTheOthers) {
  const Picture& s = shot("settings");
  ASSERT_TRUE(s.loaded());
  struct Pair {
    const char* marked = nullptr;
    Point marked_at;
    const char* other = nullptr;
    Point other_at;
  };
  // Each marked button is compared with the first in its row and with its direct neighbour.
  for (const Pair& p : {Pair{"hard", {500, 430}, "easy", {140, 430}}, Pair{"hard", {500, 430}, "normal", {320, 430}},
                        Pair{"8", {556, 600}, "1", {90, 600}}, Pair{"8", {556, 600}, "7", {490, 600}}}) {
    // Marked in frame 0, and far from how it looks unmarked.
    EXPECT_GE(share_shown(s, asset(p.marked, 0), p.marked_at), 0.98) << p.marked;
    // A shot that matches frame 0 by 0.98 and frame 1 by less than 0.6 needs at least 38 in 100
    // pixels that tell two frames of equal size apart, so frames that look alike cannot pass.
    EXPECT_LT(share_shown(s, asset(p.marked, 1), p.marked_at), 0.6) << p.marked;
    EXPECT_GE(share_shown(s, asset(p.other, 1), p.other_at), 0.98) << p.other;
    // The face beside the label: the colour a user sees first.
    const Rgba marked_face = s.at(p.marked_at.x - asset(p.marked, 0).width() / 2 + 8, p.marked_at.y);
    // Eight pixels in from the picture's left edge, on the middle row.
    const Rgba other_face = s.at(p.other_at.x - asset(p.other, 1).width() / 2 + 8, p.other_at.y);
    // near() wants all three channels within the tolerance, so one channel more than 60 apart is
    // enough to count as plainly different.
    EXPECT_FALSE(near(marked_face, other_face, 60))
        << p.marked << " " << describe(marked_face) << ", " << p.other << " " << describe(other_face);
  }
}

TEST(FitnessQuestion, PanelWithItsKeypadCoversTheShadedOverview) {
  using namespace armcoach::dialog_colours;
  const Picture& s = shot("overview_question");
  ASSERT_TRUE(s.loaded());
  // The shade is blended over the plain page colour, so it can be compared only where the overview
  // draws nothing; the four points tested are close to the canvas's corners for that reason.
  const Rgba shaded = over(shade, background);
  for (const Point p : {Point{5, 5}, Point{634, 5}, Point{5, 954}, Point{634, 954}}) {
    EXPECT_TRUE(near(s.at(p.x, p.y), shaded)) << "(" << p.x << ", " << p.y << ") is " << describe(s.at(p.x, p.y));
  }
  const Rect frame = armcoach::panel::frame;
  // One pixel in from the corner still shows the panel's edge colour; ten pixels in, its face.
  EXPECT_TRUE(near(s.at(frame.x + 1, frame.y + 1), panel_edge));
  EXPECT_TRUE(near(s.at(frame.x + 10, frame.y + frame.h - 10), panel_face));

  const InkSpan prompt = ink_in(s, {frame.x, armcoach::panel::prompt_y, frame.w, 2 * body_h}, Ink::Black);
  EXPECT_GE(prompt.pixels, 200);
  // The ink is looked for 4 pixels inside the field on each side, hence the 8 taken off its width
  // and height, to keep the field's outline out of the measured number.
  const Rect field = armcoach::panel::field;
  // The field holds the default, 10.
  const InkSpan number = ink_in(s, {field.x + 4, field.y + 4, field.w - 8, field.h - 8}, Ink::Black);
  EXPECT_GE(number.pixels, 40);
  EXPECT_NEAR((number.left + number.right) / 2.0, 320, 4.0);

  for (const armcoach::PanelKey& key : armcoach::panel::keys) {
    const Rect b = key.box;
    // The OK key has its own face colour and a white label; the other keys share one face and have
    // black labels, so the ink looked for must switch with the face.
    const bool ok = key.role == armcoach::KeyRole::Ok;
    EXPECT_TRUE(near(s.at(b.x + 1, b.y + 1), panel_edge)) << key.label;
    EXPECT_TRUE(near(s.at(b.x + 6, b.y + 6), ok ? ok_face : key_face)) << key.label;
    const InkSpan label = ink_in(s, {b.x + 4, b.y + 4, b.w - 8, b.h - 8}, ok ? Ink::White : Ink::Black);
    EXPECT_GE(label.pixels, 15) << key.label;
    EXPECT_NEAR((label.left + label.right) / 2.0, middle(b).x, 4.0) << key.label;
  }
}

TEST(Message, ConfirmationShowsOverTheRecordPageWithItsTextInTheMiddle) {
  using namespace armcoach::dialog_colours;
  const Picture& s = shot("record_posted");
  ASSERT_TRUE(s.loaded());
  const Rect box = armcoach::SdlDialogs::message_box;
  // The message's face is blended over the page colour, so this value holds only at points where
  // the page beneath is empty.
  const Rgba face = over(message_face, background);
  // Both points are 3 pixels in from their corner: the last column is box.x + box.w - 1, so - 4
  // mirrors the + 3.
  for (const Point p : {Point{box.x + 3, box.y + 3}, Point{box.x + box.w - 4, box.y + box.h - 4}}) {
    EXPECT_TRUE(near(s.at(p.x, p.y), face)) << describe(s.at(p.x, p.y));
  }
  EXPECT_TRUE(near(s.at(box.x - 3, box.y + box.h / 2), background));
  const InkSpan text = ink_in(s, box, Ink::White);
  EXPECT_GE(text.pixels, 300);
  EXPECT_NEAR((text.left + text.right) / 2.0, middle(box).x, 4.0);
  // The slack is wider than across, since the ink's top and bottom depend on which letters rise
  // above or hang below the line.
  EXPECT_NEAR((text.top + text.bottom) / 2.0, middle(box).y, 8.0);
  // The page goes on under the message: its title and its one logged day.
  EXPECT_GE(ink_in(s, {0, 230, armcoach::canvas_width, title_h}, Ink::Black).pixels, 200);
  EXPECT_GE(ink_in(s, {0, 480, left_column_end, body_h}, Ink::Black).pixels, 20);
  EXPECT_EQ(ink_in(s, {0, 510, left_column_end, body_h}, Ink::Black).pixels, 0);
}

TEST(MainMenu, IconShowsOneFrameOfItsLoop) {
  const Picture& s = shot("main_menu");
  ASSERT_TRUE(s.loaded());
  // The icon is animated and the shot may catch it at any of its 8 frames, so the best match
  // decides. That is also why the icon is absent from the main menu's entry in screens(), which
  // names one fixed frame for each picture.
  double best = 0;
  for (int frame = 0; frame < 8; ++frame) {
    const Picture& icon = asset("icon", frame);
    ASSERT_TRUE(icon.loaded()) << frame;
    best = std::max(best, share_shown(s, icon, {320, 450}));
  }
  EXPECT_GE(best, 0.98);
}

// A press band: strict bounds, as the screens test a press.
struct Band {
  // A point is inside when left < x < right and top < y < bottom, so the bounds themselves are
  // outside. The art test also uses this struct for the drawn extent, where the edges are
  // included.
  int left;
  int top;
  int right;
  int bottom;
};

// With strict bounds, -1 lets column 0 in, and the canvas's width as the right bound lets in its
// last column.
constexpr int any_left = -1;
constexpr int any_right = armcoach::canvas_width;

// A picture may be listed several times, once for each place and band it is used with, as
// "fullversion" is.
struct Button {
  std::string image;
  Point at;
  Band band;
};

std::vector<Button> buttons() {
  std::vector<Button> all{
      {"training", {320, 640}, {any_left, 600, any_right, 675}},
      {"fullversion", {320, 710}, {any_left, 675, any_right, 745}},
      {"record", {320, 780}, {any_left, 745, any_right, 815}},
      {"fb_icon", {500, 850}, {430, 815, any_right, 900}},
      {"moreapps", {140, 850}, {any_left, 815, 230, 900}},
      {"setting", {320, 850}, {235, 815, 405, 900}},
      {"too_hard", {320, 650}, {any_left, 600, any_right, 700}},
      {"fullversion", {320, 650}, {any_left, 600, any_right, 700}},
      {"easy", {140, 430}, {60, 400, 220, 460}},
      {"normal", {320, 430}, {240, 400, 400, 460}},
      {"hard", {500, 430}, {420, 400, 580, 460}},
  };
  for (const char* name : {"start_today", "tutorial", "continue", "just_right", "fullversion", "fb", "reset_everthing"}) {
    all.push_back({name, {320, 750}, {any_left, 700, any_right, 800}});
  }
  for (const char* name : {"main_menu", "done", "continue", "too_easy"}) {
    all.push_back({name, {320, 850}, {any_left, 800, any_right, 900}});
  }
  // Each level's band reaches 30 pixels to either side. The closest centres are 66 apart, so
  // neighbouring bands do not overlap: "1" has 60 to 120 and "2" has 127 to 187.
  for (int l = 0; l < 8; ++l) {
    const int x = level_x.at(l);
    all.push_back({std::to_string(l + 1), {x, 600}, {x - 30, 570, x + 30, 630}});
  }
  return all;
}

TEST(Art, EveryButtonSitsInsideItsPressBandInEachFrame) {
  for (const Button& b : buttons()) {
    // Frames are numbered from 0 without gaps, and the first number that has no file ends the
    // loop.
    for (int frame = 0; asset(b.image, frame).loaded(); ++frame) {
      const Picture& picture = asset(b.image, frame);
      // The part a user sees: every pixel that is not fully transparent.
      Band drawn{picture.width(), picture.height(), -1, -1};
      for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
          if (picture.at(x, y).a == 0) continue;
          drawn = {std::min(drawn.left, x), std::min(drawn.top, y), std::max(drawn.right, x), std::max(drawn.bottom, y)};
        }
      }
      const int left = b.at.x - picture.width() / 2;
      const int top = b.at.y - picture.height() / 2;
      const std::string what = b.image + " frame " + std::to_string(frame);
      // The comparisons are strict, like the press test: for "1", centred on 90 with a band of 60
      // to 120, the visible columns must lie within 61 to 119.
      EXPECT_GT(left + drawn.left, b.band.left) << what;
      EXPECT_LT(left + drawn.right, b.band.right) << what;
      EXPECT_GT(top + drawn.top, b.band.top) << what;
      EXPECT_LT(top + drawn.bottom, b.band.bottom) << what;
    }
    // Without this, a misspelt name would end the loop at once and the button would pass with
    // nothing tested.
    EXPECT_TRUE(asset(b.image, 0).loaded()) << b.image;
  }
}

}  // namespace
