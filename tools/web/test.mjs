// The browser tests: the WebAssembly build in headless Chromium (Debian's), driven through
// playwright-core. Run by `./web.sh test` after it has built build-web/site and build/dewfall.
// Prints one line per test, the measurements, and exits 1 when a test failed.
import { spawnSync } from 'node:child_process';
import { cpSync, mkdtempSync, readdirSync, readFileSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { get } from 'node:http';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';
import { chromiumArgs, countBytes, findChromium, keptFiles, phone } from './browser.mjs';
import { serve } from './serve.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const site = path.join(root, 'build-web/site');
const replays = path.join(root, 'tests/fixtures/levels');
const desktop = path.join(root, 'build/dewfall');
const replay = 'level1_walkthrough.input';

class Failure extends Error {}
function check(condition, message) {
  if (!condition) {
    throw new Failure(message);
  }
}

// The tests serve a copy of the site, so that one of them can play a new build over it.
const served = mkdtempSync(path.join(os.tmpdir(), 'dewfall-site-'));
cpSync(site, served, { recursive: true, preserveTimestamps: true });
const server = await serve({ '/': served, '/replays/': replays });
const origin = `http://127.0.0.1:${server.address().port}`;
const bytes = countBytes(server);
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

async function openOnPhone() {
  return openPhone(await browser.newContext(phone));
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

// The saved game the running game sees, in the data folder it plays on.
async function savedGame(page) {
  return page.evaluate(() => {
    try {
      return FS.readFile(`${Module.dewfall.dataFolder}/SaveData.json`, { encoding: 'utf8' });
    } catch {
      return null;
    }
  });
}

// The saved game as the browser keeps it, read from IndexedDB itself (the data folder's
// database), not through the game.
async function storedSave(page) {
  return page.evaluate(() => new Promise((resolve, reject) => {
    const open = indexedDB.open('/data');
    let missing = false;
    open.onerror = () => (missing ? resolve(null) : reject(open.error));
    open.onupgradeneeded = () => {
      missing = true;
      open.transaction.abort();
    };
    open.onsuccess = () => {
      const db = open.result;
      if (!db.objectStoreNames.contains('FILE_DATA')) {
        db.close();
        return resolve(null);
      }
      const read = db.transaction('FILE_DATA').objectStore('FILE_DATA').get('/data/SaveData.json');
      read.onsuccess = () => {
        db.close();
        resolve(read.result ? new TextDecoder().decode(read.result.contents) : null);
      };
      read.onerror = () => reject(read.error);
    };
  }));
}

// A saved game in Level 1, where the desktop program leaves it after a second's play.
function desktopSaveInLevel1() {
  const data = mkdtempSync(path.join(os.tmpdir(), 'dewfall-seed-'));
  try {
    const leave = path.join(data, 'leave.input');
    writeFileSync(leave, '60 down m\n62 up m\n');
    const run = spawnSync(desktop, ['--headless', '--scene', 'Level 1', '--frames', '100', '--replay',
                                    leave, '--data-dir', data],
                          { encoding: 'utf8', env: { ...process.env, SDL_AUDIODRIVER: 'dummy' } });
    check(run.status === 0, `the desktop run failed (${run.status}): ${run.stderr}`);
    return readFileSync(path.join(data, 'SaveData.json'), 'utf8');
  } finally {
    rmSync(data, { recursive: true, force: true });
  }
}

// Puts a saved game in the page's IndexedDB, through the game's own folder on the main menu.
async function storeSave(page, text) {
  await page.goto(`${origin}/`);
  await waitFor(page, 'the first frame', (x) => x.firstFrame !== null, 30000);
  const before = (await stats(page)).persisted;
  await page.evaluate((t) => {
    FS.writeFile('/data/SaveData.json', t);
    Module.dewfallPersist();
  }, text);
  await waitFor(page, 'the save to reach IndexedDB', (x) => x.persisted > before && !x.persisting, 10000);
  check(await storedSave(page) === text, 'the save put in IndexedDB did not arrive');
}

// The words the page shows over the game, when it shows any.
async function pageWords(page) {
  return page.evaluate(() => {
    const status = document.getElementById('status');
    return status.hidden ? '' : status.textContent;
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

// What the game shows now, as it lays it out: whether the canvas is compact, each shown button's
// hit rectangle and each shown label's font size, in CSS pixels from the bottom-left corner of
// the page (Module.dewfallUi, engine/ui/UiReport.h).
async function shownUi(page) {
  return page.evaluate(() => Module.dewfallUi());
}

// A tap on the middle of the shown button whose path ends with `suffix` ("fullscreen/more"),
// where the game has put it.
async function tapButton(page, suffix) {
  const ui = await shownUi(page);
  const button = ui?.buttons.find((b) => b.path.endsWith(suffix));
  check(button, `no button "${suffix}" is shown (${ui?.buttons.map((b) => b.path).join(', ')})`);
  const [x, y, w, h] = button.rect;
  const height = await page.evaluate(() => innerHeight);
  await touch(page, 'touchStart', [[x + w / 2, height - (y + h / 2)]]);
  await page.waitForTimeout(80);
  await touch(page, 'touchEnd', []);
}

// Share of the pixels that differ between two pictures of the same size.
async function pictureChange(page, before, after) {
  return page.evaluate(async ([a, b]) => {
    const read = async (base64) => {
      const image = new Image();
      image.src = `data:image/png;base64,${base64}`;
      await image.decode();
      const canvas = new OffscreenCanvas(image.width, image.height);
      const g = canvas.getContext('2d');
      g.drawImage(image, 0, 0);
      return g.getImageData(0, 0, image.width, image.height).data;
    };
    const [p, q] = [await read(a), await read(b)];
    let changed = 0;
    for (let i = 0; i < p.length; i += 4) {
      if (Math.abs(p[i] - q[i]) + Math.abs(p[i + 1] - q[i + 1]) + Math.abs(p[i + 2] - q[i + 2]) > 24) {
        changed++;
      }
    }
    return changed / (p.length / 4);
  }, [before.toString('base64'), after.toString('base64')]);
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

// On a desktop-sized touch screen and on a phone: the joystick, the dialogue box and the saved
// game in the player's own game (continued from the main menu's save, as "continue" does).
// Where a drag does not reach the joystick: its region is the 800 physical pixels nearest the
// bottom-left corner, 266 CSS pixels on the phone at scale 3 (null: none to try).
for (const [where, size, joystick, dialogueTap, outside] of [
  ['a large touch screen', { viewport: { width: 1280, height: 720 }, hasTouch: true }, [135, 590], [900, 400], null],
  ['a phone', phone, [132, 340], [600, 220], [330, 340]],
]) {
  test(`on ${where}, touches move the heroine, and the saved game survives a reload`, async () => {
    const seed = desktopSaveInLevel1();
    const { context, page, problems } = await openPhone(await browser.newContext(size));
    await storeSave(page, seed);
    // Headless Chromium lets sound start without a gesture; a phone's does not. Held back here
    // as a phone would, the sound must start from the touches.
    await page.addInitScript(() => {
      const Real = globalThis.AudioContext;
      globalThis.AudioContext = class extends Real {
        constructor(...args) {
          super(...args);
          this.suspend();
        }
      };
    });
    await page.goto(`${origin}/?continue`);
    await waitFor(page, 'the first frame', (x) => x.firstFrame !== null, 30000);
    check((await stats(page)).dataFolder === '/data', 'continuing does not play on the saved game');
    const talked = (text) => text !== null && JSON.parse(text).FinishedDialogues.includes(3);
    check(!talked(await savedGame(page)), 'the seeded game has the talk of Level 1 done');
    // The browser holds the sound back until the player touches the page.
    const audio = () => page.evaluate(() => Module.SDL2?.audioContext?.state ?? 'none');
    check(await audio() === 'suspended', `the sound before the first touch is ${await audio()}`);
    // A drag begun outside the joystick's region leaves her standing: the view stays.
    const drag = async ([x0, y0], ms) => {
      await touch(page, 'touchStart', [[x0, y0]]);
      for (let x = x0 + 10; x <= x0 + 80; x += 10) {
        await touch(page, 'touchMove', [[x, y0]]);
      }
      await page.waitForTimeout(ms);
      await touch(page, 'touchEnd', []);
    };
    if (outside !== null) {
      const before = await page.screenshot();
      await drag(outside, 2000);
      const after = await page.screenshot();
      const change = await pictureChange(page, before, after);
      check(change < 0.1, `a drag at ${outside} (outside the joystick's region) changed ${(change * 100).toFixed(0)} % of the view`);
    }
    // The joystick, bottom left: pushed right, she runs into the voice's first words.
    const standing = await page.screenshot();
    await drag(joystick, 4000);
    const change = await pictureChange(page, standing, await page.screenshot());
    check(change > 0.3, `the joystick pushed right changed only ${(change * 100).toFixed(0)} % of the view`);
    check(await audio() === 'running', `the sound after the first touch is ${await audio()}`);
    // Taps on the dialogue box until the talk is done, which saves the game.
    let saved = null;
    for (let i = 0; i < 60 && !talked(saved); ++i) {
      await touch(page, 'touchStart', [dialogueTap]);
      await page.waitForTimeout(60);
      await touch(page, 'touchEnd', []);
      await page.waitForTimeout(440);
      saved = await savedGame(page);
    }
    check(talked(saved), `the talk of Level 1 is not done: she never reached it, or the taps did not end it: ${saved}`);
    // The save started writing the folder back; once nothing is under way, it is in IndexedDB.
    await waitFor(page, 'the save to reach IndexedDB', (x) => x.persisted > 0 && !x.persisting, 10000);
    check(await storedSave(page) === saved, 'the browser keeps another save than the game wrote');
    check(problems.length === 0, problems.join('\n'));

    // The main menu reads the save back.
    await page.goto(`${origin}/`);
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
}

// The canvas covers the page with one drawing pixel per CSS pixel, whatever the device's pixel
// ratio (the art's pixels are far larger), and follows the screen's rotation.
for (const [where, width, height, ratio] of [['a phone', 844, 390, 3], ['a larger phone', 915, 412, 2]]) {
  test(`on ${where}, the canvas fills the screen at one pixel per CSS pixel and follows its rotation`, async () => {
    const context = await browser.newContext({ viewport: { width, height }, hasTouch: true,
                                               isMobile: true, deviceScaleFactor: ratio });
    const { page, problems } = await openPhone(context);
    await page.goto(`${origin}/?scene=${encodeURIComponent('Level 1')}`);
    await waitFor(page, 'the first frame', (x) => x.firstFrame !== null, 30000);
    check(await page.evaluate(() => Module.dewfallDeviceRatio()) === ratio, 'the device\'s own pixel ratio is lost');
    const canvas = () => page.evaluate(() => {
      const box = Module.canvas.getBoundingClientRect();
      return { width: Module.canvas.width, height: Module.canvas.height, cssWidth: box.width,
               cssHeight: box.height };
    });
    const hint = () => page.evaluate(() => getComputedStyle(document.getElementById('turn')).display);
    for (const [w, h, shot, hinted] of [[width, height, 'phone-landscape.png', 'none'],
                                         [height, width, 'phone-portrait.png', 'block']]) {
      await page.setViewportSize({ width: w, height: h });
      await page.waitForTimeout(800);
      const c = await canvas();
      check(c.cssWidth === w && c.cssHeight === h, `the canvas covers ${c.cssWidth} x ${c.cssHeight} of ${w} x ${h}`);
      check(c.width === w && c.height === h, `the drawing buffer is ${c.width} x ${c.height} on a ${w} x ${h} screen`);
      check(await hint() === hinted, `the hint to turn the phone is "${await hint()}" on ${w} x ${h}`);
      await page.screenshot({ path: path.join(root, 'build-web', shot) });
    }
    check(problems.length === 0, problems.join('\n'));
    await context.close();
  });
}

// A link never writes the saved game: options that name files are refused whatever their
// spelling, and a scene chosen by the address plays on a copy that is thrown away.
test('on a phone, no address changes the stored save', async () => {
  const seed = desktopSaveInLevel1();
  const { context, page, problems } = await openOnPhone();
  await storeSave(page, seed);
  const refused = [
    '/?record%3D%2Fdata%2FSaveData.json', '/?world-hash%3D%2Fdata%2FSaveData.json',
    '/?screenshot%3D%2Fdata%2FSaveData.json', '/?record=%2Fdata%2FSaveData.json',
    '/?data-dir=%2Ftmp', '/?locale=--record%3D%2Fdata%2FSaveData.json',
    '/?continue=--record%3D%2Fdata%2FSaveData.json', '/?scene=--world-hash%3D%2Fdata%2FSaveData.json',
    '/?mouse-as-touch&--record=%2Fdata%2FSaveData.json',
  ];
  const played = ['/?scene=Level%204', '/?scene=Level%201', '/?scene=3&frames=600',
                  `/?scene=Level%201&replay=/replays/${replay}`];
  // On the player's own folder, as the main menu: they only read the save.
  const own = ['/?locale=de', '/?frames=120', '/?mouse-as-touch'];
  for (const address of [...refused, ...played, ...own]) {
    await page.goto(`${origin}${address}`);
    await waitFor(page, `the first frame of ${address}`, (x) => x.firstFrame !== null || x.ended !== null, 30000);
    // Long enough for a level's first checkpoint to save, and for the page to write back.
    await page.waitForTimeout(2500);
    if (refused.includes(address)) {
      check(/does not take/.test(await pageWords(page)), `${address} is not refused on the page: "${await pageWords(page)}"`);
    } else if (played.includes(address)) {
      check((await stats(page)).dataFolder !== '/data', `${address} plays on the saved game`);
    }
    await page.goto(`${origin}/icon-192.png`);
    check(await storedSave(page) === seed, `${address} changed the stored save:\n${await storedSave(page)}`);
  }
  check(problems.every((p) => !p.startsWith('script error')), problems.join('\n'));
  await context.close();
});

// What the game prints for an address (its help, what is wrong with an option) stays on the page.
test('on a phone, the help and a bad address show their words on the page', async () => {
  const { context, page } = await openOnPhone();
  for (const [address, words] of [['/?help', /Usage: dewfall[\s\S]*--scene/],
                                  ['/?frames=many', /--frames needs a whole number/],
                                  ['/?scene=Level%2099', /no scene 'Level 99'/],
                                  ['/?nonsense', /"nonsense" is not an option/]]) {
    await page.goto(`${origin}${address}`);
    await page.waitForTimeout(1500);
    const shown = await pageWords(page);
    check(words.test(shown), `${address} shows "${shown}"`);
    const visible = await page.evaluate(() => {
      const box = document.getElementById('status').getBoundingClientRect();
      return box.width > 0 && box.height > 0 && box.top < innerHeight;
    });
    check(visible, `the words of ${address} lie off the page`);
  }
  await context.close();
});

// The site as a server sends it: compressed to a browser that takes it, with an ETag and a date
// that let the browser ask whether it changed.
test('the server sends the files compressed, and unchanged files as 304', async () => {
  const ask = (name, headers) => new Promise((resolve, reject) => {
    get(`${origin}/${name}`, { headers }, (response) => {
      let size = 0;
      response.on('data', (chunk) => { size += chunk.length; });
      response.on('end', () => resolve({ status: response.statusCode, headers: response.headers, size }));
    }).on('error', reject);
  });
  for (const name of ['index.html', 'index.js', 'index.wasm', 'index.data']) {
    const full = statSync(path.join(served, name)).size;
    const first = await ask(name, { 'accept-encoding': 'gzip, deflate, br' });
    check(first.status === 200 && first.headers['content-encoding'] === 'gzip',
          `${name} is sent ${first.headers['content-encoding'] ?? 'uncompressed'}`);
    check(first.size < full, `${name} compressed is ${first.size} bytes of ${full}`);
    check(first.headers.etag && first.headers['last-modified'], `${name} has no ETag or Last-Modified`);
    const plain = await ask(name, {});
    check(plain.status === 200 && plain.headers['content-encoding'] === undefined && plain.size === full,
          `${name} without gzip comes as ${plain.status}, ${plain.size} bytes of ${full}`);
    const again = await ask(name, { 'accept-encoding': 'gzip', 'if-none-match': first.headers.etag });
    check(again.status === 304 && again.size === 0, `${name} asked again by its ETag comes as ${again.status}`);
    const since = await ask(name, { 'if-modified-since': first.headers['last-modified'] });
    check(since.status === 304, `${name} asked again by its date comes as ${since.status}`);
  }
});

// The packed game data holds what the game reads, not the code or the art's sources.
test('the packed game data holds no source files', async () => {
  const loader = readFileSync(path.join(site, 'index.js'), 'utf8');
  const packed = [...loader.matchAll(/"filename":\s*"([^"]+)"/g)].map((m) => m[1]);
  check(packed.some((f) => f.startsWith('/Assets/Scenes/')), `index.data lists no scenes: ${packed.slice(0, 5)}`);
  const sources = packed.filter((f) => /\.(cpp|h|txt|py|md)$|\/Scripts\/|\/DONOTDELETE\/|\/src\//.test(f));
  check(sources.length === 0, `index.data packs ${sources.join(', ')}`);
});

// Played again from its worker: a revisit downloads next to nothing, the cache holds each file
// once whatever address opened it, and a new build takes over the cache once.
test('on a phone, a revisit comes from the kept files, and a new build replaces them once', async () => {
  const profile = mkdtempSync(path.join(os.tmpdir(), 'dewfall-profile-'));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: findChromium(), args: chromiumArgs, ...phone });
  try {
    const { page, problems } = await openPhone(context);
    const kept = () => page.evaluate(async () => {
      const out = {};
      for (const name of await caches.keys()) {
        out[name] = (await (await caches.open(name)).keys()).map((r) => r.url).sort();
      }
      return out;
    });
    const visit = async (address, what) => {
      const before = bytes.sent();
      await page.goto(`${origin}${address}`);
      await waitFor(page, `the first frame of ${what}`, (x) => x.firstFrame !== null, 30000);
      return bytes.sent() - before;
    };
    const raw = readdirSync(served).filter((f) => !f.endsWith('.gz'))
      .reduce((sum, f) => sum + statSync(path.join(served, f)).size, 0);
    // The first visit: the page, then the worker keeping the files (asked again, which the
    // server answers with 304 for what the browser has just downloaded).
    const start = bytes.sent();
    await visit('/', 'the first visit');
    await page.evaluate(() => navigator.serviceWorker.ready);
    for (const start = Date.now(); ;) {
      const files = await keptFiles(page);
      if (files === 7) {
        break;
      }
      check(Date.now() - start < 30000, 'the worker did not keep the files');
      await page.waitForTimeout(200);
    }
    const first = bytes.sent() - start;
    measured.firstVisitMB = +(first / 1e6).toFixed(2);
    check(first < raw * 0.7, `the first visit downloaded ${first} bytes of ${raw}: not compressed`);
    const again = await visit('/', 'the second visit');
    measured.repeatVisitKB = +(again / 1e3).toFixed(1);
    check(again < 20000, `the second visit downloaded ${again} bytes`);
    await visit('/?frames=100000&locale=de', 'a visit with options');
    const names = await kept();
    const stores = Object.keys(names);
    check(stores.length === 1 && names[stores[0]].length === 7 && names[stores[0]].every((u) => !u.includes('?')),
          `the cache holds ${JSON.stringify(names)}`);

    // A new build over the old one: a page with a mark, and the worker's version with it.
    const worker = readFileSync(path.join(served, 'sw.js'), 'utf8');
    const version = worker.match(/const version = '([^']+)'/)[1];
    writeFileSync(path.join(served, 'index.html'),
                  readFileSync(path.join(served, 'index.html'), 'utf8') + '<!-- the next build -->\n');
    rmSync(path.join(served, 'index.html.gz'));
    writeFileSync(path.join(served, 'sw.js'), worker.replace(version, 'the-next-build'));
    rmSync(path.join(served, 'sw.js.gz'));
    // This visit still plays the kept build while the new one is fetched beside it...
    const during = await visit('/', 'the visit that finds the new build');
    // Chromium asks for the worker again within about a minute of the visit.
    for (const start = Date.now(); ;) {
      const waiting = await page.evaluate(async () => (await navigator.serviceWorker.getRegistration())?.waiting?.state ?? null);
      if (waiting === 'installed') {
        break;
      }
      check(Date.now() - start < 150000, 'the new build was not fetched beside the kept one');
      await page.waitForTimeout(1000);
    }
    // ...which takes over at the next one, once: the old copy goes.
    await visit('/', 'the first visit of the new build');
    const marked = () => page.evaluate(() => new XMLSerializer().serializeToString(document).includes('the next build'));
    check(await marked(), 'the new build is not played after it was fetched');
    const after = await kept();
    check(JSON.stringify(Object.keys(after)) === '["dewfall-the-next-build"]', `the cache holds ${JSON.stringify(after)}`);
    const later = await visit('/', 'a visit of the new build');
    check(await marked() && later < 20000, `a later visit downloaded ${later} bytes`);
    check(during < 20000, `the visit that found the new build downloaded ${during} bytes (only the changed page)`);
    check(problems.length === 0, problems.join('\n'));
  } finally {
    await context.close();
    rmSync(profile, { recursive: true, force: true });
  }
});

// "Full screen: on" in the options, tapped on a phone, takes the page full screen at that tap.
test('on a phone, the options tap into full screen at once', async () => {
  const { context, page, problems } = await openOnPhone();
  await page.goto(`${origin}/?scene=Options`);
  await waitFor(page, 'the first frame', (x) => x.firstFrame !== null, 30000);
  await page.waitForTimeout(500);
  const full = () => page.evaluate(() => document.fullscreenElement !== null);
  check(!await full(), 'the page starts full screen');
  await tapButton(page, 'fullscreen/more');
  await page.waitForTimeout(600);
  check(await full(), 'the tap on "Full screen" left the page as it was');
  check(problems.length === 0, problems.join('\n'));
  await context.close();
});

// Thumbs and eyes on a phone: every button a tap can reach (not one under a panel drawn over it)
// at least 44 CSS pixels each way, none over another, and every shown word at least 12 CSS
// pixels high (the font's em).
const target = 44;
const letters = 12;
function fitsThumbs(ui, where) {
  check(ui.compact, `${where}: the canvas is not laid out compact (${JSON.stringify(ui.canvas)})`);
  const size = (b) => `${b.path} ${b.rect[2].toFixed(1)} x ${b.rect[3].toFixed(1)}`;
  const reached = ui.buttons.filter((b) => b.reachable);
  const small = reached.filter((b) => b.rect[2] < target || b.rect[3] < target);
  check(small.length === 0, `${where}: buttons under ${target} CSS pixels: ${small.map(size).join(', ')}`);
  const over = (a, b) => a.rect[0] < b.rect[0] + b.rect[2] && b.rect[0] < a.rect[0] + a.rect[2] &&
    a.rect[1] < b.rect[1] + b.rect[3] && b.rect[1] < a.rect[1] + a.rect[3];
  const taking = reached.filter((b) => b.interactable);
  const pairs = taking.flatMap((a, i) => taking.slice(i + 1).filter((b) => over(a, b)).map((b) => `${a.path} and ${b.path}`));
  check(pairs.length === 0, `${where}: buttons over one another: ${pairs.join(', ')}`);
  const tiny = ui.texts.filter((t) => t.px < letters);
  check(tiny.length === 0, `${where}: text under ${letters} CSS pixels: ${tiny.map((t) => `${t.path} "${t.text}" ${t.px}`).join(', ')}`);
  measured.smallestTarget = Math.min(measured.smallestTarget ?? Infinity, ...reached.map((b) => Math.min(b.rect[2], b.rect[3])));
  measured.smallestTextPx = Math.min(measured.smallestTextPx ?? Infinity, ...ui.texts.map((t) => t.px));
}

async function openScene(page, scene, query = '') {
  await page.goto(`${origin}/?scene=${encodeURIComponent(scene)}${query}`);
  await waitFor(page, `the first frames of ${scene}`, (x) => x.frames > 30, 30000);
}

// Waits until the shown UI passes `predicate`, and gives it.
async function waitForUi(page, what, predicate, timeoutMs = 10000) {
  for (const start = Date.now(); ;) {
    const ui = await shownUi(page);
    if (ui && predicate(ui)) {
      return ui;
    }
    check(Date.now() - start < timeoutMs, `timed out waiting for ${what}`);
    await page.waitForTimeout(100);
  }
}
const showing = (suffix) => (ui) => ui.buttons.some((b) => b.path.endsWith(suffix));

test('on a phone, every menu button fits a thumb and every word is readable', async () => {
  const { context, page, problems } = await openOnPhone();
  for (const scene of ['Main Menu', 'Chapters', 'Language Selection', 'End Menu', 'Controls', 'Credits 2']) {
    await openScene(page, scene);
    fitsThumbs(await shownUi(page), scene);
  }
  // The options, their controls page, and the footer that speaks of taps in every language.
  const english = JSON.parse(readFileSync(path.join(root, 'Assets/Localization/en.json'), 'utf8'));
  for (const locale of ['en', 'ka', 'tok', 'ru', 'de']) {
    const table = JSON.parse(readFileSync(path.join(root, `Assets/Localization/${locale}.json`), 'utf8'));
    await openScene(page, 'Options', `&locale=${locale}`);
    const options = await shownUi(page);
    fitsThumbs(options, `the options (${locale})`);
    const footer = options.texts.find((t) => t.path.endsWith('OptionsPanel/hint'));
    check(footer?.text === table.Options.hint_touch && table.Options.hint_touch !== english.Options.hint,
          `the options' footer in ${locale} says "${footer?.text}", not the words for taps`);
  }
  await tapButton(page, 'controls/more');
  fitsThumbs(await waitForUi(page, 'the controls page', showing('controls page/back')), 'the controls page');
  await tapButton(page, 'controls page/back');
  await waitForUi(page, 'the options again', (ui) => !showing('controls page/back')(ui));
  // In a level: the buttons over the game, the quick menu over the paused level, its options.
  await openScene(page, 'Level 1');
  fitsThumbs(await shownUi(page), 'Level 1');
  await tapButton(page, 'Quick Menu Button');
  fitsThumbs(await waitForUi(page, 'the quick menu', showing('Quick Menu/Resume')), 'the quick menu');
  await tapButton(page, 'Quick Menu/Options');
  fitsThumbs(await waitForUi(page, 'the options over the level', showing('OptionsPanel/back')), 'the options over the level');
  // The dialogue and the speech bubble: their words, capitals included, at least 12 CSS pixels
  // high.
  await openScene(page, 'Darkness');
  const talk = await waitForUi(page, 'the first line', (ui) => ui.texts.some((t) => t.path.endsWith('Dialog Text')));
  fitsThumbs(talk, 'the dialogue');
  const line = talk.texts.find((t) => t.path.endsWith('Dialog Text'));
  check(line.capitalPx >= letters, `the dialogue's capitals are ${line.capitalPx} CSS pixels high`);
  measured.dialoguePx = line.px;
  measured.dialogueCapitalPx = line.capitalPx;
  // Yuri's speech bubble, where the Level 3 walk-through has her speak of the wheel (9 s in).
  await page.goto(`${origin}/?scene=Level%203&replay=/replays/level3_walkthrough.input`);
  const speech = await waitForUi(page, 'her words on the wheel',
                                 (ui) => ui.texts.some((t) => t.path.endsWith('Speech Text')), 60000);
  fitsThumbs(speech, 'the speech bubble');
  const words = speech.texts.find((t) => t.path.endsWith('Speech Text'));
  check(words.capitalPx >= letters, `the speech bubble's capitals are ${words.capitalPx} CSS pixels high`);
  measured.speechPx = words.px;
  measured.speechCapitalPx = words.capitalPx;
  check(problems.length === 0, problems.join('\n'));
  await context.close();
});

test('on a large screen, the menus keep the layout they are written with', async () => {
  const { context, page, problems } = await openPhone();
  await openScene(page, 'Main Menu');
  const ui = await shownUi(page);
  check(!ui.compact, 'a 1280 x 720 screen got the compact layout');
  // The scene's button is 560 x 76 canvas units, at 720 / 1080 of a pixel each.
  const start = ui.buttons.find((b) => b.path.endsWith('Choices/New Game'));
  check(Math.abs(start.rect[2] - 560 * 2 / 3) < 0.1 && Math.abs(start.rect[3] - 76 * 2 / 3) < 0.1,
        `New game measures ${start.rect[2]} x ${start.rect[3]}`);
  check(problems.length === 0, problems.join('\n'));
  await context.close();
});

// `node tools/web/test.mjs WORDS` runs only the tests whose names hold them.
const only = process.argv[2];
const chosen = tests.filter((t) => only === undefined || t.name.includes(only));
let failed = 0;
for (const t of chosen) {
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
rmSync(served, { recursive: true, force: true });

// The figures, when every test ran.
if (only === undefined) {
  // The download: every file of the site, as it is and as the server sends it to a browser that
  // takes gzip (its gzip copy where the build wrote one).
  let raw = 0;
  let compressed = 0;
  const names = readdirSync(site);
  for (const name of names.filter((n) => !n.endsWith('.gz'))) {
    raw += statSync(path.join(site, name)).size;
    compressed += statSync(path.join(site, names.includes(`${name}.gz`) ? `${name}.gz` : name)).size;
  }
  measured.downloadMB = +(raw / 1e6).toFixed(2);
  measured.gzipMB = +(compressed / 1e6).toFixed(2);
  writeFileSync(path.join(root, 'build-web/measurements.json'), JSON.stringify(measured, null, 2) + '\n');
  console.log(`measured: first frame ${measured.loadMs} ms after navigation; download ${measured.downloadMB} MB, ` +
              `${measured.gzipMB} MB as sent; first visit ${measured.firstVisitMB} MB, a revisit ` +
              `${measured.repeatVisitKB} kB; game work ${measured.stepMs} ms a step, ${measured.frameMs} ms a ` +
              `display frame on average, ${measured.maxFrameMs} ms at most (${measured.steps} steps in ` +
              `${measured.displayFrames} frames, ${measured.framesPerSecond} frames a second)`);
  const px = (v) => v?.toFixed(1);
  console.log(`measured on a phone: the smallest button a tap reaches ${px(measured.smallestTarget)} CSS pixels, ` +
              `the smallest text ${px(measured.smallestTextPx)} px, the dialogue ${px(measured.dialoguePx)} px ` +
              `(capitals ${measured.dialogueCapitalPx} px), the speech bubble ${px(measured.speechPx)} px ` +
              `(capitals ${measured.speechCapitalPx} px)`);
}
console.log(failed === 0 ? `all ${chosen.length} browser tests passed` : `${failed} of ${chosen.length} browser tests failed`);
process.exit(failed === 0 ? 0 : 1);
