// The web page's tests: headless Chromium (the system's) driven by puppeteer-core against a
// local server of build-web/site. Usage: node run.mjs
//   OSTREL_SITE   the page's folder (default ../../build-web/site)
//   OSTREL_FRAME  ostrel-frame, which draws the desktop's reference frame (default
//                 ../../build/tools/web_frame/ostrel-frame), OSTREL_GAME its game folder
//                 (default ../../build/game, with ostrel-replay and the demos)
//   CHROMIUM      the browser (default /usr/bin/chromium)
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { launch, openPage as open, probe, root, serve, sleep, start, tap, until } from './page.mjs';

const frameTool = process.env.OSTREL_FRAME || path.join(root, 'build/tools/web_frame/ostrel-frame');
const gameDir = process.env.OSTREL_GAME || path.join(root, 'build/game');
const replayTool = process.env.OSTREL_REPLAY || path.join(gameDir, 'ostrel-replay');
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'ostrel-web-'));

const site = await serve(work);
const browser = await launch();
const openPage = (context, query = '', script = null) => open(context, site.base + query, script);

// ---------------------------------------------------------------- the tests
const tests = [];
const test = (name, body) => tests.push({ name, body });

// The title's version line ("Ver 0.03") is the one text on it: FreeType draws it on the
// desktop and stb_truetype in the page, which shade a glyph's edges differently. Everything
// else, the photographs (decoded on the desktop's libjpeg when the page is built) and all
// drawn over them, must be the same to the last bit. The box is where the two renderings of
// the line differ today, with a pixel around it.
const versionLine = { x: 551, y: 443, w: 63, h: 11 };

test('the title frame is the desktop processor-drawn frame', async (context) => {
  const frame = 50;  // before the frame counter's own text appears
  execFileSync(frameTool, [gameDir, String(frame), path.join(work, 'title.png'), '--lang', 'ja']);
  const page = await openPage(context, `?lang=ja&holdAt=${frame}`);
  await start(page, frame);
  await sleep(300);
  const result = await page.evaluate(async (box) => {
    const shown = document.getElementById('screen').getContext('2d')
        .getImageData(0, 0, 640, 480).data;
    const image = new Image();
    image.src = 'ref/title.png';
    await image.decode();
    const canvas = document.createElement('canvas');
    canvas.width = 640;
    canvas.height = 480;
    const c = canvas.getContext('2d');
    c.drawImage(image, 0, 0);
    const ref = c.getImageData(0, 0, 640, 480).data;
    const outside = { count: 0, x0: 640, y0: 480, x1: -1, y1: -1 };
    let inside = 0;
    for (let i = 0; i < ref.length; i += 4) {
      if (ref[i] === shown[i] && ref[i + 1] === shown[i + 1] && ref[i + 2] === shown[i + 2]) continue;
      const x = (i / 4) % 640;
      const y = Math.floor(i / 4 / 640);
      if (x >= box.x && x < box.x + box.w && y >= box.y && y < box.y + box.h) {
        inside++;
        continue;
      }
      outside.count++;
      outside.x0 = Math.min(outside.x0, x);
      outside.y0 = Math.min(outside.y0, y);
      outside.x1 = Math.max(outside.x1, x);
      outside.y1 = Math.max(outside.y1, y);
    }
    return { frames: Module.ostrelFrames, outside, inside };
  }, versionLine);
  if (result.frames !== frame) throw new Error(`held at frame ${result.frames}, not ${frame}`);
  const o = result.outside;
  if (o.count !== 0) {
    throw new Error(`${o.count} pixels differ outside the version line, within ` +
                    `(${o.x0}, ${o.y0})-(${o.x1}, ${o.y1})`);
  }
  console.log(`     identical but for ${result.inside} pixels of the version line`);
});

test('the attract demo plays in the page to its recorded summary', async (context) => {
  // The native replay checker's summaries of the title's demos; the page shows one of them.
  const natives = [1, 2, 3].map((i) => JSON.parse(execFileSync(replayTool,
      [path.join(gameDir, 'data', `demo${i}.rpy`)], { encoding: 'utf8' })));
  const page = await openPage(context, '?lang=ja');
  await start(page);
  await until(page, 'the demo', (s) => s.scene === 1 && s.playMode === 2, 30000);
  // Back at the title the play's last state is still there: the title does not touch it.
  const end = await until(page, 'the end of the demo', (s) => s.scene === 0, 150000);
  const native = natives.find((n) => n.score === end.score);
  if (!native) {
    throw new Error(`the demo ended with score ${end.score}; the native demos end with ` +
                    natives.map((n) => n.score).join(', '));
  }
  for (const key of ['lives', 'bombs', 'misses']) {
    if (native[key] !== end[key]) throw new Error(`${key} ${end[key]}, natively ${native[key]}`);
  }
});

test('keys move through the menus into a game', async (context) => {
  const page = await openPage(context, '?lang=en');
  await start(page);
  await tap(page, 'KeyZ');  // Start
  await sleep(500);
  await tap(page, 'KeyZ');  // the difficulty shown first
  await until(page, 'a game in play', (s) => s.scene === 1 && s.playMode === 0 && s.gameMode > 0);
  await sleep(2000);
  // From the loading to the game the browser reported nothing amiss.
  if (page.problems.length > 0) throw new Error(page.problems.join('; '));
});

// A pad through the Gamepad API, with the desktop's layout of a standard pad: A confirms, B
// cancels, Start pauses, the d-pad and the left stick move. The page sees a fake pad that
// the test presses frame by frame.
test('a pad moves through the menus into a game and pauses it', async (context) => {
  const page = await openPage(context, '?lang=en', () => {
    const state = { buttons: Array.from({ length: 17 }, () => ({ pressed: false, value: 0 })),
                    axes: [0, 0, 0, 0] };
    const pad = { id: 'test pad', index: 0, connected: true, mapping: 'standard', timestamp: 0,
                  buttons: state.buttons, axes: state.axes };
    Object.defineProperty(navigator, 'getGamepads', { value: () => [pad, null, null, null] });
    window.testPad = {
      state,
      connect() {
        const e = new Event('gamepadconnected');
        e.gamepad = pad;
        dispatchEvent(e);
      },
    };
  });
  const set = (what, index, value) => page.evaluate((w, i, v) => {
    if (w === 'axis') testPad.state.axes[i] = v;
    else testPad.state.buttons[i] = { pressed: v > 0.5, value: v };
  }, what, index, value);
  const press = async (what, index, value = 1) => {
    await set(what, index, value);
    await sleep(80);
    await set(what, index, 0);
    await sleep(150);
  };
  const [A, B, startButton, up] = [0, 1, 9, 12];
  await start(page);
  await page.evaluate(() => testPad.connect());
  for (let i = 0; i < 3; i++) await press('axis', 1, 1);  // the stick down to Option
  await press('button', A);
  await until(page, 'the options screen', (s) => s.scene === 2);
  await sleep(300);
  await press('button', B);  // to the last entry
  await press('button', B);  // and out
  await until(page, 'back at the title', (s) => s.scene === 0);
  await sleep(300);
  for (let i = 0; i < 3; i++) await press('button', up);  // the d-pad back to Start
  await press('button', A);
  await sleep(500);
  await press('button', A);  // the difficulty shown first
  await until(page, 'a game in play', (s) => s.scene === 1 && s.playMode === 0 && s.gameMode === 0);
  await sleep(1000);
  await press('button', startButton);
  await until(page, 'the pause menu', (s) => s.gameMode === 100);
});

test('settings changed in the Options screen survive a reload', async (context) => {
  const page = await openPage(context, '?lang=en');
  await start(page);
  const first = await probe(page);
  for (let i = 0; i < 3; i++) await tap(page, 'ArrowDown');  // Option
  await tap(page, 'KeyZ');
  await until(page, 'the options screen', (s) => s.scene === 2);
  await sleep(300);
  await tap(page, 'ArrowDown');        // music volume
  await tap(page, 'ArrowLeft', 400);   // lower it
  await tap(page, 'KeyX');             // to the last entry
  await tap(page, 'KeyX');             // leave: the settings are saved
  const changed = await until(page, 'back at the title', (s) => s.scene === 0);
  const readSettings = () => page.evaluate(() => {
    try { return Array.from(FS.readFile('/user/qmk.txt')); } catch (e) { return null; }
  });
  await sleep(1000);  // the store is written in the background
  const saved = await readSettings();
  if (saved === null) throw new Error('no settings file after leaving the options screen');
  await page.reload();
  await page.waitForFunction(() => !document.getElementById('start').hidden, { timeout: 120000 });
  const after = await readSettings();
  if (JSON.stringify(after) !== JSON.stringify(saved)) {
    throw new Error(`the settings file after the reload is ${JSON.stringify(after)}, ` +
                    `not ${JSON.stringify(saved)}`);
  }
  // And the game reads it: the music plays at the volume set.
  await start(page);
  const again = await probe(page);
  if (again.musicVolume !== changed.musicVolume || changed.musicVolume === first.musicVolume) {
    throw new Error(`music volume ${first.musicVolume} at first, ${changed.musicVolume} set, ` +
                    `${again.musicVolume} after the reload`);
  }
});

test('a missing data file shows the error message', async (context) => {
  site.missing.add('index.data');
  try {
    const page = await openPage(context);
    const shown = await page.evaluate(() => {
      const box = document.getElementById('error');
      return box.hidden ? '' : box.textContent;
    });
    if (!/could not be downloaded/.test(shown)) throw new Error(`the page shows "${shown}"`);
  } finally {
    site.missing.delete('index.data');
  }
});

// ---------------------------------------------------------------- run
let failures = 0;
for (const t of tests) {
  const context = await browser.createBrowserContext();
  const begin = Date.now();
  try {
    await t.body(context);
    console.log(`ok   ${t.name} (${((Date.now() - begin) / 1000).toFixed(1)} s)`);
  } catch (e) {
    failures++;
    console.log(`FAIL ${t.name}: ${e.message}`);
  } finally {
    await context.close();
  }
}
await browser.close();
site.close();
fs.rmSync(work, { recursive: true, force: true });
console.log(failures === 0 ? `web tests passed (${tests.length})` : `${failures} web tests failed`);
process.exit(failures === 0 ? 0 : 1);
