// What the browser test and the CPU measurement share: the web build's folder served on
// 127.0.0.1 as any static web server would, and Debian's chromium started headless.
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import puppeteer from 'puppeteer-core';

const types = { '.html': 'text/html', '.js': 'text/javascript', '.css': 'text/css', '.wasm': 'application/wasm' };

// Resolves to { origin, close } once the server listens on a free port.
export async function serve(folder) {
  const server = http.createServer((request, response) => {
    const name = path.basename(decodeURIComponent(new URL(request.url, 'http://127.0.0.1').pathname)) || 'index.html';
    fs.readFile(path.join(folder, name), (error, data) => {
      if (error) {
        response.writeHead(404);
        response.end();
        return;
      }
      response.writeHead(200, { 'Content-Type': types[path.extname(name)] || 'application/octet-stream' });
      response.end(data);
    });
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return { origin: `http://127.0.0.1:${server.address().port}`, close: () => server.close() };
}

// A fresh profile in profileFolder; no connection leaves the machine. Chromium refuses to run as
// root inside its sandbox, so only then is the sandbox turned off.
export function launch(profileFolder) {
  const root = process.getuid?.() === 0;
  return puppeteer.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    headless: true,
    userDataDir: profileFolder,
    args: [...(root ? ['--no-sandbox'] : []), '--disable-gpu', '--disable-quic', '--no-first-run',
      '--disable-background-networking', '--disable-component-update', '--disable-sync'],
  });
}

// Starts the game on a page showing the web build: a click, or a key when `key` is given.
export async function startGame(page, key) {
  await page.waitForSelector('#start:not([hidden])');
  if (key) await page.keyboard.press(key);
  else await page.click('#start');
  await page.waitForFunction(() => document.getElementById('start').hidden);
}
