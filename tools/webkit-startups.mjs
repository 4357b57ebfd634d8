// Starts the browser build in WebKitGTK (MiniBrowser under WebKitWebDriver, each on an Xvfb of its own) again
// and again, several browsers at once, and counts how each start-up ends: the game in level 1, a trap of the
// wasm (with its stack, named when the build keeps function names), a page stuck before level 1, or a crash
// of WebKit's own processes. Each browser loads the game and reloads it once: two start-ups.
//   node tools/webkit-startups.mjs SITE [--starts N] [--at-once N] [--jsc OPTION=VALUE]...
// SITE is a built page (tools/webkit-startups.sh builds one with function names); --jsc sets one of
// JavaScriptCore's options for the browser (JSC_OPTION=VALUE in its environment), such as useOMGJIT=0 (no
// top tier of wasm compiling) or useWebAssemblyFastMemory=0 (bounds checked in code, not by the MMU), to
// tell the engine's faults from ours.
import { writeFileSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { serve } from '../web/serve.mjs';
import { engines, webkitConsoleTap } from '../tests/web/engines.mjs';

const args = process.argv.slice(2);
const option = (name, fallback) => (args.includes(name) ? Number(args[args.indexOf(name) + 1]) : fallback);
const site = resolve(args.find((arg, i) => !arg.startsWith('--') && !/^--(starts|at-once|jsc)$/.test(args[i - 1] || '')) ||
                     'build/web-profiling');
const starts = option('--starts', 100);
const atOnce = option('--at-once', 4);
const env = Object.fromEntries(args.filter((arg, i) => args[i - 1] === '--jsc')
  .map((setting) => ['JSC_' + setting.split('=')[0], setting.split('=').slice(1).join('=')]));
const pause = (ms) => new Promise((done) => setTimeout(done, ms));

// How one start-up ends: 'level' once level 1 plays, else 'trap', 'stuck' or 'crash'.
async function startUp(page, lines, start) {
  const deadline = Date.now() + 40000;
  while (Date.now() < deadline) {
    let s = null;
    try {
      s = await page.evaluate(() => (window.Module && Module.calledRun && Module._clawline_state
        ? JSON.parse(UTF8ToString(Module._clawline_state())) : null));
    } catch (error) {
      if (/session is gone|ECONNREFUSED|terminated|crash/i.test(error.message)) {
        return { end: 'crash', why: error.message };
      }
    }
    const trap = lines.slice(start).find((line) => /RuntimeError|Aborted\(/.test(line));
    if (trap) {
      return { end: 'trap', why: trap };
    }
    if (s && s.scene === 'Gameplay' && s.level.started && s.frame > 30) {
      return { end: 'level' };
    }
    await pause(100);
  }
  return { end: 'stuck', why: lines.slice(start).slice(-5).join(' | ') };
}

async function oneBrowser(url) {
  const lines = [];
  let browser;
  try {
    browser = await engines.webkit(null, { env });
  } catch (error) {
    return [{ end: 'crash', why: 'no browser: ' + error.message }];
  }
  const ends = [];
  try {
    const page = await browser.newPage((type, text) => lines.push(`[${type}] ${text}`));
    await page.goto(url);
    ends.push(await startUp(page, lines, 0));
    if (ends[0].end === 'level') {
      const start = lines.length;
      await page.reload();
      ends.push(await startUp(page, lines, start));
    }
  } catch (error) {
    ends.push({ end: 'crash', why: error.message });
  } finally {
    await browser.close();
  }
  for (const end of ends) {
    end.log = lines.join('\n');
  }
  return ends;
}

const server = await serve(site, { port: 0, firstScript: webkitConsoleTap });
const url = `http://127.0.0.1:${server.address().port}/`;
const results = [];
let browsers = Math.ceil(starts / 2);
async function worker() {
  while (browsers > 0) {
    --browsers;
    for (const end of await oneBrowser(url)) {
      results.push(end);
      const count = results.length;
      if (end.end !== 'level') {
        console.log(`start-up ${count}: ${end.end}: ${String(end.why).slice(0, 2000)}`);
      } else if (count % 10 === 0) {
        console.log(`start-up ${count}: level 1`);
      }
    }
  }
}
await Promise.all(Array.from({ length: atOnce }, worker));
server.close();
const counts = {};
for (const end of results) {
  counts[end.end] = (counts[end.end] || 0) + 1;
}
writeFileSync(join(site, '..', 'webkit-startups.json'), JSON.stringify({ site, env, atOnce, counts, results }, null, 2) + '\n');
const settings = Object.entries(env).map(([name, value]) => `, ${name}=${value}`).join('');
console.log(`webkit start-ups: ${results.length} (${atOnce} browsers at once${settings}): ` +
            Object.entries(counts).map(([end, count]) => `${count} ${end}`).join(', ') +
            `; each one in ${join(site, '..', 'webkit-startups.json')}`);
