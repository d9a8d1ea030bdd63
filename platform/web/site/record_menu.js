// The record's menu beside the app's canvas: Back up and Export CSV as downloads, Restore through a file
// picker, My progress as a panel over the app. The list is a popover, so the browser opens and closes it
// (a press outside or Escape closes it too). The WebAssembly app does the work; this only moves bytes
// between it and the browser.

import { Chosen } from './core.js';

const menu = {
  root: document.getElementById('record-menu'),
  list: document.getElementById('record-menu-list'),
  button: document.getElementById('record-menu-button'),
  backUp: document.getElementById('record-back-up'),
  restore: document.getElementById('record-restore'),
  exportCsv: document.getElementById('record-export'),
  progress: document.getElementById('record-progress'),
  picker: document.getElementById('record-file'),
  chart: document.getElementById('chart'),
  picture: document.getElementById('chart-picture'),
  close: document.getElementById('chart-close'),
};

export function download(name, type, bytes) {
  const address = URL.createObjectURL(new Blob([bytes], { type }));
  const link = document.createElement('a');
  link.href = address;
  link.download = name;
  document.body.append(link);
  link.click();
  link.remove();
  // The browser has taken the file once the click's task is over.
  setTimeout(() => URL.revokeObjectURL(address), 0);
}

// The chart as a picture: an image never runs anything the SVG text might hold. The panel owns the address
// of the picture it shows, and lets it go when it closes.
export function showChart(svg) {
  const address = URL.createObjectURL(new Blob([svg], { type: 'image/svg+xml' }));
  menu.picture.src = address;
  menu.chart.addEventListener('close', () => URL.revokeObjectURL(address), { once: true });
  menu.chart.showModal();
}

// Closes the chart's panel if it is open; whether it was.
export function closeChart() {
  if (!menu.chart.open) return false;
  menu.chart.close();
  return true;
}

// `app` is the module; `restore(name, bytes)` hands a chosen file over; `showMessage` is the page's toast;
// `text` puts one of the page's texts in its language.
export function installRecordMenu({ app, restore, showMessage, text }) {
  const item = (button, action) => button.addEventListener('click', () => {
    menu.list.hidePopover();
    action();
  });
  item(menu.backUp, () => app.backUp());
  item(menu.exportCsv, () => app.exportCsv());
  item(menu.progress, () => app.showProgress());
  item(menu.restore, () => menu.picker.click());
  // The chosen file's bytes; null, and the toast says so, when the browser cannot read them.
  const read = async (file) => {
    try {
      return new Uint8Array(await file.arrayBuffer());
    } catch (e) {
      console.warn('armcoach: could not read the chosen file', e);
      showMessage(text('The file cannot be read.'));
      return null;
    }
  };
  menu.picker.addEventListener('change', () => {
    const file = menu.picker.files[0];
    menu.picker.value = '';
    if (!file || app.choose(file.size) !== Chosen.read) return;
    read(file)
      .then((bytes) => {
        if (bytes !== null) restore(file.name, bytes);
      })
      .catch((e) => console.error('armcoach: the restore failed', e));
  });
  menu.close.addEventListener('click', () => menu.chart.close());
  // The focus goes back to the menu the chart was opened from, whose list has closed.
  menu.chart.addEventListener('close', () => menu.button.focus());
  menu.root.hidden = false;
}
