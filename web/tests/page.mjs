// What the page's tests and its frame-rate measurement share: a local server of the site,
// the system's Chromium driven by puppeteer-core, and the page's start and probes.
//   OSTREL_SITE  the page's folder (default ../../build-web/site)
//   CHROMIUM     the browser (default /usr/bin/chromium)
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import puppeteer from 'puppeteer-core';

const here = path.dirname(fileURLToPath(import.meta.url));
export const root = path.resolve(here, '../..');
export const site = process.env.OSTREL_SITE || path.join(root, 'build-web/site');

// Serves the site, and `extra` (a folder) under ref/; a file named in `missing` answers 404,
// as a failed upload would.
export async function serve(extra = null) {
  const missing = new Set();
  const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
                  '.png': 'image/png' };
  const server = http.createServer((req, res) => {
    const name = decodeURIComponent(new URL(req.url, 'http://x').pathname).replace(/^\/+/, '') ||
                 'index.html';
    const file = name.startsWith('ref/') && extra ? path.join(extra, name.slice(4))
                                                  : path.join(site, name);
    if (missing.has(name) || name.includes('..') || !fs.existsSync(file)) {
      res.writeHead(404);
      res.end();
      return;
    }
    res.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream' });
    fs.createReadStream(file).pipe(res);
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return { base: `http://127.0.0.1:${server.address().port}/`, missing,
           close: () => server.close() };
}

// Headless Chromium with sound allowed to start (and kept silent) and no throttling of a
// page that is not in front: the frame-rate figures are the page's, not the browser's policy.
export const browserArgs = ['--no-sandbox', '--autoplay-policy=no-user-gesture-required',
                            '--mute-audio', '--disable-background-timer-throttling',
                            '--disable-renderer-backgrounding',
                            '--disable-backgrounding-occluded-windows'];

export function launch() {
  return puppeteer.launch({ executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
                            headless: true, args: browserArgs });
}

export const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// Opens the page at `url` and waits for its start overlay (or its error). What the browser
// reports as an error or a warning is kept in page.problems. `script` runs in the page before
// its own.
export async function openPage(context, url, script = null) {
  const page = await context.newPage();
  if (script) await page.evaluateOnNewDocument(script);
  page.problems = [];
  await page.setViewport({ width: 800, height: 600 });
  page.on('pageerror', (e) => page.problems.push(`page error: ${e.message}`));
  page.on('console', (m) => {
    if (['error', 'warn', 'warning'].includes(m.type())) page.problems.push(`${m.type()}: ${m.text()}`);
  });
  await page.goto(url);
  await page.waitForFunction(
    () => !document.getElementById('start').hidden || !document.getElementById('error').hidden,
    { timeout: 120000 });
  return page;
}

// Clicks the start overlay and waits until the title has run `frames` frames.
export async function start(page, frames = 30) {
  await page.click('#start');
  await page.waitForFunction((n) => (Module.ostrelFrames || 0) >= n, { timeout: 60000 }, frames);
}

export const probe = (page) => page.evaluate(() => JSON.parse(UTF8ToString(Module._ostrel_probe())));

// One key: down for a few frames, then up, then a few frames to act on it.
export async function tap(page, key, holdMs = 80) {
  await page.keyboard.down(key);
  await sleep(holdMs);
  await page.keyboard.up(key);
  await sleep(150);
}

export async function until(page, what, test, timeout = 20000) {
  const end = Date.now() + timeout;
  for (;;) {
    const state = await probe(page);
    if (test(state)) return state;
    if (Date.now() > end) throw new Error(`${what}: still ${JSON.stringify(state)}`);
    await sleep(100);
  }
}
