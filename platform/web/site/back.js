// The browser's Back inside the app. The app keeps one history entry of its own over the page's, so Back (the
// gesture, the button, Alt+Left) comes to the page as a popstate and leaves nobody on another page: an open
// dialog is cancelled, or the app presses the screen's back band or says the way out, and the entry is put
// back. On the main menu Back leaves the app, as it leaves any page.

const entry = { armcoach: 'in the app' };

// Only an entry made while the user acts counts for Back: WebKit (Safari, and WebKitGTK 2.50) passes over an
// entry a page made by itself, so Back left the app from any screen. These are the acts that let a page act
// for the user (a finger counts as it lifts, a mouse button as it goes down), where the browser cannot say so
// itself.
const USER_ACTS = ['keydown', 'mousedown', 'pointerup', 'touchend'];

// `back()` is the app's: false on the screen Back leaves; `cancelDialog()` closes an open dialog as its
// Cancel would and says whether there was one.
export function installBack({ back, cancelDialog }) {
  // A page loaded again keeps the entry it had.
  if (history.state?.armcoach !== entry.armcoach) {
    const enter = () => {
      if (navigator.userActivation && !navigator.userActivation.isActive) return;
      for (const act of USER_ACTS) document.removeEventListener(act, enter, true);
      if (history.state?.armcoach !== entry.armcoach) history.pushState(entry, '');
    };
    for (const act of USER_ACTS) document.addEventListener(act, enter, true);
  }
  window.addEventListener('popstate', () => {
    if (cancelDialog() || back()) {
      history.pushState(entry, '');
      return;
    }
    history.back();
  });
}
