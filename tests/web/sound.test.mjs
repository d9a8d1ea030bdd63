// The page's sound: no audio context is made before the user first touches the page (the page's start would
// pay a slow phone's tenth of a second for a sound nobody can hear yet), and the press that touches it first
// is heard, by a finger or the keyboard, though the sound is still being decoded when the app plays it; a
// sound that comes far too late for its press is not played at all. The rest's cues are asked for only at the
// first touch.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { PHONE, openApp, profile, serve, tap, until, waitTicks } from './support.mjs';

let server;
before(async () => { server = await serve(); });
after(() => server.close());

// Runs in the page before it: counts the audio contexts made, keeps the length (ms) of every source started,
// and holds each decode back for `decodeMs`, as a slow phone's takes.
const watchSound = (decodeMs) => {
  window.contexts = 0;
  window.started = [];
  const Made = window.AudioContext;
  window.AudioContext = class Counted extends Made {
    constructor(...args) {
      super(...args);
      window.contexts += 1;
    }
  };
  const decode = BaseAudioContext.prototype.decodeAudioData;
  BaseAudioContext.prototype.decodeAudioData = function held(...args) {
    return decode.apply(this, args).then((buffer) => new Promise((resolve) => setTimeout(() => resolve(buffer), decodeMs)));
  };
  const start = AudioBufferSourceNode.prototype.start;
  AudioBufferSourceNode.prototype.start = function watched(...args) {
    window.started.push(Math.round(this.buffer.duration * 1000));
    return start.apply(this, args);
  };
};

// The sounds' files the page has asked for, by path.
const soundsAsked = (page) => page.evaluate(() => performance.getEntriesByType('resource')
  .map((r) => new URL(r.name).pathname).filter((path) => path.startsWith('/sounds/')).sort());

// The click's length in ms (sounds/click.wav).
const CLICK = 45;

// Training on the main menu, pressed once its input guard is open.
const byFinger = async (page) => {
  await waitTicks(page, 16);
  await tap(page, 320, 637);
};
const byKeyboard = async (page) => {
  await waitTicks(page, 16);
  await until(page, () => document.activeElement?.textContent === 'Training');
  await page.keyboard.press('Enter');
};

for (const { how, press, decodeMs, heard } of [
  { how: 'a finger', press: byFinger, decodeMs: 150, heard: [CLICK] },
  { how: 'the keyboard', press: byKeyboard, decodeMs: 150, heard: [CLICK] },
  { how: 'a finger, the click decoded a second after', press: byFinger, decodeMs: 1000, heard: [] },
]) {
  test(`no sound is made before the first touch; then, by ${how}, the press sounds ${heard.length ? 'its click' : 'nothing'}`, async () => {
    const user = await profile();
    try {
      const context = await user.launch(PHONE);
      await context.addInitScript(watchSound, decodeMs);
      const page = context.pages()[0];
      await openApp(page, server.url);
      // The click's file comes after the first frame, untouched; the rest's cues wait for the first touch.
      await until(page, () => performance.getEntriesByType('resource')
        .some((r) => r.name.endsWith('/sounds/click.wav') && r.responseEnd > 0));
      await waitTicks(page, 10);
      assert.deepEqual(await page.evaluate(() => ({ contexts: window.contexts, started: window.started })),
        { contexts: 0, started: [] }, 'nothing of the audio before a touch');
      assert.deepEqual(await soundsAsked(page), ['/sounds/click.wav']);

      await press(page);
      await until(page, () => window.armcoach.state().scene === 'training' || document.getElementById('question').open);
      // Past the decode and the sound's length.
      await page.waitForTimeout(decodeMs + 500);
      assert.deepEqual(await page.evaluate(() => ({ contexts: window.contexts, started: window.started })),
        { contexts: 1, started: heard });
      assert.deepEqual(await soundsAsked(page), ['/sounds/click.wav', '/sounds/rest_over.wav', '/sounds/rest_tick.wav']);
    } finally {
      await user.remove();
    }
  });
}
