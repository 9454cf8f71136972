// The page's sounds as a player hears them: Chromium's audio sent to a PulseAudio server of
// the test's own (zen_hear_sink), its sound switched on in the Options menu and every effect
// reached by play on a short deal (link tones, an undo and a redo sweep, the fanfare), the
// sink's recording held to the tones each must give, for a sound after a quiet spell and one
// right after another, as the window's sound test holds the window's. Skipped, saying why,
// where no server can start.
'use strict';
const childProcess = require('child_process');
const fs = require('fs');
const path = require('path');
const readline = require('readline');

// The window's sound test plays the same deal.
const SEED = 11;
const FANFARE_SECONDS = 2 / 18.2 + 0.875;
// The median onset, at most, in ms: Chromium plays about 30 ms ahead of what is heard, a
// sound on a running context is put a buffer (13 ms) past its clock, and the medians measured
// were 24 ms after the audio was suspended and 46 ms right after another sound. The bound
// leaves room for a machine with every core busy.
const ONSET_BOUND_MS = 80;

// Wake-ups of the browser's audio service in 2 s while the page's audio is suspended, at most.
const SILENT_WAKES = 40;

const now = () => process.hrtime.bigint();
const sleep = ms => new Promise(resolve => setTimeout(resolve, ms));

// A check's lines from zen_hear_sink, up to its "end".
function parseReport(lines) {
  const report = {problems: [], broken: [], quiet: [], after: [], lost: 0, lastEnd: 0n};
  const numbers = text => text.split(' ').filter(v => v).map(Number);
  for (const line of lines) {
    if (line.startsWith('problem ')) report.problems.push(line.slice(8));
    else if (line.startsWith('broken ')) report.broken.push(line.slice(7));
    else if (line.startsWith('onsets quiet')) report.quiet = numbers(line.slice(12));
    else if (line.startsWith('onsets after')) report.after = numbers(line.slice(12));
    else if (line.startsWith('lost ')) report.lost = Number(line.slice(5));
    else if (line.startsWith('last end ')) report.lastEnd = BigInt(line.slice(9));
  }
  return report;
}

// A rendering (float32 samples at 48 kHz in `file`) held to effects ("undo@0.05": the undo
// sweep, starting after 0.05 s) by zen_hear_sink.
function checkRendering(program, file, effects) {
  const out = childProcess.execFileSync(program, ['--rendered', file, ...effects], {encoding: 'utf8'});
  return parseReport(out.split('\n'));
}

// zen_hear_sink, spoken to a line at a time.
async function startEars(program, dir) {
  const ears = childProcess.spawn(program, [dir], {stdio: ['pipe', 'pipe', 'inherit']});
  const lines = readline.createInterface({input: ears.stdout});
  const waiting = [];
  const queued = [];
  lines.on('line', line => (waiting.length ? waiting.shift()(line) : queued.push(line)));
  ears.on('exit', () => { while (waiting.length) waiting.shift()(null); });
  const next = () => (queued.length ? Promise.resolve(queued.shift()) : new Promise(resolve => waiting.push(resolve)));
  const env = {};
  let serverPid = 0;
  for (;;) {
    const line = await next();
    if (line === null) throw new Error('zen_hear_sink ended before it was ready');
    if (line.startsWith('skip ')) return {skip: line.slice(5)};
    if (line === 'ready') break;
    const [word, rest] = [line.slice(0, line.indexOf(' ')), line.slice(line.indexOf(' ') + 1)];
    if (word === 'env') env[rest.slice(0, rest.indexOf('='))] = rest.slice(rest.indexOf('=') + 1);
    if (word === 'server') serverPid = Number(rest);
  }
  // One command, its one line of answer; an answer other than "ok" throws.
  const ask = async command => {
    ears.stdin.write(command + '\n');
    const answer = await next();
    if (answer !== 'ok') throw new Error(command.split(' ')[0] + ': ' + answer);
  };
  const check = async () => {
    ears.stdin.write('check\n');
    const lines = [];
    for (let line = await next(); line !== 'end'; line = await next()) {
      if (line === null) throw new Error('zen_hear_sink ended in its check');
      lines.push(line);
    }
    return parseReport(lines);
  };
  return {env, serverPid, ask, check, end: () => ears.stdin.end()};
}

// The voluntary context switches so far of every thread of these processes: each a sleep
// ended by a wake.
function wakesOf(pids) {
  let wakes = 0;
  for (const pid of pids) {
    let tasks = [];
    try {
      tasks = fs.readdirSync('/proc/' + pid + '/task');
    } catch (e) {
      continue;
    }
    for (const task of tasks) {
      try {
        const m = /voluntary_ctxt_switches:\s+(\d+)/.exec(fs.readFileSync('/proc/' + pid + '/task/' + task + '/status', 'utf8'));
        if (m) wakes += Number(m[1]);
      } catch (e) {
        // The thread ended meanwhile.
      }
    }
  }
  return wakes;
}

// The browser's process that plays its audio: Chromium's audio service.
function audioServicePid(rootPid) {
  for (const entry of fs.readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const cmdline = fs.readFileSync('/proc/' + entry + '/cmdline', 'utf8');
      if (!/--utility-sub-type=audio\.mojom\.AudioService/.test(cmdline)) continue;
      const stat = fs.readFileSync('/proc/' + entry + '/stat', 'utf8');
      let parent = Number(stat.slice(stat.lastIndexOf(')') + 2).split(' ')[1]);
      while (parent > 1 && parent !== rootPid) {
        const up = fs.readFileSync('/proc/' + parent + '/stat', 'utf8');
        parent = Number(up.slice(up.lastIndexOf(')') + 2).split(' ')[1]);
      }
      if (parent === rootPid) return Number(entry);
    } catch (e) {
      continue;
    }
  }
  return 0;
}

// Runs the checks with the browser test's own helpers: t.check(name, body), t.launch(profile,
// {env}), t.openGame(page, seed), t.pressKey, t.pagePoint, t.expectPicture and t.title (the
// title's picture), t.saves and t.savedToBrowser, t.work (a directory for files), t.plan
// (zen_browser_plan), t.ears (zen_hear_sink) and t.figures (lines for the end).
async function checkHeardInPage(t) {
  const ears = await startEars(t.ears, path.join(t.work, 'pulse'));
  if (ears.skip) {
    console.log('skip the page heard through a sound server: ' + ears.skip);
    return;
  }
  let browser = null;
  try {
    const moves = childProcess.execFileSync(t.plan, ['--playout', String(SEED)], {encoding: 'utf8'}).trim().split('\n')
                              .map(line => line.split(' ').map(Number));
    ({browser} = await t.launch(path.join(t.work, 'profile-sound'), {env: ears.env}));
    const page = (await browser.pages())[0];
    await t.check('the page plays through a sound server: a square board of 4 patterns saved in the preferences', async () => {
      await t.openGame(page, SEED);
      await t.expectPicture(page, t.title, 'title', 20000);
      await t.pressKey(page, 'Enter');
      await sleep(500);
      const before = await t.saves(page);
      for (const key of ['Alt+O', 'p', 'p', 'g', 's']) {
        await t.pressKey(page, key);
        await sleep(300);
      }
      await t.savedToBrowser(page, before);
      await t.pressKey(page, 'Enter');
      await t.openGame(page, SEED);
      await t.expectPicture(page, t.title, 'title with the square board saved', 20000);
      await t.pressKey(page, 'Enter');
      await sleep(500);
      await t.pressKey(page, 'Alt+O');
      await sleep(300);
      await t.pressKey(page, 's');
      await sleep(300);
    });

    const suspended = () => page.waitForFunction(() => zenWeb.audio && zenWeb.audio.state === 'suspended',
                                                 {timeout: 5000});
    // A click whose input is the button's release, as the game takes it.
    const tap = async ([x, y]) => {
      const p = await t.pagePoint(page, x, y);
      await page.mouse.move(p.x, p.y);
      await page.mouse.down();
      const at = now();
      await page.mouse.up();
      return at;
    };
    const key = async letter => {
      await page.keyboard.down('Alt');
      const at = now();
      await page.keyboard.press(letter);
      await page.keyboard.up('Alt');
      return at;
    };
    const hear = async (at, device, effect, what) => {
      await ears.ask(['sound', at, device, effect, what].join(' '));
      await ears.ask('out ' + at);
    };
    const silentWakes = [];
    await t.check('every effect in the page sounds as planned and starts promptly, through PulseAudio', async () => {
      await suspended();
      const audioPid = audioServicePid(browser.process().pid);
      let move = 0;
      for (const what of ['the first sound', 'a sound after the audio was suspended']) {
        const [x, y, links] = moves[move++];
        await hear(await tap([x, y]), 'quiet', 'link' + links, what);
        await suspended();
        const before = wakesOf([audioPid]);
        await sleep(2000);
        silentWakes.push(wakesOf([audioPid]) - before);
      }
      await hear(await key('z'), 'quiet', 'undo', 'the undo sweep');
      await hear(await key('r'), 'after', 'redo', 'the redo sweep');
      for (let i = 0; i < 6; ++i) {
        await suspended();
        const [x, y, links] = moves[move++];
        await hear(await tap([x, y]), 'quiet', 'link' + links, 'move ' + move + ', the audio suspended');
      }
      for (; move + 1 < moves.length; ++move) {
        const [x, y, links] = moves[move];
        await hear(await tap([x, y]), 'after', 'link' + links, 'move ' + (move + 1));
      }
      // The canvas's changes from the last move on, on the page's clock, and where that clock
      // stands against the test's.
      await page.evaluate(() => {
        window.drawnAt = [];
        const context = zenWeb.context;
        const put = context.putImageData.bind(context);
        context.putImageData = (...args) => {
          window.drawnAt.push(performance.now());
          put(...args);
        };
      });
      const [x, y, links] = moves[move];
      const last = await tap([x, y]);
      await ears.ask(['sound', last, 'after', 'last' + links, 'the last move and the fanfare'].join(' '));
      await ears.ask('until ' + last + ' ' + (FANFARE_SECONDS + 0.1));
      await sleep(300);
      const asked = now();
      const {drawn, pageNow} = await page.evaluate(() => ({drawn: window.drawnAt, pageNow: performance.now()}));
      const answered = now();
      const pageAt = ms => (asked + answered) / 2n + BigInt(Math.round((ms - pageNow) * 1e6));
      const report = await ears.check();
      const problems = [...report.problems];
      // "You did it!" is the last thing drawn, once the fanfare has been played.
      const box = drawn.length ? Number(pageAt(drawn[drawn.length - 1]) - report.lastEnd) / 1e6 : -Infinity;
      if (box < -5) problems.push('the box came ' + (-box).toFixed(1) + ' ms before the fanfare ended');
      const median = v => (v.length ? [...v].sort((a, b) => a - b)[Math.floor(v.length / 2)] : Infinity);
      const heard = moves.length + 2;
      t.figures.push('the page through PulseAudio: onsets after the audio was suspended ' + report.quiet.join(' ') +
                     ' ms, right after another sound ' + report.after.join(' ') + ' ms; ' + report.lost +
                     ' samples lost; ' + report.broken.length + ' of ' + heard + ' sounds broken up; the box ' +
                     box.toFixed(1) + ' ms after the fanfare; the audio service woke ' + silentWakes.join(' and ') +
                     ' times in 2 s while suspended');
      for (const b of report.broken) console.log('  broken: ' + b);
      if (median(report.quiet) > ONSET_BOUND_MS) problems.push('the median onset after the audio was suspended is ' + median(report.quiet) + ' ms');
      if (median(report.after) > ONSET_BOUND_MS) problems.push('the median onset right after another sound is ' + median(report.after) + ' ms');
      if (report.broken.length * 20 > heard) problems.push(report.broken.length + ' sounds broken up');
      // A stream running, even in silence, wakes the audio service for every buffer, 94 times a
      // second; a suspended context leaves it to its own few.
      if (silentWakes.some(w => w > SILENT_WAKES)) problems.push('the audio service woke ' + silentWakes.join(' and ') + ' times in 2 s while suspended');
      if (problems.length) throw new Error(problems.slice(0, 8).join('; ') + (problems.length > 8 ? '; ...' : ''));
    });
  } finally {
    if (browser) await browser.close();
    ears.end();
  }
}

module.exports = {checkHeardInPage, checkRendering};
