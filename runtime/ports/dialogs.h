// Dialogs that never block the event thread: questions are answered later, by request id.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

namespace armcoach {

// Names one outstanding request (a question, a network call) across every port that answers later.
using RequestId = std::int64_t;

enum class Outcome { Ok, Cancelled, Failed };

// The late answer to a request, delivered to every live controller at the start of a tick.
struct AsyncAnswer {
  RequestId id = 0;
  Outcome outcome = Outcome::Ok;
  std::int64_t value = 0;
  friend constexpr bool operator==(const AsyncAnswer&, const AsyncAnswer&) = default;
};

// Where a platform's dialogs and SDKs hand their late answers: the app's queue.
using AnswerSink = std::function<void(const AsyncAnswer&)>;

class Dialogs {
 public:
  virtual ~Dialogs() = default;
  virtual void ask_integer(RequestId id, std::string_view prompt, std::int64_t initial) = 0;
  // Shown over the app; the app goes on at once.
  virtual void show_message(std::string_view text) = 0;
};

}  // namespace armcoach
