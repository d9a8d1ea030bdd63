// The desktop app's own window loop under a virtual display: it starts on the main menu, takes a press
// that comes through SDL's event queue as a user's does, and ends cleanly when the window is closed; and
// the canvas it shows its frames on draws one only when the frame or the dialogs' overlay changed, and keeps a
// text's texture only while frames draw it.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/identity.h"
#include "platform/sdl/desktop_app.h"
#include "training_day/day_snapshot.h"
#include "training_day/training_control_2.h"
#include "tests/recorded_log.h"
#include "tests/support.h"

namespace armcoach {
namespace {

// One window of the canvas's own size for every test, so a window point is the canvas point under it. It
// stays open: an X server resets when its last client leaves, and a window opened meanwhile finds no
// display.
SdlWindow* canvas_sized_window() {
  static const std::unique_ptr<SdlWindow> shared = [] {
    auto opened = SdlWindow::open(WindowSize{canvas_width, canvas_height});
    if (auto* window = std::get_if<std::unique_ptr<SdlWindow>>(&opened)) return std::move(*window);
    ADD_FAILURE() << "no window: " << std::get<std::string>(opened);
    return std::unique_ptr<SdlWindow>();
  }();
  return shared.get();
}

bool draws_image(const Frame& frame, std::string_view name) {
  return std::ranges::any_of(frame.calls, [name](const DrawCall& call) {
    const auto* image = std::get_if<ImageCall>(&call);
    return image != nullptr && image->name == name;
  });
}

void push_button(Uint32 type, Point at, Uint8 button = SDL_BUTTON_LEFT) {
  SDL_Event e{};
  e.type = type;
  e.button.button = button;
  e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
  e.button.x = at.x;
  e.button.y = at.y;
  SDL_PushEvent(&e);
}

void push_motion(Point to) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.state = SDL_BUTTON_LMASK;
  e.motion.x = to.x;
  e.motion.y = to.y;
  SDL_PushEvent(&e);
}

// A mouse button down at `at`, moved through `through`, and up where it ended.
void push_drag(Point at, const std::vector<Point>& through = {}) {
  push_button(SDL_MOUSEBUTTONDOWN, at);
  for (const Point p : through) push_motion(p);
  push_button(SDL_MOUSEBUTTONUP, through.empty() ? at : through.back());
}

void push_click(Point at) { push_drag(at); }

// A finger on a window of the canvas's size, in the 0..1 of the window that SDL gives fingers.
void push_finger(Uint32 type, SDL_FingerID finger, Point at) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.fingerId = finger;
  e.tfinger.x = static_cast<float>(at.x) / static_cast<float>(canvas_width);
  e.tfinger.y = static_cast<float>(at.y) / static_cast<float>(canvas_height);
  SDL_PushEvent(&e);
}

void push_key(SDL_Keycode code, Uint16 mod = KMOD_NONE) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.state = SDL_PRESSED;
  e.key.keysym.sym = code;
  e.key.keysym.mod = mod;
  SDL_PushEvent(&e);
}

void push_quit() {
  SDL_Event e{};
  e.type = SDL_QUIT;
  SDL_PushEvent(&e);
}

// How many pixels of a PNG's rows [top, bottom) are not white.
int inked_pixels(const std::filesystem::path& png, int top, int bottom) {
  SDL_Surface* loaded = IMG_Load(png.string().c_str());
  if (loaded == nullptr) return 0;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (rgba == nullptr) return 0;
  int inked = 0;
  for (int y = std::max(0, top); y < std::min(bottom, rgba->h); ++y) {
    const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::ptrdiff_t>(y) * rgba->pitch;
    for (int x = 0; x < rgba->w; ++x) {
      const std::uint8_t* p = row + static_cast<std::ptrdiff_t>(x) * 4;
      if (p[0] < 200 || p[1] < 200 || p[2] < 200) ++inked;
    }
  }
  SDL_FreeSurface(rgba);
  return inked;
}

TEST(WindowLoop, StartsOnTheMainMenuTakesAPressAndEndsWhenTheWindowCloses) {
  SdlWindow* const window = canvas_sized_window();
  ASSERT_NE(window, nullptr);
  const testing::TempDir data;
  const std::filesystem::path menu_shot = data.path() / "main_menu.png";
  // The main menu's training button and the band it stands on.
  constexpr Point training_button{320, 640};
  constexpr int band_top = 600;
  constexpr int band_bottom = 675;

  Tick pressed_at = 0;
  Tick training_at = 0;
  bool menu_shown = false;
  const int status = run_desktop(*window, {ARMCOACH_ASSETS_DIR, data.path()}, {}, [&](Desktop& desktop) {
    const Runtime& runtime = desktop.app().runtime();
    if (pressed_at == 0 && runtime.scene() == Scene::Start && runtime.now() > guard_ticks &&
        draws_image(desktop.app().frame(), "training")) {
      menu_shown = desktop.canvas().screenshot(menu_shot);
      push_click(training_button);
      pressed_at = runtime.now();
    }
    if (training_at == 0 && runtime.scene() == Scene::Training) {
      training_at = runtime.now();
      push_quit();
    }
    // A loop that never takes the press still ends, and the checks below say what went wrong.
    if (runtime.now() > Tick{10} * ticks_per_second) push_quit();
  });

  EXPECT_EQ(status, 0);
  ASSERT_GT(pressed_at, 0) << "the main menu never came up";
  EXPECT_TRUE(menu_shown) << "the main menu was drawn but never shown in the window";
  EXPECT_GT(inked_pixels(menu_shot, band_top, band_bottom), 1000) << "the window shows no training button";
  EXPECT_GT(training_at, pressed_at) << "the press on the training button did not reach the main menu";
}

// One thing a user does in the window, taken once the screen it is meant for is up and lets presses through.
struct Step {
  const char* what;
  std::string_view screen;
  std::function<void(Desktop&)> act;
};

// What was live when a step was taken.
struct Taken {
  std::string_view what;
  std::uint64_t serial;
  std::string message;
};

// Runs the window loop through `steps` in order, then closes the window; the steps it took.
std::vector<Taken> walk(const std::filesystem::path& data, const std::vector<Step>& steps) {
  std::vector<Taken> taken;
  Tick acted_at = 0;
  bool quitting = false;
  run_desktop(*canvas_sized_window(), {ARMCOACH_ASSETS_DIR, data}, {}, [&](Desktop& desktop) {
    const Runtime& runtime = desktop.app().runtime();
    if (quitting) return;
    // A few ticks for what the last step pushed to take effect, or to show that it took none.
    if (runtime.now() < acted_at + 5) return;
    // One close: a second one would still be queued for the next window loop.
    if (taken.size() == steps.size() || runtime.now() > Tick{20} * ticks_per_second) {
      push_quit();
      quitting = true;
      return;
    }
    const Step& next = steps.at(taken.size());
    const Controller* screen = runtime.live_screen();
    const bool question = desktop.dialogs().question_open();
    const bool ready = next.screen == "question" ? question
                                                 : !question && screen != nullptr && screen->name() == next.screen &&
                                                       screen->guard_open() && runtime.now() > guard_ticks;
    if (!ready) return;
    const std::string* message = desktop.dialogs().message();
    taken.push_back({next.what, screen == nullptr ? 0 : screen->serial(), message == nullptr ? "" : *message});
    next.act(desktop);
    acted_at = runtime.now();
  });
  return taken;
}

void push_up(Uint8 button) { push_button(SDL_MOUSEBUTTONUP, {0, 0}, button); }

// A mouse press delivered on release inside its band; a slide off it, a second finger, Back by Escape and by
// the mouse's back button; the day in progress kept beside the save file and taken up by the next start.
TEST(WindowLoop, PressesOnReleaseInTheirBandOnlyTakesBackAndKeepsTheDayForTheNextStart) {
  ASSERT_NE(canvas_sized_window(), nullptr);
  const testing::TempDir data;
  constexpr Point training{320, 640};
  constexpr Point settings{320, 850};
  constexpr Point start_today{320, 750};
  const auto key = [](SDL_Keycode code) { return [code](Desktop&) { push_key(code); }; };
  const std::vector<Step> steps{
      {"slide off Training onto the icon", "start_control",
       [&](Desktop&) { push_drag(training, {{320, 620}, {320, 560}, {320, 450}}); }},
      {"press Training moving a few pixels inside it", "start_control",
       [&](Desktop&) { push_drag(training, {{323, 643}, {326, 647}}); }},
      {"Escape cancels the fitness question", "question", key(SDLK_ESCAPE)},
      {"Escape on the overview presses Main Menu", "training_control", key(SDLK_ESCAPE)},
      {"a second finger comes and goes while the first is on Settings", "start_control",
       [&](Desktop&) {
         push_finger(SDL_FINGERDOWN, 1, settings);
         push_finger(SDL_FINGERDOWN, 2, training);
         push_finger(SDL_FINGERUP, 2, training);
         push_finger(SDL_FINGERUP, 1, settings);
       }},
      {"the mouse's back button on the settings presses Main Menu", "setting_control",
       [](Desktop&) { push_up(SDL_BUTTON_X1); }},
      {"press Training", "start_control", [&](Desktop&) { push_click(training); }},
      {"cancel the question again", "question", key(SDLK_ESCAPE)},
      {"start the day", "training_control", [&](Desktop&) { push_click(start_today); }},
      {"Escape on the set screen", "training_control_2", key(SDLK_ESCAPE)},
      {"the message it shows", "training_control_2", [](Desktop&) {}},
  };
  const std::vector<Taken> first = walk(data.path(), steps);
  ASSERT_EQ(first.size(), steps.size()) << "stopped before: " << steps.at(first.size()).what;
  EXPECT_EQ(first[1].serial, first[0].serial) << "the slide off Training left the main menu";
  EXPECT_EQ(first.back().message, TrainingControl2::way_out.text());
  EXPECT_TRUE(std::filesystem::exists(data.path() / day_snapshot_file));

  // The next start is on the set screen of the day, no overview and no question in between.
  std::string resumed_on;
  run_desktop(*canvas_sized_window(), {ARMCOACH_ASSETS_DIR, data.path()}, {}, [&](Desktop& desktop) {
    if (!resumed_on.empty()) return;
    if (const Controller* screen = desktop.app().runtime().live_screen()) resumed_on = screen->name();
    push_quit();
  });
  EXPECT_EQ(resumed_on, "training_control_2");
}

// A canvas pixel of a PNG shot at 1:1.
Rgba pixel_of(const std::filesystem::path& png, Point at) {
  SDL_Surface* loaded = IMG_Load(png.string().c_str());
  if (loaded == nullptr) return {};
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (rgba == nullptr) return {};
  const auto* p = static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::ptrdiff_t>(at.y) * rgba->pitch +
                  static_cast<std::ptrdiff_t>(at.x) * 4;
  const Rgba got{p[0], p[1], p[2], p[3]};
  SDL_FreeSurface(rgba);
  return got;
}

TEST(WindowLoop, KeysMoveAVisibleFocusPressTheFocusedBandAndTheTitleFollowsTheScreen) {
  SdlWindow* const window = canvas_sized_window();
  ASSERT_NE(window, nullptr);
  const testing::TempDir data;
  // The main menu's first two bands, Training (600 to 675) and Full Version (675 to 745); the ring runs
  // along the inside of the focused one's edges.
  constexpr Point training_edge{320, 601};
  constexpr Point full_version_edge{320, 676};
  struct Seen {
    std::string title;
    Rgba training;
    Rgba full_version;
  };
  std::vector<Seen> seen;
  std::string training_title;
  // Before any key, then after Tab, Tab and Shift+Tab; then Enter.
  const std::vector<std::pair<SDL_Keycode, Uint16>> keys{
      {SDLK_TAB, KMOD_NONE}, {SDLK_TAB, KMOD_NONE}, {SDLK_TAB, KMOD_LSHIFT}, {SDLK_RETURN, KMOD_NONE}};
  Tick pushed_at = 0;
  const int status = run_desktop(*window, {ARMCOACH_ASSETS_DIR, data.path()}, {}, [&](Desktop& desktop) {
    const Runtime& runtime = desktop.app().runtime();
    // A tick after a key was pushed ran after the loop took it, and its frame is shown.
    const bool ready = runtime.now() > std::max<Tick>(pushed_at, guard_ticks);
    if (runtime.scene() == Scene::Start && ready && seen.size() < keys.size()) {
      const std::filesystem::path shot = data.path() / ("seen" + std::to_string(seen.size()) + ".png");
      if (!desktop.canvas().screenshot(shot)) return;
      seen.push_back({window->title(), pixel_of(shot, training_edge), pixel_of(shot, full_version_edge)});
      const auto [code, mod] = keys.at(seen.size() - 1);
      push_key(code, mod);
      pushed_at = runtime.now();
    }
    if (runtime.scene() == Scene::Training && training_title.empty()) {
      training_title = window->title();
      push_quit();
    }
    if (runtime.now() > Tick{10} * ticks_per_second) push_quit();
  });

  EXPECT_EQ(status, 0);
  ASSERT_EQ(seen.size(), keys.size());
  constexpr Rgba ring = KeyboardFocus::light_ring_colour;
  // Before any key, no ring; the first Tab shows it on Training, the second moves it to Full Version, and
  // Shift+Tab back.
  EXPECT_EQ(seen[0].title, std::string(app_name) + " - Main Menu");
  EXPECT_EQ(seen[0].training, white);
  EXPECT_EQ(seen[1].training, ring);
  EXPECT_EQ(seen[1].full_version, white);
  EXPECT_EQ(seen[2].training, white);
  EXPECT_EQ(seen[2].full_version, ring);
  EXPECT_EQ(seen[3].training, ring);
  // Enter pressed Training, and the title names the screen it opened.
  EXPECT_EQ(training_title, std::string(app_name) + " - Training");
}

TEST(SdlCanvas, ShowsAFrameOnlyWhenItOrTheOverlayChanged) {
  SdlWindow* const window = canvas_sized_window();
  ASSERT_NE(window, nullptr);
  testing::RecordedLog log;
  SdlCanvas canvas(window->renderer(), ARMCOACH_ASSETS_DIR, log);

  const Frame menu{{ImageCall{"icon", 0, {320, 450}},
                    TextCall{Font::Title, {320, 230}, Align::Center, Colour::Black, "Korvel Roz Ivereru"}}};
  Frame other_picture = menu;
  std::get<ImageCall>(other_picture.calls[0]).frame = 1;
  Frame other_text = menu;
  std::get<TextCall>(other_text.calls[1]).text = "Korvel";
  Frame one_call_more = menu;
  one_call_more.calls.emplace_back(ImageCall{"record", 0, {320, 780}});
  Overlay message;
  message.fill({40, 40, 560, 130}, {38, 50, 56, 235});
  message.text(Font::Body, {320, 90}, "A message", Align::Center, white, 520);

  struct Shown {
    const char* what;
    Frame frame;
    Overlay overlay;
    Redraw redraw;
    bool draws;
  };
  const Overlay none;
  // In this order, each compared with the one shown before it.
  const std::vector<Shown> sequence{
      {"the first frame", menu, none, Redraw::Changes, true},
      {"the same frame again", menu, none, Redraw::Changes, false},
      {"a picture's other frame", other_picture, none, Redraw::Changes, true},
      {"back to the first", menu, none, Redraw::Changes, true},
      {"a text changed", other_text, none, Redraw::Changes, true},
      {"a call more", one_call_more, none, Redraw::Changes, true},
      {"an equal frame built anew", one_call_more, none, Redraw::Changes, false},
      {"the overlay comes", one_call_more, message, Redraw::Changes, true},
      {"the same overlay", one_call_more, message, Redraw::Changes, false},
      {"the overlay goes", one_call_more, none, Redraw::Changes, true},
      {"nothing changed but the window", one_call_more, none, Redraw::Whole, true},
  };
  for (const Shown& s : sequence) EXPECT_EQ(canvas.show(s.frame, s.overlay, s.redraw), s.draws) << s.what;
  EXPECT_TRUE(log.lines.empty()) << log.lines.front();
}

// A text drawn frame after frame is rasterised once; one no frame has drawn for the cache's lifetime lets go of
// its texture, so a rest's count, a new number every second, does not gather textures for as long as it runs.
TEST(SdlCanvas, KeepsADrawnTextsTextureAndLetsGoOfOneLongUndrawn) {
  SdlWindow* const window = canvas_sized_window();
  ASSERT_NE(window, nullptr);
  testing::RecordedLog log;
  SdlCanvas canvas(window->renderer(), ARMCOACH_ASSETS_DIR, log);
  const auto count = [](int n) {
    return Frame{{TextCall{Font::Number, {320, 400}, Align::Center, Colour::Black, std::to_string(n)}}};
  };
  const Overlay none;
  for (int i = 0; i < 10; ++i) ASSERT_TRUE(canvas.show(count(5), none, Redraw::Whole));
  EXPECT_EQ(canvas.rasterised_texts(), 1);

  constexpr int numbers = 300;
  for (int n = 100; n < 100 + numbers; ++n) ASSERT_TRUE(canvas.show(count(n), none, Redraw::Changes));
  EXPECT_EQ(canvas.rasterised_texts(), 1 + numbers);
  // Those drawn within the lifetime, and those that outlived it since the last look, once a second.
  EXPECT_LE(canvas.cached_texts(), static_cast<std::size_t>(SdlCanvas::text_lifetime + ticks_per_second + 1));
  // The first went long ago: it is rasterised anew.
  ASSERT_TRUE(canvas.show(count(5), none, Redraw::Changes));
  EXPECT_EQ(canvas.rasterised_texts(), 2 + numbers);
  EXPECT_TRUE(log.lines.empty()) << log.lines.front();
}

// Every pixel of a surface.
std::vector<std::uint32_t> pixels_of(SDL_Surface* surface) {
  std::vector<std::uint32_t> out;
  for (int y = 0; y < surface->h; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(surface->pixels) +
                                                             static_cast<std::ptrdiff_t>(y) * surface->pitch);
    out.insert(out.end(), row, row + surface->w);
  }
  return out;
}

std::size_t differing(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b) {
  if (a.size() != b.size()) return std::max(a.size(), b.size());
  std::size_t n = 0;
  for (std::size_t i = 0; i < a.size(); ++i) n += a[i] != b[i] ? 1 : 0;
  return n;
}

// The canvas on SDL's software renderer, into a surface of any size as into a window of that size: over frames
// in which calls change, appear, move and disappear, drawing only what changed shows every pixel as drawing the
// whole frame again would.
TEST(SdlCanvas, DrawsOnlyWhatChangedAndShowsWhatAWholeRedrawShows) {
  ASSERT_NE(canvas_sized_window(), nullptr);  // SDL and its libraries are up
  const DrawCall title = TextCall{Font::Title, {320, 230}, Align::Center, Colour::Black, "Korvel Roz Ivereru"};
  const DrawCall training = ImageCall{"training", 0, {320, 640}};
  const auto icon = [](int frame, int y = 450) { return DrawCall(ImageCall{"icon", frame, {320, y}}); };
  const auto percent = [](std::string text, int y = 430) {
    return DrawCall(TextCall{Font::Heading, {320, y}, Align::Center, Colour::White, std::move(text)});
  };
  const DrawCall note = TextCall{Font::Body, {60, 300}, Align::Left, Colour::Black, "A note\non two lines"};
  // How much a step draws again: the whole canvas, or only part of it above the training button.
  enum class Drawn { Whole, AboveTraining };
  struct Step {
    const char* what;
    Frame frame;
    Drawn drawn;
  };
  const std::vector<Step> steps{
      {"the first frame", {{title, icon(0), training, percent("0 %")}}, Drawn::Whole},
      {"the icon's next frame", {{title, icon(1), training, percent("0 %")}}, Drawn::AboveTraining},
      {"a text over the icon", {{title, icon(1), training, percent("33 %")}}, Drawn::AboveTraining},
      {"both at once", {{title, icon(2), training, percent("0 %")}}, Drawn::AboveTraining},
      {"a call appears", {{title, note, icon(2), training, percent("0 %")}}, Drawn::AboveTraining},
      {"it moves", {{title, icon(2), note, training, percent("0 %")}}, Drawn::AboveTraining},
      {"the icon moves up", {{title, icon(2, 400), note, training, percent("0 %")}}, Drawn::AboveTraining},
      {"the note disappears", {{title, icon(2, 400), training, percent("0 %")}}, Drawn::AboveTraining},
      {"the text disappears", {{title, icon(2, 400), training}}, Drawn::AboveTraining},
      {"the icon disappears", {{title, training}}, Drawn::AboveTraining},
      {"the title goes under a new icon", {{icon(3, 260), training}}, Drawn::AboveTraining},
  };
  // The canvas's own size, a window a little smaller, one twice the size, and a wide one with margins.
  for (const auto& [w, h] : {std::pair{640, 960}, std::pair{629, 944}, std::pair{1280, 1920}, std::pair{1000, 700}}) {
    SCOPED_TRACE(std::to_string(w) + " x " + std::to_string(h));
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(surface, nullptr);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(renderer, nullptr);
    {
      testing::RecordedLog log;
      SdlCanvas canvas(renderer, ARMCOACH_ASSETS_DIR, log);
      EXPECT_EQ(canvas.shown(), letterbox(w, h));
      const Rect whole{0, 0, canvas.shown().w, canvas.shown().h};
      for (const Step& step : steps) {
        ASSERT_TRUE(canvas.show(step.frame, {}, Redraw::Changes)) << step.what;
        const Rect redrawn = canvas.last_redrawn();
        if (step.drawn == Drawn::AboveTraining) {
          EXPECT_GT(redrawn.w * redrawn.h, 0) << step.what;
          EXPECT_LT(redrawn.y + redrawn.h, whole.h * 600 / 960) << step.what;
        } else {
          EXPECT_EQ(redrawn, whole) << step.what;
        }
        const std::vector<std::uint32_t> shown = pixels_of(surface);
        canvas.show(step.frame, {}, Redraw::Whole);
        EXPECT_EQ(differing(shown, pixels_of(surface)), 0U) << step.what;
      }
      EXPECT_TRUE(log.lines.empty()) << log.lines.front();
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
  }
}

}  // namespace
}  // namespace armcoach
