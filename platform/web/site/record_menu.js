// The record's menu beside the app's canvas: Back up and Export CSV as downloads, Restore through a file
// picker, My progress as a panel over the app. The WebAssembly app does the work; this only moves bytes
// between it and the browser.

const menu = {
  root: document.getElementById('record-menu'),
  toggle: document.getElementById('record-menu-button'),
  list: document.getElementById('record-menu-list'),
  backUp: document.getElementById('record-back-up'),
  restore: document.getElementById('record-restore'),
  exportCsv: document.getElementById('record-export'),
  progress: document.getElementById('record-progress'),
  picker: document.getElementById('record-file'),
  chart: document.getElementById('chart'),
  picture: document.getElementById('chart-picture'),
  close: document.getElementById('chart-close'),
};

let chartAddress = null;

function setOpen(open) {
  menu.list.hidden = !open;
  menu.toggle.setAttribute('aria-expanded', String(open));
}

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

// The chart as a picture: an image never runs anything the SVG text might hold.
export function showChart(svg) {
  if (chartAddress) URL.revokeObjectURL(chartAddress);
  chartAddress = URL.createObjectURL(new Blob([svg], { type: 'image/svg+xml' }));
  menu.picture.src = chartAddress;
  menu.chart.showModal();
}

// `app` calls into the module; `restore(name, bytes)` hands a chosen file over and is true once the app
// has started anew on it; `showMessage` is the page's toast.
export function installRecordMenu({ app, restore, showMessage }) {
  menu.toggle.addEventListener('click', () => setOpen(menu.list.hidden));
  const item = (button, action) => button.addEventListener('click', () => {
    setOpen(false);
    action();
  });
  item(menu.backUp, () => app._armcoach_back_up());
  item(menu.exportCsv, () => app._armcoach_export_csv());
  item(menu.progress, () => app._armcoach_show_progress());
  item(menu.restore, () => menu.picker.click());
  menu.picker.addEventListener('change', async () => {
    const file = menu.picker.files[0];
    menu.picker.value = '';
    if (!file || !app._armcoach_choose(file.size)) return;
    let bytes;
    try {
      bytes = new Uint8Array(await file.arrayBuffer());
    } catch (e) {
      console.warn('armcoach: could not read the chosen file', e);
      showMessage('The file cannot be read.');
      return;
    }
    restore(file.name, bytes);
  });
  menu.close.addEventListener('click', () => menu.chart.close());
  document.addEventListener('keydown', (event) => {
    if (event.key === 'Escape' && !menu.list.hidden) {
      setOpen(false);
      menu.toggle.focus();
    }
  });
  document.addEventListener('pointerdown', (event) => {
    if (!menu.list.hidden && !menu.root.contains(event.target)) setOpen(false);
  });
  menu.root.hidden = false;
}
