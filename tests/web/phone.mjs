// Phones in the browser test: level 1 played on the screens of common phones, each measured alone in the same
// run, beside the page at 360x640 CSS px and one device pixel per CSS pixel. Prints (does not assert: speed is
// the machine's) the frame rate as a share of that page's, the drawing buffer's size, the scene's scale that
// dynamic resolution settled on and the smallest label's letter height in drawing-buffer pixels, and writes
// them to phones.json. Called by play.test.mjs.
import { writeFileSync } from 'node:fs';
import { join } from 'node:path';

const phones = [
  { name: '360x640 DPR 1', width: 360, height: 640, deviceScaleFactor: 1 },
  { name: '360x640 DPR 2', width: 360, height: 640, deviceScaleFactor: 2 },
  { name: '390x844 DPR 3', width: 390, height: 844, deviceScaleFactor: 3 },
  { name: '412x915 DPR 2.625', width: 412, height: 915, deviceScaleFactor: 2.625 },
];
const settleSeconds = 8; // dynamic resolution needs a second or more per step
const measureSeconds = 6;

const pause = (seconds) => new Promise((done) => setTimeout(done, seconds * 1000));

function pageState(page) {
  return page.evaluate(() => (window.Module && Module.calledRun && Module._clawline_state
    ? JSON.parse(UTF8ToString(Module._clawline_state())) : null));
}

async function inFirstLevel(page) {
  for (const deadline = Date.now() + 60000; Date.now() < deadline; await pause(0.1)) {
    const s = await pageState(page);
    if (s && s.scene === 'Gameplay' && s.level.started && s.ui.panel === 'InGamePanel') {
      return;
    }
  }
  throw new Error('a phone page did not reach level 1');
}

// Frames the page's own requestAnimationFrame saw over `seconds`.
function framesPerSecond(page, seconds) {
  return page.evaluate((seconds) => new Promise((done) => {
    let frames = 0;
    const start = performance.now();
    const count = (now) => {
      ++frames;
      if (now - start < seconds * 1000) {
        requestAnimationFrame(count);
      } else {
        done((frames * 1000) / (now - start));
      }
    };
    requestAnimationFrame(count);
  }), seconds);
}

async function measure(browser, url, phone) {
  const context = await browser.createBrowserContext(); // a new player: level 1
  try {
    const page = await context.newPage();
    await page.setViewport({ ...phone, hasTouch: true, isMobile: true });
    await page.goto(url);
    await inFirstLevel(page);
    await pause(settleSeconds);
    const fps = await framesPerSecond(page, measureSeconds);
    const s = await pageState(page);
    const canvas = await page.evaluate(() => {
      const c = document.getElementById('canvas');
      return { width: c.width, height: c.height, cssWidth: c.getBoundingClientRect().width };
    });
    const glyphs = s.ui.labels.map((label) => label.glyphPixels).filter((pixels) => pixels > 0);
    const glyph = glyphs.length ? Math.min(...glyphs) : 0;
    return { name: phone.name, fps, buffer: [canvas.width, canvas.height], sceneScale: s.render.sceneScale,
             glyphBufferPixels: glyph, glyphCssPixels: (glyph * canvas.cssWidth) / canvas.width };
  } finally {
    await context.close();
  }
}

export async function measurePhones({ launch, url, out }) {
  const browser = await launch();
  const results = [];
  try {
    for (const phone of phones) {
      results.push(await measure(browser, url, phone));
    }
  } finally {
    await browser.close();
  }
  const reference = results[0].fps;
  for (const r of results) {
    r.ratio = r.fps / reference;
    console.log(`phone ${r.name}: ${r.fps.toFixed(1)} fps, ${r.ratio.toFixed(2)} of 360x640 DPR 1; drawing ` +
                `${r.buffer[0]}x${r.buffer[1]} px, scene scale ${r.sceneScale}; smallest label ` +
                `${r.glyphBufferPixels.toFixed(1)} px (${r.glyphCssPixels.toFixed(1)} CSS px)`);
  }
  writeFileSync(join(out, 'phones.json'), JSON.stringify(results, null, 2) + '\n');
  return results;
}
