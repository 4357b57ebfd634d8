// Plays the browser build as a player would, in three engines one after the other (Chromium, Firefox and
// WebKitGTK, see engines.mjs). The server sends its precompressed files as asked; in each engine the page
// loads without an error, the loading screen gives way to the first level, a tap on a toy sends the claw out,
// a page that loses the focus plays on and a hidden one pauses, a debug win shows the victory panel, a reload
// keeps the win and selects the next level, a second tab waits for the first to close and then starts from
// its wins (with Web Locks, and without them over a BroadcastChannel), a browser without IndexedDB plays with
// its progress in memory (and says so once), with the server stopped a new browser process still starts the
// game (service worker), a write-back that meets a file removed under it still writes the saves, the debug
// panel's wipe-and-quit starts the game again as a new player, an error after start-up is said on the page,
// and a browser without WebGL 2 (or a game given no WebGL 2 context) is told so on the page. Steps an
// engine's driver cannot take are left out for it and named. Any page error in any engine fails; a crash of
// an engine's own process (not a trap of the game) is tried once more, and said so.
// Prints each engine's figures; on a failure prints the page's console. Usage: node tests/web/play.test.mjs
// [chromium] [firefox] [webkit] (default: all three)
import { mkdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { get } from 'node:http';
import { brotliDecompressSync, gunzipSync, gzipSync } from 'node:zlib';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { serve } from '../../web/serve.mjs';
import { engineCrashed, engines, launchPuppeteerChromium, webkitConsoleTap } from './engines.mjs';
import { measurePhones } from './phone.mjs';
import { replayOnTheDesktop } from './replay.mjs';

const root = join(dirname(fileURLToPath(import.meta.url)), '..', '..');
const site = join(root, 'build', 'web');
const out = join(root, 'build', 'web-test');

let consoleLines = [];
let phase = 'start';
// Phases whose errors are the point of the step.
const faultPhases = new Set(['a fault after start-up', 'no WebGL 2', 'no window']);

function check(condition, what) {
  if (!condition) {
    throw new Error(what);
  }
}

const pause = (ms) => new Promise((done) => setTimeout(done, ms));

// The game's state dump (with where its toys are on the screen), or null before the game runs (or while the
// page is between two documents).
async function state(page) {
  try {
    return await page.evaluate(() => (window.Module && Module.calledRun && Module._clawline_state
      ? JSON.parse(UTF8ToString(Module._clawline_state())) : null));
  } catch (error) {
    if (engineCrashed(error)) {
      throw error;
    }
    return null;
  }
}

// Waits until `test` holds for the state, checking every 50 ms; returns that state.
async function until(page, what, test, seconds = 30) {
  const deadline = Date.now() + seconds * 1000;
  let last = null;
  while (Date.now() < deadline) {
    last = await state(page);
    if (last && test(last)) {
      return last;
    }
    await pause(50);
  }
  throw new Error(`timed out after ${seconds} s waiting for ${what}; last state: ` +
                  JSON.stringify(last && { frame: last.frame, scene: last.scene, ui: last.ui, level: last.level,
                                            claw: last.claw }));
}

// The page's own word when the game stopped (its loading screen again, with the reason), or null.
async function stoppedMessage(page, seconds = 30) {
  const deadline = Date.now() + seconds * 1000;
  while (Date.now() < deadline) {
    const said = await page.evaluate(() => {
      const loading = document.getElementById('loading');
      return loading && !loading.hidden && document.documentElement.dataset.stopped
        ? document.getElementById('status').textContent : null;
    }).catch(() => null);
    if (said) {
      return said;
    }
    await pause(100);
  }
  return null;
}

// The page's loading-screen line once `test` holds for it (within `seconds`), else null.
async function pageStatus(page, test, seconds = 15) {
  const deadline = Date.now() + seconds * 1000;
  do {
    const text = await page.evaluate(() => document.getElementById('status').textContent).catch(() => null);
    if (text !== null && test(text)) {
      return text;
    }
    await pause(100);
  } while (Date.now() < deadline);
  return null;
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
      await page.tap(target.x, target.y);
      try {
        return await until(page, 'the claw to hold toys', (now) => now.claw.held.length > 0, 3);
      } catch {
        // the toy moved on under the finger: ask again where they are
      }
    }
    await pause(200);
  }
  throw new Error('no tap on a toy sent the claw out');
}

// Distinct colours in a screenshot, counted by the browser's own PNG decoder.
async function distinctColours(page, png) {
  return page.evaluate(async (data) => {
    const image = new Image();
    image.src = 'data:image/png;base64,' + data;
    await image.decode();
    const canvas = document.createElement('canvas');
    canvas.width = image.width;
    canvas.height = image.height;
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

// Frames the game ticks over `ms` of wall time.
async function framesOver(page, ms) {
  const before = (await state(page)).frame;
  await pause(ms);
  return (await state(page)).frame - before;
}

// A page that loses the focus but stays in sight plays on; a hidden one pauses until it is shown again.
async function focusAndVisibility(page) {
  await page.evaluate(() => window.dispatchEvent(new FocusEvent('blur')));
  check(await framesOver(page, 1000) >= 5, 'a page that loses the focus but stays in sight keeps playing');
  const show = (hidden) => page.evaluate((hide) => {
    if (hide) {
      Object.defineProperty(document, 'visibilityState', { value: 'hidden', configurable: true });
      Object.defineProperty(document, 'hidden', { value: true, configurable: true });
    } else {
      delete document.visibilityState;
      delete document.hidden;
    }
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
  await show(true);
  await pause(300); // the frame under way ends
  check(await framesOver(page, 1000) === 0, 'a hidden page pauses the game');
  await show(false);
  check(await framesOver(page, 1000) >= 5, 'the game plays again when its page is shown');
  await page.evaluate(() => window.dispatchEvent(new FocusEvent('focus')));
}

// One engine's journey; returns its figures. `visit` opens a page of the browser on the game.
async function journey(launch, name, profile) {
  const figures = { skipped: [] };
  const record = (type, text) => consoleLines.push({ phase, type, text });
  let server = await serve(site, { port: 0, firstScript: name === 'webkit' ? webkitConsoleTap : '' });
  const url = `http://127.0.0.1:${server.address().port}/`;
  let browser = await launch(profile);
  const visit = async () => {
    const page = await browser.newPage(record);
    await page.goto(url);
    return page;
  };
  try {
    figures.engine = browser.name;
    figures.version = await browser.version();
    phase = 'first visit';
    let page = await visit();
    const first = await until(page, 'the first frame', (s) => s.frame >= 1);
    figures.firstFrameMs = Math.round(await page.evaluate(() => performance.now()));
    check(first.ui.opened.includes('GameLoadingOverlay') || first.ui.overlay === 'GameLoadingOverlay',
          'the first frames show the loading screen, got ' + JSON.stringify(first.ui));
    let level = await until(page, 'the first level', inLevel);
    check(level.level.number === 1, 'a new player starts on level 1, got ' + level.level.number);
    const firstLevelId = level.level.id;
    figures.size = level.screen.size;

    const cpu = () => (browser.can.cpu ? { gpu: browser.cpuSeconds('gpu-process'), page: browser.cpuSeconds('renderer') }
      : null);
    const fpsStart = { frame: level.frame, at: Date.now(), cpu: cpu() };
    await pause(3000);
    const frames = (await state(page)).frame - fpsStart.frame;
    figures.levelFps = Math.round((frames * 10000) / (Date.now() - fpsStart.at)) / 10;
    if (fpsStart.cpu) {
      const now = cpu();
      figures.gpuProcessCpuMsPerFrame = Math.round(((now.gpu - fpsStart.cpu.gpu) * 1000) / frames);
      figures.pageCpuMsPerFrame = Math.round(((now.page - fpsStart.cpu.page) * 1000) / frames);
    }

    const shot = await page.screenshot(join(out, `${name}-level.png`));
    const colours = await distinctColours(page, shot);
    check(colours > 50, `the level's screenshot is not blank (${colours} distinct colours)`);

    phase = 'a touch';
    const holding = await tapAToy(page);
    check(holding.claw.held.length > 0, 'the claw holds the toys it took');
    figures.replay = await replayOnTheDesktop(page, { root, out, name, tapAToy, pause });
    const soundStates = () => page.evaluate(() => Object.values(AL.contexts).map((context) => context.audioCtx.state));
    let sound = await soundStates();
    for (let tries = 0; tries < 20 && !(sound.length > 0 && sound.every((now) => now === 'running')); ++tries) {
      await pause(100); // resuming is asynchronous
      sound = await soundStates();
    }
    if (browser.can.sound) {
      check(sound.length > 0 && sound.every((now) => now === 'running'), 'the first touch starts the sound: ' + sound);
    } else {
      figures.skipped.push('sound (no audio device)');
    }

    phase = 'focus and visibility';
    await focusAndVisibility(page);

    phase = 'a win';
    check(await page.evaluate(() => Module.ccall('clawline_debug', 'number', ['string'], ['WinLevel'])) === 1,
          'the debug win acts on the running level');
    const won = await until(page, 'the victory panel', (s) => s.ui.panel === 'VictoryPanel');
    check(won.level.won === true, 'the level is won');
    await page.screenshot(join(out, `${name}-victory.png`));

    await page.evaluate(() => navigator.serviceWorker.ready.then(() => true));
    phase = 'reload';
    await page.reload();
    level = await until(page, 'the next level after the reload', inLevel);
    check(level.level.number === 2, 'after the reload the record holds the win: level 2, got ' + level.level.number);
    check(level.level.id !== firstLevelId, 'after the reload the next level is selected, got ' + level.level.id);
    check(await page.evaluate(() => !!navigator.serviceWorker.controller), 'the service worker serves the page');

    // A second tab says the game is open in the first and neither plays nor reads the saves; once the first
    // closes (after a win it wrote), the second starts from that win.
    phase = 'two tabs';
    let passed = 1;
    if (browser.can.tabs) {
      const second = await visit();
      const waiting = await pageStatus(second, (text) => /open in another tab/.test(text));
      check(waiting, 'the second tab says the game is open in another tab, got ' + await pageStatus(second, () => true, 0));
      check(await state(second) === null, 'the second tab does not play while the first does');
      if (browser.can.shootHidden) {
        await second.screenshot(join(out, `${name}-second-tab.png`));
      }
      await page.front();
      check(await page.evaluate(() => Module.ccall('clawline_debug', 'number', ['string'], ['WinLevel'])) === 1,
            'the debug win acts on the first tab\'s level');
      await until(page, 'the victory panel in the first tab', (s) => s.ui.panel === 'VictoryPanel');
      await page.evaluate(() => new Promise((done) => Module.syncSaves(() => done(true))));
      check(await state(second) === null, 'the second tab still waits');
      await page.close();
      page = second;
      await page.front();
      level = await until(page, 'the second tab to start once the first closed', inLevel);
      check(level.level.number === 3, 'the second tab starts with the first tab\'s wins: level 3, got ' + level.level.number);
      passed = 2;
    } else {
      figures.skipped.push(phase);
    }

    // Where the browser has no Web Locks, the tabs take turns over a BroadcastChannel (in a window of its
    // own, whose store is its own).
    phase = 'two tabs without Web Locks';
    if (browser.can.tabs && browser.can.privateWindow && browser.can.beforeLoad) {
      const [first, second] = await browser.newPrivatePages(record, 2);
      for (const tab of [first, second]) {
        await tab.beforeLoad(() => { delete Navigator.prototype.locks; });
      }
      await first.front();
      await first.goto(url);
      await until(first, 'the first tab without Web Locks to play', inLevel);
      await second.goto(url);
      check(await pageStatus(second, (text) => /open in another tab/.test(text)),
            'without Web Locks the second tab says the game is open in another tab');
      check(await state(second) === null, 'without Web Locks the second tab does not play while the first does');
      await first.close();
      await second.front();
      await until(second, 'the second tab without Web Locks to start once the first closed', inLevel);
      await second.close();
    } else {
      figures.skipped.push(phase);
    }

    phase = 'no IndexedDB';
    if (browser.can.privateWindow && browser.can.beforeLoad) {
      const noStorage = await browser.newPrivatePage(record);
      await noStorage.beforeLoad(() => { delete window.indexedDB; window.indexedDB = undefined; });
      await noStorage.goto(url);
      level = await until(noStorage, 'the game to start without IndexedDB', inLevel);
      check(level.level.number === 1, 'a browser without storage starts a new player, got ' + level.level.number);
      const saidSo = consoleLines.filter((line) => line.phase === phase && /kept in memory only/.test(line.text));
      check(saidSo.length === 1, `without IndexedDB the page says once that progress stays in memory (${saidSo.length})`);
      await noStorage.close();
    } else {
      figures.skipped.push(phase);
    }

    phase = 'offline, new browser';
    if (browser.can.restart) {
      await browser.close();
      await new Promise((done) => server.close(done));
      server = null;
      browser = await launch(profile);
      page = await visit();
      level = await until(page, 'the game to start with the server stopped', inLevel);
      check(level.level.number === passed + 1,
            `offline in a new browser the progress holds: level ${passed + 1}, got ${level.level.number}`);
      await page.screenshot(join(out, `${name}-offline.png`));
    } else {
      figures.skipped.push(phase);
    }

    // The game closing its store removes SQLite's log file while a write-back may be between listing the
    // files and reading them; that pass fails, and the next one must still write the saves.
    phase = 'a file gone mid-write';
    await page.evaluate(() => new Promise((done) => {
      FS.writeFile('/saves/clawline/vanishing', 'x');
      Module.syncSaves(() => done(true));
      FS.unlink('/saves/clawline/vanishing');
    }));
    const gaveUp = consoleLines.filter((line) => /kept in memory only/.test(line.text) && line.phase === phase);
    check(gaveUp.length === 0, 'a file removed during a write-back does not leave the saves in memory only');

    phase = 'wipe and quit';
    const before = await page.evaluate(() => performance.timeOrigin);
    await page.evaluate(() => Module.ccall('clawline_debug', 'number', ['string'], ['ResetPreferencesAndQuit']));
    const deadline = Date.now() + 30000;
    while (await page.evaluate(() => performance.timeOrigin).catch(() => before) === before && Date.now() < deadline) {
      await pause(100);
    }
    level = await until(page, 'the game to start again after wiping the saved data', inLevel);
    check(level.level.number === 1, 'after the wipe a new player starts on level 1, got ' + level.level.number);

    phase = 'a fault after start-up';
    await page.evaluate(() => { // from a script of the page's own origin, as the game's are
      const script = document.createElement('script');
      script.src = URL.createObjectURL(new Blob(["throw new Error('a fault the test throws')"]));
      document.body.appendChild(script);
    });
    const said = await stoppedMessage(page, 10);
    check(said && said.includes('a fault the test throws'), 'an error after start-up is said on the page, got ' + said);
    await page.close(); // it holds the game: a page opened beside it would wait for it to close

    if (browser.can.beforeLoad) {
      // Without WebGL 2 the page says so and does not load the game; with a canvas the game cannot draw on
      // (the page's check passed), the game stops and the page says why.
      phase = 'no WebGL 2';
      page = await browser.newPage(record);
      await page.beforeLoad(() => {
        const get = HTMLCanvasElement.prototype.getContext;
        HTMLCanvasElement.prototype.getContext = function (type, ...rest) {
          return type === 'webgl2' ? null : get.call(this, type, ...rest);
        };
      });
      await page.goto(url);
      let message = await stoppedMessage(page);
      check(message && message.includes('needs WebGL 2'), 'without WebGL 2 the page says the game needs it, got ' + message);
      check(await page.evaluate(() => typeof Module.calledRun === 'undefined'), 'without WebGL 2 the game is not loaded');
      await page.close();

      phase = 'no window';
      page = await browser.newPage(record);
      await page.beforeLoad(() => {
        const get = HTMLCanvasElement.prototype.getContext;
        HTMLCanvasElement.prototype.getContext = function (type, ...rest) {
          return type === 'webgl2' && this.id === 'canvas' ? null : get.call(this, type, ...rest);
        };
      });
      await page.goto(url);
      message = await stoppedMessage(page);
      check(message && /stopped.*WebGL 2/.test(message), 'a game with no window stops and says why, got ' + message);
      await page.screenshot(join(out, `${name}-no-window.png`));
      await page.close();
    } else {
      figures.skipped.push('no WebGL 2');
    }

    const slowStart = consoleLines.filter((line) => /streaming compile failed|falling back to ArrayBuffer/.test(line.text));
    check(slowStart.length === 0, 'the wasm compiles as it downloads, got: ' + slowStart.map((e) => e.text).join(' | '));
    const errors = consoleLines.filter((line) => line.type === 'error' && !faultPhases.has(line.phase));
    check(errors.length === 0, 'the page logs no error, got: ' + errors.map((e) => `[${e.phase}] ${e.text}`).join(' | '));
  } finally {
    await browser.close().catch(() => {});
    if (server) {
      server.close();
    }
  }
  return figures;
}

// A trap or abort of the game's own code: never tried again.
const trapped = () => consoleLines.some((line) => !faultPhases.has(line.phase) &&
  /RuntimeError|Aborted\(|unreachable|out of bounds/i.test(line.text));

function describe(f) {
  const cpu = f.gpuProcessCpuMsPerFrame === undefined ? ''
    : ` (SwiftShader: ${f.gpuProcessCpuMsPerFrame} ms of GPU process and ${f.pageCpuMsPerFrame} ms of page CPU a frame)`;
  const skipped = f.skipped.length ? `; left out here: ${f.skipped.join(', ')}` : '';
  return `${f.engine} ${f.version}: first frame ${f.firstFrameMs} ms after navigation, ${f.levelFps} fps in level 1 ` +
         `at ${f.size[0]}x${f.size[1]} px${cpu}${skipped}`;
}

// The server sends each file as its precompressed copy where the browser takes the encoding, with the type of
// the file itself (a wasm streams into the compiler only as application/wasm), and the same bytes unpacked.
async function checkCompression(wasm) {
  const server = await serve(site, { port: 0 });
  try {
    const url = `http://127.0.0.1:${server.address().port}/clawline.wasm`;
    const cases = [['br, gzip', 'br', brotliDecompressSync], ['gzip, deflate', 'gzip', gunzipSync],
      ['br;q=0, gzip', 'gzip', gunzipSync], ['identity', null, (data) => data]];
    for (const [accepted, encoding, unpack] of cases) {
      // node's fetch unpacks by itself: ask through http for the bytes as sent
      const response = await new Promise((done, fail) => {
        get(url, { headers: { 'Accept-Encoding': accepted } }, (answer) => {
          const parts = [];
          answer.on('data', (part) => parts.push(part));
          answer.on('end', () => done({ headers: answer.headers, body: Buffer.concat(parts) }));
        }).on('error', fail);
      });
      const said = `the wasm asked for with Accept-Encoding "${accepted}"`;
      check((response.headers['content-encoding'] || null) === encoding,
            `${said} comes as ${encoding}, got ${response.headers['content-encoding']}`);
      check(response.headers['content-type'] === 'application/wasm', `${said} is application/wasm`);
      check(unpack(response.body).equals(wasm), `${said} unpacks to the built wasm`);
      check(!encoding || response.body.length < wasm.length / 2, `${said} is at most half its size`);
    }
  } finally {
    server.close();
  }
}

async function main() {
  const chosen = process.argv.slice(2).length ? process.argv.slice(2) : Object.keys(engines);
  for (const name of chosen) {
    check(engines[name], `no engine "${name}" (chromium, firefox, webkit)`);
  }
  rmSync(out, { recursive: true, force: true });
  mkdirSync(out, { recursive: true });
  const wasm = readFileSync(join(site, 'clawline.wasm'));
  const budgets = { wasmBytes: wasm.length, wasmGzipBytes: gzipSync(wasm, { level: 9 }).length,
                    wasmBrotliBytes: readFileSync(join(site, 'clawline.wasm.br')).length, engines: {} };
  phase = 'precompressed files';
  await checkCompression(wasm);
  for (const name of chosen) {
    for (let attempt = 1; ; ++attempt) {
      consoleLines = [];
      phase = 'start';
      try {
        budgets.engines[name] = await journey(engines[name], name, join(out, `${name}-profile-${attempt}`));
        break;
      } catch (error) {
        if (attempt === 1 && engineCrashed(error) && !trapped()) {
          console.log(`web test: ${name}'s own process went away during "${phase}" (${error.message}); ` +
                      'trying it once more');
          continue;
        }
        error.engine = name;
        throw error;
      }
    }
    console.log('web test: ' + describe(budgets.engines[name]));
  }
  if (chosen.includes('chromium')) {
    phase = 'phones';
    // Emulated phones in Chromium: the share of 360x640 DPR 1's frame rate each holds (printed, not judged).
    const server = await serve(site, { port: 0 });
    try {
      await measurePhones({ launch: () => launchPuppeteerChromium(), url: `http://127.0.0.1:${server.address().port}/`,
                            out });
    } finally {
      await new Promise((done) => server.close(done));
    }
  }
  writeFileSync(join(out, 'budgets.json'), JSON.stringify(budgets, null, 2) + '\n');
  console.log(`web test: passed in ${chosen.length} engines. wasm ${(budgets.wasmBytes / 1e6).toFixed(2)} MB ` +
              `(${(budgets.wasmGzipBytes / 1e6).toFixed(2)} MB gzip, ${(budgets.wasmBrotliBytes / 1e6).toFixed(2)} MB ` +
              `brotli); screenshots in ${out}`);
}

main().catch((error) => {
  console.error(`web test: FAILED in ${error.engine || 'setting up'} during "${phase}": ${error.message}`);
  console.error('--- the page\'s console ---');
  for (const line of consoleLines) {
    console.error(`[${line.phase}] [${line.type}] ${line.text}`);
  }
  process.exit(1);
});
