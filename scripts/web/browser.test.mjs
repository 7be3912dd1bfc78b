// The browser build in a real browser: Debian's chromium, headless, driven by puppeteer-core, on a
// phone (390×844, touch) and a desktop (1280×720) page. It checks that the page loads and draws,
// that finger swipes move both characters, that the first level is won with its stored solution,
// that a reload keeps the progress and that nothing is written to the console as an error.
//   node --test scripts/web/browser.test.mjs   (after scripts/web/build.sh)
// Settings: ZR_CHROMIUM (the browser; default: chromium on PATH), ZR_WEB_SITE (default build-web),
// ZR_WEB_SHOT (a PNG to write the phone's picture to), ZR_WEB_FIGURES (a JSON file for the figures).
import {after, before, test} from 'node:test';
import assert from 'node:assert/strict';
import {spawn, execFileSync} from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {fileURLToPath} from 'node:url';
import {gzipSync} from 'node:zlib';
import puppeteer from 'puppeteer-core';
import {PNG} from 'pngjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const site = path.resolve(process.env.ZR_WEB_SITE || path.join(here, '../../build-web'));
const figures = {};

function chromiumPath() {
  if (process.env.ZR_CHROMIUM) return process.env.ZR_CHROMIUM;
  try {
    return execFileSync('which', ['chromium'], {encoding: 'utf8'}).trim();
  } catch {
    throw new Error('browser test: no chromium on PATH; install Debian\'s chromium or set ZR_CHROMIUM');
  }
}

// The page's server on a free loopback port.
let server;
let address;
before(async () => {
  server = spawn(process.execPath, [path.join(here, 'serve.mjs'), site, '0'], {stdio: ['ignore', 'pipe', 'inherit']});
  address = await new Promise((resolve, reject) => {
    server.stdout.once('data', (line) => {
      const match = /(http:\/\/127\.0\.0\.1:\d+\/)/.exec(String(line));
      match ? resolve(match[1]) : reject(new Error(`browser test: the server said "${line}"`));
    });
    server.once('exit', (code) => reject(new Error(`browser test: the server stopped (status ${code})`)));
  });
});
after(() => {
  server?.kill();
  if (process.env.ZR_WEB_FIGURES) fs.writeFileSync(process.env.ZR_WEB_FIGURES, JSON.stringify(figures, null, 2));
  console.log(`browser figures: ${JSON.stringify(figures)}`);
});

// A fresh browser with its own profile, started as the machine allows (no sandbox only for root).
async function openBrowser() {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'zr-chromium-'));
  const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--disable-quic', '--no-first-run',
    '--disable-background-networking', '--disable-component-update', '--disable-sync',
    '--autoplay-policy=no-user-gesture-required'];
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({executablePath: chromiumPath(), headless: true, userDataDir: profile, args});
  return {browser, close: async () => {
    await browser.close();
    fs.rmSync(profile, {recursive: true, force: true});
  }};
}

// A page that remembers every console error and page error.
async function openPage(browser, viewport) {
  const page = await browser.newPage();
  await page.setViewport(viewport);
  const errors = [];
  page.on('console', (message) => {
    if (message.type() === 'error') errors.push(message.text());
  });
  page.on('pageerror', (error) => errors.push(String(error)));
  return {page, errors};
}

// One page in a fresh browser: `body` plays it; no console error may have come by the end.
async function inBrowser(viewport, body) {
  const {browser, close} = await openBrowser();
  try {
    const {page, errors} = await openPage(browser, viewport);
    await body(page);
    assert.deepEqual(errors, [], 'console errors');
  } finally {
    await close();
  }
}

const state = (page) => page.evaluate(() => (typeof zrState === 'function' ? zrState() : null));

async function waitFor(page, what, predicate, seconds) {
  const end = Date.now() + seconds * 1000;
  let last = null;
  while (Date.now() < end) {
    last = await state(page);
    if (last && predicate(last)) return last;
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
  throw new Error(`browser test: ${what} did not happen within ${seconds} s (last state ${JSON.stringify(last)})`);
}

// Milliseconds from the start of the page's navigation to its first drawn frame, read in the page at
// the animation frame that sees it (the test's own look would add its round trip).
async function loadPage(page) {
  await page.goto(address, {waitUntil: 'domcontentloaded'});
  try {
    const drawnAt = await page.waitForFunction(() => {
      const s = typeof zrState === 'function' ? zrState() : null;
      return s && s.frame >= 1 && performance.now();
    }, {polling: 'raf', timeout: 30000});
    return await drawnAt.jsonValue();
  } catch (error) {
    throw new Error(`browser test: the first frame did not come within 30 s (${error.message}; state ${
      JSON.stringify(await state(page))})`);
  }
}

// The canvas as the browser shows it: how many distinct colours, and how much of it is not the
// page's background.
async function canvasColours(page) {
  const shot = PNG.sync.read(await page.screenshot({type: 'png'}));
  const colours = new Set();
  let drawn = 0;
  for (let i = 0; i < shot.data.length; i += 4 * 7) {
    const [r, g, b] = [shot.data[i], shot.data[i + 1], shot.data[i + 2]];
    colours.add((r << 16) | (g << 8) | b);
    if (!(r === 0x1d && g === 0x2b && b === 0x3a)) ++drawn;
  }
  return {colours: colours.size, drawnShare: drawn / (shot.data.length / (4 * 7))};
}

// Screen diagonals of the moves: Up is up-right, Right down-right, Down down-left, Left up-left.
const diagonal = {Up: [1, -1], Right: [1, 1], Down: [-1, 1], Left: [-1, -1]};

// A finger's swipe over a few frames, as a hand makes it.
const pause = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
async function swipe(page, viewport, move) {
  const [dx, dy] = diagonal[move];
  const x = viewport.width * 0.5, y = viewport.height * 0.55, reach = 90;
  await page.touchscreen.touchStart(x, y);
  for (let step = 1; step <= 6; ++step) {
    await pause(30);
    await page.touchscreen.touchMove(x + dx * reach * step / 6, y + dy * reach * step / 6);
  }
  await pause(30);
  await page.touchscreen.touchEnd();
}

// The story's lines wait for a tap each (a second apart at least); the characters move once
// they are done.
async function tapThroughDialogs(page, viewport) {
  for (let taps = 0; taps < 20; ++taps) {
    const s = await state(page);
    if (!s.isDialogOn) return;
    await page.touchscreen.tap(viewport.width * 0.5, viewport.height * 0.3);
    await pause(1100);
  }
  throw new Error('browser test: the story lines did not end after 20 taps');
}

// A swipe that moves: a story line that opens just then takes the swipe as its tap, as it would a
// player's, who then swipes again.
async function swipeMove(page, viewport, move, movesBefore) {
  for (let attempt = 0; attempt < 3; ++attempt) {
    await tapThroughDialogs(page, viewport);
    await swipe(page, viewport, move);
    try {
      return await waitFor(page, `the ${move} swipe`, (s) => s.moves > movesBefore && (atRest(s) || s.theyMet), 5);
    } catch (error) {
      if (attempt === 2) throw error;
    }
  }
}

const atRest = (s) => s.zada && s.revu && !s.zada.moving && !s.revu.moving;
const readyToSwipe = (s) => s.scene.startsWith('Level') && s.swipesOpen && s.zada?.ready && s.revu?.ready && atRest(s);

const phone = {width: 390, height: 844, hasTouch: true, isMobile: true, deviceScaleFactor: 1};
const desktop = {width: 1280, height: 720, deviceScaleFactor: 1};

test('on a phone, swipes move both characters, the first level is won and a reload keeps it', async () => {
  await inBrowser(phone, async (page) => {
    figures.phoneFirstFrameMs = Math.round(await loadPage(page));
    const drawn = await canvasColours(page);
    assert.ok(drawn.colours > 20 && drawn.drawnShare > 0.5, `the first frame looks blank (${JSON.stringify(drawn)})`);

    const start = await waitFor(page, 'the first level, ready for swipes', readyToSwipe, 60);
    assert.equal(start.level, 0);
    assert.ok(start.solution.length > 0, 'the first level has a stored solution');
    if (process.env.ZR_WEB_SHOT) await page.screenshot({path: process.env.ZR_WEB_SHOT});
    let before = start;
    for (const move of start.solution) {
      const moved = await swipeMove(page, phone, move, before.moves);
      if (!moved.theyMet) {
        assert.notDeepEqual(moved.zada.position, before.zada.position, `Zada stayed put on ${move}`);
        assert.notDeepEqual(moved.revu.position, before.revu.position, `Revu stayed put on ${move}`);
      }
      before = moved;
    }
    const won = await waitFor(page, 'the win', (s) => s.showWin, 20);
    assert.equal(won.moves, start.solution.length);
    await waitFor(page, 'the saved win', (s) => s.completed.includes(0), 10);
    // The page writes the browser's storage back a moment after the game's own write; then the reload.
    await page.waitForFunction(() => !Module.zrDataBusy(), {timeout: 10000});

    await page.reload({waitUntil: 'domcontentloaded'});
    const again = await waitFor(page, 'the progress read back', (s) => s.frame > 5, 30);
    assert.ok(again.completed.includes(0), `the reload lost the first level's win (${JSON.stringify(again)})`);
  });
});

test('the browser\'s back button is the back key, and the page plays offline after the first visit', async () => {
  await inBrowser(phone, async (page) => {
    await loadPage(page);
    const level = await waitFor(page, 'the first level', readyToSwipe, 60);
    assert.equal(level.isPaused, false);
    await page.goBack();
    await waitFor(page, 'the pause panel from the back button', (s) => s.isPaused, 10);
    assert.ok(await page.evaluate(() => history.state?.zadarevu === 'game'), 'the page keeps its history entry');

    await page.evaluate(() => navigator.serviceWorker.ready);
    await page.setOfflineMode(true);
    await page.reload({waitUntil: 'domcontentloaded'});
    const offline = await waitFor(page, 'the first frame offline', (s) => s.frame >= 1, 30);
    assert.equal(offline.scene, 'Intro');
    const drawn = await canvasColours(page);
    assert.ok(drawn.colours > 20, `the offline page looks blank (${JSON.stringify(drawn)})`);
  });
});

test('on a desktop, the page draws the first level with shadows, plays the story video and logs no error', async () => {
  await inBrowser(desktop, async (page) => {
    figures.desktopFirstFrameMs = Math.round(await loadPage(page));
    const drawn = await canvasColours(page);
    assert.ok(drawn.colours > 20 && drawn.drawnShare > 0.5, `the first frame looks blank (${JSON.stringify(drawn)})`);
    const level = await waitFor(page, 'the first level', (s) => s.scene.startsWith('Level') && atRest(s), 60);
    assert.equal(level.shadows, true, 'shadows are drawn');
    // Figures, not checks: the game's own work a frame, and the page's frame interval (which the
    // browser caps at its display rate).
    const intervals = await page.evaluate(() => new Promise((resolve) => {
      const times = [];
      const tick = (t) => {
        times.push(t);
        if (times.length <= 240) requestAnimationFrame(tick);
        else resolve(times.slice(1).map((v, i) => v - times[i]).sort((a, b) => a - b));
      };
      requestAnimationFrame(tick);
    }));
    figures.desktopFrameIntervalMs = Number(intervals[intervals.length >> 1].toFixed(2));
    figures.desktopFrameWorkMs = Number((await state(page)).workMs.toFixed(2));

    // The story video, decoded by the browser: its pictures keep arriving, each a newer one.
    await page.evaluate(() => Module.ccall('zr_load_scene', null, ['string'], ['IntroVideo']));
    let picture = await waitFor(page, 'the story video\'s first picture',
        (s) => s.scene === 'IntroVideo' && s.videoPictures > 0, 20);
    for (const which of ['second', 'third']) {
      const last = picture.videoPictures;
      picture = await waitFor(page, `the story video's ${which} picture`, (s) => s.videoPictures > last, 10);
    }
  });
});

test('the download stays small', () => {
  let bytes = 0;
  for (const file of ['zadarevu.wasm', 'zadarevu.data', 'zadarevu.js']) {
    bytes += gzipSync(fs.readFileSync(path.join(site, file)), {level: 9}).length;
  }
  figures.downloadCompressedMB = Number((bytes / 1e6).toFixed(2));
  assert.ok(bytes < 15e6, `the program and its data take ${bytes} bytes compressed`);
});
