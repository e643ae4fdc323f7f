// The CPU share of the game's tab while it waits at the title: the web build played up to the
// title in headless chromium, then the page's renderer process read from /proc over 10 s.
// Not part of make test. Usage: WEB_DIR=build-web node web/test/title_cpu.mjs [seconds]
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { launch, serve, startGame } from './browser.mjs';

const seconds = Number(process.argv[2] || 10);
const ticksPerSecond = 100; // USER_HZ on Linux

// Clock ticks of user and system time the process has used.
function cpuTicks(pid) {
  const fields = fs.readFileSync(`/proc/${pid}/stat`, 'utf8').replace(/^.*\) /, '').split(' ');
  return Number(fields[11]) + Number(fields[12]);
}

function descendants(pid) {
  const children = [];
  for (const entry of fs.readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const parent = Number(fs.readFileSync(`/proc/${entry}/stat`, 'utf8').replace(/^.*\) /, '').split(' ')[1]);
      if (parent === pid) children.push(Number(entry), ...descendants(Number(entry)));
    } catch {
      // gone meanwhile
    }
  }
  return children;
}

const work = fs.mkdtempSync(path.join(os.tmpdir(), 'vornathel-cpu-'));
const server = await serve(process.env.WEB_DIR || 'build-web');
const browser = await launch(path.join(work, 'profile'));
try {
  const page = await browser.newPage();
  await page.setViewport({ width: 1024, height: 800 });
  await page.goto(`${server.origin}/index.html`);
  await startGame(page);
  for (const key of ['2', '1']) {
    await page.keyboard.press(key);
    await new Promise((resolve) => setTimeout(resolve, 300));
  }
  // The title is the first picture of the 640x480 mode.
  await page.waitForFunction(() => Module.web.picture().width === 640, { timeout: 30000, polling: 100 });
  await new Promise((resolve) => setTimeout(resolve, 1000));
  const renderers = descendants(browser.process().pid).filter((pid) => {
    try {
      return fs.readFileSync(`/proc/${pid}/cmdline`, 'utf8').includes('--type=renderer');
    } catch {
      return false;
    }
  });
  const all = [browser.process().pid, ...descendants(browser.process().pid)];
  const before = new Map(all.map((pid) => [pid, cpuTicks(pid)]));
  const start = process.hrtime.bigint();
  await new Promise((resolve) => setTimeout(resolve, seconds * 1000));
  const elapsed = Number(process.hrtime.bigint() - start) / 1e9;
  const share = (pids) => pids.reduce((sum, pid) => sum + cpuTicks(pid) - before.get(pid), 0) / ticksPerSecond / elapsed;
  for (const pid of renderers) console.log(`renderer ${pid}: ${(100 * share([pid])).toFixed(1)} % of one core over ${elapsed.toFixed(1)} s`);
  console.log(`all ${all.length} chromium processes: ${(100 * share(all)).toFixed(1)} % of one core`);
} finally {
  await browser.close();
  server.close();
  fs.rmSync(work, { recursive: true, force: true });
}
