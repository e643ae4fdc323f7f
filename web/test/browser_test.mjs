// The web build in a real headless browser (Debian's chromium): the page served from 127.0.0.1,
// keys typed as a player types them, the canvas compared pixel for pixel with the headless
// game's picture after the same key sequence, a save kept across reloads, and the page's
// save-file buttons.
//
// Environment: WEB_DIR (the web build), VORNATHEL (the native game), GAME_DIR (its data files);
// WEB_SHOTS, if set, a folder for screenshots of the page at each check.
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { launch, serve, startGame } from './browser.mjs';

const webDir = process.env.WEB_DIR;
const vornathel = process.env.VORNATHEL;
const gameDir = process.env.GAME_DIR;
const shots = process.env.WEB_SHOTS;
const dataFiles = ['KRZ-TILE.DAT', 'KRZ-MAP.DAT', 'KRZ-CHK.DAT', 'krz-ret.dat', 'krz-tex1.dat', 'krz-tex2.dat'];

function fail(message) {
  throw new Error(message);
}
for (const [name, value] of Object.entries({ WEB_DIR: webDir, VORNATHEL: vornathel, GAME_DIR: gameDir }))
  if (!value) fail(`${name} is not set`);
if (!fs.existsSync(path.join(webDir, 'vornathel.wasm'))) fail(`no web build in ${webDir}: run make web`);

const work = fs.mkdtempSync(path.join(os.tmpdir(), 'vornathel-web-'));
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// Key scripts in the headless host's syntax, as far as these tests use it: "text", key names
// and wait:MS.
const named = { enter: 'Enter', esc: 'Escape', space: 'Space', bksp: 'Backspace', tab: 'Tab', up: 'ArrowUp',
  down: 'ArrowDown', left: 'ArrowLeft', right: 'ArrowRight', del: 'Delete' };
function parseKeys(script) {
  const keys = [];
  let wait = 0;
  const add = (key) => {
    keys.push({ ...key, wait });
    wait = 0;
  };
  for (const token of script.match(/"[^"]*"|\S+/g) || []) {
    if (token.startsWith('"')) for (const char of token.slice(1, -1)) add({ char });
    else if (token.startsWith('wait:')) wait += Number(token.slice(5));
    else if (named[token]) add({ named: named[token] });
    else fail(`unknown key script token ${token}`);
  }
  return keys;
}

// The headless game after a key sequence, in its folder: its picture (PNG), and its speaker's
// tones in `tones` when given ([start ms, duration ms, Hz] each).
function headless(folder, script, idleSeconds, tones) {
  const keys = path.join(work, 'keys.txt');
  const png = path.join(work, 'headless.png');
  const sounds = path.join(work, 'sounds.txt');
  fs.writeFileSync(keys, script);
  try {
    execFileSync(vornathel, ['--headless', '--seed', '1', '--data', folder, '--keys', keys, '--idle-seconds',
      String(idleSeconds), '--screen-png', png, '--sound-log', sounds], { stdio: ['ignore', 'ignore', 'pipe'] });
  } catch (e) {
    // A program that stops by itself (a damaged save file) still leaves its picture.
    if (!fs.existsSync(png)) fail(`the headless game failed: ${e.stderr}`);
  }
  if (tones) {
    for (const line of fs.readFileSync(sounds, 'utf8').trim().split('\n')) {
      const tone = line.split(' ').map(Number);
      if (tone[2] > 0) tones.push(tone);
    }
  }
  const picture = fs.readFileSync(png);
  fs.rmSync(png);
  return picture;
}

// The page's tones against the headless ones: the same notes, each tune on the same timeline
// (a tune: tones less than 150 ms apart; the pauses between tunes end with the typed keys).
function sameTones(page, expected) {
  const close = (a, b) => Math.abs(a - b) < 0.01;
  if (page.length !== expected.length) return `${page.length} tones, the headless game ${expected.length}`;
  for (let i = 0, first = 0; i < page.length; ++i) {
    if (i > 0 && expected[i][0] - expected[i - 1][0] - expected[i - 1][1] >= 150) first = i;
    const [start, duration, hz] = page[i];
    const [hStart, hDuration, hz0] = expected[i];
    if (!close(hz, hz0) || !close(duration, hDuration) ||
        !close(start - page[first][0], hStart - expected[first][0]))
      return `tone ${i + 1} is ${page[i].join(' ')}, the headless one ${expected[i].join(' ')}`;
  }
  return '';
}

function gameFolder(name) {
  const folder = path.join(work, name);
  fs.mkdirSync(folder);
  for (const file of dataFiles) fs.copyFileSync(path.join(gameDir, file), path.join(folder, file));
  return folder;
}
function copyFolder(from, name) {
  const folder = path.join(work, name);
  fs.cpSync(from, folder, { recursive: true });
  return folder;
}

let page;
let step = 0;
async function shot(label) {
  if (!shots) return;
  fs.mkdirSync(shots, { recursive: true });
  await page.screenshot({ path: path.join(shots, `${String(++step).padStart(2, '0')}-${label}.png`) });
}

// Returns once the game has polled the keyboard and found no key, typed or waiting.
async function polled() {
  const polls = await page.evaluate(() => Module._web_empty_polls());
  await page.waitForFunction((n) => Module._web_empty_polls() > n, { timeout: 30000, polling: 5 }, polls);
}

const deadKeyVowels = 'áéíóúÁÉÍÓÚ';

// Types each key once its wait has passed and the game has polled an empty keyboard since the
// key before, as the headless host delivers a scripted key.
async function type(script) {
  for (const key of parseKeys(script)) {
    await sleep(key.wait);
    await polled();
    if (key.named) {
      await page.keyboard.press(key.named);
    } else {
      // A character as the browser's own key event, whatever the layout that has it (Ñ on a
      // Spanish keyboard); an accented vowel as there too, composed from a dead key.
      const cdp = await page.createCDPSession();
      if (deadKeyVowels.includes(key.char)) {
        await cdp.send('Input.imeSetComposition', { text: '´', selectionStart: 1, selectionEnd: 1 });
        await cdp.send('Input.insertText', { text: key.char });
      } else {
        await cdp.send('Input.dispatchKeyEvent', { type: 'keyDown', key: key.char, text: key.char, unmodifiedText: key.char });
        await cdp.send('Input.dispatchKeyEvent', { type: 'keyUp', key: key.char });
      }
      await cdp.detach();
    }
  }
}

// Waits until the game's picture, read back at the mode's resolution, is the headless one.
async function expectPicture(png, label, timeoutMs = 20000) {
  const result = await page.evaluate(async (base64, timeout) => {
    const bytes = Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
    const bitmap = await createImageBitmap(new Blob([bytes], { type: 'image/png' }),
      { colorSpaceConversion: 'none', premultiplyAlpha: 'none' });
    const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
    const context = canvas.getContext('2d');
    context.drawImage(bitmap, 0, 0);
    const expected = context.getImageData(0, 0, bitmap.width, bitmap.height);
    const end = performance.now() + timeout;
    let last = null;
    for (;;) {
      const shown = Module.web.picture();
      let differing = -1;
      if (shown.width === expected.width && shown.height === expected.height) {
        differing = 0;
        for (let i = 0; i < shown.data.length; i += 4)
          if (shown.data[i] !== expected.data[i] || shown.data[i + 1] !== expected.data[i + 1] ||
              shown.data[i + 2] !== expected.data[i + 2]) ++differing;
        if (differing === 0) return { same: true, width: shown.width, height: shown.height };
      }
      last = { same: false, width: shown.width, height: shown.height, differing };
      if (performance.now() > end) return last;
      await new Promise((resolve) => setTimeout(resolve, 50));
    }
  }, png.toString('base64'), timeoutMs);
  await shot(label);
  if (!result.same) {
    const picture = await page.evaluate(() => {
      const p = Module.web.picture();
      const c = document.createElement('canvas');
      c.width = p.width;
      c.height = p.height;
      c.getContext('2d').putImageData(p, 0, 0);
      return c.toDataURL('image/png').split(',')[1];
    });
    const saved = path.join(os.tmpdir(), `vornathel-web-${label}`);
    fs.writeFileSync(`${saved}-browser.png`, Buffer.from(picture, 'base64'));
    fs.writeFileSync(`${saved}-headless.png`, png);
    fail(`${label}: the page shows a ${result.width}x${result.height} picture with ${result.differing} pixels ` +
      `unlike the headless game's (both in ${saved}-*.png)`);
  }
  console.log(`ok - ${label}: the canvas is the headless picture, ${result.width}x${result.height}`);
}

function check(condition, message) {
  if (!condition) fail(message);
  console.log(`ok - ${message}`);
}

async function main() {
  const server = await serve(webDir);
  const url = `${server.origin}/index.html?seed=1`;
  const browser = await launch(path.join(work, 'profile'));
  const outside = [];
  try {
    page = await browser.newPage();
    await page.setViewport({ width: 800, height: 640 });
    page.on('request', (r) => {
      if (!r.url().startsWith(`${server.origin}/`) && !r.url().startsWith('data:')) outside.push(r.url());
    });
    page.on('pageerror', (e) => console.log(`page error: ${e.message}`));
    page.on('dialog', (d) => d.accept());
    const downloads = path.join(work, 'downloads');
    const cdp = await page.createCDPSession();
    await cdp.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads });

    // A first visit: start-up answers, the studio logo, the title, a new game in file 1, a save.
    const fresh = gameFolder('fresh');
    const start = '"2" "1"';                    // Spanish, Normal graphics
    const skipIntro = '"x" "x" "x" "x"';        // past the logo's pauses and the typed lines
    const toMenu = `${start} ${skipIntro} enter`;
    // Each page of the opening text: a key while it is typed shows it whole, the next turns it.
    const newGame = 'enter wait:500 "Ñandú" enter' + ' wait:300 "x" wait:1500 "x"'.repeat(3);
    const save = 'wait:5000 "S" "Y"';
    const confirmed = 'wait:500 "x"';

    await page.goto(url);
    await page.evaluate(() => {
      window.tones = [];
      const tone = Module.web.tone;
      Module.web.tone = (...args) => {
        window.tones.push([...args, performance.now()]);
        tone(...args);
      };
    });
    await shot('start');
    await startGame(page);
    await type(start);
    await expectPicture(headless(copyFolder(fresh, 'logo'), start, 2), 'studio-logo');
    await type(skipIntro);
    const tones = [];
    await expectPicture(headless(copyFolder(fresh, 'title'), `${start} ${skipIntro}`, 6, tones), 'title');
    check((await page.evaluate(() => Module.web.audioState())) === 'running', 'the page plays sound since the click');
    const unlike = sameTones(await page.evaluate(() => window.tones.map((t) => t.slice(0, 3))), tones);
    check(!unlike, `the speaker played the headless game's ${tones.length} tones on its timeline${unlike ? ': ' + unlike : ''}`);
    await type('enter');
    await expectPicture(headless(copyFolder(fresh, 'menu'), toMenu, 2), 'file-menu-empty');
    await type(`${newGame} ${save}`);
    await polled();
    await shot('saved');
    // The game clock keeps real time: each tune starts when it is played, within the game's
    // 50 ms of catching up, at the end of the session as at its start.
    const heard = await page.evaluate(() => window.tones);
    const lead = (t) => t[0] - t[3]; // game clock minus the page's clock when the tune was played
    const tunes = heard.filter((t, i) => i === 0 || t[3] - heard[i - 1][3] > 5);
    const drift = lead(tunes[tunes.length - 1]) - lead(tunes[0]);
    check(tunes.length > 10 && Math.abs(drift) < 60,
      `the game clock keeps real time: ${tunes.length} tunes over ${((tunes[tunes.length - 1][3] - tunes[0][3]) / 1000).toFixed(1)} s, ` +
      `${drift.toFixed(1)} ms apart from the page's clock`);
    // Leaving play for the title unwinds to the game's outer loop, across the sleeps of the play.
    const leave = 'wait:500 esc "Y"';
    await type(`${confirmed} ${leave}`);
    const played = copyFolder(fresh, 'played');
    await expectPicture(headless(played, `${toMenu} ${newGame} ${save} ${confirmed} ${leave}`, 2),
      'title-after-leaving-play');

    // The download button gives the save file byte for byte as the headless game wrote it.
    await page.click('#download');
    const downloaded = path.join(downloads, 'KRZ-SAV.DAT');
    for (let i = 0; i < 100 && !fs.existsSync(downloaded); ++i) await sleep(50);
    const saved = fs.readFileSync(path.join(played, 'KRZ-SAV.DAT'));
    check(fs.existsSync(downloaded) && Buffer.compare(fs.readFileSync(downloaded), saved) === 0,
      `the downloaded save file is the headless game's ${saved.length} bytes`);

    // A reload, started with a key this time: the file menu lists the saved file.
    await page.reload();
    await startGame(page, 'Enter');
    await type(toMenu);
    await expectPicture(headless(copyFolder(played, 'again'), toMenu, 2), 'file-menu-after-reload');

    // A save file loaded with the button replaces the stored one; a damaged one stops the game
    // at the file menu as it does on disk.
    const damaged = path.join(work, 'KRZ-SAV.DAT');
    fs.writeFileSync(damaged, 'x');
    const [chooser] = await Promise.all([page.waitForFileChooser(), page.click('#upload')]);
    await Promise.all([page.waitForNavigation(), chooser.accept([damaged])]);
    await startGame(page);
    await type(toMenu);
    const broken = copyFolder(fresh, 'broken');
    fs.copyFileSync(damaged, path.join(broken, 'KRZ-SAV.DAT'));
    await expectPicture(headless(broken, toMenu, 2), 'damaged-save-stops');
    const said = await page.waitForFunction(
      () => document.getElementById('status').textContent.includes('The game has ended'), { timeout: 10000 },
    ).then(() => true, () => false);
    check(said, 'the page says the game has ended');

    // A browser that gives the page no storage: the game runs, and the page says what that means.
    const bare = await browser.newPage();
    await bare.evaluateOnNewDocument(() => Object.defineProperty(window, 'indexedDB', { value: undefined }));
    await bare.goto(url);
    await startGame(bare);
    const told = await bare.waitForFunction(
      () => document.getElementById('status').textContent.startsWith('Saves last only while this page is open'),
      { timeout: 10000 },
    ).then(() => true, () => false);
    page = bare;
    await expectPicture(headless(copyFolder(fresh, 'bare'), '', 1), 'no-storage-still-plays', 10000);
    check(told, 'without storage the page says saves last only while it is open');

    check(outside.length === 0, `the page fetched nothing from outside its own folder${outside.length ? ': ' + outside.join(' ') : ''}`);
  } finally {
    await browser.close();
    server.close();
    fs.rmSync(work, { recursive: true, force: true });
  }
}

main().then(
  () => console.log('browser test passed'),
  (e) => {
    console.error(`FAIL: ${e.message}`);
    process.exitCode = 1;
  },
);
