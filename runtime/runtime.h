// The scene runtime: live controllers in creation order, the five phases of a tick, scene changes.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "runtime/controller.h"
#include "runtime/ports/audio.h"
#include "runtime/ports/dialogs.h"
#include "runtime/scene.h"

namespace armcoach {

// How a scene is entered, so the app can open it: launch and restart start the app anew; a resumed scene
// opens with the controllers it had.
enum class Opening { Launch, Change, Restart, Resume };

// Told of every scene the runtime enters (the headless driver records them).
class SceneObserver {
 public:
  virtual ~SceneObserver() = default;
  virtual void entered(Scene scene, Opening opening) = 0;
};

class Runtime {
 public:
  // `open` creates a scene's opening controllers; it runs whenever a scene is entered.
  using Opener = std::function<void(Scene, Opening)>;
  // Runs each time the outermost handler has returned and what it asked for (a scene change, a restart, the
  // destroy events) has taken effect: the end of everything one event did.
  using Settled = std::function<void()>;

  Runtime(Audio& audio, Opener open, Settled settled = {});
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;
  Runtime(Runtime&&) = delete;
  Runtime& operator=(Runtime&&) = delete;

  void set_observer(SceneObserver* observer) { observer_ = observer; }

  // Enters the start scene, before the first tick.
  void launch();
  void queue_press(Point press) { presses_.push_back(press); }
  void queue_answer(const AsyncAnswer& answer) { answers_.push_back(answer); }
  // Runs one tick: answers, alarms, presses, the tick event, drawing.
  void tick(const std::function<void()>& begin_frame);

  // Creates a controller and runs its create event at once.
  template <class T, class... Args>
  T& create(Args&&... args) {
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T& controller = *owned;
    adopt(std::move(owned));
    return controller;
  }

  // Both take effect when the handler that asks for them returns.
  void change_scene(Scene scene);
  void restart();
  // A scene change in which `open` creates the scene's controllers instead of its opening ones: a day taken
  // up again at the screen it was on.
  void resume(Scene scene, std::function<void()> open);

  void destroy(Controller& controller);
  void destroy_all(std::string_view name);
  [[nodiscard]] std::size_t count(std::string_view name) const;
  [[nodiscard]] std::vector<std::string_view> live_names() const;
  // The bands of every live controller, in creation order: what a front end offers to press now.
  [[nodiscard]] std::vector<LabelledBand> live_bands() const;
  // The newest live controller with bands: the screen a user is on. Null while none is live.
  [[nodiscard]] const Controller* live_screen() const;

  [[nodiscard]] Tick now() const { return tick_; }
  // How many ticks from now the app may next change what is seen or heard: 1 while a press or an answer
  // waits or a live controller's ticks change it; else until the first alarm or guard falls due. None when
  // every live controller is quiet and nothing is due.
  [[nodiscard]] std::optional<Tick> ticks_to_next_change() const;
  [[nodiscard]] Scene scene() const { return scene_; }

 private:
  void adopt(std::unique_ptr<Controller> controller);
  // Runs one handler of one controller, then whatever it asked for once no handler is running.
  template <class Fn>
  void invoke(Controller& controller, Fn&& handler);
  // Runs what the outermost handler asked for, then tells the `Settled` hook.
  void settle();
  void run_destroy_events();
  // Ends a controller without running anything yet: it gets no further event but its destroy event.
  void mark_ending(Controller& controller);
  void enter(Scene scene, Opening opening);
  // Sends an event to every controller alive when the dispatch begins, in creation order.
  template <class Fn>
  void dispatch(Fn&& handler);
  void press(Point press);
  void compact();

  Audio& audio_;
  Opener open_;
  Settled settled_;
  SceneObserver* observer_ = nullptr;
  std::vector<std::unique_ptr<Controller>> controllers_;
  std::vector<Controller*> ending_;
  std::vector<Point> presses_;
  std::vector<AsyncAnswer> answers_;
  std::optional<Opening> pending_opening_;
  Scene pending_scene_ = Scene::Start;
  std::function<void()> pending_open_;
  Scene scene_ = Scene::Start;
  Tick tick_ = 0;
  int depth_ = 0;
  std::uint64_t created_ = 0;
  // Counts scene entries, so a dispatch stops when the controllers it walks are all gone.
  int generation_ = 0;
};

}  // namespace armcoach
