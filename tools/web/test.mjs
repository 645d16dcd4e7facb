// The browser tests: the WebAssembly build in headless Chromium (Debian's), driven through
// playwright-core. Run by `./web.sh test` after it has built build-web/site and build/dewfall.
// Prints one line per test, the measurements, and exits 1 when a test failed.
import { spawnSync } from 'node:child_process';
import { mkdtempSync, readdirSync, readFileSync, rmSync, statSync, writeFileSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { gzipSync } from 'node:zlib';
import { chromium } from 'playwright-core';
import { serve } from './serve.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const site = path.join(root, 'build-web/site');
const replays = path.join(root, 'tests/fixtures/levels');
const desktop = path.join(root, 'build/dewfall');
const replay = 'level1_walkthrough.input';

function findChromium() {
  if (process.env.CHROMIUM) {
    return process.env.CHROMIUM;
  }
  for (const dir of (process.env.PATH ?? '').split(path.delimiter)) {
    for (const name of ['chromium', 'chromium-browser']) {
      try {
        const file = path.join(dir, name);
        if (statSync(file).isFile()) {
          return file;
        }
      } catch {}
    }
  }
  throw new Error('no chromium on PATH (set CHROMIUM to its path)');
}

// Without the background-networking switches Chromium keeps calling out, which fails here.
const chromiumArgs = ['--disable-gpu', '--disable-quic', '--no-first-run',
                      '--disable-background-networking', '--disable-component-update',
                      '--disable-sync', '--autoplay-policy=user-gesture-required'];
if (process.getuid?.() === 0) {
  // Chromium will not start as root with its sandbox.
  chromiumArgs.push('--no-sandbox');
}

class Failure extends Error {}
function check(condition, message) {
  if (!condition) {
    throw new Failure(message);
  }
}

const server = await serve({ '/': site, '/replays/': replays });
const origin = `http://127.0.0.1:${server.address().port}`;
const browser = await chromium.launch({ executablePath: findChromium(), args: chromiumArgs });
const measured = {};

// A page in a fresh profile, as a phone in landscape sees it. Console errors, script errors and
// failed requests are gathered in `problems`; the game's own lines in `lines`.
async function openPhone(context) {
  context ??= await browser.newContext({ viewport: { width: 1280, height: 720 }, hasTouch: true });
  const page = await context.newPage();
  const problems = [];
  const lines = [];
  page.on('console', (m) => {
    if (m.type() === 'error') {
      problems.push(`console error: ${m.text()}`);
    } else if (m.type() === 'log') {
      lines.push(m.text());
    }
  });
  page.on('pageerror', (e) => problems.push(`script error: ${e.message}`));
  page.on('requestfailed', (r) => problems.push(`request failed: ${r.url()}`));
  page.on('response', (r) => {
    if (r.status() >= 400) {
      problems.push(`HTTP ${r.status()}: ${r.url()}`);
    }
  });
  return { context, page, problems, lines };
}

async function stats(page) {
  return page.evaluate(() => ({ ...Module.dewfall }));
}

async function waitFor(page, what, predicate, timeoutMs) {
  const start = Date.now();
  for (;;) {
    const s = await stats(page).catch(() => null);
    if (s && predicate(s)) {
      return s;
    }
    check(Date.now() - start < timeoutMs, `timed out after ${timeoutMs / 1000} s waiting for ${what} (${JSON.stringify(s)})`);
    await page.waitForTimeout(100);
  }
}

async function savedGame(page) {
  return page.evaluate(() => {
    try {
      return FS.readFile('/data/SaveData.json', { encoding: 'utf8' });
    } catch {
      return null;
    }
  });
}

// Share of the picture's pixels that are not the most common colour, and the number of colours.
async function pictureVariety(page, png) {
  return page.evaluate(async (base64) => {
    const image = new Image();
    image.src = `data:image/png;base64,${base64}`;
    await image.decode();
    const canvas = new OffscreenCanvas(image.width, image.height);
    const g = canvas.getContext('2d');
    g.drawImage(image, 0, 0);
    const pixels = g.getImageData(0, 0, image.width, image.height).data;
    const counts = new Map();
    for (let i = 0; i < pixels.length; i += 4) {
      const key = (pixels[i] << 16) | (pixels[i + 1] << 8) | pixels[i + 2];
      counts.set(key, (counts.get(key) ?? 0) + 1);
    }
    const most = Math.max(...counts.values());
    return { colours: counts.size, other: 1 - most / (pixels.length / 4) };
  }, png.toString('base64'));
}

// Touches as a finger makes them, through the DevTools protocol, in page pixels.
const sessions = new WeakMap();
async function touch(page, type, points) {
  if (!sessions.has(page)) {
    sessions.set(page, await page.context().newCDPSession(page));
  }
  await sessions.get(page).send('Input.dispatchTouchEvent', {
    type, touchPoints: points.map(([x, y], id) => ({ x, y, id })),
  });
}

const tests = [];
function test(name, body) {
  tests.push({ name, body });
}

test('the page loads without console errors and draws the first scene', async () => {
  const { context, page, problems } = await openPhone();
  await page.goto(`${origin}/`);
  const s = await waitFor(page, 'the first frame', (x) => x.firstFrame !== null, 30000);
  measured.loadMs = Math.round(s.firstFrame);
  await page.waitForTimeout(2000);
  const shot = await page.screenshot({ path: path.join(root, 'build-web/first-scene.png') });
  const variety = await pictureVariety(page, shot);
  check(variety.colours >= 16 && variety.other >= 0.05,
        `the first scene looks blank: ${variety.colours} colours, ${(variety.other * 100).toFixed(1)} % not the background`);
  const after = await stats(page);
  check(after.ended === null, `the game ended (${after.ended})`);
  check(problems.length === 0, problems.join('\n'));
  await context.close();
});

test('Chromium finds the page installable to the home screen, and it starts offline', async () => {
  // Incognito pages never are: this one gets a profile of its own.
  const profile = mkdtempSync(path.join(os.tmpdir(), 'dewfall-profile-'));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: findChromium(), args: chromiumArgs, viewport: { width: 1280, height: 720 } });
  try {
    const { page, problems } = await openPhone(context);
    await page.goto(`${origin}/`);
    await waitFor(page, 'the first frame', (x) => x.firstFrame !== null, 30000);
    const cdp = await context.newCDPSession(page);
    const { errors } = await cdp.send('Page.getAppManifest');
    check(errors.length === 0, `the manifest has errors: ${JSON.stringify(errors)}`);
    const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
    check(installabilityErrors.length === 0, `not installable: ${JSON.stringify(installabilityErrors)}`);
    // Once its worker has kept the files, the game starts without a network, as an app would.
    await page.evaluate(() => navigator.serviceWorker.ready);
    await context.setOffline(true);
    await page.reload();
    await waitFor(page, 'the first frame without a network', (x) => x.firstFrame !== null, 30000);
    await page.waitForTimeout(500);
    check(problems.length === 0, problems.join('\n'));
  } finally {
    await context.close();
    rmSync(profile, { recursive: true, force: true });
  }
});

test('a committed replay ends with the same saved game as the desktop program', async () => {
  const data = mkdtempSync(path.join(os.tmpdir(), 'dewfall-web-'));
  try {
    // More frames than the replay lasts: it ends the run itself, with a quit.
    const frames = '3600';
    const run = spawnSync(desktop, ['--headless', '--scene', 'Level 1', '--frames', frames,
                                    '--replay', path.join(replays, replay), '--data-dir', data],
                          { encoding: 'utf8', env: { ...process.env, SDL_AUDIODRIVER: 'dummy' } });
    check(run.status === 0, `the desktop run failed (${run.status}): ${run.stderr}`);
    const line = run.stdout.trim();
    // What the game tells the player on the desktop's stderr, the page tells in the console.
    const told = run.stderr.split('\n').filter((l) => l !== '').map((l) => `console error: ${l}`);
    const expected = readFileSync(path.join(data, 'SaveData.json'), 'utf8');
    const { context, page, problems, lines } = await openPhone();
    await page.goto(`${origin}/?scene=${encodeURIComponent('Level 1')}&frames=${frames}&replay=/replays/${replay}`);
    const s = await waitFor(page, 'the replay to end', (x) => x.ended !== null, 120000);
    check(s.ended === 0, `the game failed: ${problems.join('\n')}`);
    measured.frameMs = +(s.busyMs / s.frames).toFixed(2);
    measured.stepMs = +(s.busyMs / s.steps).toFixed(2);
    measured.framesPerSecond = +(s.frames / ((s.lastFrame - s.firstFrame) / 1000)).toFixed(1);
    measured.maxFrameMs = +s.maxBusyMs.toFixed(1);
    measured.displayFrames = s.frames;
    measured.steps = s.steps;
    check(lines.includes(line), `the browser's run ended as "${lines.at(-1)}", the desktop's as "${line}"`);
    const saved = await savedGame(page);
    check(saved === expected, `the saved games differ:\n--- desktop\n${expected}\n--- browser\n${saved}`);
    check(JSON.stringify(problems) === JSON.stringify(told),
          `the desktop said:\n${told.join('\n')}\nthe page:\n${problems.join('\n')}`);
    await context.close();
  } finally {
    rmSync(data, { recursive: true, force: true });
  }
});

test('touches move the heroine, and the saved game survives a reload', async () => {
  const { context, page, problems } = await openPhone();
  // Headless Chromium lets sound start without a gesture; a phone's does not. Held back here as
  // a phone would, the sound must start from the touches.
  await page.addInitScript(() => {
    const Real = globalThis.AudioContext;
    globalThis.AudioContext = class extends Real {
      constructor(...args) {
        super(...args);
        this.suspend();
      }
    };
  });
  await page.goto(`${origin}/?scene=${encodeURIComponent('Level 1')}`);
  await waitFor(page, 'the first frame', (x) => x.firstFrame !== null, 30000);
  // The level's first checkpoint may save at once; the talk is not done yet.
  const talked = (text) => text !== null && JSON.parse(text).FinishedDialogues.includes(3);
  check(!talked(await savedGame(page)), 'a fresh profile has the talk of Level 1 done');
  // The browser holds the sound back until the player touches the page.
  const audio = () => page.evaluate(() => Module.SDL2?.audioContext?.state ?? 'none');
  check(await audio() === 'suspended', `the sound before the first touch is ${await audio()}`);
  // The joystick, bottom left: pushed right, she runs into the voice's first words.
  await touch(page, 'touchStart', [[135, 590]]);
  for (let x = 145; x <= 215; x += 10) {
    await touch(page, 'touchMove', [[x, 590]]);
  }
  await page.waitForTimeout(4000);
  await touch(page, 'touchEnd', []);
  check(await audio() === 'running', `the sound after the first touch is ${await audio()}`);
  // Taps on the dialogue box until the talk is done, which saves the game.
  let saved = null;
  for (let i = 0; i < 60 && !talked(saved); ++i) {
    await touch(page, 'touchStart', [[900, 400]]);
    await page.waitForTimeout(60);
    await touch(page, 'touchEnd', []);
    await page.waitForTimeout(440);
    saved = await savedGame(page);
  }
  check(talked(saved), `the talk of Level 1 is not done: she never reached it, or the taps did not end it: ${saved}`);
  // The save started writing the folder back; once nothing is under way, it is in IndexedDB.
  await waitFor(page, 'the save to reach IndexedDB', (x) => x.persisted > 0 && !x.persisting, 10000);
  check(problems.length === 0, problems.join('\n'));

  await page.reload();
  await waitFor(page, 'the first frame after the reload', (x) => x.firstFrame !== null, 30000);
  check(await savedGame(page) === saved, 'the saved game changed across the reload');
  // The game read it at its start and kept it: nothing set aside as unreadable.
  await page.waitForTimeout(1000);
  const files = await page.evaluate(() => FS.readdir('/data'));
  check(!files.some((f) => f.includes('unreadable')), `the data folder holds ${files}`);
  check(await savedGame(page) === saved, 'the saved game changed after the reload');
  check(problems.length === 0, problems.join('\n'));
  await context.close();
});

test('the canvas fills the screen and follows its rotation', async () => {
  const context = await browser.newContext({ viewport: { width: 915, height: 412 }, hasTouch: true,
                                             deviceScaleFactor: 2 });
  const { page, problems } = await openPhone(context);
  await page.goto(`${origin}/?scene=${encodeURIComponent('Level 1')}`);
  await waitFor(page, 'the first frame', (x) => x.firstFrame !== null, 30000);
  const size = () => page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
  await page.waitForTimeout(500);
  check(JSON.stringify(await size()) === '[1830,824]', `landscape canvas is ${await size()}`);
  const hint = () => page.evaluate(() => getComputedStyle(document.getElementById('turn')).display);
  check(await hint() === 'none', 'the hint to turn the phone shows in landscape');
  await page.screenshot({ path: path.join(root, 'build-web/phone-landscape.png') });
  await page.setViewportSize({ width: 412, height: 915 });
  await page.waitForTimeout(800);
  check(JSON.stringify(await size()) === '[824,1830]', `portrait canvas is ${await size()}`);
  check(await hint() === 'block', 'no hint to turn the phone upright');
  await page.screenshot({ path: path.join(root, 'build-web/phone-portrait.png') });
  check(problems.length === 0, problems.join('\n'));
  await context.close();
});

let failed = 0;
for (const t of tests) {
  const start = Date.now();
  try {
    await t.body();
    console.log(`ok    ${t.name} (${((Date.now() - start) / 1000).toFixed(1)} s)`);
  } catch (e) {
    failed++;
    console.log(`FAIL  ${t.name}\n      ${(e instanceof Failure ? e.message : e.stack).replaceAll('\n', '\n      ')}`);
  }
}
await browser.close();
server.close();

// The download: every file of the site, as served and as gzip sends it.
let raw = 0;
let compressed = 0;
for (const name of readdirSync(site)) {
  const bytes = readFileSync(path.join(site, name));
  raw += bytes.length;
  compressed += gzipSync(bytes, { level: 9 }).length;
}
measured.downloadMB = +(raw / 1e6).toFixed(2);
measured.gzipMB = +(compressed / 1e6).toFixed(2);
writeFileSync(path.join(root, 'build-web/measurements.json'), JSON.stringify(measured, null, 2) + '\n');
console.log(`measured: first frame ${measured.loadMs} ms after navigation; download ${measured.downloadMB} MB, ` +
            `${measured.gzipMB} MB gzipped; game work ${measured.stepMs} ms a step, ${measured.frameMs} ms a ` +
            `display frame on average, ${measured.maxFrameMs} ms at most (${measured.steps} steps in ` +
            `${measured.displayFrames} frames, ${measured.framesPerSecond} frames a second)`);
console.log(failed === 0 ? `all ${tests.length} browser tests passed` : `${failed} of ${tests.length} browser tests failed`);
process.exit(failed === 0 ? 0 : 1);
