// Every screen's texts in every language fit where the screen puts them, measured as the desktop measures
// them (SDL_ttf on the bundled fonts, at the desktop's sizes): a translated text stays on the canvas, meets no
// text or picture that its English text does not meet, and its font has a glyph for each of its letters.
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "language/languages.h"
#include "platform/headless/driver.h"
#include "platform/posix/catalogue_file.h"
#include "platform/sdl/number_panel.h"
#include "platform/sdl/sdl_canvas.h"

namespace armcoach {
namespace {

using Json = nlohmann::ordered_json;

// A box in canvas pixels with its origin at the top left; the right and bottom edges, x + w and y
// + h, lie just outside it.
struct Rect {
  int x, y, w, h;
  // Strict comparisons, so boxes that only touch do not meet: one from x 0 with width 10 and one
  // starting at x 10 fail on 10 < 10.
  [[nodiscard]] bool meets(const Rect& o) const {
    return x < o.x + o.w && o.x < x + w && y < o.y + o.h && o.y < y + h;
  }
  // A box may end exactly on the canvas's far edge, as that edge is not part of the box.
  [[nodiscard]] bool on_canvas() const { return x >= 0 && y >= 0 && x + w <= canvas_width && y + h <= canvas_height; }
};

// Holds SDL_ttf and the open fonts for its lifetime, and caches picture sizes. Check ready()
// before measuring any text, since a font that failed to open stays null here.
class Measure {
 public:
  Measure() {
    TTF_Init();
    for (std::size_t i = 0; i < font_styles.size(); ++i) {
      const std::string path = std::string(ARMCOACH_ASSETS_DIR) + "/fonts/" + std::string(font_styles.at(i).file) + ".ttf";
      fonts_.at(i) = TTF_OpenFont(path.c_str(), font_styles.at(i).size);
    }
  }
  // The fonts have to be closed while SDL_ttf is still up, so TTF_Quit comes last.
  ~Measure() {
    for (TTF_Font* f : fonts_) {
      if (f != nullptr) TTF_CloseFont(f);
    }
    TTF_Quit();
  }
  // The destructor closes the fonts and shuts SDL_ttf down, so a copy would close the same fonts
  // twice.
  Measure(const Measure&) = delete;
  Measure& operator=(const Measure&) = delete;
  Measure(Measure&&) = delete;
  Measure& operator=(Measure&&) = delete;

  // The characters of a text that the call's font has no glyph for.
  std::string missing_glyphs(const Json& call) {
    TTF_Font* font = fonts_.at(font_index(call.at("font")));
    const std::string text = call.at("text");
    std::string missing;
    for (std::size_t i = 0; i < text.size();) {
      const auto lead = static_cast<unsigned char>(text[i]);
      // The lead byte of a UTF-8 character tells its length in bytes, 1 to 4.
      const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
      // The shift leaves the lead byte's payload bits, and each further byte adds six. For bytes
      // C3 A9 the length is 2 and the mask 0x1F, so 3 shifted by six and joined with 0x29 gives
      // U+00E9.
      Uint32 point = length == 1 ? lead : lead & (0x7FU >> length);
      // The second bound stops a character cut off at the end of the text from reading past it.
      for (std::size_t k = 1; k < length && i + k < text.size(); ++k) {
        point = (point << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3FU);
      }
      // A line break is never drawn, as box() splits the text there, so it needs no glyph. A
      // missing character is listed once for each time it occurs.
      if (point != '\n' && TTF_GlyphIsProvided32(font, point) == 0) missing += text.substr(i, length);
      i += length;
    }
    return missing;
  }

  [[nodiscard]] bool ready() const {
    return std::all_of(fonts_.begin(), fonts_.end(), [](TTF_Font* f) { return f != nullptr; });
  }

  // The box a call covers: a text's lines one line skip apart, as the canvas renders them; a picture's size.
  Rect box(const Json& call) {
    const int x = call.at("x");
    const int y = call.at("y");
    if (call.at("kind") == "image") {
      const auto [w, h] = picture_size(call.at("name"), call.at("frame"));
      // A picture's x and y are its centre, whereas a text's y is its top.
      return {x - w / 2, y - h / 2, w, h};
    }
    TTF_Font* font = fonts_.at(font_index(call.at("font")));
    const std::string text = call.at("text");
    int widest = 0;
    int lines = 0;
    std::istringstream in(text);
    // An empty line between two others still counts towards the height, but a line break at the
    // very end adds no line, and an empty text has height 0.
    for (std::string line; std::getline(in, line);) {
      int w = 0;
      int h = 0;
      if (!line.empty()) TTF_SizeUTF8(font, line.c_str(), &w, &h);
      widest = std::max(widest, w);
      ++lines;
    }
    const int h = lines * TTF_FontLineSkip(font);
    // A centred text is placed by its widest line: at x 320 with a widest line of 200 the box runs
    // from 220 to 420. Any other alignment starts at x.
    return {call.at("align") == "center" ? x - widest / 2 : x, y, widest, h};
  }

 private:
  // The numbers are positions in fonts_, which follows the order of font_styles, so a change of
  // order there must be made here too. An unknown name throws.
  static std::size_t font_index(const std::string& name) {
    const std::map<std::string, std::size_t> index{{"number", 0}, {"title", 1}, {"heading", 2}, {"body", 3}};
    return index.at(name);
  }
  std::pair<int, int> picture_size(const std::string& name, int frame) {
    const std::string key = name + "/" + std::to_string(frame);
    if (const auto it = sizes_.find(key); it != sizes_.end()) return it->second;
    const std::string path = std::string(ARMCOACH_ASSETS_DIR) + "/images/" + key + ".png";
    SDL_Surface* s = IMG_Load(path.c_str());
    std::pair<int, int> size{0, 0};
    if (s != nullptr) {
      size = {s->w, s->h};
      SDL_FreeSurface(s);
    } else {
      ADD_FAILURE() << "no picture " << path;
    }
    // A picture that failed to load is kept as 0 by 0, so it is reported once for each Measure and
    // not again on every frame.
    return sizes_[key] = size;
  }

  std::array<TTF_Font*, 4> fonts_{};
  std::map<std::string, std::pair<int, int>> sizes_;
};

// The frames of the tour, one for each of its screenshots.
std::vector<Json> tour_frames(const std::vector<std::string>& options) {
  std::ifstream file(TOUR_SCRIPT);
  std::stringstream script;
  script << file.rdbuf();
  // Takes the screenshot and bands commands out of the script but keeps their line breaks, so the
  // other commands stay on their own lines.
  std::istringstream in(std::regex_replace(script.str(), std::regex("^(screenshot|bands) .*$|^bands$", std::regex::multiline), ""));
  // The process id keeps test processes that run at the same time out of each other's data.
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("armcoach-fit-" + std::to_string(::getpid()));
  // Cleared before the run as well as after it, so that no run starts from what an earlier one
  // saved.
  std::filesystem::remove_all(dir);
  std::vector<std::string> args{"--data-dir", dir.string()};
  args.insert(args.end(), options.begin(), options.end());
  std::ostringstream out;
  std::ostringstream err;
  EXPECT_EQ(run_driver(args, in, out, err), 0) << err.str();
  std::filesystem::remove_all(dir);
  std::vector<Json> frames;
  std::istringstream lines(out.str());
  for (std::string line; std::getline(lines, line);) {
    Json j = Json::parse(line);
    // The driver's output has one JSON value a line; only those that carry draw calls are frames.
    if (j.contains("calls")) frames.push_back(std::move(j));
  }
  return frames;
}

// Call i of a translated frame is compared with call i of the same English frame, so both runs
// must give as many frames and as many calls in each. The English layout is the yardstick: an
// overlap or overhang it already has is allowed in the translation.
TEST(TextFit, EveryTextOfEveryLanguageFitsWhereItsEnglishTextFits) {
  Measure measure;
  ASSERT_TRUE(measure.ready());
  const std::vector<Json> english = tour_frames({});
  // Without this, a tour that gave no frames would pass, as the loops below would have nothing to
  // check.
  ASSERT_GT(english.size(), 20U);
  for (const Language& language : languages) {
    if (language.code == english_code) continue;
    const std::vector<Json> other = tour_frames({"--lang", std::string(language.code)});
    ASSERT_EQ(other.size(), english.size()) << language.code;
    for (std::size_t f = 0; f < english.size(); ++f) {
      const Json& e = english[f].at("calls");
      const Json& o = other[f].at("calls");
      ASSERT_EQ(e.size(), o.size());
      std::vector<Rect> e_boxes;
      std::vector<Rect> o_boxes;
      for (std::size_t i = 0; i < e.size(); ++i) {
        e_boxes.push_back(measure.box(e[i]));
        // All boxes of a frame are measured first, because each text is then held against every
        // other call, before and after it.
        o_boxes.push_back(measure.box(o[i]));
      }
      for (std::size_t i = 0; i < o.size(); ++i) {
        if (o[i].at("kind") != "text") continue;
        const std::string said = o[i].at("text");
        EXPECT_EQ(measure.missing_glyphs(o[i]), "") << language.code << ": " << said;
        EXPECT_TRUE(!e_boxes[i].on_canvas() || o_boxes[i].on_canvas()) << language.code << " leaves the canvas: " << said;
        for (std::size_t j = 0; j < o.size(); ++j) {
          // The other call may be a picture or a text. Two texts that newly meet are reported
          // twice, once from each side.
          if (j == i || e_boxes[i].meets(e_boxes[j])) continue;
          EXPECT_FALSE(o_boxes[i].meets(o_boxes[j]))
              << language.code << ", frame " << f << ": \"" << said << "\" meets " << o[j].dump();
        }
      }
    }
  }
}

struct NoLog final : Log {
  void line(std::string_view /*text*/) override {}
};

// The desktop's number panel draws its own words: each key's label inside its key, and what is wrong with the
// number typed inside the panel, in every language.
TEST(TextFit, TheNumberPanelsWordsFitItInEveryLanguage) {
  Measure measure;
  ASSERT_TRUE(measure.ready());
  NoLog log;
  // Builds a call with the fields that box() and missing_glyphs() read. The position can be 0, 0
  // because only the width and the letters are checked.
  const auto text_call = [](std::string_view font, std::string_view text) {
    return Json{{"kind", "text"}, {"font", font}, {"x", 0}, {"y", 0}, {"align", "center"}, {"text", text}};
  };
  for (const Language& language : languages) {
    if (language.code == english_code) continue;
    const auto catalogue = read_catalogue(ARMCOACH_LOCALE_DIR, language, log);
    ASSERT_TRUE(catalogue) << language.code;
    for (const PanelKey& key : panel::keys) {
      const Json call = text_call("heading", catalogue->text(key.label));
      // The label has to be at least 8 pixels narrower than its key, so that it does not run up to
      // the edges.
      EXPECT_LE(measure.box(call).w, key.box.w - 8) << language.code << ": " << call.at("text");
      EXPECT_EQ(measure.missing_glyphs(call), "") << language.code;
    }
    for (const Problem p : {Problem::Empty, Problem::NotANumber, Problem::TooLarge, Problem::TooSmall}) {
      const Json call = text_call("body", catalogue->text(problem_text(p)));
      // The English text is also what the catalogue is asked for, so getting the same text back
      // counts as untranslated. The key labels above have no such check.
      EXPECT_NE(call.at("text"), problem_text(p)) << language.code << " leaves a problem in English";
      EXPECT_LE(measure.box(call).w, panel::frame.w - 16) << language.code << ": " << call.at("text");
    }
  }
}

}  // namespace
}  // namespace armcoach

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
