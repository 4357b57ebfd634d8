// The browser test's three engines behind one face, so that one journey plays in each: Debian's Chromium and
// Firefox ESR driven by puppeteer-core (CDP and WebDriver BiDi), and WebKitGTK's MiniBrowser driven by
// WebKitWebDriver (W3C WebDriver over HTTP). Firefox and WebKit draw WebGL only on a display: each gets an
// Xvfb of its own. A page: goto, reload, evaluate(fn, ...args), tap(x, y), screenshot(path), close; what an
// engine cannot do is said by its `can` (touch, a private window, a script before the page's own, a second
// start on the same profile, CPU time per process, sound, a second tab, a screenshot of a tab out of sight).
import { spawn } from 'node:child_process';
import { readdirSync, readFileSync, writeFileSync } from 'node:fs';
import puppeteer from 'puppeteer-core';

const chromiumPath = process.env.CHROMIUM || '/usr/bin/chromium';
const firefoxPath = process.env.FIREFOX || '/usr/bin/firefox-esr';
const webkitDriverPath = process.env.WEBKIT_WEBDRIVER || '/usr/bin/WebKitWebDriver';
const miniBrowserPath = process.env.MINIBROWSER || '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser';

// A display of its own (Xvfb picks a free number); resolves to { display, stop }.
async function startDisplay() {
  const xvfb = spawn('Xvfb', ['-displayfd', '1', '-screen', '0', '1280x1024x24', '-nolisten', 'tcp'],
                     { stdio: ['ignore', 'pipe', 'ignore'] });
  const display = await new Promise((done, fail) => {
    xvfb.once('error', (error) => fail(new Error('cannot start Xvfb: ' + error.message)));
    xvfb.once('exit', (code) => fail(new Error('Xvfb ended at start-up with ' + code)));
    xvfb.stdout.once('data', (data) => done(':' + String(data).trim()));
  });
  xvfb.removeAllListeners('exit');
  return { display, stop: () => xvfb.kill() };
}

// Whether a failure is the engine's own process going away (retried once) rather than the game's fault.
export function engineCrashed(error) {
  return /Target closed|Session closed|has been closed|disconnected|Connection closed|WebDriver session is gone|ECONNREFUSED|socket hang up/i
    .test(String(error && error.message));
}

// ---- Chromium and Firefox, through puppeteer-core ----

class PuppeteerPage {
  constructor(page, record) {
    this.page = page;
    page.on('console', (message) => record(message.type(), message.text()));
    page.on('pageerror', (error) => record('error', 'page error: ' + error.message));
  }
  goto(url) { return this.page.goto(url); }
  reload() { return this.page.reload(); }
  evaluate(fn, ...args) { return this.page.evaluate(fn, ...args); }
  beforeLoad(fn) { return this.page.evaluateOnNewDocument(fn); }
  tap(x, y) { return this.page.touchscreen.tap(x, y); }
  front() { return this.page.bringToFront(); } // the tab in sight (the others are hidden, and pause)
  screenshot(path) { return this.page.screenshot({ path }); }
  close() { return this.page.close(); }
}

class PuppeteerBrowser {
  constructor(name, browser, viewport, cleanup, can) {
    this.name = name;
    this.browser = browser;
    this.viewport = viewport;
    this.cleanup = cleanup;
    this.can = can;
  }
  async version() { return (await this.browser.version()).replace(/^[^/]*\//, ''); }
  async newPage(record) {
    const page = await this.browser.newPage();
    await page.setViewport(this.viewport);
    return new PuppeteerPage(page, record);
  }
  // A page in a window of its own (no shared storage), closed with the page.
  async newPrivatePage(record) {
    const context = await this.browser.createBrowserContext();
    const page = await context.newPage();
    await page.setViewport(this.viewport);
    const wrapped = new PuppeteerPage(page, record);
    wrapped.close = () => context.close();
    return wrapped;
  }
  // `count` pages in one window of their own, each closed by itself (the window with the last).
  async newPrivatePages(record, count) {
    const context = await this.browser.createBrowserContext();
    const pages = [];
    for (let i = 0; i < count; ++i) {
      const page = await context.newPage();
      await page.setViewport(this.viewport);
      pages.push(new PuppeteerPage(page, record));
    }
    let open = count;
    for (const page of pages) {
      const close = page.close.bind(page);
      page.close = async () => {
        await close();
        if (--open === 0) {
          await context.close();
        }
      };
    }
    return pages;
  }
  async close() {
    await this.browser.close().catch(() => {});
    this.cleanup();
  }
}

const phoneViewport = { width: 360, height: 640, deviceScaleFactor: 1, hasTouch: true, isMobile: true };

// CPU seconds used so far by a Chromium profile's processes of a type ('gpu-process', 'renderer').
function chromiumCpuSeconds(profile, type) {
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

// Chromium as puppeteer drives it, for the measurements that emulate phones (tests/web/phone.mjs).
export async function launchPuppeteerChromium(profile) {
  const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--autoplay-policy=user-gesture-required'];
  if (process.geteuid && process.geteuid() === 0) {
    args.push('--no-sandbox'); // Chromium refuses to run as root inside its sandbox
  }
  return puppeteer.launch({ executablePath: chromiumPath, headless: true, userDataDir: profile, args });
}

async function launchChromium(profile) {
  const browser = await launchPuppeteerChromium(profile);
  const wrapped = new PuppeteerBrowser('Chromium', browser, phoneViewport, () => {},
                                       { touch: true, privateWindow: true, beforeLoad: true, restart: true, cpu: true,
                                         sound: true, tabs: true, shootHidden: true });
  wrapped.cpuSeconds = (type) => chromiumCpuSeconds(profile, type);
  return wrapped;
}

async function launchFirefox(profile) {
  const screen = await startDisplay();
  try {
    const browser = await puppeteer.launch({
      browser: 'firefox', executablePath: firefoxPath, headless: true, userDataDir: profile,
      env: { ...process.env, DISPLAY: screen.display },
      // Touch events without a touch screen.
      extraPrefsFirefox: { 'dom.w3c_touch_events.enabled': 1 },
    });
    return new PuppeteerBrowser('Firefox', browser, phoneViewport, screen.stop,
                                // Its sound waits for an audio device, which a machine without one never has.
                                { touch: true, privateWindow: true, beforeLoad: true, restart: true, cpu: false,
                                  sound: false, tabs: true, shootHidden: true });
  } catch (error) {
    screen.stop();
    throw error;
  }
}

// ---- WebKitGTK, through its WebDriver ----

// The page's console and errors, kept by a script the test's server puts first in the page (this driver has
// no console events). Taken with every evaluation.
export const webkitConsoleTap = `(function () {
  var lines = window.__testConsole = [];
  ['log', 'info', 'warn', 'error', 'debug'].forEach(function (type) {
    var original = console[type];
    console[type] = function () {
      lines.push([type === 'warn' ? 'warning' : type, Array.prototype.map.call(arguments, String).join(' ')]);
      return original.apply(console, arguments);
    };
  });
  window.addEventListener('error', function (event) {
    var error = event.error;
    lines.push(['error', 'page error: ' + (error && error.message || event.message) +
                (error && error.stack ? '\n' + error.stack : '')]);
  });
  window.addEventListener('unhandledrejection', function (event) {
    var reason = event.reason;
    lines.push(['error', 'page error: ' + (reason && reason.message || reason) +
                (reason && reason.stack ? '\n' + reason.stack : '')]);
  });
})();`;

// A page is one of the session's windows: each command goes to it after switching there.
class WebDriverPage {
  constructor(session, record, handle) {
    this.session = session;
    this.record = record;
    this.handle = handle;
  }
  async use() {
    if (this.session.current !== this.handle) {
      await this.session.request('POST', `/session/${this.session.id}/window`, { handle: this.handle });
      this.session.current = this.handle;
    }
  }
  async call(method, command, body) {
    await this.use();
    return this.session.request(method, `/session/${this.session.id}/${command}`, body);
  }
  async goto(url) { await this.call('POST', 'url', { url }); }
  async reload() {
    await this.drain();
    await this.call('POST', 'refresh', {});
  }
  async drain() {
    const lines = await this.call('POST', 'execute/sync',
                                          { script: 'return (window.__testConsole || []).splice(0)', args: [] });
    for (const [type, text] of lines || []) {
      this.record(type, text);
    }
  }
  async evaluate(fn, ...args) {
    const script = `const done = arguments[arguments.length - 1];
      const take = () => (window.__testConsole || []).splice(0);
      Promise.resolve().then(() => (${fn.toString()})(...arguments[0]))
        .then((value) => done({ value: value === undefined ? null : value, lines: take() }),
              (error) => done({ error: String(error && error.message || error), lines: take() }));`;
    const result = await this.call('POST', 'execute/async', { script, args: [args] });
    for (const [type, text] of result.lines || []) {
      this.record(type, text);
    }
    if (result.error !== undefined) {
      throw new Error('in the page: ' + result.error);
    }
    return result.value;
  }
  // WebKit's driver sends mouse events, not touches: the game takes a click as a touch of one finger.
  async tap(x, y) {
    const actions = [{ type: 'pointerMove', x: Math.round(x), y: Math.round(y), origin: 'viewport' },
      { type: 'pointerDown', button: 0 }, { type: 'pause', duration: 50 }, { type: 'pointerUp', button: 0 }];
    await this.call('POST', 'actions',
                            { actions: [{ type: 'pointer', id: 'mouse', parameters: { pointerType: 'mouse' }, actions }] });
  }
  async screenshot(path) {
    const png = Buffer.from(await this.call('GET', 'screenshot'), 'base64');
    writeFileSync(path, png);
    return png;
  }
  front() { return this.use(); }
  async close() {
    if (this.session.handles().length > 1) { // the last window is the session's: closed with it
      await this.use();
      await this.session.request('DELETE', `/session/${this.session.id}/window`);
      this.session.current = null;
      this.session.pages = this.session.pages.filter((page) => page !== this);
    }
  }
}

class WebDriverSession {
  constructor(port) {
    this.base = `http://127.0.0.1:${port}`;
    this.id = null;
  }
  async request(method, path, body) {
    const response = await fetch(this.base + path, {
      method, headers: { 'Content-Type': 'application/json' }, body: body === undefined ? undefined : JSON.stringify(body),
      signal: AbortSignal.timeout(60000),
    }).catch((error) => {
      throw new Error(`WebDriver session is gone: the driver does not answer (${error.cause?.code || error.message})`);
    });
    const answer = await response.json();
    if (!response.ok) {
      const value = answer.value || {};
      const gone = value.error === 'invalid session id' || /crash|terminated/i.test(value.message || '') ||
        (value.error === 'unknown error' && !(await this.alive()));
      throw new Error((gone ? 'WebDriver session is gone: ' : 'WebDriver: ') +
                      `${value.error}: ${value.message} (${method} ${path.replace(/^\/session\/[^/]+/, '')})`);
    }
    return answer.value;
  }
  // Whether the browser still answers (a crashed MiniBrowser leaves its driver saying only "unknown error").
  async alive() {
    if (!this.id) {
      return false;
    }
    const response = await fetch(`${this.base}/session/${this.id}/window/handles`, { signal: AbortSignal.timeout(10000) })
      .catch(() => null);
    return !!response && response.ok;
  }
  handles() { return this.pages.map((page) => page.handle); }
}

// `env`: more of the browser's environment (JavaScriptCore's options, say).
async function launchWebKit(profile, { env = {} } = {}) {
  const screen = await startDisplay();
  const port = 20000 + Math.floor(Math.random() * 20000);
  const driver = spawn(webkitDriverPath, [`--port=${port}`], { env: { ...process.env, ...env, DISPLAY: screen.display },
                                                                stdio: 'ignore' });
  const stop = () => {
    driver.kill();
    screen.stop();
  };
  try {
    const session = new WebDriverSession(port);
    let started = null;
    for (let attempt = 0; attempt < 50 && !started; ++attempt) {
      await new Promise((done) => setTimeout(done, 100));
      started = await session.request('POST', '/session', { capabilities: { alwaysMatch: {
        'webkitgtk:browserOptions': { binary: miniBrowserPath, args: ['--automation'] } } } }).catch(() => null);
    }
    if (!started) {
      throw new Error('WebKitWebDriver did not start a session');
    }
    session.id = started.sessionId;
    session.current = await session.request('GET', `/session/${session.id}/window`);
    session.pages = [];
    // WebKit's window is at least 447 CSS px wide; a phone's height.
    await session.request('POST', `/session/${session.id}/window/rect`, { width: 360, height: 800 });
    return {
      name: 'WebKitGTK',
      can: { touch: false, privateWindow: false, beforeLoad: false, restart: false, cpu: false, sound: true,
             tabs: true, shootHidden: false },
      version: async () => started.capabilities.browserVersion,
      // The first page is the session's first window; each later one a new window of its own.
      newPage: async (record) => {
        const handle = session.pages.length === 0 ? session.current
          : (await session.request('POST', `/session/${session.id}/window/new`, { type: 'tab' })).handle;
        const page = new WebDriverPage(session, record, handle);
        session.pages.push(page);
        return page;
      },
      close: async () => {
        await session.request('DELETE', `/session/${session.id}`).catch(() => {});
        stop();
      },
    };
  } catch (error) {
    stop();
    throw error;
  }
}

export const engines = { chromium: launchChromium, firefox: launchFirefox, webkit: launchWebKit };
