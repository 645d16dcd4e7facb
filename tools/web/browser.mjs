// The headless Chromium the browser tests and the benchmark drive: Debian's, through
// playwright-core, which downloads no browser.
import { statSync } from 'node:fs';
import path from 'node:path';

export function findChromium() {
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
export const chromiumArgs = ['--disable-gpu', '--disable-quic', '--no-first-run',
                             '--disable-background-networking', '--disable-component-update',
                             '--disable-sync', '--autoplay-policy=user-gesture-required'];
if (process.getuid?.() === 0) {
  // Chromium will not start as root with its sandbox.
  chromiumArgs.push('--no-sandbox');
}

// A phone in landscape: 844 x 390 CSS pixels at three device pixels each, a touch screen.
export const phone = { viewport: { width: 844, height: 390 }, deviceScaleFactor: 3, hasTouch: true,
                       isMobile: true };

// Counts the bytes a server sends (bodies as sent, compressed where they were), whoever asks:
// a page or its service worker. `sent()` gives the total so far.
export function countBytes(server) {
  let total = 0;
  server.on('request', (request, response) => {
    response.on('finish', () => {
      if (response.statusCode === 200) {
        total += Number(response.getHeader('content-length') ?? 0);
      }
    });
  });
  return { sent: () => total };
}

// How many files the worker keeps for play offline: those of its one cache, or 0 while there is
// none yet or an old build's cache is still beside the new one.
export function keptFiles(page) {
  return page.evaluate(async () => {
    const names = await caches.keys();
    return names.length === 1 ? (await (await caches.open(names[0])).keys()).length : 0;
  });
}
