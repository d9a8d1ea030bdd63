// Dialogs inside the window: the integer question as a modal panel over the running app, and messages
// shown over the app without stopping it, gone on a press or after a few seconds.
#pragma once

#include <deque>
#include <optional>
#include <string>

#include "platform/sdl/fixed_step.h"
#include "platform/sdl/number_panel.h"
#include "platform/sdl/sdl_canvas.h"
#include "platform/shared/question_was.h"
#include "runtime/ports/dialogs.h"
#include "runtime/ports/messages.h"

namespace armcoach {

namespace dialog_colours {
// Laid over the app while the question is open.
inline constexpr Rgba shade{0, 0, 0, 140};
inline constexpr Rgba panel_face{255, 255, 255, 255};
inline constexpr Rgba panel_edge{0, 121, 125, 255};
inline constexpr Rgba key_face{224, 242, 241, 255};
inline constexpr Rgba ok_face{0, 121, 125, 255};
inline constexpr Rgba problem_colour{183, 28, 28, 255};
inline constexpr Rgba message_face{38, 50, 56, 235};
}  // namespace dialog_colours

// What a press did to the dialogs: whether the app still gets it.
enum class PressUse { PassOn, Taken };

class SdlDialogs final : public Dialogs {
 public:
  // A message stays this many ticks unless a press ends it sooner.
  static constexpr int message_ticks = 4 * ticks_per_second;
  static constexpr Rect message_box{40, 40, 560, 130};

  void set_answer_sink(AnswerSink sink) { sink_ = std::move(sink); }
  // The language of the panel's own words (its keys, what is wrong with the number typed), which outlives
  // the dialogs; English until it is set.
  void set_words(const Messages& words) { words_ = &words; }

  void ask_integer(RequestId id, std::string_view prompt, std::int64_t initial) override;
  void show_message(std::string_view text) override;

  // While a question is open it takes every press and key; a press otherwise ends the message shown.
  PressUse press(Point p);
  void type(std::string_view text);
  void erase();
  void confirm();
  void cancel();
  // Counts the shown message down, while no question hides it.
  void tick();
  // What they lay over the app's frame now; the canvas measures the message's lines.
  [[nodiscard]] Overlay overlay(SdlCanvas& canvas) const;

  [[nodiscard]] bool question_open() const { return !questions_.empty(); }
  [[nodiscard]] const NumberPanel* question() const { return questions_.empty() ? nullptr : &questions_.front(); }
  [[nodiscard]] const std::string* message() const { return messages_.empty() ? nullptr : &messages_.front().text; }
  // The question asked last of those open.
  [[nodiscard]] std::optional<RequestId> newest_question() const {
    return questions_.empty() ? std::nullopt : std::optional<RequestId>(questions_.back().id());
  }
  // Takes a question off the screen without answering it (a script answers it itself); NotOpen when it was
  // not open.
  QuestionWas close(RequestId id);

 private:
  struct Message {
    std::string text;
    int ticks_left = message_ticks;
  };
  void answer(const AsyncAnswer& a);

  static const English english;
  AnswerSink sink_;
  const Messages* words_ = &english;
  // Questions asked while one is open wait their turn.
  std::deque<NumberPanel> questions_;
  std::deque<Message> messages_;
};

}  // namespace armcoach
