// The page played by touch alone on a phone, upright and turned, and on a tablet: a whole game
// by taps and by a finger moved under the magnifier, the menu sheet (the game's own items,
// greyed and checked as the game has them; a greyed one refused), Undo and Redo from the page,
// and every control large enough for a finger. What the canvas shows is the headless desktop
// game's picture for the same input, the sheet's items standing for their menus' keys.
'use strict';

const PORTRAIT = {width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true};
const LANDSCAPE = {...PORTRAIT, width: 844, height: 390};
const TABLET = {width: 820, height: 1180, deviceScaleFactor: 2, isMobile: true, hasTouch: true};

// The least a control a finger hits may measure, in CSS pixels.
const FINGER = 44;

// The menus' items in their own words, as the game's menus name them.
const MENU_WORDS = [
  ['Zendrilo', ['New', 'Open...', 'Save', 'Save As...', 'Exit']],
  ['Move', ['Undo', 'Redo', 'Undo All', 'Redo All']],
  ['Options', ['Sound', 'Preferences...', 'Keyboard', 'Mouse']],
  ['Help', ['Show All Moves', 'Auto Move', 'High Score', 'Help']],
];

// The sheet as the page shows it: each menu's title and its items with their state.
const sheetShown = page => page.evaluate(() => {
  const sheet = document.getElementById('sheet');
  const note = sheet.querySelector('.note');
  return {
    shown: !sheet.hidden,
    note: note.hidden ? '' : note.textContent,
    menus: Array.from(sheet.querySelectorAll('.menus .menu')).map(group => ({
      title: group.querySelector('h2').textContent,
      items: Array.from(group.querySelectorAll('button')).map(b => ({
        text: b.textContent.replace(/^\u2713/, ''), disabled: b.disabled, checked: b.getAttribute('aria-checked') === 'true',
      })),
    })),
  };
});

const item = (sheet, text) => sheet.menus.flatMap(m => m.items).find(i => i.text === text);

// Every control shown on the page (the bar's buttons, the sheet's when it is open) that is
// smaller than a finger, as "id or text WxH".
const smallControls = page => page.evaluate(least => Array.from(document.querySelectorAll('button'))
  .filter(b => b.getClientRects().length > 0 && getComputedStyle(b).visibility !== 'hidden')
  .map(b => [b.id || b.textContent, b.getBoundingClientRect()])
  .filter(([, r]) => r.width < least || r.height < least)
  .map(([name, r]) => name + ' ' + r.width.toFixed(1) + 'x' + r.height.toFixed(1)), FINGER);

const controlCount = page => page.evaluate(() => Array.from(document.querySelectorAll('button'))
  .filter(b => b.getClientRects().length > 0).length);

// Until the condition holds in the page; what was awaited is named when it does not.
async function waitFor(page, what, condition, ...args) {
  try {
    await page.waitForFunction(condition, {timeout: 10000}, ...args);
  } catch (e) {
    throw new Error(what + ': ' + e.message);
  }
}

// Until the game waits on its board again with every input taken: the sheet can choose then.
const boardWaits = (page, what) => waitFor(page, what, () => zenWeb.events.length === 0 && zenWeb.menusOpen);

async function openSheet(page) {
  await page.tap('#menu');
  await waitFor(page, 'the sheet opened', () => !document.getElementById('sheet').hidden);
}

async function closeSheet(page) {
  await page.tap('#sheet-close');
  await waitFor(page, 'the sheet closed', () => document.getElementById('sheet').hidden);
}

async function tapItem(page, text) {
  const buttons = await page.$$('#sheet .menus button');
  for (const b of buttons) {
    if ((await b.evaluate(e => e.textContent.replace(/^\u2713/, ''))) === text) return b.tap();
  }
  throw new Error('the sheet has no ' + text);
}

// What the magnifier shows while a finger is on the canvas: whether each of its pixels, but
// for the arrow's, is the canvas's pixel it magnifies, and where its pointer is.
const magnified = page => page.evaluate(() => {
  const glass = document.getElementById('magnifier');
  if (glass.hidden) return {shown: false};
  const [px, py] = glass.dataset.point.split(',').map(Number);
  const [sx, sy, zoom] = glass.dataset.source.split(',').map(Number);
  const w = glass.width, h = glass.height;
  const seen = glass.getContext('2d').getImageData(0, 0, w, h).data;
  const game = document.getElementById('screen').getContext('2d').getImageData(0, 0, 640, 480).data;
  const u = window.devicePixelRatio;
  const tipX = (px - sx + 0.5) * zoom, tipY = (py - sy + 0.5) * zoom;
  let differ = 0, compared = 0;
  for (let y = 0; y < h; ++y) {
    for (let x = 0; x < w; ++x) {
      if (x >= tipX - 2 * u && x <= tipX + 14 * u && y >= tipY - 2 * u && y <= tipY + 19 * u) continue;
      const a = (y * w + x) * 4, b = ((sy + Math.floor(y / zoom)) * 640 + sx + Math.floor(x / zoom)) * 4;
      ++compared;
      if (seen[a] !== game[b] || seen[a + 1] !== game[b + 1] || seen[a + 2] !== game[b + 2]) ++differ;
    }
  }
  const inside = (Math.floor(tipY + 8 * u) * w + Math.floor(tipX + 2 * u)) * 4;
  const r = glass.getBoundingClientRect();
  return {shown: true, px, py, zoom, differ, compared, arrow: seen[inside] === 255 && seen[inside + 2] === 255,
          top: r.top, bottom: r.bottom, width: r.width, height: r.height};
});

// The desktop game's pictures of the whole game: the title, passed by a click, the marks of Show All Moves
// put on from its menu, each planned move by a click, Undo and Redo after the third, the game
// blocked, its message closed.
function desktopWholeGame(t, seed, moves) {
  const lines = ['wait 1', 'shot title.png', 'click 320 240', 'wait 0.5', 'shot game.png', 'key Alt+H', 'wait 0.2', 'key a', 'wait 0.5',
                 'shot marks.png'];
  moves.forEach(([x, y], i) => {
    lines.push('click ' + x + ' ' + y, 'wait 0.5');
    if (i === 2) {
      lines.push('shot three.png', 'key Alt+Z', 'wait 0.5', 'shot undone.png', 'key Alt+R', 'wait 0.5',
                 'shot redone.png');
    }
  });
  lines.push('wait 1', 'shot end.png', 'click 320 240', 'wait 0.5', 'shot closed.png');
  return t.desktopRun('touch-game', seed, lines, t.path.join(t.work, 'touch-game-data')).shots;
}

// A finger put down beside the cell, moved onto it under the magnifier, and lifted there.
async function moveUnderMagnifier(t, p, x, y, what) {
  const from = await t.pagePoint(p, Math.max(8, x - 60), Math.min(470, y + 30));
  const to = await t.pagePoint(p, x, y);
  await p.touchscreen.touchStart(from.x, from.y);
  for (let k = 1; k <= 4; ++k) {
    await p.touchscreen.touchMove(from.x + (to.x - from.x) * k / 4, from.y + (to.y - from.y) * k / 4);
  }
  // The finger's point lands on whole CSS pixels: within a screen pixel of the cell's middle.
  await waitFor(p, what + ': the magnifier on the cell', (x, y) => {
    const glass = document.getElementById('magnifier');
    const [px, py] = (glass.dataset.point || '').split(',').map(Number);
    return !glass.hidden && Math.abs(px - x) <= 1 && Math.abs(py - y) <= 1;
  }, x, y);
  const glass = await magnified(p);
  await p.touchscreen.touchEnd();
  if (!glass.shown || glass.differ > 0 || glass.compared === 0 || !glass.arrow || glass.zoom < 2) {
    throw new Error(what + ': the magnifier showed ' + JSON.stringify(glass));
  }
  // Over the finger, unless the finger is too near the top for it.
  if (glass.bottom > to.y && glass.top < to.y) throw new Error(what + ': the magnifier is under the finger');
  await waitFor(p, what + ': the magnifier gone with the finger', () => document.getElementById('magnifier').hidden);
  return glass;
}

async function touchChecks(t) {
  const [seedLine, ...moveLines] = t.childProcess.execFileSync(t.options.plan, ['--whole', '5'], {encoding: 'utf8'})
    .trim().split('\n');
  const seed = Number(seedLine);
  const moves = moveLines.map(line => line.split(' ').map(Number));
  const desktop = desktopWholeGame(t, seed, moves);

  for (const [what, viewport] of [['a phone upright', PORTRAIT], ['a phone turned', LANDSCAPE], ['a tablet', TABLET]]) {
    await t.check('on ' + what + ' (' + viewport.width + 'x' + viewport.height + ') a whole game by touch alone: taps, ' +
                  'the magnifier, the menu sheet, Undo and Redo, every control a finger\'s size', async () => {
      await t.withOwnPage(t.browser, async p => {
        await p.setViewport(viewport);
        await t.openGame(p, seed);
        await t.expectPicture(p, desktop.title, 'the title', 20000);
        const l = await t.expectLaid(p, what, false);
        await t.expectSharp(p, what);

        // Before the board there is nothing to choose on the sheet.
        await openSheet(p);
        let sheet = await sheetShown(p);
        if (sheet.menus.length !== 0 || !sheet.note) throw new Error('at the title the sheet shows ' + JSON.stringify(sheet));
        await closeSheet(p);

        await t.tapScreen(p, 320, 240);
        await t.expectPicture(p, desktop.game, 'the game after a tap');
        await boardWaits(p, 'the board after the title');

        // The sheet holds every item in the menus' own words, greyed and checked as the game has
        // them: nothing to undo or redo yet, the mouse chosen.
        await openSheet(p);
        sheet = await sheetShown(p);
        const words = sheet.menus.map(m => [m.title, m.items.map(i => i.text)]);
        if (JSON.stringify(words) !== JSON.stringify(MENU_WORDS)) throw new Error('the sheet names ' + JSON.stringify(words));
        const greyed = sheet.menus.flatMap(m => m.items).filter(i => i.disabled).map(i => i.text);
        const checked = sheet.menus.flatMap(m => m.items).filter(i => i.checked).map(i => i.text);
        if (greyed.join() !== 'Undo,Redo,Undo All,Redo All' || checked.join() !== 'Mouse') {
          throw new Error('greyed ' + greyed.join() + '; checked ' + checked.join());
        }
        const small = await smallControls(p);
        if (small.length) throw new Error('smaller than a finger: ' + small.join(', '));
        const controls = await controlCount(p);

        // A greyed item is refused: nothing is sent to the game and the sheet stays.
        await p.evaluate(() => {
          window.choicesSent = 0;
          const queue = zenWeb.queue;
          zenWeb.queue = e => {
            if (e.type === 9) ++window.choicesSent;
            queue(e);
          };
        });
        await tapItem(p, 'Undo');
        if ((await p.evaluate(() => window.choicesSent)) !== 0 || !(await sheetShown(p)).shown) {
          throw new Error('the greyed Undo was taken');
        }
        await t.expectPicture(p, desktop.game, 'the game after the greyed Undo');

        // An item chosen runs as its menu does, and the sheet shows it checked once the game has it.
        await tapItem(p, 'Show All Moves');
        await waitFor(p, 'the sheet closed by its item', () => document.getElementById('sheet').hidden);
        await t.expectPicture(p, desktop.marks, 'Show All Moves from the sheet');
        await boardWaits(p, 'the board with its marks');
        await openSheet(p);
        if (!item(await sheetShown(p), 'Show All Moves').checked) throw new Error('Show All Moves is not checked');
        await closeSheet(p);

        // The whole game: taps and the magnifier in turn, Undo and Redo from the page after the third.
        let glass = null;
        for (const [i, [x, y]] of moves.entries()) {
          if (i % 2 === 0) await t.tapScreen(p, x, y);
          else glass = await moveUnderMagnifier(t, p, x, y, 'move ' + (i + 1));
          if (i === 2) {
            await t.expectPicture(p, desktop.three, 'three moves by touch');
            await p.tap('#undo');
            await t.expectPicture(p, desktop.undone, 'Undo tapped');
            await p.tap('#redo');
            await t.expectPicture(p, desktop.redone, 'Redo tapped');
          }
          if (i + 1 < moves.length) await boardWaits(p, 'the board after move ' + (i + 1));
        }
        await t.expectPicture(p, desktop.end, 'the game played to its end by touch');

        // While the game shows its message the sheet chooses nothing.
        await openSheet(p);
        sheet = await sheetShown(p);
        if (!sheet.note || sheet.menus.flatMap(m => m.items).some(i => !i.disabled)) {
          throw new Error('with the message up the sheet shows ' + JSON.stringify(sheet));
        }
        await closeSheet(p);
        await t.tapScreen(p, 320, 240);
        await t.expectPicture(p, desktop.closed, 'the message closed by a tap');

        t.figures.push('touch on ' + viewport.width + 'x' + viewport.height + ' at ' + viewport.deviceScaleFactor +
                       ': canvas ' + l.width.toFixed(1) + 'x' + l.height.toFixed(1) + ' CSS pixels (' +
                       Math.round(l.width * viewport.deviceScaleFactor) + 'x' +
                       Math.round(l.height * viewport.deviceScaleFactor) + ' display pixels, ' +
                       (l.width / 640 * viewport.deviceScaleFactor).toFixed(3) + 'x), bar ' +
                       (l.barBeside ? 'beside' : 'under') + ' it; ' + controls + ' controls with the sheet open, ' +
                       'none under 44x44; magnifier ' + glass.width.toFixed(0) + 'x' + glass.height.toFixed(0) +
                       ' CSS pixels at ' + glass.zoom + ' display pixels a screen pixel; ' + moves.length +
                       ' moves');
      });
    });
  }
}

// Help page 5 in the browser is the browser's own, the one the desktop game shows when given the
// browser's help file, and not the desktop's.
async function browserHelpCheck(t, seed) {
  const steps = [['Enter', 'game'], ['Alt+H', 'menu'], ['h', 'index'], ['5', 'about']];
  const lines = ['wait 1', 'shot title.png'];
  for (const [key, shot] of steps) lines.push('key ' + key, 'wait 0.5', 'shot ' + shot + '.png');
  // The game looks in its current directory first: the run's own, given the browser's help file.
  const assets = t.path.resolve(t.path.dirname(t.options.game), '../../assets');
  const run = t.path.join(t.work, 'help-browser');
  t.fs.mkdirSync(run, {recursive: true});
  t.fs.copyFileSync(t.path.join(assets, 'browser', 'ZENDRILO.HLX'), t.path.join(run, 'ZENDRILO.HLX'));
  t.fs.copyFileSync(t.path.join(assets, 'ZENDRILO.PIC'), t.path.join(run, 'ZENDRILO.PIC'));
  const own = t.desktopRun('help-browser', seed, lines, t.path.join(t.work, 'help-browser-data')).shots;
  const desktops = t.desktopRun('help-desktop', seed, lines, t.path.join(t.work, 'help-desktop-data')).shots;
  await t.check('help page 5 in the browser speaks of the browser, not of the desktop', async () => {
    if (t.pictures.compare(own.about, desktops.about).count === 0) throw new Error('the two help files show the same page 5');
    await t.withOwnPage(t.browser, async p => {
      await t.openGame(p, seed);
      await t.expectPicture(p, own.title, 'the title', 20000);
      for (const [key, shot] of steps) {
        await t.pressKey(p, key);
        await t.expectPicture(p, own[shot], 'help: after ' + key);
      }
    });
  });
}

module.exports = {touchChecks, browserHelpCheck};
