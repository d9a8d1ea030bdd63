// What the app asks of the device beside the canvas: its sounds through Web Audio, its buzz, the screen kept on
// through the Screen Wake Lock, which system it is, and the share sheet.

// The audio context is made at the user's first touch, the first moment a page may start its sound: making one
// holds a slow phone's main thread up for a tenth of a second, which no task of the page's start then pays. The
// sounds' files come whenever the app asks for them and are decoded once there is a context. Until then nothing
// plays.
//
// A sound asked for while its decode (or its file) is still coming plays once it is there, as the press that
// first touched the page does; but not later than LATEST_PLAY_MS after it was asked for, for a click heard
// well after its press (its file still on a slow link) tells of something the user did not do.
const LATEST_PLAY_MS = 300;

export function createSound() {
  let audio = null;
  const files = new Map();    // name -> promise of its file's bytes, null when it cannot be had; asked for once
  const decoded = new Map();  // name -> promise, settled once its buffer is in `sounds` or cannot be
  const sounds = new Map();   // name -> its decoded buffer
  // The rest's cues, started ahead on the audio clock, which keeps time while the page's timers are held back
  // (a hidden page runs no ticks at all): the sources not yet done, and the names they stand for, whose plays
  // at their ticks are these.
  let planned = [];
  let plannedNames = new Set();

  function decode(name) {
    decoded.set(name, files.get(name)
      .then((data) => data && audio.decodeAudioData(data))
      .then((buffer) => {
        if (buffer) sounds.set(name, buffer);
      })
      .catch((e) => console.warn(`armcoach: no sound ${name}`, e)));
  }

  function source(name) {
    const buffer = sounds.get(name);
    if (!audio || !buffer) return null;
    const node = audio.createBufferSource();
    node.buffer = buffer;
    node.connect(audio.destination);
    return node;
  }

  // A context made before the page was touched starts suspended, as one made in the touch that does not yet
  // count as the user's own (a finger's down): it is resumed from then on.
  function resumed() {
    if (audio?.state === 'suspended') audio.resume().catch((e) => console.warn('armcoach: sound stays off', e));
  }

  return {
    load(name) {
      if (!window.AudioContext || files.has(name)) return;
      files.set(name, fetch(`sounds/${name}.wav`)
        .then((response) => {
          if (!response.ok) throw new Error(`${response.status}`);
          return response.arrayBuffer();
        })
        .catch((e) => {
          console.warn(`armcoach: no sound ${name}`, e);
          return null;
        }));
      if (audio) decode(name);
    },
    // Browsers keep sound off until the user touches the page.
    unlock() {
      if (!audio && window.AudioContext) {
        try {
          audio = new AudioContext();
        } catch (e) {
          console.warn('armcoach: no sound on this device', e);
          return;
        }
        for (const name of files.keys()) decode(name);
      }
      resumed();
    },
    play(name) {
      if (plannedNames.has(name)) return;
      resumed();
      const node = source(name);
      if (node) {
        node.start();
        return;
      }
      const asked = performance.now();
      decoded.get(name)
        ?.then(() => {
          if (performance.now() - asked <= LATEST_PLAY_MS) source(name)?.start();
        })
        .catch((e) => console.warn(`armcoach: no sound ${name}`, e));
    },
    // `sounds`: [{name, after}], `after` in seconds from now. A new plan replaces what is left of the last.
    plan(sounds) {
      for (const node of planned) node.stop();
      planned = [];
      plannedNames = new Set(sounds.map((s) => s.name));
      if (!audio) return;
      const now = audio.currentTime;
      for (const { name, after } of sounds) {
        const node = source(name);
        if (!node) continue;
        node.start(now + after);
        node.addEventListener('ended', () => {
          planned = planned.filter((n) => n !== node);
        });
        planned.push(node);
      }
    },
  };
}

// One short buzz, where the device has a vibrator and the browser lets the page use it.
export function vibrate(milliseconds) {
  if (typeof navigator.vibrate === 'function') navigator.vibrate(milliseconds);
}

// The screen stays on from the app's first ask; the browser lets the lock go when the page is hidden, so it is
// asked for again each time the page shows.
export function createWakeLock() {
  let wanted = false;
  let lock = null;

  function keepScreenOn() {
    wanted = true;
    if (!navigator.wakeLock || lock || document.visibilityState !== 'visible') return;
    navigator.wakeLock
      .request('screen')
      .then((held) => {
        lock = held;
        held.addEventListener('release', () => {
          lock = null;
        });
      })
      .catch((e) => console.warn('armcoach: the screen may turn off', e));
  }

  return {
    keepScreenOn,
    shown() {
      if (wanted) keepScreenOn();
    },
  };
}

// "ios" (an iPad says it is a Mac with a touch screen), "android", or "linux" for anything else.
export function systemName() {
  const agent = navigator.userAgent;
  if (/iPhone|iPad|iPod/.test(agent) || (navigator.platform === 'MacIntel' && navigator.maxTouchPoints > 1)) {
    return 'ios';
  }
  return /Android/.test(agent) ? 'android' : 'linux';
}

// `shared(id, completed)` tells the app how the sheet ended.
export function createSharing({ shared }) {
  return {
    available: () => typeof navigator.share === 'function',
    share(id, text, title, url) {
      navigator
        .share({ title, text, url })
        .then(
          () => shared(id, true),
          () => shared(id, false),
        )
        .catch((e) => console.error('armcoach: the share did not reach the app', e));
    },
  };
}
