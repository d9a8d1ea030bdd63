// A reminder as an iCalendar file (RFC 5545) that any phone's or desktop's calendar takes in: one event at the
// reminder's time with a display alarm as it starts, so that a device which cannot wake the app still reminds
// the user. Times are written in UTC, which every calendar shows in its own zone.
#pragma once

#include <string>

#include "runtime/ports/notifications.h"

namespace armcoach {

// `made_at` is the file's stamp. The event's identity follows from the reminder alone, so the same reminder
// added twice updates one event instead of making two.
std::string calendar_text(const Reminder& reminder, DateTime made_at);

// How long the event lasts in a calendar's view: about a training day's three sets and two rests.
inline constexpr int calendar_event_minutes = 15;

}  // namespace armcoach
