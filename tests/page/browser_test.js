// The web build played in headless Chromium: the title, keys, clicks, menus, a saved game
// and the preferences across a reload and a browser restart, and the idle cost. What the
// canvas must show is what the headless desktop game shows for the same seed and input.
//
//   node browser_test.js --web DIR --game ZENDRILO --plan ZEN_BROWSER_PLAN --ears ZEN_HEAR_SINK --modules DIR
//
// CHROMIUM names the browser (default: chromium on PATH). Prints one line per check, the
// measured figures, then "N passed, N failed"; the status is 1 when anything failed.
'use strict';
const childProcess = require('child_process');
const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');
const vm = require('vm');
const {serve} = require('../../web/serve.js');
const pictures = require('./pictures.js');
const {checkHeardInPage, checkRendering} = require('./heard_in_page.js');
const {touchChecks, browserHelpCheck} = require('./touch_checks.js');

const options = {};
for (let i = 2; i + 1 < process.argv.length; i += 2) options[process.argv[i].replace(/^--/, '')] = process.argv[i + 1];
for (const name of ['web', 'game', 'plan', 'ears', 'modules']) {
  if (!options[name]) {
    console.error('browser_test: --' + name + ' is missing');
    process.exit(2);
  }
}
const puppeteer = require(path.join(path.resolve(options.modules), 'puppeteer-core'));

const FIRST_SEED = 5;  // the game played is the first deal from here on whose first two moves score
const IDLE_SECONDS = 10;
// Percent of one core, renderer and GPU processes together, above the page compared with: a
// blank page at the title, a page that shows a clock in the game. Measured apart, the game and
// that page differ by 0.0-0.35% from run to run; a game waking at every tick cost 1.3% more or over.
const IDLE_BOUND = 0.3;
const CLOCK_PAGE_BOUND = 0.5;
// The least a page costs that shows a second go by: a canvas as large as the game's on the
// same page size, 7x10 pixels of it changed once a second.
const TICKING_PAGE = `<!doctype html><body style="margin:0;background:#000">
<canvas id="c" width="640" height="480" style="position:absolute;image-rendering:pixelated;width:1280px;height:960px"></canvas>
<script>
const context = document.getElementById('c').getContext('2d', {alpha: false});
const digit = context.createImageData(7, 10);
let second = 0;
setInterval(() => {
  second++;
  for (let i = 0; i < digit.data.length; i += 4) {
    digit.data[i] = (second * 37) & 255;
    digit.data[i + 3] = 255;
  }
  context.putImageData(digit, 568, 370);
}, 1000);
</script></body>`;
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'zendrilo-browser-'));
const keepFiles = process.env.ZENDRILO_KEEP_RUNS === '1';
const figures = [];

const sleep = ms => new Promise(resolve => setTimeout(resolve, ms));

// ---- The desktop game as the oracle ----------------------------------------------------

// Runs the headless game with a script; its `shot` files, read as RGBA, by name, and the
// sounds it made as [hertz, seconds] (a bell as the tone it is).
function desktopRun(name, seed, lines, dataDir, extraArgs = []) {
  const dir = path.join(work, name);
  fs.mkdirSync(dir, {recursive: true});
  fs.writeFileSync(path.join(dir, 'script.txt'), lines.join('\n') + '\n');
  childProcess.execFileSync(options.game, ['--headless', '--script', 'script.txt', '--seed', String(seed),
                                           '--data-dir', dataDir, '--audio-log', 'audio.log', ...extraArgs],
                            {cwd: dir, stdio: ['ignore', 'ignore', 'inherit']});
  const shots = {};
  for (const line of lines) {
    const m = /^shot (\S+)\.png$/.exec(line);
    if (m) shots[m[1]] = pictures.readPalettePng(path.join(dir, m[1] + '.png'));
  }
  const sounds = fs.readFileSync(path.join(dir, 'audio.log'), 'utf8').trim().split('\n').filter(l => l).map(line => {
    if (line === 'bell') return [800, 0.1];
    const [, hertz, seconds] = line.split(' ');
    return [Number(hertz), Number(seconds)];
  });
  return {shots, sounds};
}

// Whether the tones the page was given are the desktop game's (pauses left out: the
// music player's rests are tones of 0 Hz in the browser and not logged on the desktop).
function sameSounds(page, desktop) {
  const a = page.filter(t => t[0] > 0), b = desktop.filter(t => t[0] > 0);
  return a.length === b.length && a.every((t, i) => Math.abs(t[0] - b[i][0]) <= 0.5 &&
                                                    Math.abs(t[1] - b[i][1]) <= 1e-4 * Math.max(1, b[i][1]));
}

// The first seed from `firstSeed` on whose first tile is legal under the keyboard arrow.
function planArrowSeed(firstSeed) {
  return Number(childProcess.execFileSync(options.plan, ['--arrow', String(firstSeed)], {encoding: 'utf8'}).trim());
}

// The seed of a deal whose first two moves (on the given screen points) make a score.
function planGame(firstSeed) {
  const lines = childProcess.execFileSync(options.plan, [String(firstSeed)], {encoding: 'utf8'}).trim().split('\n');
  return {seed: Number(lines[0]), moves: lines.slice(1).map(line => line.split(' ').map(Number))};
}

// ---- The browser --------------------------------------------------------------------------

function chromiumPath() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const dir of (process.env.PATH || '').split(':')) {
    const file = path.join(dir, 'chromium');
    if (fs.existsSync(file)) return file;
  }
  throw new Error('no chromium on PATH (set CHROMIUM)');
}

// With `env`, Chromium's audio goes where those variables send it (a sound server's), and is
// not muted.
async function launch(profile, {env} = {}) {
  const args = ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
                '--disable-component-update', '--disable-sync'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({executablePath: chromiumPath(), headless: true, userDataDir: profile,
                                          args, defaultViewport: {width: 1400, height: 1000},
                                          ...(env ? {env: {...process.env, ...env}, ignoreDefaultArgs: ['--mute-audio']} : {})});
  const page = (await browser.pages())[0] || (await browser.newPage());
  page.on('pageerror', e => console.log('  page error: ' + e.message));
  page.on('console', m => {
    // The test's own canvas reads draw Chromium's advice on reading often; nothing else is expected.
    if ((m.type() === 'error' || m.type() === 'warn') && !/willReadFrequently/.test(m.text())) console.log('  page ' + m.type() + ': ' + m.text());
  });
  return {browser, page};
}

// A page of the same profile in a window of its own, so that both run as shown ones do
// (a tab behind another runs its timers once a second).
async function pageInNewWindow(browser) {
  const session = await browser.target().createCDPSession();
  const {targetId} = await session.send('Target.createTarget', {url: 'about:blank', newWindow: true});
  await session.detach();
  const target = await browser.waitForTarget(t => t._targetId === targetId);
  const page = await target.page();
  await page.setViewport({width: 1400, height: 1000});
  page.on('pageerror', e => console.log('  page error: ' + e.message));
  return page;
}

async function canvasPicture(page) {
  const base64 = await page.evaluate(() => {
    const canvas = document.getElementById('screen');
    const data = canvas.getContext('2d').getImageData(0, 0, 640, 480).data;
    let text = '';
    for (let i = 0; i < data.length; i += 0x8000) text += String.fromCharCode.apply(null, data.subarray(i, i + 0x8000));
    return btoa(text);
  });
  return new Uint8Array(Buffer.from(base64, 'base64'));
}

// Waits until the canvas shows `expected` (outside the clock); throws with what differed.
async function expectPicture(page, expected, what, timeoutMs = 10000) {
  const end = Date.now() + timeoutMs;
  let last = null, result = null;
  for (;;) {
    last = await canvasPicture(page);
    result = pictures.compare(last, expected, {skip: pictures.CLOCK});
    if (result.count === 0) return last;
    if (Date.now() > end) break;
    await sleep(50);
  }
  const file = path.join(work, what.replace(/\W+/g, '_') + '.ppm');
  pictures.writePpm(file, last);
  throw new Error(what + ': ' + pictures.describe(result) + ' (canvas kept in ' + file + ')');
}

async function pressKey(page, combination) {
  const parts = combination.split('+');
  const key = parts.pop();
  for (const m of parts) await page.keyboard.down(m);
  await page.keyboard.press(key);
  for (const m of parts.reverse()) await page.keyboard.up(m);
}

const canvasRect = page => page.evaluate(() => {
  const b = document.getElementById('screen').getBoundingClientRect();
  return {left: b.left, top: b.top, width: b.width, height: b.height};
});

// Where a screen pixel is on the page, through the page's scaling of the canvas.
async function pagePoint(page, x, y) {
  const r = await canvasRect(page);
  return {x: r.left + (x + 0.5) * r.width / 640, y: r.top + (y + 0.5) * r.height / 480};
}

async function clickScreen(page, x, y) {
  const p = await pagePoint(page, x, y);
  await page.mouse.click(p.x, p.y);
}

async function tapScreen(page, x, y) {
  const p = await pagePoint(page, x, y);
  await page.touchscreen.tap(p.x, p.y);
}

// Where the canvas is and how it is drawn, in CSS pixels.
const layoutOf = page => page.evaluate(() => {
  const c = document.getElementById('screen').getBoundingClientRect();
  const s = document.getElementById('stage').getBoundingClientRect();
  const bar = document.getElementById('bar');
  const help = document.getElementById('help');
  return {left: c.left - s.left, top: c.top - s.top, pageLeft: c.left, pageTop: c.top, width: c.width,
          height: c.height, bottom: c.bottom, stageWidth: s.width, stageHeight: s.height,
          rendering: getComputedStyle(document.getElementById('screen')).imageRendering,
          focused: document.activeElement && document.activeElement.id === 'screen',
          fullscreen: !!document.fullscreenElement, ratio: window.devicePixelRatio,
          viewportWidth: innerWidth, viewportHeight: innerHeight, barTop: bar.getBoundingClientRect().top,
          barOverflows: bar.scrollWidth > bar.clientWidth + 1 || bar.scrollHeight > bar.clientHeight + 1 ||
                        bar.getBoundingClientRect().bottom > innerHeight + 1,
          right: c.right, barLeft: bar.getBoundingClientRect().left,
          barBeside: bar.getBoundingClientRect().left >= c.right - 0.5 && bar.getBoundingClientRect().top < c.bottom,
          touch: matchMedia('(pointer: coarse) and (hover: none)').matches,
          helpShown: getComputedStyle(help).display !== 'none',
          helpOutside: help.getBoundingClientRect().left < -1 || help.getBoundingClientRect().right > innerWidth + 1};
});

// The canvas as large as the stage allows in the display's pixels: a whole multiple of
// 640x480, the largest that fits, when that is at least 80% of what would fit; otherwise,
// and always on a touch screen, the fitting size. Centred, on whole display pixels,
// pixelated, the keys on it; the bar under it, or beside it on a touch screen turned.
async function expectLaid(page, what, fullscreen) {
  const l = await layoutOf(page);
  // In the display's pixels, to within CSS layout's rounding (1/64 of a CSS pixel).
  const device = v => v * l.ratio;
  const near = (a, b, within) => Math.abs(a - b) < within;
  const fit = Math.min(device(l.stageWidth) / 640, device(l.stageHeight) / 480);
  const whole = Math.floor(fit);
  const problems = [];
  if (!l.touch && whole >= 1 && whole >= 0.8 * fit) {
    if (!near(device(l.width), 640 * whole, 0.05) || !near(device(l.height), 480 * whole, 0.05)) {
      problems.push('not the whole multiple ' + whole);
    }
  } else if (!near(device(l.width), 640 * fit, 1.05) || !near(device(l.height), 480 * fit, 1.05)) {
    problems.push('not the fitting size ' + fit.toFixed(3));
  }
  for (const v of [l.width, l.height, l.pageLeft, l.pageTop]) {
    if (!near(device(v), Math.round(device(v)), 0.05)) problems.push('an edge between display pixels');
  }
  if (Math.abs(l.left - (l.stageWidth - l.width) / 2) > 1 || Math.abs(l.top - (l.stageHeight - l.height) / 2) > 1) {
    problems.push('not centred');
  }
  if (l.rendering !== 'pixelated') problems.push('drawn ' + l.rendering);
  if (!l.focused) problems.push('the focus is elsewhere');
  if (l.fullscreen !== fullscreen) problems.push(fullscreen ? 'not full screen' : 'still full screen');
  const barClear = l.barBeside ? l.barLeft >= l.right - 0.5 : l.barTop >= l.bottom - 0.5;
  if (!fullscreen && (l.barOverflows || (l.helpShown && l.helpOutside) || !barClear)) {
    problems.push('the help line and button do not fit under the picture');
  }
  if (problems.length) throw new Error(what + ': ' + problems.join(', ') + ' ' + JSON.stringify(l));
  return l;
}

// The canvas as the display shows it holds only the game's own colours: no pixel is a
// blend of two, as a smoothed scaling would make.
async function expectSharp(page, what) {
  const r = await canvasRect(page);
  const png = await page.screenshot({clip: {x: r.left, y: r.top, width: r.width, height: r.height}, encoding: 'base64'});
  const shown = await page.evaluate(async png => {
    const image = new Image();
    image.src = 'data:image/png;base64,' + png;
    await image.decode();
    const copy = document.createElement('canvas');
    copy.width = image.naturalWidth;
    copy.height = image.naturalHeight;
    const context = copy.getContext('2d', {willReadFrequently: true});
    context.drawImage(image, 0, 0);
    const seen = context.getImageData(0, 0, copy.width, copy.height).data;
    const game = document.getElementById('screen').getContext('2d').getImageData(0, 0, 640, 480).data;
    const colours = new Set();
    for (let i = 0; i < game.length; i += 4) colours.add((game[i] << 16) | (game[i + 1] << 8) | game[i + 2]);
    let blended = 0;
    for (let i = 0; i < seen.length; i += 4) if (!colours.has((seen[i] << 16) | (seen[i + 1] << 8) | seen[i + 2])) ++blended;
    return {width: copy.width, height: copy.height, blended};
  }, png);
  if (shown.blended > 0) throw new Error(what + ': ' + shown.blended + ' of ' + shown.width + 'x' + shown.height + ' pixels blended');
}

async function openGame(page, seed) {
  await page.goto(baseUrl + '?seed=' + seed);
}

// Until the page has stored a file more in IndexedDB and has none left to store.
async function savedToBrowser(page, savesBefore) {
  await page.waitForFunction(n => zenSaves.stored > n && zenSaves.storing === 0, {timeout: 10000}, savesBefore);
}

const saves = page => page.evaluate(() => zenSaves.stored);

// Asks the page to reload. The type of the dialog the browser shows first, dismissed so
// that the page stays, or null when it reloads without one.
async function dialogOnLeaving(page) {
  let answer;
  const shown = new Promise(resolve => { answer = resolve; });
  const listener = async dialog => {
    const type = dialog.type();
    await dialog.dismiss();
    answer(type);
  };
  page.once('dialog', listener);
  await page.evaluate(() => { setTimeout(() => location.reload(), 0); });
  const type = await Promise.race([shown, sleep(3000).then(() => null)]);
  page.off('dialog', listener);
  return type;
}

// A command of the File menu that asks for a name (o Open, a Save As), given the name.
async function fileCommandWithName(page, letter, name) {
  await pressKey(page, 'Alt+P');
  await sleep(200);
  await pressKey(page, letter);
  await sleep(300);
  await page.keyboard.type(name);
  await pressKey(page, 'Enter');
}

// Opens the game saved under a name (by default "webgame"); the canvas once it shows `expected`.
async function openSaved(page, expected, what, name = 'webgame') {
  await fileCommandWithName(page, 'o', name);
  return expectPicture(page, expected, what);
}

// The status, headers and body length the server gives for a path sent as it is, unparsed.
function rawGet(port, rawPath, method = 'GET', headers = {}) {
  return new Promise((resolve, reject) => {
    const req = http.request({host: '127.0.0.1', port, path: rawPath, method, headers}, res => {
      let length = 0;
      res.on('data', chunk => { length += chunk.length; });
      res.on('end', () => resolve({status: res.statusCode, type: res.headers['content-type'] || '', headers: res.headers,
                                   length}));
    });
    req.on('error', reject);
    req.end();
  });
}

// The page as a phone shows it: CSS pixels of 3 display pixels, touch, no mouse.
const PHONE_PORTRAIT = {width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true};
const PHONE_LANDSCAPE = {...PHONE_PORTRAIT, width: 844, height: 390};

// Types as a phone's keyboard does: a key the page can't name, then the character as input.
async function typeOnPhone(page, text) {
  const cdp = await page.createCDPSession();
  for (const ch of text) {
    await cdp.send('Input.dispatchKeyEvent', {type: 'keyDown', key: 'Unidentified', windowsVirtualKeyCode: 229});
    await cdp.send('Input.insertText', {text: ch});
    await cdp.send('Input.dispatchKeyEvent', {type: 'keyUp', key: 'Unidentified', windowsVirtualKeyCode: 229});
  }
  await cdp.detach();
}

// A gamepad of the test's in the standard layout: the page's navigator.getGamepads gives it
// once window.testPad is set, as a browser does once a pad is connected.
const TEST_PAD = `navigator.getGamepads = () => [window.testPad || null];
window.makeTestPad = () => ({id: 'Test pad', index: 0, connected: true, mapping: 'standard', timestamp: 0,
  axes: [0, 0, 0, 0], buttons: Array.from({length: 17}, () => ({pressed: false, touched: false, value: 0}))});`;
const PAD = {A: 0, B: 1, X: 2, Y: 3, Start: 9, Up: 12, Down: 13, Left: 14, Right: 15};

// A pad button pressed and let go, each once the page has read it.
async function padPress(page, name) {
  for (const value of [1, 0]) {
    await page.evaluate((i, v) => { testPad.buttons[i] = {pressed: v === 1, touched: v === 1, value: v}; }, PAD[name], value);
    await page.waitForFunction((i, v) => {
      const code = zenWeb.padButtons.find(b => b[0] === i)[1];
      return zenWeb.padsSeen[0] && zenWeb.padsSeen[0].buttons[code] === v;
    }, {timeout: 5000}, PAD[name], value);
  }
}

// How many pixels of a colour lie in an area of a picture.
function countColour(picture, colour, area) {
  let n = 0;
  for (let y = area.top; y <= area.bottom; ++y) {
    for (let x = area.left; x <= area.right; ++x) {
      const i = (y * 640 + x) * 4;
      if (picture[i] === colour[0] && picture[i + 1] === colour[1] && picture[i + 2] === colour[2]) ++n;
    }
  }
  return n;
}

// Runs body with a page of its own browser context: storage, cache and service worker of
// its own, and closed afterwards.
async function withOwnPage(browser, body) {
  const context = await browser.createBrowserContext();
  try {
    return await body(await context.newPage());
  } finally {
    await context.close();
  }
}

const activeId = page => page.evaluate(() => document.activeElement && document.activeElement.id);

const saveAsOn = (page, name) => fileCommandWithName(page, 'a', name);

// The files of the data directory as IndexedDB holds them: name -> text.
const keptFiles = page => page.evaluate(() => new Promise((resolve, reject) => {
  const request = indexedDB.open('/saves');
  request.onerror = () => reject(request.error);
  request.onsuccess = () => {
    const files = {};
    const cursor = request.result.transaction('FILE_DATA').objectStore('FILE_DATA').openCursor();
    cursor.onsuccess = () => {
      const c = cursor.result;
      if (!c) return resolve(files);
      if (c.value.contents) files[c.primaryKey.split('/').pop()] = new TextDecoder().decode(c.value.contents);
      c.continue();
    };
  };
}));

// A saved game's lines but its second (the playing time and score), to compare deals and moves.
const gameLines = text => text.split('\r\n').filter((line, i) => i !== 1).join('\n');

// The names in a tar archive.
function tarNames(bytes) {
  const names = [];
  for (let at = 0; at + 512 <= bytes.length; ) {
    const header = bytes.subarray(at, at + 512);
    if (header.every(b => b === 0)) break;
    names.push(Buffer.from(header.subarray(0, 100)).toString('latin1').replace(/\0.*$/s, ''));
    const size = parseInt(Buffer.from(header.subarray(124, 136)).toString('latin1'), 8);
    at += 512 + Math.ceil(size / 512) * 512;
  }
  return names;
}

// A ustar archive of [name, text] files, as tar(1) writes one.
function tarOf(files) {
  const blocks = [];
  for (const [name, text] of files) {
    const data = Buffer.from(text, 'latin1');
    const header = Buffer.alloc(512);
    header.write(name, 0, 'latin1');
    header.write('0000644\0', 100, 'latin1');
    header.write('0000000\0', 108, 'latin1');
    header.write('0000000\0', 116, 'latin1');
    header.write(data.length.toString(8).padStart(11, '0') + '\0', 124, 'latin1');
    header.write('00000000000\0', 136, 'latin1');
    header.write('0', 156, 'latin1');
    header.write('ustar\x0000', 257, 'latin1');
    header.fill(' ', 148, 156);
    let sum = 0;
    for (const b of header) sum += b;
    header.write(sum.toString(8).padStart(6, '0') + '\0', 148, 'latin1');
    blocks.push(header, data, Buffer.alloc((512 - data.length % 512) % 512));
  }
  blocks.push(Buffer.alloc(1024));
  return Buffer.concat(blocks);
}

// Loads a file through the page's Load saves button; what the page says then.
async function loadSaves(page, file) {
  await page.$eval('#files-note', e => { e.textContent = ''; });
  const input = await page.$('#saves-file');
  await input.uploadFile(file);
  await page.waitForFunction(() => document.getElementById('files-note').textContent !== '', {timeout: 10000});
  return page.$eval('#files-note', e => e.textContent);
}

// ---- The idle cost ----------------------------------------------------------------------------

// CPU seconds so far of the browser's renderer and GPU processes, to the nanosecond: the
// scheduler's own count of each thread's time on a core.
function rendererAndGpuSeconds(rootPid) {
  const parents = new Map();
  for (const entry of fs.readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const stat = fs.readFileSync('/proc/' + entry + '/stat', 'utf8');
      parents.set(Number(entry), Number(stat.slice(stat.lastIndexOf(')') + 2).split(' ')[1]));
    } catch (e) {
      // The process ended meanwhile.
    }
  }
  let nanoseconds = 0;
  for (const pid of parents.keys()) {
    let p = pid;
    while (p > 1 && p !== rootPid) p = parents.get(p) || 0;
    if (p !== rootPid) continue;
    try {
      const cmdline = fs.readFileSync('/proc/' + pid + '/cmdline', 'utf8');
      if (!/--type=(renderer|gpu-process)/.test(cmdline)) continue;
      for (const task of fs.readdirSync('/proc/' + pid + '/task')) {
        nanoseconds += Number(fs.readFileSync('/proc/' + pid + '/task/' + task + '/schedstat', 'utf8').split(' ')[0]);
      }
    } catch (e) {
      continue;
    }
  }
  return nanoseconds / 1e9;
}

async function idlePercent(browser) {
  // Whatever the last step started has settled (the page's code is optimised in the
  // background for a while after a load).
  await sleep(3000);
  const pid = browser.process().pid;
  const before = rendererAndGpuSeconds(pid);
  await sleep(IDLE_SECONDS * 1000);
  return (rendererAndGpuSeconds(pid) - before) / IDLE_SECONDS * 100;
}

// ---- The checks ---------------------------------------------------------------------------

let baseUrl = '';
const results = [];

async function check(name, body) {
  try {
    await body();
    results.push(true);
    console.log('ok   ' + name);
  } catch (e) {
    results.push(false);
    console.log('FAIL ' + name + ': ' + (e && e.message ? e.message : e));
  }
}

async function main() {
  const {seed: SEED, moves} = planGame(FIRST_SEED);
  const OTHER_SEED = SEED + 1;  // a different deal, to open the saved game over
  const saveAs = ['key Alt+P', 'wait 0.2', 'key a', 'wait 0.3', 'type webgame', 'key Enter', 'wait 0.5'];
  const open = ['key Alt+P', 'wait 0.2', 'key o', 'wait 0.3', 'type webgame', 'key Enter', 'wait 0.5'];
  const prefsDialog = ['key Alt+O', 'wait 0.2', 'key p', 'wait 0.3', 'type g', 'key s', 'wait 1.5', 'key Enter',
                       'wait 0.5'];
  const played = path.join(work, 'played-data');
  const soundOn = ['key Alt+O', 'wait 0.2', 'key s', 'wait 0.3'];
  const clicks = ['click ' + moves[0].join(' '), 'wait 1', 'shot move1.png', 'click ' + moves[1].join(' '), 'wait 1',
                  'shot move2.png'];
  // What the two placements sound like, alone.
  const placementSounds = desktopRun('sounds', SEED, ['key Enter', 'wait 0.5', ...soundOn, ...clicks],
                                     path.join(work, 'sounds-data')).sounds;
  // And an undo and a redo after them.
  const sweepSounds = desktopRun('sweeps', SEED, ['key Enter', 'wait 0.5', ...soundOn, ...clicks, 'key Alt+Z', 'wait 0.5',
                                                  'key Alt+R', 'wait 0.5'],
                                 path.join(work, 'sweeps-data')).sounds.slice(placementSounds.length);
  const desktop = desktopRun('played', SEED, [
    'wait 1', 'shot title.png', 'key Enter', 'wait 0.5', 'shot game.png', ...soundOn, 'shot sound.png', ...clicks,
    'key Alt+O', 'wait 0.3', 'shot menu.png', 'key Esc', 'wait 0.3', 'shot closed.png',
    'key Alt+M', 'wait 0.2', 'key a', 'wait 1', 'shot undone.png', 'key Alt+M', 'wait 0.2', 'key d', 'wait 1',
    'shot redone.png',
    ...saveAs, 'shot saved.png'], played).shots;
  Object.assign(desktop, desktopRun('opened', OTHER_SEED, [
    'key Enter', 'wait 0.5', 'shot other.png', ...open, 'shot opened.png', ...prefsDialog], played).shots);
  Object.assign(desktop, desktopRun('restarted', SEED, ['key Enter', 'wait 0.5', 'shot restarted.png'], played).shots);
  // On a phone: a tap past the title and on a legal cell, then Save As by taps on the menus.
  const phoneSaveAs = ['click 100 72', 'wait 0.3', 'click 112 184', 'wait 0.3', 'type phonx', 'key Backspace',
                       'type e', 'key Enter', 'wait 0.5'];
  const phone = desktopRun('phone', SEED, ['click 320 240', 'wait 0.5', 'shot game.png', 'click ' + moves[0].join(' '),
                                           'wait 1', 'shot move.png', 'key Alt+Z', 'wait 0.5', 'shot undone.png',
                                           'key Alt+R', 'wait 0.5', 'shot redone.png', ...phoneSaveAs,
                                           'shot saved.png'],
                           path.join(work, 'phone-data')).shots;

  // A game played with a gamepad alone, its first tile placed under the keyboard arrow.
  const PAD_SEED = planArrowSeed(FIRST_SEED);
  const padGame = desktopRun('pad', PAD_SEED, [
    'wait 1', 'shot title.png', 'key Enter', 'wait 0.5', 'shot game.png', 'key Alt+P', 'wait 0.3', 'shot menu.png',
    'key Esc', 'wait 0.3', 'shot closed.png', 'key Alt+P', 'wait 0.2', 'key Right', 'wait 0.2', 'key Right', 'wait 0.2',
    'key Down', 'wait 0.1', 'key Down', 'wait 0.1', 'key Enter', 'wait 0.5', 'shot keyboard.png', 'key Enter', 'wait 1',
    'shot placed.png', 'key Alt+Z', 'wait 0.5', 'shot undone.png', 'key Alt+R', 'wait 0.5', 'shot redone.png'],
  path.join(work, 'pad-data')).shots;

  // The title and the game in the colours every eye tells apart.
  const safe = desktopRun('safe', SEED, ['wait 1', 'shot title.png', 'key Enter', 'wait 0.5', 'shot game.png'],
                          path.join(work, 'safe-data'), ['--colours', 'safe']).shots;

  // A fresh deal saved at once, as the desktop game writes it.
  const freshGame = seed => {
    const dir = path.join(work, 'fresh-' + seed + '-data');
    desktopRun('fresh-' + seed, seed, ['key Enter', 'wait 0.5', ...saveAs], dir);
    return gameLines(fs.readFileSync(path.join(dir, 'WEBGAME.LGM'), 'latin1'));
  };
  const freshSeed = freshGame(SEED), freshOther = freshGame(OTHER_SEED);

  let server = await serve(options.web, 0);
  const statuses = [];  // [path, status] of every answer
  const listen = s => s.on('request', (req, res) => res.on('finish', () => statuses.push([req.url, res.statusCode])));
  listen(server);
  baseUrl = 'http://127.0.0.1:' + server.address().port + '/index.html';
  const profile = path.join(work, 'profile');
  let {browser, page} = await launch(profile);
  let blank = 0;
  let ticking = 0;
  try {
    // The browser's own cost with a blank page, and with a page whose canvas, as large as
    // the game's, changes the clock's few pixels once a second, for comparison.
    blank = await idlePercent(browser);
    await page.setContent(TICKING_PAGE);
    ticking = await idlePercent(browser);

    await check('the server gives the build\'s files alone, with their types, and outlives bad requests', async () => {
      const port = server.address().port;
      if (server.address().address !== '127.0.0.1') throw new Error('bound to ' + server.address().address);
      const cases = [
        ['/', 200, 'text/html; charset=utf-8'], ['/zendrilo.wasm', 200, 'application/wasm'],
        ['/zendrilo.js', 200, 'text/javascript'], ['/zendrilo.data', 200, 'application/octet-stream'],
        ['/%', 400, ''], ['/%E0%A4%A.js', 400, ''], ['/zendrilo%00.js', 404, ''],
        ['/..%2f..%2fweb%2fserve.js', 404, ''], ['/../web/serve.js', 404, ''], ['/CMakeCache.txt', 404, ''],
        ['/manifest.webmanifest', 200, 'application/manifest+json'], ['/icon-192.png', 200, 'image/png'],
        ['/service-worker.js', 200, 'text/javascript'],
        ['/zendrilo.wasm', 200, 'application/wasm'],  // still serving after all that
      ];
      for (const [rawPath, status, type] of cases) {
        const got = await rawGet(port, rawPath);
        if (got.status !== status || (type && got.type !== type)) {
          throw new Error(rawPath + ': ' + got.status + ' ' + got.type + ', not ' + status + ' ' + type);
        }
      }
      // The site is what a host needs, and nothing of the build beside it.
      const site = fs.readdirSync(options.web).sort().join(' ');
      const wanted = 'icon-180.png icon-192.png icon-32.png icon-512.png index.html manifest.webmanifest player_files.js ' +
                     'service-worker.js zendrilo.data zendrilo.js zendrilo.wasm';
      if (site !== wanted) throw new Error('the site holds ' + site);
    });

    await check('the server answers GET and HEAD alone, with lengths, 304s and gzip, and only regular files inside', async () => {
      const port = server.address().port;
      const problems = [];
      for (const method of ['POST', 'PUT', 'DELETE', 'OPTIONS']) {
        const got = await rawGet(port, '/index.html', method);
        if (got.status !== 405 || got.headers.allow !== 'GET, HEAD') problems.push(method + ' gave ' + got.status);
      }
      const size = fs.statSync(path.join(options.web, 'zendrilo.wasm')).size;
      const plain = await rawGet(port, '/zendrilo.wasm');
      if (Number(plain.headers['content-length']) !== size || plain.length !== size) problems.push('length of the wasm');
      const head = await rawGet(port, '/zendrilo.wasm', 'HEAD');
      if (head.status !== 200 || head.length !== 0 || head.headers['content-length'] !== plain.headers['content-length']) {
        problems.push('HEAD gave ' + head.status + ' with ' + head.length + ' bytes');
      }
      for (const [file, zipped] of [['/zendrilo.wasm', true], ['/zendrilo.js', true], ['/index.html', true],
                                    ['/zendrilo.data', true], ['/icon-512.png', false]]) {
        const got = await rawGet(port, file, 'GET', {'Accept-Encoding': 'gzip, deflate'});
        if ((got.headers['content-encoding'] === 'gzip') !== zipped || Number(got.headers['content-length']) !== got.length) {
          problems.push(file + ' sent as ' + (got.headers['content-encoding'] || 'plain') + ', ' + got.length + ' bytes');
        }
        if (zipped) figures.push(file.slice(1) + ': ' + (got.length / 1000).toFixed(0) + ' kB gzipped');
      }
      for (const ask of [{'If-None-Match': plain.headers.etag}, {'If-Modified-Since': plain.headers['last-modified']}]) {
        const got = await rawGet(port, '/zendrilo.wasm', 'GET', ask);
        if (got.status !== 304 || got.length !== 0 || got.headers.etag !== plain.headers.etag) {
          problems.push(JSON.stringify(ask) + ' gave ' + got.status);
        }
      }
      const stale = await rawGet(port, '/zendrilo.wasm', 'GET', {'If-None-Match': 'W/"0-0"'});
      if (stale.status !== 200) problems.push('another ETag gave ' + stale.status);
      // Links and a FIFO in a served folder of their own.
      const root = path.join(work, 'served');
      fs.mkdirSync(root);
      fs.writeFileSync(path.join(root, 'a.js'), 'a');
      fs.writeFileSync(path.join(work, 'outside.js'), 'secret');
      fs.symlinkSync(path.join(work, 'outside.js'), path.join(root, 'out.js'));
      fs.symlinkSync('a.js', path.join(root, 'in.js'));
      childProcess.execFileSync('mkfifo', [path.join(root, 'pipe.js')]);
      fs.mkdirSync(path.join(root, 'dir.js'));
      const other = await serve(root, 0);
      try {
        for (const [file, status] of [['/a.js', 200], ['/in.js', 200], ['/out.js', 404], ['/pipe.js', 404],
                                      ['/dir.js', 404], ['/a.js', 200]]) {
          const got = await rawGet(other.address().port, file);
          if (got.status !== status) problems.push(file + ' gave ' + got.status);
        }
      } finally {
        other.close();
      }
      if (problems.length) throw new Error(problems.join('; '));
    });

    await check('the title appears as the game draws it', async () => {
      const start = Date.now();
      await openGame(page, SEED);
      await expectPicture(page, desktop.title, 'title', 20000);
      figures.push('page load to title: ' + (Date.now() - start) + ' ms');
      const note = await page.$eval('#files-note', e => e.textContent);
      if (note !== '') throw new Error('the page says "' + note + '"');
    });

    await check('the canvas is as large as the window allows, centred and sharp, and keeps the focus', async () => {
      // Displays scaled by 1.5 and 1.25 as well, whose CSS pixels are not the display's; the
      // last two a fractional size.
      for (const [width, height, ratio] of [[700, 600, 1], [1300, 1000, 1], [2000, 1500, 1], [1000, 800, 1.5],
                                            [1100, 900, 1.25], [1000, 700, 1], [900, 700, 1.25], [1400, 1000, 1]]) {
        await page.setViewport({width, height, deviceScaleFactor: ratio});
        await sleep(100);
        const what = width + 'x' + height + ' at ' + ratio;
        await expectLaid(page, what, false);
        await expectSharp(page, what);
      }
      await page.click('#full');
      await sleep(300);
      await expectLaid(page, 'after the full-screen button', true);
      await pressKey(page, 'F11');
      await sleep(300);
      await expectLaid(page, 'after F11', false);
      await expectPicture(page, desktop.title, 'the title after all that');
    });

    await check('a key passes the title to the game screen', async () => {
      await pressKey(page, 'Enter');
      await expectPicture(page, desktop.game, 'game screen');
    });

    await check('clicks place two legal tiles and the score changes', async () => {
      await pressKey(page, 'Alt+O');
      await sleep(200);
      await pressKey(page, 's');  // the sound on, for the next check
      await expectPicture(page, desktop.sound, 'the game screen with the sound on');
      await page.evaluate(() => {
        window.tonesGiven = [];
        const tone = zenWeb.tone;
        zenWeb.tone = function(hertz, seconds) {
          window.tonesGiven.push([hertz, seconds]);
          return tone(hertz, seconds);
        };
      });
      const scoreArea = {left: 520, top: 304, right: 600, bottom: 319};  // the score's number, text row 20
      const start = await canvasPicture(page);
      let after = start;
      for (const [i, shot] of [[0, desktop.move1], [1, desktop.move2]]) {
        const before = after;
        await clickScreen(page, moves[i][0], moves[i][1]);
        after = await expectPicture(page, shot, 'move ' + (i + 1));
        const cell = {left: moves[i][0] - 15, top: moves[i][1] - 15, right: moves[i][0] + 15, bottom: moves[i][1] + 15};
        if (pictures.compare(before, after, {area: cell}).count === 0) throw new Error('no tile on cell ' + moves[i]);
      }
      if (pictures.compare(start, after, {area: scoreArea}).count === 0) throw new Error('the score stayed');
    });

    await check('the placements sound as on the desktop, and the audio stops when silent', async () => {
      const given = await page.evaluate(() => window.tonesGiven);
      if (given.length === 0 || !sameSounds(given, placementSounds)) {
        throw new Error('the page played ' + JSON.stringify(given) + ', the desktop ' + JSON.stringify(placementSounds));
      }
      await page.waitForFunction(() => zenWeb.audio && zenWeb.audio.state === 'suspended', {timeout: 5000});
    });

    await check('an undo and a redo sweep as on the desktop, each one unbroken square wave', async () => {
      await page.evaluate(() => {
        window.tonesGiven = [];
        window.wavesMade = 0;
        const audio = zenWeb.audio;
        const make = audio.createOscillator.bind(audio);
        audio.createOscillator = function() {
          window.wavesMade++;
          return make();
        };
      });
      for (const [key, tones] of [['Alt+Z', 34], ['Alt+R', 68]]) {
        await pressKey(page, key);
        await page.waitForFunction(n => window.tonesGiven.length >= n && zenWeb.soundLeftMs() === 0, {timeout: 5000},
                                   tones);
      }
      const given = await page.evaluate(() => window.tonesGiven);
      if (sweepSounds.length !== 68 || !sameSounds(given, sweepSounds)) {
        throw new Error('the page played ' + JSON.stringify(given) + ', the desktop ' + JSON.stringify(sweepSounds));
      }
      const waves = await page.evaluate(() => window.wavesMade);
      if (waves !== 2) throw new Error(waves + ' oscillators for the two sweeps');
      // The same tones through the page's own voice, rendered sample by sample: the undo
      // sweep from 50 ms on (a run is stretched only that far ahead of the context's
      // clock), the redo sweep 100 ms after it.
      const rate = 48000;
      const rendered = await page.evaluate(async (tones, rate) => {
        const offline = new OfflineAudioContext(1, rate * 0.6, rate);
        const voice = new ZenVoice(offline, offline.destination);
        let t = 0.05;
        tones.forEach(([hertz, seconds], i) => {
          if (i === 34) t += 0.1;
          voice.tone(hertz, t, seconds);
          t += seconds;
        });
        return Array.from((await offline.startRendering()).getChannelData(0));
      }, given, rate);
      // Held to the sweeps as the window's sound test holds what it hears: each sweep starts
      // after its moment here (the undo sweep at 50 ms, the redo sweep in the 100 ms after it).
      const file = path.join(work, 'sweeps.f32');
      fs.writeFileSync(file, Buffer.from(new Float32Array(rendered).buffer));
      const undoEnds = 0.05 + given.slice(0, 34).reduce((sum, t) => sum + t[1], 0);
      const report = checkRendering(options.ears, file, ['undo@0.049', 'redo@' + (undoEnds + 0.05)]);
      const problems = [...report.problems, ...report.broken];
      if (problems.length) throw new Error(problems.join('; '));
    });

    await checkHeardInPage({check, launch, openGame, pressKey, pagePoint, expectPicture, title: desktop.title, saves,
                            savedToBrowser, work, plan: options.plan, ears: options.ears, figures});

    await check('a menu opens by Alt+letter and closes by Esc', async () => {
      await pressKey(page, 'Alt+O');
      await expectPicture(page, desktop.menu, 'menu by Alt+O');
      await pressKey(page, 'Escape');
      await expectPicture(page, desktop.closed, 'menu closed by Esc');
    });

    await check('a menu opens by a click on its title', async () => {
      // "Options" on the menu bar: text row 5, from column 36.
      await clickScreen(page, 37 * 8 - 4, 4 * 16 + 8);
      await expectPicture(page, desktop.menu, 'menu by click');
      await pressKey(page, 'Escape');
      await expectPicture(page, desktop.closed, 'menu closed again');
    });

    await check('Undo All and Redo All take the moves back and make them again', async () => {
      await pressKey(page, 'Alt+M');
      await sleep(200);
      await pressKey(page, 'a');
      await expectPicture(page, desktop.undone, 'after Undo All');
      await pressKey(page, 'Alt+M');
      await sleep(200);
      await pressKey(page, 'd');
      await expectPicture(page, desktop.redone, 'after Redo All');
    });

    await check('leaving the page with moves not saved asks first, and staying keeps the game', async () => {
      const before = await canvasPicture(page);
      const type = await dialogOnLeaving(page);
      if (type !== 'beforeunload') throw new Error('leaving gave ' + (type || 'no question'));
      await sleep(500);
      const after = await canvasPicture(page);
      const same = pictures.compare(before, after, {skip: pictures.CLOCK});
      if (same.count !== 0) throw new Error('the game changed on staying: ' + pictures.describe(same));
    });

    await check('a game saved under a typed name opens again after a reload, with the same board', async () => {
      const before = await saves(page);
      await pressKey(page, 'Alt+P');
      await sleep(200);
      await pressKey(page, 'a');
      await sleep(300);
      await page.keyboard.type('webgame');
      await pressKey(page, 'Enter');
      const saved = await expectPicture(page, desktop.saved, 'saved');
      await savedToBrowser(page, before);
      // Saved, the game has nothing to lose: the page is left without a question.
      const asked = [];
      const record = dialog => { asked.push(dialog.type()); dialog.accept(); };
      page.on('dialog', record);
      await openGame(page, OTHER_SEED);
      page.off('dialog', record);
      if (asked.length !== 0) throw new Error('leaving a saved game asked: ' + asked.join(', '));
      await expectPicture(page, desktop.title, 'title after the reload', 20000);
      await pressKey(page, 'Enter');
      const other = await expectPicture(page, desktop.other, 'another deal');
      if (pictures.compare(saved, other, {skip: pictures.CLOCK}).count === 0) throw new Error('the deals look alike');
      const opened = await openSaved(page, desktop.opened, 'opened');
      const same = pictures.compare(saved, opened, {skip: pictures.CLOCK});
      if (same.count !== 0) throw new Error('the opened game is not the saved one: ' + pictures.describe(same));
    });

    await check('a page that could not read IndexedDB leaves the files kept there alone', async () => {
      const broken = await browser.newPage();
      try {
        // The first opening of the database fails, as it may when storage is short; later ones work.
        await broken.evaluateOnNewDocument(() => {
          const open = IDBFactory.prototype.open;
          let refused = false;
          IDBFactory.prototype.open = function(...args) {
            if (refused) return open.apply(this, args);
            refused = true;
            throw new DOMException('refused by the test', 'UnknownError');
          };
        });
        await openGame(broken, OTHER_SEED);
        await expectPicture(broken, desktop.title, 'title without the kept files', 20000);
        const note = await broken.$eval('#files-note', e => e.textContent);
        if (!/saves last only this visit/.test(note)) throw new Error('the page says "' + note + '"');
        await pressKey(broken, 'Enter');
        await expectPicture(broken, desktop.other, 'a deal without the kept files');
        // The game writes: a saved game under another name.
        await pressKey(broken, 'Alt+P');
        await sleep(200);
        await pressKey(broken, 'a');
        await sleep(300);
        await broken.keyboard.type('other');
        await pressKey(broken, 'Enter');
        await sleep(1000);
        await broken.waitForFunction(() => zenSaves.storing === 0, {timeout: 10000});
      } finally {
        await broken.close();
      }
      await openGame(page, OTHER_SEED);
      await expectPicture(page, desktop.title, 'title after the failed read', 20000);
      await pressKey(page, 'Enter');
      await expectPicture(page, desktop.other, 'another deal after the failed read');
      await openSaved(page, desktop.opened, 'opened after the failed read');
    });

    await check('a save the browser refuses for want of room leaves nothing listed, and a game it held as it was', async () => {
      const full = await browser.newPage();
      try {
        await full.evaluateOnNewDocument(() => {
          const put = IDBObjectStore.prototype.put;
          IDBObjectStore.prototype.put = function(value, key) {
            if (typeof key === 'string' && /\/(FULL|WEBGAME)\.LGM$/.test(key)) {
              throw new DOMException('the test fills the disk', 'QuotaExceededError');
            }
            return put.call(this, value, key);
          };
        });
        await openGame(full, OTHER_SEED);
        await expectPicture(full, desktop.title, 'title with a full disk', 20000);
        await pressKey(full, 'Enter');
        await expectPicture(full, desktop.other, 'a deal with a full disk');
        const keptBefore = await keptFiles(full);
        if (!('WEBGAME.LGM' in keptBefore)) throw new Error('the test wants the game saved before');
        for (const name of ['full', 'webgame']) {
          await pressKey(full, 'Alt+P');
          await sleep(200);
          await pressKey(full, 'a');
          await sleep(300);
          await full.keyboard.type(name);
          await pressKey(full, 'Enter');
          await sleep(500);
          await full.waitForFunction(() => zenSaves.storing === 0, {timeout: 10000});
          await pressKey(full, 'Enter');  // the message box "Can't save."
          await sleep(300);
        }
        const inMemory = await full.evaluate(() => {
          const dir = zenSaves.dataDir;
          const read = name => FS.analyzePath(dir + '/' + name).exists ? new TextDecoder().decode(FS.readFile(dir + '/' + name)) : null;
          return {full: read('FULL.LGM'), webgame: read('WEBGAME.LGM')};
        });
        if (inMemory.full !== null) throw new Error('the refused game is in the page\'s files');
        if (inMemory.webgame !== keptBefore['WEBGAME.LGM']) throw new Error('the game kept before is not as it was');
        if (JSON.stringify(await keptFiles(full)) !== JSON.stringify(keptBefore)) throw new Error('IndexedDB changed');
      } finally {
        await full.close();
      }
    });

    await check('while the files load the page says how much of them has come, then the game starts', async () => {
      // The total is the files' own size: the server's Content-Length when it sends them as
      // they are, the build's count when it gzips them (and the page reads them unpacked).
      const port = server.address().port;
      const names = ['zendrilo.wasm', 'zendrilo.data'];
      const answers = await Promise.all(names.map(name => rawGet(port, '/' + name, 'GET',
                                                                  {'Accept-Encoding': 'gzip, deflate, br'})));
      const packed = answers.some(a => a.headers['content-encoding']);
      const size = Math.round(names.reduce((sum, name) => sum + fs.statSync(path.join(options.web, name)).size, 0) / 1024);
      const total = size;
      await withOwnPage(browser, async slow => {
        await slow.emulateNetworkConditions({download: 128 * 1024, upload: 128 * 1024, latency: 20});
        const lines = [];
        const started = Date.now();
        await openGame(slow, SEED);
        for (;;) {
          const line = await slow.$eval('#message', e => (e.hidden ? '' : e.textContent));
          if (!line) break;
          if (lines[lines.length - 1] !== line) lines.push(line);
          if (Date.now() - started > 30000) throw new Error('still "' + line + '"');
          await sleep(50);
        }
        const counts = lines.map(l => /^Loading Zendrilo\u2026 (\d+)(?: of (\d+))? kB$/.exec(l));
        const wrong = counts.some(m => !m || m[2] === undefined || Math.abs(Number(m[2]) - total) > 1) ||
                      counts.some((m, i) => i > 0 && Number(m[1]) < Number(counts[i - 1][1]));
        const last = counts.length ? Number(counts[counts.length - 1][1]) : 0;
        if (wrong || counts.length < 3 || last < 0.9 * size) {
          throw new Error('the page said ' + JSON.stringify(lines) + ' for ' + size + ' kB' +
                          (packed ? ' sent gzipped' : ' sent as they are'));
        }
        await expectPicture(slow, desktop.title, 'the title after a slow load', 20000);
        figures.push('loading line at 128 kB/s: ' + lines.length + ' steps to ' + last + ' of ' + total + ' kB' +
                     (packed ? ' (gzipped by the server)' : ''));
      });
    });

    await check('a game that cannot be loaded says why on the page', async () => {
      const fileRequest = (name, answer) => async p => {
        await p.setRequestInterception(true);
        p.on('request', request => {
          if (new URL(request.url()).pathname === '/' + name) answer(request);
          else request.continue();
        });
      };
      const cases = [
        ['the .wasm missing', fileRequest('zendrilo.wasm', r => r.respond({status: 404, body: 'Not found'})),
         /cannot start: zendrilo\.wasm could not be loaded: 404/],
        ['the .data request failing', fileRequest('zendrilo.data', r => r.abort('failed')),
         /cannot start: zendrilo\.data could not be fetched/],
        ['a browser without WebAssembly', p => p.evaluateOnNewDocument(() => { delete window.WebAssembly; }),
         /cannot start: this browser has no WebAssembly/],
        ['JavaScript turned off', p => p.setJavaScriptEnabled(false), /turn JavaScript on for this page/],
      ];
      for (const [what, setUp, expected] of cases) {
        await withOwnPage(browser, async p => {
          await setUp(p);
          await openGame(p, SEED);
          let said = '';
          for (const end = Date.now() + 10000; Date.now() < end && !expected.test(said); await sleep(100)) {
            said = await p.evaluate(() => document.body.innerText);
          }
          if (!expected.test(said) || /Loading/.test(said)) throw new Error(what + ': the page says "' + said + '"');
        });
      }
    });

    await check('on a phone the picture fills the screen sharply, upright and turned, with the bar fitting', async () => {
      await withOwnPage(browser, async p => {
        await p.setViewport(PHONE_PORTRAIT);
        await openGame(p, SEED);
        await expectPicture(p, desktop.title, 'the title on a phone', 20000);
        for (const [what, viewport] of [['portrait', PHONE_PORTRAIT], ['landscape', PHONE_LANDSCAPE]]) {
          await p.setViewport(viewport);
          await sleep(200);
          const l = await expectLaid(p, what, false);
          await expectSharp(p, what);
          figures.push('phone ' + viewport.width + 'x' + viewport.height + ' at 3: canvas ' + l.width.toFixed(1) + 'x' +
                       l.height.toFixed(1) + ' CSS pixels (' + Math.round(l.width * 3) + 'x' + Math.round(l.height * 3) +
                       ' display pixels), help line ' + (l.helpShown ? 'shown' : 'folded away'));
        }
      });
    });

    await check('on a phone taps play and open menus, a name is typed on its keyboard, and a long press is the ' +
                'right button held', async () => {
      await withOwnPage(browser, async p => {
        await p.setViewport(PHONE_PORTRAIT);
        await openGame(p, SEED);
        await expectPicture(p, desktop.title, 'the title on a phone', 20000);
        await tapScreen(p, 320, 240);
        const game = await expectPicture(p, phone.game, 'the game after a tap');
        await tapScreen(p, moves[0][0], moves[0][1]);
        const moved = await expectPicture(p, phone.move, 'a move by a tap');

        // Buttons a finger hits stand in for the shortcuts, each at least 44x44 CSS pixels, and
        // the help speaks of touch.
        for (const id of ['undo', 'redo', 'menu']) {
          const box = await p.$eval('#' + id, b => [b.getBoundingClientRect().width, b.getBoundingClientRect().height]);
          if (box[0] < 44 || box[1] < 44) throw new Error(id + ' is ' + box.join('x') + ' CSS pixels');
        }
        const helpText = await p.$eval('#help', e => e.innerText);
        if (!/long press/.test(helpText) || /Alt\+letter/.test(helpText)) throw new Error('the help says "' + helpText + '"');
        await p.tap('#undo');
        await expectPicture(p, phone.undone, 'Undo tapped');
        await p.tap('#redo');
        await expectPicture(p, phone.redone, 'Redo tapped');
        // Menu opens the sheet of the game's menus over the page, and Close closes it.
        await p.tap('#menu');
        await p.waitForSelector('#sheet:not([hidden])', {timeout: 5000});
        await p.tap('#sheet-close');
        await p.waitForFunction(() => document.getElementById('sheet').hidden, {timeout: 5000});
        await expectPicture(p, phone.redone, 'the sheet closed');

        // Save As by taps; the name goes through the editable element beside the canvas.
        await tapScreen(p, 100, 72);
        await sleep(300);
        await tapScreen(p, 112, 184);
        await p.waitForFunction(() => document.activeElement && document.activeElement.id === 'typing', {timeout: 5000});
        await typeOnPhone(p, 'phonx');
        await pressKey(p, 'Backspace');
        await typeOnPhone(p, 'e');
        await pressKey(p, 'Enter');
        await expectPicture(p, phone.saved, 'saved under a name typed on the phone');
        const files = await p.evaluate(() => FS.readdir(zenSaves.dataDir));
        if (!files.some(f => /^phone\.lgm$/i.test(f))) throw new Error('the data directory holds ' + files.join(', '));
        const typingLeft = await p.$eval('#typing', e => e.value);
        if (typingLeft !== '') throw new Error('the element still holds "' + typingLeft + '"');
        if ((await activeId(p)) !== 'screen') throw new Error('the keys stayed on ' + (await activeId(p)));

        // Auto Move by taps, for 3 s on its own, then 3 s with a finger held on the canvas:
        // without the blinking and the pauses (1.2 s a tile) it places many more tiles. The
        // tapped cell was empty: its colour, counted over the board, tells how many cells are
        // still empty, roughly (a tile may hold some of it).
        const at = (moves[0][1] * 640 + moves[0][0]) * 4;
        const empty = Array.from(game.subarray(at, at + 3));
        const board = {left: 66, top: 84, right: 508, bottom: 404};
        const emptyNow = async () => countColour(await canvasPicture(p), empty, board);
        const perCell = countColour(game, empty, board) - countColour(moved, empty, board);
        await tapScreen(p, 388, 72);
        await sleep(300);
        await tapScreen(p, 400, 120);
        await sleep(500);  // the menu closed
        const started = await emptyNow();
        await sleep(3000);
        const beforeHold = await emptyNow();
        const held = await pagePoint(p, 580, 440);
        await p.touchscreen.touchStart(held.x, held.y);
        await sleep(3000);
        await p.touchscreen.touchEnd();
        const alone = (started - beforeHold) / perCell;
        const fast = (beforeHold - (await emptyNow())) / perCell;
        // A tap stops it.
        await tapScreen(p, 580, 440);
        await sleep(1500);
        const stopped = await canvasPicture(p);
        await sleep(2000);
        const still = pictures.compare(stopped, await canvasPicture(p), {skip: pictures.CLOCK});
        figures.push('Auto Move for 3 s: about ' + alone.toFixed(1) + ' tiles alone, ' + fast.toFixed(1) +
                     ' with a finger held');
        if (!(perCell > 0) || fast < 6 || fast < 2 * alone) {
          throw new Error('Auto Move placed about ' + alone.toFixed(1) + ' tiles in 3 s alone and ' + fast.toFixed(1) +
                          ' with a finger held');
        }
        if (still.count !== 0) throw new Error('a tap did not stop Auto Move: ' + pictures.describe(still));
      });
    });

    await touchChecks({check, browser, withOwnPage, openGame, expectPicture, expectLaid, expectSharp, tapScreen, pagePoint,
                       desktopRun, work, path, figures, childProcess, options});
    await browserHelpCheck({check, browser, withOwnPage, openGame, expectPicture, pressKey, desktopRun, work, path, fs,
                            pictures, options}, SEED);

    await check('keys the game never reads keep the browser\'s action, the game\'s stay the game\'s', async () => {
      await withOwnPage(browser, async p => {
        await openGame(p, SEED);
        await expectPicture(p, desktop.title, 'the title for the keys', 20000);
        // Headless Chromium runs none of its own shortcuts for keys sent to a page: what
        // shows that the browser keeps a key is that the page left its default action alone.
        await p.evaluate(() => {
          window.keysSeen = [];
          window.addEventListener('keydown', e => window.keysSeen.push([e.code, e.defaultPrevented]));
        });
        const cases = [['F5', false], ['F1', false], ['Alt+ArrowLeft', false], ['Alt+ArrowRight', false],
                       ['Control+KeyT', false], ['Alt+Digit1', false], ['Enter', true], ['KeyA', true],
                       ['ArrowLeft', true], ['Backspace', true], ['Tab', true], ['Control+KeyC', true], ['Alt+KeyM', true]];
        for (const [combination, games] of cases) {
          await p.evaluate(() => { window.keysSeen = []; });
          await pressKey(p, combination);
          const code = combination.split('+').pop();
          const seen = (await p.evaluate(() => window.keysSeen)).find(k => k[0] === code);
          if (!seen || seen[1] !== games) {
            throw new Error(combination + (games ? ' was left to the browser' : ' was taken from the browser'));
          }
        }
      });
    });

    await check('?colours=safe shows the safe colours, F9 and the Colours button switch them, and the choice ' +
                'outlasts a reload', async () => {
      await withOwnPage(browser, async p => {
        const colours = () => p.$eval('#colours', b => b.textContent + ' ' + b.getAttribute('aria-pressed'));
        await p.goto(baseUrl + '?seed=' + SEED + '&colours=safe');
        await expectPicture(p, safe.title, 'the title asked for in the safe colours', 20000);
        if (await colours() !== 'Colours: safe true') throw new Error('the button says ' + await colours());
        // With a mouse the touch screen's buttons are left out.
        const undoShown = await p.$eval('#undo', b => getComputedStyle(b).display);
        if (undoShown !== 'none') throw new Error('Undo is shown without a touch screen (' + undoShown + ')');
        // F9 is the page's: kept from the browser, and no key that passes the title.
        await p.evaluate(() => {
          window.f9Kept = null;
          window.addEventListener('keydown', e => { if (e.code === 'F9') window.f9Kept = e.defaultPrevented; });
        });
        await pressKey(p, 'F9');
        await expectPicture(p, desktop.title, 'the title after F9');
        if (await p.evaluate(() => window.f9Kept) !== true) throw new Error('F9 was left to the browser');
        await p.click('#colours');
        await expectPicture(p, safe.title, 'the title after the Colours button');
        if (await activeId(p) !== 'screen') throw new Error('the focus stayed on ' + await activeId(p));
        await pressKey(p, 'Enter');
        await expectPicture(p, safe.game, 'the game in the safe colours');
        // The page's address without a choice: the player's last one.
        await openGame(p, SEED);
        await expectPicture(p, safe.title, 'the title after a reload', 20000);
        await p.goto(baseUrl + '?seed=' + SEED + '&colours=game');
        await expectPicture(p, desktop.title, 'the title asked for in the game\'s colours', 20000);
      });
    });

    await check('a gamepad alone passes the title, opens and closes a menu, moves the pointer, and places a tile ' +
                'and undoes and redoes it; the page reads the pads only while one is connected', async () => {
      await withOwnPage(browser, async p => {
        await p.evaluateOnNewDocument(TEST_PAD);
        await openGame(p, PAD_SEED);
        await expectPicture(p, padGame.title, 'the title before the pad', 20000);
        if (await p.evaluate(() => zenWeb.padFrame) !== 0) throw new Error('the page reads pads with none connected');
        await p.evaluate(() => {
          window.testPad = makeTestPad();
          window.dispatchEvent(new Event('gamepadconnected'));
        });
        await padPress(p, 'A');
        await expectPicture(p, padGame.game, 'the game after A');
        await padPress(p, 'Start');
        await expectPicture(p, padGame.menu, 'the first menu after Start');
        await padPress(p, 'B');
        await expectPicture(p, padGame.closed, 'the menu closed by B');
        // The stick to the right: the page's arrow for the pad's pointer goes right.
        await p.evaluate(() => { testPad.axes[0] = 1; });
        await p.waitForFunction(() => zenWeb.padPointer && !zenWeb.padPointer.hidden &&
                                      parseFloat(zenWeb.padPointer.style.left) > zenWeb.canvas.offsetLeft +
                                      zenWeb.canvas.clientWidth * 0.9, {timeout: 10000});
        await p.evaluate(() => { testPad.axes[0] = 0; });
        for (const name of ['Start', 'Right', 'Right', 'Down', 'Down', 'A']) await padPress(p, name);
        await expectPicture(p, padGame.keyboard, 'keyboard mode chosen with the pad');
        await padPress(p, 'A');
        await expectPicture(p, padGame.placed, 'the tile placed with A');
        await padPress(p, 'X');
        await expectPicture(p, padGame.undone, 'the tile undone with X');
        await padPress(p, 'Y');
        await expectPicture(p, padGame.redone, 'the tile redone with Y');
        await p.evaluate(() => {
          window.testPad = null;
          window.dispatchEvent(new Event('gamepaddisconnected'));
        });
        await p.waitForFunction(() => zenWeb.padFrame === 0, {timeout: 5000});
      });
    });

    await check('two tabs save at once and keep both games, and a newer save over an older tab\'s stays', async () => {
      const a = page;  // the older tab, which read the files first
      const b = await pageInNewWindow(browser);
      try {
        await openGame(a, OTHER_SEED);
        await expectPicture(a, desktop.title, 'title in the first tab', 20000);
        await pressKey(a, 'Enter');
        await expectPicture(a, desktop.other, 'a deal in the first tab');
        await openGame(b, SEED);
        await expectPicture(b, desktop.title, 'title in the second tab', 20000);
        await pressKey(b, 'Enter');
        const second = await expectPicture(b, desktop.game, 'a deal in the second tab');
        const before = [await saves(a), await saves(b)];
        await Promise.all([saveAsOn(a, 'taba'), saveAsOn(b, 'tabb')]);
        await Promise.all([savedToBrowser(a, before[0]), savedToBrowser(b, before[1])]);
        let kept = await keptFiles(b);
        if (gameLines(kept['TABA.LGM'] || '') !== freshOther || gameLines(kept['TABB.LGM'] || '') !== freshSeed) {
          throw new Error('after saving at once IndexedDB holds ' + Object.keys(kept).join(' '));
        }
        // The older tab saves first, the newer tab's save of the same name comes after it;
        // then the older tab writes a file of its own again.
        for (const [tab, name] of [[a, 'shared'], [b, 'shared'], [a, 'taba']]) {
          const n = await saves(tab);
          await saveAsOn(tab, name);
          await savedToBrowser(tab, n);
        }
        kept = await keptFiles(a);
        if (gameLines(kept['SHARED.LGM'] || '') !== freshSeed) throw new Error('the newer save was rolled back');
        if (!kept['TABB.LGM'] || !kept['WEBGAME.LGM']) throw new Error('IndexedDB lost ' + Object.keys(kept).join(' '));
        // The older tab opens the newer tab's game, read afresh.
        const opened = await openSaved(a, second, 'the second tab\'s game opened in the first', 'shared');
        const same = pictures.compare(second, opened, {skip: pictures.CLOCK});
        if (same.count !== 0) throw new Error('the first tab opened another game: ' + pictures.describe(same));
      } finally {
        await b.close();
      }
    });

    await check('the saves download as one file that loads into another browser and merges there, a game is deleted there, and a file the game refuses loads nothing', async () => {
      const downloads = path.join(work, 'downloads');
      fs.mkdirSync(downloads);
      const cdp = await page.createCDPSession();
      await cdp.send('Browser.setDownloadBehavior', {behavior: 'allow', downloadPath: downloads});
      const kept = await keptFiles(page);
      await page.click('#download-saves');
      const file = path.join(downloads, 'zendrilo-saves.tar');
      for (let end = Date.now() + 10000; !fs.existsSync(file) && Date.now() < end; ) await sleep(100);
      await sleep(300);
      const bytes = fs.readFileSync(file);
      const names = tarNames(bytes).sort().join(' ');
      const wanted = Object.keys(kept).filter(n => /\.LGM$/.test(n)).sort().join(' ');
      if (names !== wanted) throw new Error('the download holds ' + names + ', IndexedDB ' + wanted);
      // A game in it made unplayable (a grid type of 7): refused whole.
      const bad = Buffer.from(bytes);
      bad[512 + 1] = '7'.charCodeAt(0);
      const badFile = path.join(work, 'bad.tar');
      fs.writeFileSync(badFile, bad);
      const refused = await loadSaves(page, badFile);
      if (!/is not a file Zendrilo can read: nothing was loaded\./.test(refused)) throw new Error('the page says "' + refused + '"');
      if (JSON.stringify(await keptFiles(page)) !== JSON.stringify(kept)) throw new Error('the refused file changed the saves');
      const other = await launch(path.join(work, 'profile-elsewhere'));
      try {
        await openGame(other.page, OTHER_SEED);
        await expectPicture(other.page, desktop.title, 'title in another browser', 20000);
        const loaded = await loadSaves(other.page, file);
        const count = wanted.split(' ').length;
        if (loaded !== 'Loaded ' + count + ' saved games.') throw new Error('the other browser says "' + loaded + '"');
        const there = await keptFiles(other.page);
        for (const name of wanted.split(' ')) {
          if (there[name] !== kept[name]) throw new Error(name + ' is not as it was');
        }
        // Loaded again, the same games are left as they are.
        const again = await loadSaves(other.page, file);
        if (again !== 'Loaded ' + count + ' saved games already here, left as they were.') {
          throw new Error('loaded again, the other browser says "' + again + '"');
        }
        // Another game under a name taken is kept beside it; an empty table changes nothing; what
        // a desktop keeps beside the player's files is passed over.
        const games = wanted.split(' ');
        if (games.length < 2) throw new Error('the test wants two saved games, the download holds ' + wanted);
        const taken = games[0].replace(/\.LGM$/, '');
        const beside = taken.slice(0, 6) + '~1';
        const mixed = path.join(work, 'mixed.tar');
        fs.writeFileSync(mixed, tarOf([[games[0], kept[games[1]]], ['ZENDRILO.HIS', ''], ['ZENDRILO.LCK', ''],
                                       ['window.cfg', 'scaling fit\n'], ['.' + games[0] + '.saving.a1B2c3', 'cut short']]));
        const merged = await loadSaves(other.page, mixed);
        const says = 'Loaded 1 saved game and the high scores (none better than those here). Kept beside the games of ' +
                     'the same names here: ' + taken + ' as ' + beside + '.';
        if (merged !== says) throw new Error('the other browser says "' + merged + '"');
        const afterMerge = await keptFiles(other.page);
        if (afterMerge[games[0]] !== kept[games[0]]) throw new Error(games[0] + ' was replaced');
        if (afterMerge[beside + '.LGM'] !== kept[games[1]]) throw new Error(beside + '.LGM is not the loaded game');
        if (afterMerge['ZENDRILO.HIS'] !== there['ZENDRILO.HIS']) throw new Error('the empty table changed the scores');
        for (const own of ['ZENDRILO.LCK', 'window.cfg']) {
          if (own in afterMerge) throw new Error(own + ' was taken from the archive');
        }
        // More games than the Open list shows: refused, nothing written.
        const many = path.join(work, 'many.tar');
        fs.writeFileSync(many, tarOf(Array.from({length: 129}, (_, i) => ['G' + String(i + 1).padStart(3, '0') + '.LGM',
                                                                          kept[games[0]]])));
        const tooMany = await loadSaves(other.page, many);
        if (tooMany !== 'The archive holds more saved games than the 128 the Open list shows: nothing was loaded.') {
          throw new Error('the other browser says "' + tooMany + '"');
        }
        if (JSON.stringify(await keptFiles(other.page)) !== JSON.stringify(afterMerge)) {
          throw new Error('the refused archive changed the saves');
        }
        // The page deletes a saved game, named in any case; a name it does not hold deletes nothing.
        const deleteGame = async typed => {
          other.page.once('dialog', dialog => dialog.accept(typed));
          await other.page.$eval('#files-note', e => { e.textContent = ''; });
          await other.page.click('#delete-game');
          await other.page.waitForFunction(() => document.getElementById('files-note').textContent !== '',
                                           {timeout: 10000});
          return other.page.$eval('#files-note', e => e.textContent);
        };
        const deleted = await deleteGame(beside.toLowerCase());
        if (deleted !== 'Deleted ' + beside + '.') throw new Error('deleting, the page says "' + deleted + '"');
        const left = Object.assign({}, afterMerge);
        delete left[beside + '.LGM'];
        if (JSON.stringify(await keptFiles(other.page)) !== JSON.stringify(left)) {
          throw new Error('IndexedDB holds other files than those left');
        }
        if ((await other.page.evaluate(() => zenSaves.games())).includes(beside)) {
          throw new Error('the deleted game is still in the page');
        }
        const none = await deleteGame('nosuch');
        if (none !== 'There is no saved game NOSUCH: nothing was deleted.') {
          throw new Error('deleting no game, the page says "' + none + '"');
        }
        if (JSON.stringify(await keptFiles(other.page)) !== JSON.stringify(left)) throw new Error('no game deleted more');
        await pressKey(other.page, 'Enter');
        await expectPicture(other.page, desktop.other, 'a deal in another browser');
        await openSaved(other.page, desktop.opened, 'the loaded game opened');
      } finally {
        await other.browser.close();
      }
    });

    await check('the service worker gives a page the files of its own build, from the network or from its cache', async () => {
      // The build's worker run on its own, with this build's cache holding build A and the
      // network serving build B, or nothing.
      const origin = 'https://zendrilo.test';
      const buildA = {'/': 'page A', '/index.html': 'page A', '/zendrilo.js': 'script A'};
      const buildB = {'/': 'page B', '/index.html': 'page B', '/zendrilo.js': 'script B'};
      let network = buildB;
      class WorkerRequest {
        constructor(url, mode) {
          this.url = new URL(url, origin).href;
          this.method = 'GET';
          this.mode = mode || 'cors';
        }
      }
      const listeners = {};
      const place = request => new URL(request.url || request, origin).pathname;
      const cache = {
        match: async request => (place(request) in buildA ? new Response(buildA[place(request)]) : undefined),
        put: async () => {},
      };
      const context = {
        self: {location: new URL(origin + '/service-worker.js'), addEventListener: (type, f) => { listeners[type] = f; },
               clients: {matchAll: async () => [], claim: async () => {}}, skipWaiting: async () => {}},
        caches: {open: async () => cache, keys: async () => [], delete: async () => true},
        fetch: async request => {
          if (!network) throw new TypeError('no network');
          const at = place(request);
          return at in network ? new Response(network[at]) : new Response('', {status: 404});
        },
        Request: WorkerRequest, Response, URL, Map, Set, Promise,
      };
      vm.runInNewContext(fs.readFileSync(path.join(options.web, 'service-worker.js'), 'utf8'), context);
      const ask = async (at, client, navigate) => {
        let answer = null;
        listeners.fetch({request: new WorkerRequest(at, navigate ? 'navigate' : 'cors'), clientId: navigate ? '' : client,
                         resultingClientId: navigate ? client : '', respondWith: p => { answer = p; }});
        const response = await answer;
        return response.type === 'error' ? 'no answer' : response.text();
      };
      const steps = [
        // A new build's page, then the network gone: no old build's script for it.
        ['new page', () => { network = buildB; }, '/', 'one', true, 'page B'],
        ['its script with the network gone', () => { network = null; }, '/zendrilo.js', 'one', false, 'no answer'],
        ['its script with the network back', () => { network = buildB; }, '/zendrilo.js', 'one', false, 'script B'],
        // A page from the cache takes the cache's script even when the network is back.
        ['a page with no network', () => { network = null; }, '/', 'two', true, 'page A'],
        ['its script with the network back', () => { network = buildB; }, '/zendrilo.js', 'two', false, 'script A'],
        // The network's page of the cache's build may take the cache's script.
        ['the cached build from the network', () => { network = buildA; }, '/', 'three', true, 'page A'],
        ['its script with the network gone', () => { network = null; }, '/zendrilo.js', 'three', false, 'script A'],
      ];
      for (const [what, arrange, at, client, navigate, wanted] of steps) {
        arrange();
        const got = await ask(at, client, navigate);
        if (got !== wanted) throw new Error(what + ': "' + got + '", not "' + wanted + '"');
      }
    });

    await check('a reload asks the server again and is answered 304, and with the server stopped the service worker starts the game', async () => {
      await page.evaluate(() => navigator.serviceWorker.ready);
      await page.waitForFunction(() => navigator.serviceWorker.controller !== null, {timeout: 10000});
      statuses.length = 0;
      await openGame(page, SEED);
      await expectPicture(page, desktop.title, 'title on a reload', 20000);
      const unchanged = statuses.filter(([url, status]) => status === 304).map(([url]) => url);
      if (!unchanged.includes('/zendrilo.wasm')) throw new Error('the answers were ' + JSON.stringify(statuses));
      const port = server.address().port;
      server.close();
      server.closeAllConnections();
      try {
        statuses.length = 0;
        await openGame(page, SEED);
        await expectPicture(page, desktop.title, 'title with no server', 20000);
        if (statuses.length) throw new Error('the server answered ' + JSON.stringify(statuses));
      } finally {
        server = await serve(options.web, port);
        listen(server);
      }
      await pressKey(page, 'Enter');
      await expectPicture(page, desktop.game, 'the game started with no server');
    });

    await check('preferences saved in the dialog are in force after a browser restart', async () => {
      const before = await saves(page);
      await pressKey(page, 'Alt+O');
      await sleep(200);
      await pressKey(page, 'p');
      await sleep(300);
      await pressKey(page, 'g');
      await pressKey(page, 's');
      await sleep(1500);
      await pressKey(page, 'Enter');
      await savedToBrowser(page, before);
      await browser.close();
      ({browser, page} = await launch(profile));
      await openGame(page, SEED);
      await expectPicture(page, desktop.title, 'title after the restart', 20000);
      await pressKey(page, 'Enter');
      await expectPicture(page, desktop.restarted, 'the game under the saved preferences');
      if (pictures.compare(desktop.restarted, desktop.game, {skip: pictures.CLOCK}).count === 0) {
        throw new Error('the preferences changed nothing to be seen');
      }
    });

    await check('idle costs at most ' + IDLE_BOUND + '% of a core more than a blank page at the title, and ' +
                CLOCK_PAGE_BOUND + '% more than a page with a clock in the game', async () => {
      const game = await idlePercent(browser);
      await openGame(page, SEED);
      await expectPicture(page, desktop.title, 'title for the idle measure', 20000);
      const title = await idlePercent(browser);
      const measured = 'title ' + title.toFixed(2) + '%, game ' + game.toFixed(2) + '%, blank page ' + blank.toFixed(2) +
                       '%, page with a clock ' + ticking.toFixed(2) + '%';
      figures.push('idle, renderer and GPU: ' + measured + ' of a core');
      if (title > blank + IDLE_BOUND || game > ticking + CLOCK_PAGE_BOUND) throw new Error(measured);
    });

    await check('Exit clears the screen, and Play again starts the game anew', async () => {
      await pressKey(page, 'Enter');
      await expectPicture(page, desktop.restarted, 'the game before Exit');
      await pressKey(page, 'Alt+X');
      await page.waitForFunction(() => zenWeb.ended, {timeout: 10000});
      await expectPicture(page, new Uint8Array(640 * 480 * 4), 'the screen after Exit');
      const help = await page.$eval('#help', e => e.textContent);
      if (!/Zendrilo has ended/.test(help)) throw new Error('the page says "' + help + '"');
      // Play again loads the page anew: the picture is read once the new page is there.
      await Promise.all([page.waitForNavigation({waitUntil: 'load', timeout: 20000}), page.click('#again')]);
      await expectPicture(page, desktop.title, 'the title after Play again', 20000);
    });
  } finally {
    await browser.close();
    server.close();
  }
}

main().then(() => {
  for (const f of figures) console.log('     ' + f);
  const passed = results.filter(r => r).length;
  const failed = results.length - passed;
  console.log(passed + ' passed, ' + failed + ' failed');
  if (failed === 0 && !keepFiles) fs.rmSync(work, {recursive: true, force: true});
  else console.log('     files kept in ' + work);
  process.exit(failed === 0 ? 0 : 1);
}, error => {
  console.log('browser_test: ' + (error && error.stack ? error.stack : error));
  console.log('0 passed, 1 failed');
  process.exit(1);
});
