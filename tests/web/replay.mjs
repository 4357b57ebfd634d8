// A game played by touch in the page, saved as a replay through the page, plays back in the desktop's
// headless program to the same moment: the same level results, matches, combos and money, and every toy at
// the same place along its belt (within 1e-4 of the path). Returns how far the two builds were apart.
import { execFileSync } from 'node:child_process';
import { existsSync, readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';

const FractionTolerance = 1e-4;

// The desktop program: the debug build scripts/test makes, else a release build.
function desktopProgram(root) {
  const builds = [process.env.CLAWLINE_DESKTOP, join(root, 'build', 'dev', 'src', 'clawline'),
    join(root, 'build', 'release', 'src', 'clawline')];
  const found = builds.find((path) => path && existsSync(path));
  if (!found) {
    throw new Error('no desktop build of clawline to replay in (build/dev or build/release)');
  }
  return found;
}

// What both builds must agree on, from a state dump.
function outcome(state) {
  const level = state.level || {};
  return {
    frame: state.frame, scene: state.scene, money: state.money, comboCount: state.comboCount,
    level: { id: level.id, started: level.started, completed: level.completed, won: level.won,
             matches: level.matches, combos: level.combos },
    claw: state.claw && state.claw.state,
    toys: state.chains.map((chain) => chain.toys.map((toy) => toy.id)),
  };
}

function check(condition, what) {
  if (!condition) {
    throw new Error(what);
  }
}

// Saves the replay as the debug panel's "Save replay" does, catching the download it starts; with the state
// at that very step.
function saveReplay(page) {
  return page.evaluate(() => new Promise((done, fail) => {
    const click = HTMLAnchorElement.prototype.click;
    let state = null;
    HTMLAnchorElement.prototype.click = function () {
      HTMLAnchorElement.prototype.click = click;
      const file = this.download;
      fetch(this.href).then((answer) => answer.text())
        .then((replay) => done({ file, replay, state, hook: UTF8ToString(Module._clawline_replay()) }), fail);
    };
    if (Module.ccall('clawline_debug', 'number', ['string'], ['Save replay']) !== 1) {
      HTMLAnchorElement.prototype.click = click;
      fail(new Error('the debug panel has no "Save replay"'));
    }
    state = JSON.parse(UTF8ToString(Module._clawline_state()));
  }));
}

// Taps a toy with `tapAToy` (the journey's own touch), lets the claw carry it, saves the replay through the
// page and plays it in the desktop program.
export async function replayOnTheDesktop(page, { root, out, name, tapAToy, pause }) {
  await tapAToy(page);
  await pause(1500);
  const saved = await saveReplay(page);
  check(saved.file === 'clawline-replay.jsonl' && saved.replay.startsWith('{"clawlineReplay"'),
        `"Save replay" downloads the replay, got ${saved.file}: ${saved.replay.slice(0, 40)}`);
  check(saved.hook.startsWith(saved.replay), 'the page hook hands over the same replay');
  const file = join(out, `${name}-replay.jsonl`);
  const stateFile = join(out, `${name}-replayed-state.json`);
  writeFileSync(file, saved.replay);
  execFileSync(desktopProgram(root), ['--replay', file, '--state-out', stateFile],
               { stdio: ['ignore', 'ignore', 'pipe'], env: { ...process.env, ASAN_OPTIONS: 'detect_leaks=0' } });
  const replayed = JSON.parse(readFileSync(stateFile, 'utf8'));
  const [browser, desktop] = [outcome(saved.state), outcome(replayed)];
  check(JSON.stringify(desktop) === JSON.stringify(browser),
        `the desktop's replay ends where the page was: ${JSON.stringify(desktop)} against ${JSON.stringify(browser)}`);
  let furthest = 0;
  saved.state.chains.forEach((chain, c) => chain.toys.forEach((toy, t) => {
    furthest = Math.max(furthest, Math.abs(toy.fraction - replayed.chains[c].toys[t].fraction));
  }));
  check(furthest <= FractionTolerance, `every toy at the same place along its belt, ${furthest} apart at most`);
  check(browser.level.started && browser.claw !== undefined, 'the replay was saved in a running level');
  console.log(`web test: ${name}: a replay of ${browser.frame} steps (${saved.replay.length} bytes) ends on the ` +
              `desktop where the page was; toys at most ${furthest} apart along the belt`);
  return { replayBytes: saved.replay.length, frames: browser.frame, furthestFraction: furthest };
}
