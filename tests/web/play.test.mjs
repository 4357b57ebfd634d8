// Plays the browser build as a player would, in headless Chromium (Debian's chromium, driven by
// puppeteer-core): the page loads without a console error, the loading screen gives way to the first level,
// a tap on a toy sends the claw out, a debug win shows the victory panel, a reload keeps the win and selects
// the next level, a browser without IndexedDB plays with its progress in memory (and says so once), with the
// server stopped a new browser process still starts the game (service worker), and the debug panel's
// wipe-and-quit starts the game again as a new player, even when a write-back
// meets a file removed under it.
// Prints the budgets it measures; on a failure prints the page's console. Usage: node tests/web/play.test.mjs
import { mkdirSync, readdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { gzipSync } from 'node:zlib';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import puppeteer from 'puppeteer-core';
import { serve } from '../../web/serve.mjs';

const root = join(dirname(fileURLToPath(import.meta.url)), '..', '..');
const site = join(root, 'build', 'web');
const out = join(root, 'build', 'web-test');
const profile = join(out, 'profile');
const chromium = process.env.CHROMIUM || '/usr/bin/chromium';
const viewport = { width: 360, height: 640, deviceScaleFactor: 1, hasTouch: true, isMobile: true };

const consoleLines = [];
let phase = 'start';

function check(condition, what) {
  if (!condition) {
    throw new Error(what);
  }
}

async function launch() {
  const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--autoplay-policy=user-gesture-required'];
  if (process.geteuid && process.geteuid() === 0) {
    args.push('--no-sandbox'); // Chromium refuses to run as root inside its sandbox
  }
  return puppeteer.launch({ executablePath: chromium, headless: true, userDataDir: profile, args });
}

async function open(browser, url) {
  const page = await browser.newPage();
  await page.setViewport(viewport);
  page.on('console', (message) => consoleLines.push({ phase, type: message.type(), text: message.text() }));
  page.on('pageerror', (error) => consoleLines.push({ phase, type: 'error', text: 'page error: ' + error.message }));
  await page.goto(url);
  return page;
}

// The game's state dump (with where its toys are on the screen), or null before the game runs.
function state(page) {
  return page.evaluate(() => (window.Module && Module.calledRun && Module._clawline_state
    ? JSON.parse(UTF8ToString(Module._clawline_state())) : null));
}

// Waits until `test` holds for the state, checking at every display frame; returns that state.
async function until(page, what, test, seconds = 30) {
  const deadline = Date.now() + seconds * 1000;
  let last = null;
  while (Date.now() < deadline) {
    last = await state(page);
    if (last && test(last)) {
      return last;
    }
    await new Promise((done) => setTimeout(done, 50));
  }
  throw new Error(`timed out after ${seconds} s waiting for ${what}; last state: ` +
                  JSON.stringify(last && { frame: last.frame, scene: last.scene, ui: last.ui, level: last.level,
                                            claw: last.claw }));
}

// The CSS point of a point on the game's drawing surface (pixels, y up).
async function toPage(page, point, size) {
  const box = await page.evaluate(() => {
    const r = document.getElementById('canvas').getBoundingClientRect();
    return { left: r.left, top: r.top, width: r.width, height: r.height };
  });
  return { x: box.left + (point[0] / size[0]) * box.width, y: box.top + (1 - point[1] / size[1]) * box.height };
}

const inLevel = (s) => s.scene === 'Gameplay' && s.level.started && s.ui.panel === 'InGamePanel' &&
  s.chains.some((chain) => chain.toys.some((toy) => toy.onConveyor));

async function tapAToy(page) {
  // The tutorial's hand points at a toy of the main chain; a tap on any toy on screen sends the claw out.
  for (let attempt = 0; attempt < 20; ++attempt) {
    const s = await state(page);
    const main = s.chains.findIndex((chain) => chain.main);
    const toys = s.screen.toys[main >= 0 ? main : 0] || [];
    const index = toys.findIndex((point, i) => point && s.chains[main >= 0 ? main : 0].toys[i].onConveyor &&
      point[0] > 0 && point[1] > 0 && point[0] < s.screen.size[0] && point[1] < s.screen.size[1]);
    if (index >= 0) {
      const target = await toPage(page, toys[index], s.screen.size);
      await page.touchscreen.tap(target.x, target.y);
      try {
        return await until(page, 'the claw to hold toys', (now) => now.claw.held.length > 0, 3);
      } catch {
        // the toy moved on under the finger: ask again where they are
      }
    }
    await new Promise((done) => setTimeout(done, 200));
  }
  throw new Error('no tap on a toy sent the claw out');
}

// Distinct colours in a screenshot, counted by the browser's own PNG decoder.
async function distinctColours(page, png) {
  return page.evaluate(async (data) => {
    const image = new Image();
    image.src = 'data:image/png;base64,' + data;
    await image.decode();
    const canvas = new OffscreenCanvas(image.width, image.height);
    const context = canvas.getContext('2d');
    context.drawImage(image, 0, 0);
    const pixels = context.getImageData(0, 0, image.width, image.height).data;
    const colours = new Set();
    for (let i = 0; i < pixels.length; i += 4 * 7) {
      colours.add((pixels[i] << 16) | (pixels[i + 1] << 8) | pixels[i + 2]);
    }
    return colours.size;
  }, png.toString('base64'));
}

// CPU seconds used so far by this profile's Chromium processes of a type ('gpu-process', 'renderer'): what a
// frame costs whatever else the machine is doing, where frames per second depend on the machine's load.
function cpuSeconds(type) {
  let ticks = 0;
  for (const pid of readdirSync('/proc').filter((name) => /^\d+$/.test(name))) {
    try {
      const command = readFileSync(`/proc/${pid}/cmdline`, 'utf8');
      if (command.includes(`--type=${type}`) && command.includes(profile)) {
        const fields = readFileSync(`/proc/${pid}/stat`, 'utf8').split(') ')[1].split(' ');
        ticks += Number(fields[11]) + Number(fields[12]); // utime and stime
      }
    } catch {
      // the process has gone
    }
  }
  return ticks / 100;
}

async function main() {
  rmSync(out, { recursive: true, force: true });
  mkdirSync(out, { recursive: true });
  const budgets = {};
  const wasm = readFileSync(join(site, 'clawline.wasm'));
  budgets.wasmBytes = wasm.length;
  budgets.wasmGzipBytes = gzipSync(wasm, { level: 9 }).length;

  let server = await serve(site, { port: 0 });
  const url = `http://127.0.0.1:${server.address().port}/`;
  let browser = await launch();
  try {
    phase = 'first visit';
    let page = await open(browser, url);
    const first = await until(page, 'the first frame', (s) => s.frame >= 1);
    budgets.firstFrameMs = Math.round(await page.evaluate(() => performance.now()));
    check(first.ui.opened.includes('GameLoadingOverlay') || first.ui.overlay === 'GameLoadingOverlay',
          'the first frames show the loading screen, got ' + JSON.stringify(first.ui));
    let level = await until(page, 'the first level', inLevel);
    check(level.level.number === 1, 'a new player starts on level 1, got ' + level.level.number);
    const firstLevelId = level.level.id;

    const fpsStart = { frame: level.frame, at: Date.now(), gpu: cpuSeconds('gpu-process'), page: cpuSeconds('renderer') };
    await new Promise((done) => setTimeout(done, 3000));
    const fpsEnd = await state(page);
    const frames = fpsEnd.frame - fpsStart.frame;
    budgets.levelFps = Math.round((frames * 10000) / (Date.now() - fpsStart.at)) / 10;
    budgets.gpuProcessCpuMsPerFrame = Math.round(((cpuSeconds('gpu-process') - fpsStart.gpu) * 1000) / frames);
    budgets.pageCpuMsPerFrame = Math.round(((cpuSeconds('renderer') - fpsStart.page) * 1000) / frames);

    const shot = await page.screenshot({ path: join(out, 'level.png') });
    const colours = await distinctColours(page, shot);
    check(colours > 50, `the level's screenshot is not blank (${colours} distinct colours)`);

    const holding = await tapAToy(page);
    check(holding.claw.held.length > 0, 'the claw holds the toys it took');
    const sound = await page.evaluate(() => Object.values(AL.contexts).map((context) => context.audioCtx.state));
    check(sound.length > 0 && sound.every((state) => state === 'running'), 'the first touch starts the sound: ' + sound);

    check(await page.evaluate(() => Module.ccall('clawline_debug', 'number', ['string'], ['WinLevel'])) === 1,
          'the debug win acts on the running level');
    const won = await until(page, 'the victory panel', (s) => s.ui.panel === 'VictoryPanel');
    check(won.level.won === true, 'the level is won');
    await page.screenshot({ path: join(out, 'victory.png') });
    const errors = consoleLines.filter((line) => line.type === 'error');
    check(errors.length === 0, 'the page logs no console error, got: ' + errors.map((e) => e.text).join(' | '));

    await page.evaluate(() => navigator.serviceWorker.ready);
    phase = 'reload';
    await page.reload();
    level = await until(page, 'the next level after the reload', inLevel);
    check(level.level.number === 2, 'after the reload the record holds the win: level 2, got ' + level.level.number);
    check(level.level.id !== firstLevelId, 'after the reload the next level is selected, got ' + level.level.id);
    check(await page.evaluate(() => !!navigator.serviceWorker.controller), 'the service worker serves the page');

    phase = 'no IndexedDB';
    const privateWindow = await browser.createBrowserContext();
    const noStorage = await privateWindow.newPage();
    await noStorage.setViewport(viewport);
    noStorage.on('console', (message) => consoleLines.push({ phase, type: message.type(), text: message.text() }));
    await noStorage.evaluateOnNewDocument(() => { delete window.indexedDB; window.indexedDB = undefined; });
    await noStorage.goto(url);
    level = await until(noStorage, 'the game to start without IndexedDB', inLevel);
    check(level.level.number === 1, 'a browser without storage starts a new player, got ' + level.level.number);
    const saidSo = consoleLines.filter((line) => line.phase === phase && /kept in memory only/.test(line.text));
    check(saidSo.length === 1, `without IndexedDB the page says once that progress stays in memory (${saidSo.length})`);
    await privateWindow.close();
    await browser.close();
    await (await import('./phone.mjs')).measurePhones({ launch, url, out }); // prints the phones' figures

    phase = 'offline, new browser';
    await new Promise((done) => server.close(done));
    server = null;
    browser = await launch();
    page = await open(browser, url);
    level = await until(page, 'the game to start with the server stopped', inLevel);
    check(level.level.number === 2, 'offline in a new browser the progress holds: level 2, got ' + level.level.number);
    await page.screenshot({ path: join(out, 'offline.png') });

    // The game closing its store removes SQLite's log file while a write-back may be between listing the
    // files and reading them; that pass fails, and the next one must still write the saves.
    phase = 'a file gone mid-write';
    await page.evaluate(() => new Promise((done) => {
      FS.writeFile('/saves/clawline/vanishing', 'x');
      Module.syncSaves(done);
      FS.unlink('/saves/clawline/vanishing');
    }));
    const gaveUp = consoleLines.filter((line) => /kept in memory only/.test(line.text) && line.phase === phase);
    check(gaveUp.length === 0, 'a file removed during a write-back does not leave the saves in memory only');

    phase = 'wipe and quit';
    const restarted = page.waitForNavigation();
    await page.evaluate(() => Module.ccall('clawline_debug', 'number', ['string'], ['ResetPreferencesAndQuit']));
    await restarted;
    level = await until(page, 'the game to start again after wiping the saved data', inLevel);
    check(level.level.number === 1, 'after the wipe a new player starts on level 1, got ' + level.level.number);
  } finally {
    await browser.close().catch(() => {});
    if (server) {
      server.close();
    }
  }
  writeFileSync(join(out, 'budgets.json'), JSON.stringify(budgets, null, 2) + '\n');
  console.log(`web test: passed. wasm ${(budgets.wasmBytes / 1e6).toFixed(2)} MB (${(budgets.wasmGzipBytes / 1e6).toFixed(2)} MB gzip), ` +
              `first frame ${budgets.firstFrameMs} ms after navigation, ${budgets.levelFps} fps in level 1 at ` +
              `${viewport.width}x${viewport.height} CSS px (SwiftShader: ${budgets.gpuProcessCpuMsPerFrame} ms of GPU process ` +
              `and ${budgets.pageCpuMsPerFrame} ms of page CPU time a frame); screenshots in ${out}`);
}

main().catch((error) => {
  console.error(`web test: FAILED during "${phase}": ${error.message}`);
  console.error('--- the page\'s console ---');
  for (const line of consoleLines) {
    console.error(`[${line.phase}] [${line.type}] ${line.text}`);
  }
  process.exit(1);
});
