// The browser build's start-up as the page's main thread sees it: Debian's chromium (SwiftShader) loads the
// page at a phone's size with its CPU slowed down (as Lighthouse's phone is: 4 times by default), and this
// prints the game's log lines in time, every task of 50 ms or more (the ones that block the page, which
// Lighthouse's total blocking time adds up) and their sum over 50 ms, until level 1 plays. A measuring tool,
// not part of scripts/test.
//   node tools/web-start-tasks.mjs [SITE] [--slowdown N]      (SITE: build/web, as scripts/web builds it)
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { serve } from '../web/serve.mjs';
import { launchPuppeteerChromium } from '../tests/web/engines.mjs';

const args = process.argv.slice(2);
const slowdown = args.includes('--slowdown') ? Number(args[args.indexOf('--slowdown') + 1]) : 4;
const site = resolve(args.find((arg, i) => !arg.startsWith('--') && args[i - 1] !== '--slowdown') || 'build/web');
const server = await serve(site, { port: 0 });
const profile = mkdtempSync(join(tmpdir(), 'clawline-start-'));
const browser = await launchPuppeteerChromium(profile);
try {
  const page = await browser.newPage();
  await page.setViewport({ width: 412, height: 823, deviceScaleFactor: 1.75, isMobile: true, hasTouch: true });
  const cdp = await page.createCDPSession();
  await cdp.send('Emulation.setCPUThrottlingRate', { rate: slowdown });
  await page.evaluateOnNewDocument(() => {
    window.__longTasks = [];
    new PerformanceObserver((list) => {
      for (const task of list.getEntries()) {
        window.__longTasks.push([Math.round(task.startTime), Math.round(task.duration)]);
      }
    }).observe({ type: 'longtask', buffered: true });
  });
  const start = Date.now();
  page.on('console', (message) => console.log(`${String(Date.now() - start).padStart(6)} ms  ${message.text().slice(0, 120)}`));
  await page.goto(`http://127.0.0.1:${server.address().port}/`);
  let playing = false;
  for (const deadline = Date.now() + 120000; !playing && Date.now() < deadline;) {
    await new Promise((done) => setTimeout(done, 200));
    const state = await page.evaluate(() => (window.Module && Module.calledRun && Module._clawline_state
      ? JSON.parse(UTF8ToString(Module._clawline_state())) : null)).catch(() => null);
    playing = !!(state && state.scene === 'Gameplay' && state.frame > 60);
  }
  const tasks = await page.evaluate(() => window.__longTasks);
  console.log(`tasks of 50 ms or more (start, length in ms, CPU ${slowdown}x slower): ` +
              tasks.map(([at, length]) => `${at}:${length}`).join(' '));
  console.log(`their sum over 50 ms: ${tasks.reduce((sum, [, length]) => sum + Math.max(0, length - 50), 0)} ms` +
              (playing ? '' : ' (level 1 never played)'));
} finally {
  await browser.close();
  server.close();
  rmSync(profile, { recursive: true, force: true });
}
