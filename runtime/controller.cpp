/*
 * Keeps alarms and the input guard as absolute due ticks, which fire_due_alarms clears when their
 * tick comes.
 */
#include "runtime/controller.h"

#include "runtime/runtime.h"

namespace armcoach {

Controller::Controller(std::string_view name, Click click) : name_(name), click_(click) {}

void Controller::set_alarm(Alarm alarm, int ticks) {
  alarms_.at(static_cast<std::size_t>(alarm)) = runtime_->now() + ticks;
}

void Controller::close_guard() {
  guard_open_ = false;
  // Closed in tick 100, the guard opens in tick 115.
  guard_due_ = runtime_->now() + guard_ticks;
}

void Controller::destroy() { runtime_->destroy(*this); }

std::optional<Tick> Controller::next_due() const {
  std::optional<Tick> next = guard_due_;
  for (const std::optional<Tick>& alarm : alarms_) {
    if (alarm && (!next || *alarm < *next)) next = alarm;
  }
  return next;
}

void Controller::fire_due_alarms(Tick now) {
  // Due ticks match by equality, so a tick passed over would leave its guard or alarm pending.
  if (guard_due_ == now) {
    guard_due_.reset();
    guard_open_ = true;
  }
  for (std::size_t i = 0; i < alarms_.size() && alive_; ++i) {
    if (alarms_.at(i) != now) continue;
    // Cleared before the handler runs, so that an alarm it sets again is kept.
    alarms_.at(i).reset();
    on_alarm(static_cast<Alarm>(i));
  }
}

}  // namespace armcoach
