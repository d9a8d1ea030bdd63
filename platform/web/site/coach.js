// The coach's side of the page menu: the Sound and Vibration switches, which the app keeps in its preferences
// file beside the record (so a reload finds them as they were); "Add to calendar", a download of the kept
// reminder as an iCalendar file, in the menu and beside the canvas while a closing screen shows; and which way
// this device brings a reminder.

import { Preference, Switch } from './core.js';

const parts = {
  list: document.getElementById('record-menu-list'),
  sound: document.getElementById('switch-sound'),
  vibration: document.getElementById('switch-vibration'),
  calendar: document.getElementById('record-calendar'),
  calendarAction: document.getElementById('calendar-action'),
  route: document.getElementById('reminder-route'),
};

const ROUTES = {
  background: 'Reminders reach you even while the app is closed.',
  open: 'Reminders show while the app is open, or when you next open it: add one to your calendar to be sure.',
};

// `app` is the module; `keptReminders()` resolves to the kept reminders, `route()` to "background" or "open".
// `text` puts one of the page's texts in its language.
export function installCoach({ app, keptReminders, route, download, showMessage, text }) {
  const switches = [[Preference.sound, parts.sound], [Preference.vibration, parts.vibration]];
  function showSwitches() {
    for (const [name, button] of switches) {
      button.setAttribute('aria-checked', String(app.preference(name) === Switch.on));
    }
  }
  for (const [name, button] of switches) {
    button.addEventListener('click', () => {
      app.setPreference(name, button.getAttribute('aria-checked') === 'true' ? Switch.off : Switch.on);
      showSwitches();
    });
  }

  // The kept reminder furthest ahead, as a file for the calendar.
  async function addToCalendar() {
    const now = Date.now() / 1000;
    const ahead = (await keptReminders()).filter(([, r]) => r.at > now).map(([, r]) => r);
    if (ahead.length === 0) {
      showMessage(text('No reminder is set yet: finishing a training day sets one.'));
      return;
    }
    const r = ahead.reduce((a, b) => (b.at > a.at ? b : a));
    download('armcoach-reminder.ics', 'text/calendar', app.calendarFile(r.at, r.title, r.body, r.tag));
  }
  const calendarFailed = (e) => {
    console.warn('armcoach: no calendar file', e);
    showMessage(text('The reminder cannot be read in this browser.'));
  };
  parts.calendar.addEventListener('click', () => {
    parts.list.hidePopover();
    addToCalendar().catch(calendarFailed);
  });
  parts.calendarAction.addEventListener('click', () => addToCalendar().catch(calendarFailed));

  // Said each time the menu opens, since installing the app or a permission may change it.
  const showRoute = () =>
    route()
      .then((way) => {
        parts.route.textContent = text(ROUTES[way]);
      })
      .catch((e) => console.warn('armcoach: cannot tell how reminders arrive', e));
  parts.list.addEventListener('toggle', (event) => {
    if (event.newState === 'open') showRoute();
  });

  showRoute();
  return {
    // The frame's page-level actions: the calendar's while a closing screen shows.
    show(frame) {
      parts.calendarAction.hidden = !frame.page_actions.includes('add_to_calendar');
    },
    // The switches as the app has them, once it has started (and again when a restore starts it anew).
    showSwitches,
  };
}
