/*
 * Carries one share from login to answer. An alarm drives `poll`, which asks for a login, waits or
 * posts, depending on the SDK's status. Posting sets no further alarm: from then on only the
 * answer with the id in `post_` moves the controller on, to a message and its own end. The global
 * `AskedForLogin` separates a refusal of this controller's login from one that was there before.
 */
#include "services/share_controller.h"

#include "programme/number_text.h"

namespace armcoach {

namespace {
constexpr int first_poll_ticks = 1;
constexpr int poll_ticks = ticks_per_second;
}  // namespace

void ShareController::on_create() {
  ports().facebook.init();
  // With 0 here, a first poll that finds `Denied` still asks for a login, which sets 1; `Denied`
  // on a later poll then ends the controller.
  globals().AskedForLogin = 0;
  permissions_ = std::vector<std::string>{"publish_stream"};
  set_alarm(Alarm::First, first_poll_ticks);
}

void ShareController::on_alarm(Alarm /*alarm*/) { poll(); }

void ShareController::on_answer(const AsyncAnswer& answer) {
  // Answers go to every live controller, so those to other requests, or any that come before a
  // post, are passed over.
  if (!post_ || answer.id != *post_) return;
  ports().dialogs.show_message(tr(answer.outcome == Outcome::Ok ? posted_message : not_posted_message));
  destroy();
}

// `ask_for_login` dereferences the permissions, so it must not run after this.
void ShareController::on_destroy() { permissions_.reset(); }

// Fills the two counted phrases first, each with its own plural, and then puts them into the
// sentence as whole pieces, so a translation can order them freely.
std::string ShareController::record_sentence(const Record& record) const {
  // Each count takes its own plural form; English writes both the same whatever the number.
  const std::string reps =
      filled(tr_count("{reps} reps", "{reps} reps", count_of(record.total)), {{"reps", number_text(record.total)}});
  const std::string days = filled(tr_count("{days} training days", "{days} training days", count_of(record.days)),
                                  {{"days", number_text(record.days)}});
  std::string totals = filled(tr("I have done a total of {reps} of arms workout in {days}."),
                              {{"reps", reps}, {"days", days}});
  if (sentence_ == Sentence::Totals) return totals;
  // `level` still holds the level of the day just rated while a completion screen is up.
  return filled(tr("I have finished level {level}. "), {{"level", std::to_string(globals().level)}}) + totals;
}

void ShareController::poll() {
  const LoginStatus status = ports().facebook.status();
  ports().log.line("facebook status: " + std::string(status_text(status)));
  switch (status) {
    case LoginStatus::Authorised:
      post();
      // Leaves without setting the alarm again, so the post is sent once.
      return;
    case LoginStatus::Idle:
    case LoginStatus::Failed:
      ask_for_login();
      break;
    case LoginStatus::Denied:
      // A login was asked for since the last share controller was created, and refused: give up quietly.
      if (globals().AskedForLogin == 1) {
        destroy();
        return;
      }
      ask_for_login();
      break;
    case LoginStatus::InProgress:
      break;
  }
  // Reached while a login is wanted or under way; `Idle` and `Failed` ask again at every poll,
  // with no limit on the tries.
  set_alarm(Alarm::First, poll_ticks);
}

void ShareController::ask_for_login() {
  ports().facebook.login(*permissions_);
  globals().AskedForLogin = 1;
}

void ShareController::post() {
  // The id is stored before sending, so that `on_answer` can match the reply.
  post_ = app().new_request();
  ports().facebook.send(*post_, {"me/feed", "POST", post_fields()});
}

std::map<std::string, std::string> ShareController::post_fields() const {
  Record record;
  {
    // `file` lives for the two reads only and is gone before the text is composed.
    const SaveAccess file = app().save_file().open();
    record.total = file.read(save::Total);
    record.days = file.read(save::Day);
  }
  const Settings& s = app().settings();
  return {
      {"message", record_sentence(record)}, {"picture", s.post_picture}, {"link", s.post_link},
      {"name", s.post_name},                {"caption", s.post_caption}, {"description", tr(s.post_description)},
  };
}

}  // namespace armcoach
