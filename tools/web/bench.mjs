// The browser benchmark: the WebAssembly build in headless Chromium on a phone's screen (844 x 390
// CSS pixels). Run by `./web.sh bench` after it has built build-web/site. Prints, and writes to
// build-web/bench.json:
//   - the download of a first visit (the page and its worker keeping the files) and of a revisit;
//   - the time from navigation to the first frame drawn, first visit and revisit;
//   - at device scale 1 and 3, over the committed Level 1 replay: animation frames and game steps
//     a second, the drawing buffer's size, and the longest frame (between two animation frames,
//     and the game's own work in one).
//   node tools/web/bench.mjs [SECONDS-MEASURED]
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';
import { chromiumArgs, countBytes, findChromium, keptFiles, phone } from './browser.mjs';
import { serve } from './serve.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const seconds = Number(process.argv[2] ?? 10);
const server = await serve({ '/': path.join(root, 'build-web/site'),
                             '/replays/': path.join(root, 'tests/fixtures/levels') });
const origin = `http://127.0.0.1:${server.address().port}`;
const bytes = countBytes(server);
const results = { date: new Date().toISOString().slice(0, 10), cores: os.cpus().length,
                  load: +os.loadavg()[0].toFixed(1) };

async function firstFrame(page) {
  await page.waitForFunction(() => globalThis.Module?.dewfall?.firstFrame != null, null, { timeout: 60000 });
  return page.evaluate(() => Module.dewfall.firstFrame);
}

// Visits in one profile of its own, as a phone keeps them: the first, then a revisit once the
// worker has kept the files.
{
  const profile = mkdtempSync(path.join(os.tmpdir(), 'dewfall-bench-'));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: findChromium(), args: chromiumArgs, ...phone });
  try {
    const page = context.pages()[0] ?? await context.newPage();
    let start = bytes.sent();
    await page.goto(`${origin}/`);
    results.firstVisitFirstFrameMs = Math.round(await firstFrame(page));
    for (const start = Date.now(); ;) {
      const files = await keptFiles(page);
      if (files === 7) {
        break;
      }
      if (Date.now() - start > 60000) {
        throw new Error('the worker did not keep the files');
      }
      await page.waitForTimeout(200);
    }
    results.firstVisitMB = +((bytes.sent() - start) / 1e6).toFixed(2);
    start = bytes.sent();
    await page.goto(`${origin}/`);
    results.revisitFirstFrameMs = Math.round(await firstFrame(page));
    await page.waitForTimeout(1000);
    results.revisitKB = +((bytes.sent() - start) / 1e3).toFixed(1);
  } finally {
    await context.close();
    rmSync(profile, { recursive: true, force: true });
  }
}

// Play at a device scale: the Level 1 replay, measured after two seconds of warming up.
const browser = await chromium.launch({ executablePath: findChromium(), args: chromiumArgs });
for (const scale of [1, 3]) {
  const context = await browser.newContext({ ...phone, deviceScaleFactor: scale });
  const page = await context.newPage();
  await page.goto(`${origin}/?scene=${encodeURIComponent('Level 1')}&replay=/replays/level1_walkthrough.input`);
  await firstFrame(page);
  await page.waitForTimeout(2000);
  const begin = await page.evaluate(() => {
    const s = Module.dewfall;
    s.maxBusyMs = 0;
    s.maxGapMs = 0;
    return { frames: s.frames, steps: s.steps, at: performance.now() };
  });
  await page.waitForTimeout(seconds * 1000);
  const end = await page.evaluate(() => ({ ...Module.dewfall, at: performance.now(),
                                           canvas: [Module.canvas.width, Module.canvas.height] }));
  const elapsed = (end.at - begin.at) / 1000;
  results[`scale${scale}`] = {
    canvas: end.canvas.join(' x '),
    framesPerSecond: +((end.frames - begin.frames) / elapsed).toFixed(1),
    stepsPerSecond: +((end.steps - begin.steps) / elapsed).toFixed(1),
    longestFrameMs: +end.maxGapMs.toFixed(1),
    longestGameWorkMs: +end.maxBusyMs.toFixed(1),
    ended: end.ended,
  };
  await context.close();
}
await browser.close();
server.close();

const s1 = results.scale1;
const s3 = results.scale3;
results.scale3ShareOfScale1 = +(s3.framesPerSecond / s1.framesPerSecond).toFixed(3);
writeFileSync(path.join(root, 'build-web/bench.json'), JSON.stringify(results, null, 2) + '\n');
console.log(`download: first visit ${results.firstVisitMB} MB, revisit ${results.revisitKB} kB`);
console.log(`first frame after navigation: first visit ${results.firstVisitFirstFrameMs} ms, ` +
            `revisit ${results.revisitFirstFrameMs} ms`);
for (const [name, r] of [['scale 1', s1], ['scale 3', s3]]) {
  console.log(`${name}: canvas ${r.canvas}, ${r.framesPerSecond} frames and ${r.stepsPerSecond} ` +
              `steps a second, longest frame ${r.longestFrameMs} ms (game work ${r.longestGameWorkMs} ms)`);
}
console.log(`scale 3 draws ${(results.scale3ShareOfScale1 * 100).toFixed(0)} % of the frames of scale 1 ` +
            `(${results.cores} cores, load ${results.load})`);
