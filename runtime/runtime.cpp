/*
 * Runs controllers one handler at a time and holds back what a handler asks for until no handler
 * is running. A tick sends each phase through `dispatch`, which calls `invoke` per live
 * controller; `depth_` counts the handlers under way. Destroying a controller or changing scene
 * only marks it or fills the pending fields, and `settle` carries that out once `depth_` is back
 * at zero. `generation_` tells a dispatch under way that its scene has been replaced.
 */
#include "runtime/runtime.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace armcoach {

Runtime::Runtime(Audio& audio, Opener open, Settled settled)
    : audio_(audio), open_(std::move(open)), settled_(std::move(settled)) {}

Runtime::~Runtime() = default;

void Runtime::launch() {
  enter(Scene::Start, Opening::Launch);
  settle();
}

void Runtime::tick(const std::function<void()>& begin_frame) {
  ++tick_;

  // The queue is emptied before the loop, so an answer queued by a handler waits for the next tick
  // and cannot disturb this walk. Presses below work the same way.
  for (const AsyncAnswer& answer : std::exchange(answers_, {})) {
    dispatch([&answer](Controller& c) { c.on_answer(answer); });
  }
  dispatch([this](Controller& c) { c.fire_due_alarms(tick_); });
  for (const Point p : std::exchange(presses_, {})) press(p);
  dispatch([](Controller& c) { c.on_tick(); });
  begin_frame();
  dispatch([](Controller& c) { c.on_draw(); });
}

std::optional<Tick> Runtime::ticks_to_next_change() const {
  if (!presses_.empty() || !answers_.empty()) return 1;
  std::optional<Tick> due;
  for (const auto& c : controllers_) {
    if (!c->alive()) continue;
    if (c->ticking() == Ticking::Changes) return 1;
    if (const auto next = c->next_due(); next && (!due || *next < *due)) due = next;
  }
  if (!due) return std::nullopt;
  // At tick 100 an alarm due at 130 gives 30; one due at 100 or earlier still gives 1, never zero
  // or less.
  return std::max<Tick>(1, *due - tick_);
}

void Runtime::press(Point p) {
  dispatch([this, p](Controller& c) {
    if (c.click() == Click::BeforeBands) audio_.play("click");
    c.on_press(p);
    // `on_press` may have ended this controller, but the object stays until the handler returns,
    // so it can still be asked.
    if (c.click() == Click::AfterBands) audio_.play("click");
  });
}

template <class Fn>
void Runtime::dispatch(Fn&& handler) {
  // The count is fixed at the start: with three controllers, a fourth created by a handler sits at
  // index 3 and first hears the next dispatch. A scene change clears the list, so the changed
  // generation stops the walk before another index is read.
  const int generation = generation_;
  const std::size_t n = controllers_.size();
  for (std::size_t i = 0; i < n && generation == generation_; ++i) {
    Controller& c = *controllers_[i];
    if (c.alive()) invoke(c, handler);
  }
  if (generation == generation_) compact();
}

template <class Fn>
void Runtime::invoke(Controller& controller, Fn&& handler) {
  ++depth_;
  handler(controller);
  --depth_;
  if (depth_ == 0) settle();
}

void Runtime::settle() {
  // Repeats because a destroy event or the opening of a scene may itself end controllers or ask
  // for another scene.
  for (;;) {
    run_destroy_events();
    if (!pending_opening_) break;
    const Opening opening = *std::exchange(pending_opening_, std::nullopt);
    for (const auto& c : controllers_) mark_ending(*c);
    // Destroy events must run before the list is cleared, since `ending_` holds plain pointers
    // into it.
    run_destroy_events();
    controllers_.clear();
    enter(pending_scene_, opening);
  }
  if (settled_) settled_();
}

void Runtime::run_destroy_events() {
  while (!ending_.empty()) {
    Controller* c = ending_.front();
    ending_.erase(ending_.begin());
    // Raising the depth keeps a request made in `on_destroy` from starting a nested `settle`; the
    // loop there picks it up.
    ++depth_;
    c->on_destroy();
    --depth_;
  }
}

void Runtime::mark_ending(Controller& controller) {
  // A controller ended twice is queued once, so it gets one destroy event.
  if (!controller.alive_) return;
  controller.alive_ = false;
  ending_.push_back(&controller);
}

void Runtime::enter(Scene scene, Opening opening) {
  ++generation_;
  scene_ = scene;
  if (observer_ != nullptr) observer_->entered(scene, opening);
  ++depth_;
  if (opening == Opening::Resume) {
    // The function is moved out before it runs, so a `resume` asked for inside it can store a new
    // one without replacing the one running.
    std::exchange(pending_open_, {})();
  } else {
    open_(scene, opening);
  }
  --depth_;
}

void Runtime::adopt(std::unique_ptr<Controller> controller) {
  Controller& c = *controller;
  c.runtime_ = this;
  c.serial_ = ++created_;
  controllers_.push_back(std::move(controller));
  invoke(c, [](Controller& created) { created.on_create(); });
}

// A later request before the handler returns overwrites this one, so the last scene asked for
// wins.
void Runtime::change_scene(Scene scene) {
  pending_scene_ = scene;
  pending_opening_ = Opening::Change;
  if (depth_ == 0) settle();
}

void Runtime::resume(Scene scene, std::function<void()> open) {
  pending_scene_ = scene;
  pending_opening_ = Opening::Resume;
  pending_open_ = std::move(open);
  if (depth_ == 0) settle();
}

void Runtime::restart() {
  pending_scene_ = Scene::Start;
  pending_opening_ = Opening::Restart;
  if (depth_ == 0) settle();
}

void Runtime::destroy(Controller& controller) {
  mark_ending(controller);
  if (depth_ == 0) settle();
}

void Runtime::destroy_all(std::string_view name) {
  // Marking leaves the list as it is, so the walk stays valid; destroy events wait for `settle`.
  for (const auto& c : controllers_) {
    if (c->name() == name) mark_ending(*c);
  }
  if (depth_ == 0) settle();
}

std::size_t Runtime::count(std::string_view name) const {
  return static_cast<std::size_t>(std::count_if(controllers_.begin(), controllers_.end(), [name](const auto& c) {
    return c->alive() && c->name() == name;
  }));
}

std::vector<std::string_view> Runtime::live_names() const {
  std::vector<std::string_view> names;
  for (const auto& c : controllers_) {
    if (c->alive()) names.push_back(c->name());
  }
  return names;
}

std::vector<LabelledBand> Runtime::live_bands() const {
  std::vector<LabelledBand> bands;
  for (const auto& c : controllers_) {
    if (!c->alive()) continue;
    std::vector<LabelledBand> own = c->labelled_bands();
    bands.insert(bands.end(), std::make_move_iterator(own.begin()), std::make_move_iterator(own.end()));
  }
  return bands;
}

const Controller* Runtime::live_screen() const {
  const auto newest = std::find_if(controllers_.rbegin(), controllers_.rend(),
                                   [](const auto& c) { return c->alive() && !c->labelled_bands().empty(); });
  return newest == controllers_.rend() ? nullptr : newest->get();
}

void Runtime::compact() {
  std::erase_if(controllers_, [](const auto& c) { return !c->alive(); });
}

}  // namespace armcoach
