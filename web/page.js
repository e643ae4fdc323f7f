// The page around the game: it starts the game with sound on the player's first gesture (a
// browser plays audio only after one), and holds the fullscreen, mute and save-file buttons.
'use strict';

const folder = '/vornathel';
const saveName = 'KRZ-SAV.DAT';
const $ = (id) => document.getElementById(id);
let ready = false;
let wanted = false;
let running = false;

function say(text) {
  $('status').textContent = text;
}

// Address options for tests: ?seed=N gives the game a fixed random seed, as --seed does.
function gameArguments() {
  const seed = new URLSearchParams(location.search).get('seed');
  return seed && /^\d+$/.test(seed) ? ['--seed', seed] : [];
}

function start() {
  wanted = true;
  if (!ready || running) {
    $('start').textContent = 'Loading…';
    return;
  }
  running = true;
  removeEventListener('keydown', startKey, true);
  $('start').hidden = true;
  $('keys').focus();
  Module.web.startAudio();
  Module.web.onended = ended;
  Module.web.onstorageproblem = (problem) => say('Saves last only while this page is open: ' + problem);
  Module.callMain(gameArguments());
}

// A key starts the game; the browser's own keys (F11, Ctrl+R ...) and lone modifiers do not.
function startKey(e) {
  if (e.ctrlKey || e.metaKey || e.altKey || /^F\d+$/.test(e.key)) return;
  if (['Shift', 'Control', 'Alt', 'AltGraph', 'Meta', 'CapsLock', 'Tab'].includes(e.key)) return;
  e.preventDefault();
  start();
}

// The game's last screen stays in view (the farewell, a stop message); a click or a key on the
// page plays again.
function ended() {
  running = false;
  say('The game has ended. Click or press a key to play again.');
  const again = (e) => {
    if (e.type === 'keydown' && (e.ctrlKey || e.metaKey || /^F\d+$/.test(e.key))) return;
    location.reload();
  };
  $('stage').addEventListener('click', again);
  addEventListener('keydown', again, true);
}

var Module = {
  noInitialRun: true,
  onRuntimeInitialized() {
    ready = true;
    if (wanted) start();
  },
  onAbort(what) {
    say('The game stopped: ' + what);
  },
};

addEventListener('keydown', startKey, true);
$('start').addEventListener('click', start);
$('screen').addEventListener('click', () => {
  $('keys').focus();
  if (!wanted) start();
});

// Buttons give the keyboard back to the game once clicked.
function button(id, action) {
  $(id).addEventListener('click', async () => {
    $(id).blur();
    $('keys').focus();
    await action();
  });
}

button('fullscreen', () => Module.web.toggleFullscreen());

button('mute', () => {
  const muted = !Module.web.isMuted();
  Module.web.setMuted(muted);
  $('mute').setAttribute('aria-pressed', String(muted));
  $('mute').textContent = muted ? 'Sound' : 'Mute';
});

button('download', async () => {
  const bytes = ready ? await Module.web.exportFile(folder, saveName) : null;
  if (!bytes) {
    say('No save file yet: the game makes it when its file menu first opens.');
    return;
  }
  const link = document.createElement('a');
  link.href = URL.createObjectURL(new Blob([bytes], { type: 'application/octet-stream' }));
  link.download = saveName;
  link.click();
  setTimeout(() => URL.revokeObjectURL(link.href), 10000);
});

button('upload', () => $('upload-file').click());

// A save file from elsewhere replaces the one kept here, as copying it into the desktop
// game's folder would; the game starts again to read it.
$('upload-file').addEventListener('change', async () => {
  const file = $('upload-file').files[0];
  $('upload-file').value = '';
  $('keys').focus();
  if (!file || !ready) return;
  if (!confirm('Load ' + file.name + ' as the save file? It replaces the five files kept in this browser, and the game starts again.')) return;
  try {
    await Module.web.importFile(folder, saveName, new Uint8Array(await file.arrayBuffer()));
    location.reload();
  } catch (e) {
    say('The save file could not be kept: ' + e.message);
  }
});
