// Measures the page's frame rate in headless Chromium: a blank page (what the browser gives
// any page on this machine), the title, and a boss fight reached by playing a replay.
// Usage: node measure_fps.mjs [title seconds] [boss seconds]
//   OSTREL_GAME  a desktop build's game folder (default ../../build/game); its
//                ostrel-autopilot (beside it in tools/autopilot) records the replay
//   OSTREL_AUTOPILOT, OSTREL_REPLAY  those tools elsewhere
//   OSTREL_TRACE  a file for Chromium's trace of the boss fight's measurement (chrome://tracing,
//                 or Perfetto, opens it)
// Each figure comes with the load average before and after it: measure on a quiet machine.
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { browserArgs, launch, openPage, probe, root, serve, sleep, start, tap, until }
  from './page.mjs';

const titleSeconds = Number(process.argv[2] || 10);
const bossSeconds = Number(process.argv[3] || 20);
const gameDir = path.resolve(process.env.OSTREL_GAME || path.join(root, 'build/game'));
const autopilot = process.env.OSTREL_AUTOPILOT ||
                  path.join(gameDir, '../tools/autopilot/ostrel-autopilot');
const replayTool = process.env.OSTREL_REPLAY || path.join(gameDir, 'ostrel-replay');
const load = () => fs.readFileSync('/proc/loadavg', 'utf8').split(' ').slice(0, 3).join(' ');
const quiet = 1.5;  // a load average below which the machine counts as quiet

// The boss fight: the autopilot's long Hard game, which plays far into the third boss's fight
// (the busiest of the fights it reaches on any difficulty).
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'ostrel-fps-'));
const replayFile = path.join(work, 'long.rpy');
execFileSync(autopilot, [gameDir, '--long-game', replayFile, '--hard'], { stdio: 'ignore' });
const recorded = JSON.parse(execFileSync(replayTool, [replayFile], { encoding: 'utf8' }));
const bossStates = { 15: 'first boss', 25: 'second boss', 35: 'third boss', 45: 'extra boss' };
if (!bossStates[recorded.stageState]) {
  throw new Error(`the long game ends outside a boss fight: ${JSON.stringify(recorded)}`);
}

// Counts the browser's frames (a frame callback of its own), the game's presents, its work
// a frame and the sound's dropouts over `seconds`.
async function measure(page, seconds) {
  const before = load();
  const r = await page.evaluate((ms) => new Promise((resolve) => {
    const game = typeof Module !== 'undefined' && Module.ostrelStarted;
    if (game) {
      Module.ostrelWork = { frames: 0, total: 0, max: 0, first: 0, last: 0 };
    }
    const dry0 = game ? Module.ostrelAudio.dry : 0;
    const times = [];
    let end = 0;
    function frame(t) {
      if (times.length === 0) end = t + ms;
      times.push(t);
      if (t < end) {
        requestAnimationFrame(frame);
        return;
      }
      const seconds = (t - times[0]) / 1000;
      const w = game ? Module.ostrelWork : null;
      let longest = 0;
      for (let i = 1; i < times.length; i++) longest = Math.max(longest, times[i] - times[i - 1]);
      resolve({
        seconds,
        browserFps: (times.length - 1) / seconds,
        longest,
        // The game's own frames between the first and the last it showed.
        gameFps: game ? (w.frames - 1) / ((w.last - w.first) / 1000) : null,
        work: game ? w.total / w.frames : null,
        workMax: game ? w.max : null,
        dry: game ? Module.ostrelAudio.dry - dry0 : null,
      });
    }
    requestAnimationFrame(frame);
  }), seconds * 1000);
  const note = Number(before.split(' ')[0]) >= quiet ? ' (not quiet)' : '';
  return { ...r, load: `${before} / ${load()}${note}` };
}

function report(name, r) {
  const f = (x, d = 1) => (x === null ? '-' : x.toFixed(d));
  const work = r.work === null ? '-' : `${f(r.work)} ms (longest ${f(r.workMax)} ms)`;
  console.log(`| ${name} | ${f(r.gameFps)} | ${f(r.browserFps)} | ${work} | ${f(r.longest)} ms | ` +
              `${r.dry === null ? '-' : r.dry} | ${r.load} |`);
}

const site = await serve();
const browser = await launch();
console.log(`Chromium ${(await browser.version()).replace(/^\D+/, '')}, ${browserArgs.join(' ')}`);
console.log('| | frames a second | the browser\'s frames a second | update and draw a frame | ' +
            'longest browser frame | sound dropouts (frames) | load average before / after |');
console.log('|---|---|---|---|---|---|---|');
try {
  const blank = await browser.newPage();
  await blank.goto('about:blank');
  report('blank page', await measure(blank, titleSeconds));
  await blank.close();

  // The title, with Boost held (it does nothing there) so the attract demo waits.
  const context = await browser.createBrowserContext();
  let page = await openPage(context, site.base + '?lang=ja');
  await start(page, 30);
  await page.keyboard.down('KeyC');
  await sleep(1000);
  report('title', await measure(page, titleSeconds));
  await page.keyboard.up('KeyC');
  await page.close();

  // The replay in the page's store, chosen from the title's Replay list and run fast: once
  // through the fight to find its busiest stretch (by the page's work a frame), then again
  // to a little before that stretch, which plays at its own pace to be measured.
  const replayBytes = [...fs.readFileSync(replayFile)];
  async function playReplay() {
    const p = await openPage(context, site.base + '?lang=ja');
    await p.evaluate((data) => {
      try { FS.mkdir('/user/replay'); } catch (e) { /* there already */ }
      FS.writeFile('/user/replay/replay1.rpy', new Uint8Array(data));
    }, replayBytes);
    await start(p, 30);
    await tap(p, 'ArrowDown');
    await tap(p, 'ArrowDown');  // Replay
    await tap(p, 'KeyZ');
    await until(p, 'the replay list', (s) => s.scene === 2);
    await sleep(300);
    await tap(p, 'KeyZ');       // the first slot
    await until(p, 'the replay', (s) => s.scene === 1 && s.playMode === 1);
    return p;
  }
  // One present a frame of play: runs fast up to the replay's frame `target`.
  async function fastTo(p, target, each = null) {
    const at = (await probe(p)).frames;
    await p.evaluate((n) => {
      Module.ostrelWork = { frames: 0, total: 0, max: 0, first: 0, last: 0 };
      Module.ostrelFastUntil = Module.ostrelFrames + n;
    }, target - at);
    for (;;) {
      await sleep(250);
      const s = await probe(p);
      if (each) {
        const w = await p.evaluate(() => {
          const r = Module.ostrelWork;
          Module.ostrelWork = { frames: 0, total: 0, max: 0, first: 0, last: 0 };
          return r;
        });
        each(s, w);
      }
      if (s.frames >= target) return s;
    }
  }

  const span = bossSeconds * 60;
  page = await playReplay();
  const buckets = [];  // [last frame, frames, work] while in the fight
  await fastTo(page, recorded.frames - 60, (s, w) => {
    if (s.stageState === recorded.stageState && w.frames > 0) buckets.push([s.frames, w.frames, w.total]);
  });
  await page.close();
  let best = null;
  for (let i = 0; i < buckets.length; i++) {
    let frames = 0;
    let total = 0;
    for (let j = i; j < buckets.length && buckets[j][0] - buckets[i][0] < span; j++) {
      frames += buckets[j][1];
      total += buckets[j][2];
    }
    if (buckets[i][0] + span < recorded.frames - 120 && (!best || total / frames > best.work)) {
      best = { from: buckets[i][0], work: total / frames };
    }
  }
  if (!best) throw new Error(`the fight is shorter than ${bossSeconds} s`);

  page = await playReplay();
  await fastTo(page, best.from - 180);
  // Held there until the fast run's own load has passed (a minute and a half at most).
  await page.evaluate(() => { Module.ostrelHoldAt = Module.ostrelFrames; });
  for (let i = 0; i < 90 && Number(load().split(' ')[0]) >= quiet; i++) await sleep(1000);
  await page.evaluate(() => { Module.ostrelHoldAt = undefined; });
  // What the run to here left in the heaps is collected now, not in the measurement.
  const cdp = await page.createCDPSession();
  await cdp.send('HeapProfiler.collectGarbage');
  await sleep(2500);
  const fight = await probe(page);
  if (fight.stageState !== recorded.stageState) throw new Error(`not in the fight: ${JSON.stringify(fight)}`);
  const name = `${bossStates[recorded.stageState]}, Hard (frames ${fight.frames}-${fight.frames + span})`;
  if (process.env.OSTREL_TRACE) await page.tracing.start({ path: process.env.OSTREL_TRACE });
  const result = await measure(page, bossSeconds);
  if (process.env.OSTREL_TRACE) await page.tracing.stop();
  report(name, result);
  const end = await probe(page);
  if (end.stageState !== recorded.stageState) throw new Error(`left the fight: ${JSON.stringify(end)}`);
  await context.close();
} finally {
  await browser.close();
  site.close();
  fs.rmSync(work, { recursive: true, force: true });
}
