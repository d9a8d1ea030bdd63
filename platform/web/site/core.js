// The app's core as the page calls it: the WebAssembly module's plain functions (web_main.cpp), with texts and
// bytes carried through its memory as UTF-8, and every choice that crosses as a number of one of the tables
// below, the numbers of the module's own enums. A number of none of them is refused before it reaches the
// module.
import createArmcoach from './armcoach.js';

export const System = Object.freeze({ ios: 0, android: 1, linux: 2 });
export const Theme = Object.freeze({ light: 0, dark: 1 });
export const Preference = Object.freeze({ sound: 0, vibration: 1 });
export const Switch = Object.freeze({ off: 0, on: 1 });
export const SheetClosed = Object.freeze({ shared: 0, notShared: 1 });
export const Back = Object.freeze({ inApp: 0, leavesApp: 1 });
export const Chosen = Object.freeze({ read: 0, refused: 1 });
export const Restored = Object.freeze({ restored: 0, refused: 1 });
export const Spoken = Object.freeze({ catalogue: 0, english: 1 });

// `value` when it is one of `table`'s numbers.
export function checked(table, value) {
  if (!Object.values(table).includes(value)) {
    throw new RangeError(`armcoach: ${value} is none of ${Object.keys(table).join(', ')}`);
  }
  return value;
}

const encoder = new TextEncoder();
const decoder = new TextDecoder();

// The module's functions on texts and numbers. `module` is the instance the glue made.
function wrap(module) {
  // Each argument into its slot, a text as UTF-8 and bytes (a Uint8Array) as they are; the module makes the room.
  const give = (...values) => values.forEach((value, slot) => {
    const bytes = typeof value === 'string' ? encoder.encode(value) : value;
    const at = module._core_given(slot, bytes.length);
    if (at === 0) throw new RangeError(`armcoach: no room in memory for ${bytes.length} bytes`);
    module.HEAPU8.set(bytes, at);
  });
  const read = (at, size) => decoder.decode(module.HEAPU8.subarray(at, at + size));
  const reply = (at) => read(at, module._core_reply_size());

  const core = {
    loadFile(name, bytes, version) {
      give(name, bytes);
      module._core_load_file(version);
    },
    // The code of the language the page speaks for `wanted`: the menu's choice, if any, then
    // navigator.languages, joined by commas.
    languageFor(wanted) {
      give(wanted);
      return reply(module._core_language_for());
    },
    // [{code, name}, …], English first.
    languages: () => JSON.parse(reply(module._core_languages())),
    // A Spoken: whether the app took the catalogue's bytes, or stays in English.
    speak(catalogue) {
      give(catalogue);
      return module._core_speak();
    },
    // `settings` is settings.ini's text, or null when the page could not fetch it; `system` a System.
    start(settings, system, nowMs) {
      if (settings !== null) {
        give(settings);
        module._core_settings();
      }
      module._core_start(checked(System, system), nowMs);
    },
    setTheme: (theme) => module._core_set_theme(checked(Theme, theme)),
    // One of the page's own texts in the app's language.
    text(english) {
      give(english);
      return reply(module._core_text());
    },
    // How long until the next tick falls due, in milliseconds.
    runDueTicks: (nowMs) => module._core_run_due_ticks(nowMs),
    hidden: () => module._core_hidden(),
    press: (x, y) => module._core_press(x, y),
    pointerDown: (id, x, y) => module._core_pointer_down(id, x, y),
    pointerMove: (id, x, y) => module._core_pointer_move(id, x, y),
    pointerUp: (id, x, y) => module._core_pointer_up(id, x, y),
    pointerCancel: (id) => module._core_pointer_cancel(id),
    // A Back.
    back: () => module._core_back(),
    // Empty when the answer was taken; otherwise why not.
    answer(id, field) {
      give(field);
      return reply(module._core_answer(id));
    },
    cancel: (id) => module._core_cancel(id),
    shared: (id, closed) => module._core_shared(id, checked(SheetClosed, closed)),
    backUp: () => module._core_back_up(),
    exportCsv: () => module._core_export_csv(),
    showProgress: () => module._core_show_progress(),
    // A Chosen: whether the page may read a chosen file of this size.
    choose: (size) => module._core_choose(size),
    // A Restored: once the file replaced the record, the app has started anew on it.
    restore(name, bytes, nowMs) {
      give(name, bytes);
      return module._core_restore(nowMs);
    },
    // The canvas's size, the fonts and their line box.
    layout: () => JSON.parse(reply(module._core_layout())),
    // A Switch: the Preference's switch as the app has it.
    preference: (name) => module._core_preference(checked(Preference, name)),
    setPreference: (name, turned) => module._core_set_preference(checked(Preference, name), checked(Switch, turned)),
    // The iCalendar file of a kept reminder (`at` in seconds), stamped now.
    calendarFile(at, title, body, tag) {
      give(title, body, tag);
      return reply(module._core_calendar_file(at));
    },
  };
  if (module._core_draw_json) {
    // The test build's: the driver's `draw`, `bands` and `state` of the running app.
    const hook = (at) => JSON.parse(read(at, module._core_hook_reply_size()));
    Object.assign(core, {
      draw: () => hook(module._core_draw_json()),
      bands: () => hook(module._core_bands_json()),
      state: () => hook(module._core_state_json()),
    });
  }
  return core;
}

// Resolves to the core, once its module is compiled; it calls the page through `host`, whose functions must be
// in place before it starts.
export async function createCore(host) {
  return wrap(await createArmcoach({ host }));
}
