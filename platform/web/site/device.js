// What the app asks of the device beside the canvas: its sounds through Web Audio, its buzz, the screen kept on
// through the Screen Wake Lock, which system it is, and the share sheet.

// The audio context is made at the first load: making one holds a slow phone's main thread up for a tenth of a
// second, which the first frame does not wait for. Until then nothing plays.
export function createSound() {
  let audio = null;
  const sounds = new Map();
  // The rest's cues, started ahead on the audio clock, which keeps time while the page's timers are held back
  // (a hidden page runs no ticks at all): the sources not yet done, and the names they stand for, whose plays
  // at their ticks are these.
  let planned = [];
  let plannedNames = new Set();

  function source(name) {
    const buffer = sounds.get(name);
    if (!audio || !buffer) return null;
    const node = audio.createBufferSource();
    node.buffer = buffer;
    node.connect(audio.destination);
    return node;
  }

  return {
    async load(name) {
      if (!audio && window.AudioContext) audio = new AudioContext();
      if (!audio) return;
      try {
        const data = await (await fetch(`sounds/${name}.wav`)).arrayBuffer();
        sounds.set(name, await audio.decodeAudioData(data));
      } catch (e) {
        console.warn(`armcoach: no sound ${name}`, e);
      }
    },
    // Browsers keep sound off until the user touches the page.
    unlock() {
      if (audio && audio.state === 'suspended') {
        audio.resume().catch((e) => console.warn('armcoach: sound stays off', e));
      }
    },
    play(name) {
      if (plannedNames.has(name)) return;
      source(name)?.start();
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
