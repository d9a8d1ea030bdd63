/*
 * Holds two first-in, first-out queues, one of questions and one of messages, and only the front
 * of each is on screen. Presses and keys go to the front question; once it yields an answer it
 * leaves the queue and the answer goes to the sink. With no question open, a press or enough ticks
 * removes the front message. The overlay is built afresh from this state on each call and changes
 * none of it.
 */
#include "platform/sdl/sdl_dialogs.h"

#include <algorithm>

namespace armcoach {

namespace {

using namespace dialog_colours;

// The edge colour fills the whole box and the face covers all but 3 units on each side, so a box
// 100 wide gets a face 94 wide.
void outlined(Overlay& overlay, Rect box, Rgba face, Rgba edge) {
  overlay.fill(box, edge);
  overlay.fill({box.x + 3, box.y + 3, box.w - 6, box.h - 6}, face);
}

}  // namespace

void SdlDialogs::ask_integer(RequestId id, std::string_view prompt, std::int64_t initial) {
  questions_.emplace_back(id, std::string(prompt), initial);
}

const English SdlDialogs::english;

void SdlDialogs::show_message(std::string_view text) { messages_.push_back({std::string(text)}); }

PressUse SdlDialogs::press(Point p) {
  // A press that yields no answer is still taken, so nothing under the open panel reacts to it.
  if (!questions_.empty()) {
    if (const auto a = questions_.front().press(p)) answer(*a);
    return PressUse::Taken;
  }
  if (messages_.empty()) return PressUse::PassOn;
  messages_.pop_front();
  // A press on the message only ends it; elsewhere the app gets it too.
  return message_box.contains(p) ? PressUse::Taken : PressUse::PassOn;
}

void SdlDialogs::type(std::string_view text) {
  if (!questions_.empty()) questions_.front().type(text);
}

void SdlDialogs::erase() {
  if (!questions_.empty()) questions_.front().erase();
}

void SdlDialogs::confirm() {
  if (questions_.empty()) return;
  if (const auto a = questions_.front().confirm()) answer(*a);
}

void SdlDialogs::cancel() {
  if (!questions_.empty()) answer(questions_.front().cancel());
}

void SdlDialogs::answer(const AsyncAnswer& a) {
  // Removed before the sink runs, so a sink that looks at the dialogs or asks again no longer
  // finds the answered question in front.
  questions_.pop_front();
  if (sink_) sink_(a);
}

QuestionWas SdlDialogs::close(RequestId id) {
  // Searches the whole queue, so a question still waiting its turn can be withdrawn too; the sink
  // is not called.
  const auto closed = std::erase_if(questions_, [id](const NumberPanel& q) { return q.id() == id; });
  return closed > 0 ? QuestionWas::Open : QuestionWas::NotOpen;
}

void SdlDialogs::tick() {
  // The question's shade covers the message, so its time runs only once it can be read.
  if (!questions_.empty()) return;
  if (!messages_.empty() && --messages_.front().ticks_left <= 0) messages_.pop_front();
}

Overlay SdlDialogs::overlay(SdlCanvas& canvas) const {
  Overlay overlay;
  if (!messages_.empty()) {
    const std::string& text = messages_.front().text;
    const int wrap = message_box.w - 40;
    // The text stands in the middle of the box, however many lines it wraps to.
    const int height = canvas.text_height(Font::Body, text, white, wrap);
    // A text 50 high starts at 40 + (130 - 50) / 2 = 80; one taller than the box starts at its top
    // edge, 40.
    const int top = message_box.y + std::max(0, (message_box.h - height) / 2);
    overlay.fill(message_box, message_face);
    overlay.text(Font::Body, {message_box.x + message_box.w / 2, top}, text, Align::Center, white, wrap);
  }
  if (questions_.empty()) return overlay;
  const NumberPanel& q = questions_.front();
  // Calls are drawn in order, so the shade must follow the message to dim it and precede the panel
  // to leave it bright.
  overlay.fill({0, 0, canvas_width, canvas_height}, shade);
  outlined(overlay, panel::frame, panel_face, panel_edge);
  overlay.text(Font::Body, {canvas_width / 2, panel::prompt_y}, q.prompt(), Align::Center, black,
               panel::prompt_width);
  outlined(overlay, panel::field, panel_face, panel_edge);
  overlay.text(Font::Heading, {canvas_width / 2, panel::field.y + 12}, q.field(), Align::Center, black);
  const std::string problem(words_->text(problem_text(q.problem())));
  overlay.text(Font::Body, {canvas_width / 2, panel::problem_y}, problem, Align::Center, problem_colour);
  for (const PanelKey& key : panel::keys) {
    const bool ok = key.role == KeyRole::Ok;
    outlined(overlay, key.box, ok ? ok_face : key_face, panel_edge);
    overlay.text(Font::Heading, {key.box.x + key.box.w / 2, key.box.y + key.box.h / 2 - 22},
                 std::string(words_->text(key.label)), Align::Center, ok ? white : black);
  }
  return overlay;
}

}  // namespace armcoach
