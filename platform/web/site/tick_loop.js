// The app's clock on the page. A timer runs the ticks that are due by the page's clock and is set again for
// when the app says to call next; a tick that changed the frame draws it in the same callback. A tick that
// changed nothing thus costs the browser no rendering, which an animation frame for each tick would. While
// the app changes nothing before a later tick (the main menu, whose icon the browser runs), the timer sleeps
// until then and the ticks that waited run together; whatever comes to the app wakes it at once. A hidden page
// runs no ticks (a hidden page's timers are throttled, and a slow timer's ticks would count as lost): when it
// shows again, every tick it missed runs at once.

// `runDueTicks(now)` runs the app and says how long until it is to be called again; `hidden()` tells it the
// page went; `shown()` runs each time the page shows again. The loop's `wake()` calls the app at once and sets
// the timer anew: after anything that came to the app (a press, an answer, another theme).
export function startTicks({ runDueTicks, hidden, shown }) {
  let timer = null;
  const run = () => {
    clearTimeout(timer);
    timer = null;
    if (document.visibilityState === 'hidden') return;
    const wait = runDueTicks(performance.now());
    timer = setTimeout(run, Math.max(0, wait + 1));
  };
  document.addEventListener('visibilitychange', () => {
    if (document.visibilityState === 'hidden') {
      hidden();
      clearTimeout(timer);
      timer = null;
    } else {
      if (timer === null) run();
      shown();
    }
  });
  run();
  return { wake: run };
}
