// The page's half of the web backend, run before the game starts (emcc --pre-js): the
// input queue filled from DOM events, the one wait the game suspends in, the canvas,
// WebAudio for the speaker (the data directory is saves_store.js's). The DOM handlers only
// queue events and wake the wait; they never call into the game.
var zenWeb = {
  events: [],
  queue: null,        // adds an event and ends the pending wait
  wakeUp: null,       // ends the pending wait when input comes
  canvas: null,
  context: null,
  image: null,
  audio: null,        // made (or resumed) at the first key or click, as browsers require
  voice: null,        // the square wave on it (a ZenVoice)
  soundEnd: 0,        // performance.now() when everything queued has been played
  audioEnd: 0,        // the same on the audio context's own clock
  suspendTimer: null,
  ended: false,
  unsaved: false,     // the game holds moves the player would be asked to save
  typing: null,       // the editable element that takes the keys while the game reads text
  typingOpen: false,
  touch: null,        // the finger on the canvas: where it went down and is now, whether it is held long

  // The keys go to the canvas, or to the editable element while the game reads text.
  // Within a touch the element is focused anew even when it has the focus: a phone shows
  // its keyboard only for a focus the player's touch gave.
  focusKeys: function(byTouch) {
    const target = zenWeb.typingOpen && zenWeb.typing ? zenWeb.typing : zenWeb.canvas;
    if (!target) return;
    if (document.activeElement === target) {
      if (!byTouch || target !== zenWeb.typing) return;
      target.blur();
    }
    target.focus({preventScroll: true});
  },

  takeTyping: function(open) {
    zenWeb.typingOpen = open;
    if (zenWeb.typing) zenWeb.typing.value = '';
    zenWeb.focusKeys();
  },

  start: function() {
    const canvas = Module.canvas || document.getElementById('screen');
    zenWeb.canvas = canvas;
    zenWeb.context = canvas.getContext('2d', {alpha: false});
    zenWeb.image = zenWeb.context.createImageData(640, 480);
    const queue = function(e) {
      zenWeb.events.push(e);
      if (zenWeb.wakeUp) zenWeb.wakeUp();
    };
    const flags = function(e) {
      return (e.altKey ? 1 : 0) | (e.ctrlKey ? 2 : 0) | (e.shiftKey ? 4 : 0) |
             (e.getModifierState('AltGraph') ? 8 : 0) | (e.getModifierState('NumLock') ? 16 : 0);
    };
    // Where the pointer is on the canvas as shown; the game maps it through the scale.
    const pointer = function(type, e) {
      const r = canvas.getBoundingClientRect();
      return {type: type, x: e.clientX - r.left, y: e.clientY - r.top, width: r.width, height: r.height,
              button: e.button};
    };
    zenWeb.queue = queue;
    window.addEventListener('keydown', function(e) {
      zenWeb.startAudio();
      if (e.code === 'F11' || (e.altKey && (e.code === 'Enter' || e.code === 'NumpadEnter'))) {
        e.preventDefault();
        if (!e.repeat && Module.toggleFullscreen) Module.toggleFullscreen();
        return;
      }
      // The page's switch of the tiles' colours, as the window's: never a key of the game.
      if (e.code === 'F9' && !e.altKey && !e.ctrlKey && !e.metaKey) {
        e.preventDefault();
        if (!e.repeat && Module.switchColours) Module.switchColours();
        return;
      }
      // A phone's keyboard names no key: what it types comes as input to the editable element.
      if (e.isComposing || e.key === 'Unidentified' || e.key === 'Process') return;
      if (zenWeb.gameKey(e)) e.preventDefault();
      queue({type: 1, flags: flags(e), code: e.code, key: e.key});
    });
    zenWeb.typing = Module.typing || document.getElementById('typing');
    if (zenWeb.typing) {
      // Each character typed is the game's key of that character, and the element is
      // emptied again; a deletion is Backspace.
      zenWeb.typing.addEventListener('input', function(e) {
        const typing = zenWeb.typing;
        if (e.inputType && e.inputType.startsWith('delete')) {
          queue({type: 1, flags: 0, code: 'Backspace', key: 'Backspace'});
        } else {
          for (const ch of typing.value) queue({type: 1, flags: 0, code: '', key: ch});
        }
        typing.value = '';
      });
    }
    canvas.addEventListener('mousemove', function(e) {
      zenWeb.hidePadPointer();
      queue(pointer(2, e));
    });
    canvas.addEventListener('mousedown', function(e) {
      e.preventDefault();
      zenWeb.focusKeys();
      zenWeb.startAudio();
      queue(pointer(3, e));
    });
    window.addEventListener('mouseup', function(e) { queue(pointer(4, e)); });
    canvas.addEventListener('contextmenu', function(e) { e.preventDefault(); });
    zenWeb.takeTouches(canvas, queue);
    window.addEventListener('blur', function() { queue({type: 5}); });
    // The keys are the game's wherever the focus was put.
    const refocus = function() { setTimeout(function() { zenWeb.focusKeys(false); }, 0); };
    window.addEventListener('focus', refocus);
    canvas.addEventListener('blur', refocus);
    if (zenWeb.typing) zenWeb.typing.addEventListener('blur', refocus);
    zenWeb.focusKeys(false);
    zenWeb.watchPads();
    // A closed tab is no close request the game could answer with its save question: the
    // browser's own question stands in for it while there is something to lose.
    window.addEventListener('beforeunload', function(e) {
      if (!zenWeb.unsaved || zenWeb.ended) return;
      e.preventDefault();
      e.returnValue = '';
    });
  },

  // Whether a key is one the game reads, and so kept from the browser. The rest keep the
  // browser's action: F5 reloads, Alt+Left goes back, Ctrl+T opens a tab.
  gameKey: function(e) {
    const altGraph = e.getModifierState('AltGraph');
    if (e.metaKey) return false;
    if (e.ctrlKey && !altGraph) return e.code === 'KeyC';
    if (/^F[0-9]+$/.test(e.code)) return false;  // the game reads no function key
    if (e.altKey && !altGraph) return /^Key[A-Z]$/.test(e.code);
    return e.key.length === 1 || zenWeb.gameKeyNames.has(e.key) || e.code.startsWith('Numpad');
  },
  gameKeyNames: new Set(['Enter', 'Escape', 'Backspace', 'Tab', 'ArrowUp', 'ArrowDown', 'ArrowLeft', 'ArrowRight',
                         'Home', 'End', 'PageUp', 'PageDown', 'Insert', 'Delete']),

  // A finger on the canvas moves the pointer with it and shows the cells under it magnified
  // above it; lifting it is a click of the left button where it was lifted. A finger held
  // still for longPressMs is the right button instead, held until it is lifted (a finger
  // that moves further than stillPx first is aiming, not a long press). The page neither
  // scrolls, zooms nor selects under the finger.
  longPressMs: 500,
  stillPx: 10,
  takeTouches: function(canvas, queue) {
    const at = function(type, point, button) {
      const r = canvas.getBoundingClientRect();
      return {type: type, x: point.clientX - r.left, y: point.clientY - r.top, width: r.width, height: r.height,
              button: button};
    };
    const finger = function(e) {
      const touch = zenWeb.touch;
      if (!touch) return null;
      for (const t of e.changedTouches) if (t.identifier === touch.id) return t;
      return null;
    };
    const point = t => ({clientX: t.clientX, clientY: t.clientY});
    canvas.addEventListener('touchstart', function(e) {
      e.preventDefault();
      zenWeb.focusKeys(true);
      if (zenWeb.touch) return;  // a second finger does nothing
      const t = e.changedTouches[0];
      const touch = {id: t.identifier, start: point(t), last: point(t), held: false, timer: null};
      touch.timer = setTimeout(function() {
        touch.held = true;
        queue(at(3, touch.last, 2));
      }, zenWeb.longPressMs);
      zenWeb.touch = touch;
      queue(at(2, touch.last, 0));
      zenWeb.magnify();
    }, {passive: false});
    canvas.addEventListener('touchmove', function(e) {
      e.preventDefault();
      const t = finger(e);
      if (!t) return;
      const touch = zenWeb.touch;
      touch.last = point(t);
      if (!touch.held && Math.hypot(t.clientX - touch.start.clientX, t.clientY - touch.start.clientY) > zenWeb.stillPx) {
        clearTimeout(touch.timer);
      }
      queue(at(2, touch.last, touch.held ? 2 : 0));
      zenWeb.magnify();
    }, {passive: false});
    const lifted = function(e) {
      e.preventDefault();
      const t = finger(e);
      if (!t) return;
      const touch = zenWeb.touch;
      zenWeb.touch = null;
      clearTimeout(touch.timer);
      zenWeb.magnify();
      zenWeb.startAudio();
      if (touch.held) {
        queue(at(4, t, 2));
      } else if (e.type === 'touchend') {
        queue(at(3, t, 0));
        queue(at(4, t, 0));
      }
    };
    canvas.addEventListener('touchend', lifted, {passive: false});
    canvas.addEventListener('touchcancel', lifted, {passive: false});
  },

  // The magnifier: the game's own pixels around the finger's point, each a block of whole
  // display pixels (never smoothed), zoomed about glassZoom times the canvas's own scale, with
  // the pointer's arrow on the point, shown above the finger (below it at the top of the
  // page); hidden with no finger on the canvas.
  glassZoom: 2.5,
  glassCss: {width: 168, height: 126},
  glassGap: 28,
  magnify: function() {
    const glass = document.getElementById('magnifier');
    const touch = zenWeb.touch;
    if (!glass) return;
    if (!touch) {
      glass.hidden = true;
      return;
    }
    const canvas = zenWeb.canvas;
    const r = canvas.getBoundingClientRect();
    const ratio = window.devicePixelRatio || 1;
    const clamp = (v, lo, hi) => Math.min(Math.max(v, lo), hi);
    const px = clamp(Math.floor((touch.last.clientX - r.left) * 640 / r.width), 0, 639);
    const py = clamp(Math.floor((touch.last.clientY - r.top) * 480 / r.height), 0, 479);
    const zoom = Math.max(2, Math.round(r.width * ratio / 640 * zenWeb.glassZoom));
    const spanX = Math.floor(zenWeb.glassCss.width * ratio / zoom), spanY = Math.floor(zenWeb.glassCss.height * ratio / zoom);
    const sx = clamp(px - (spanX >> 1), 0, 640 - spanX), sy = clamp(py - (spanY >> 1), 0, 480 - spanY);
    if (glass.width !== spanX * zoom || glass.height !== spanY * zoom) {
      glass.width = spanX * zoom;
      glass.height = spanY * zoom;
    }
    const width = glass.width / ratio, height = glass.height / ratio;
    glass.style.width = width + 'px';
    glass.style.height = height + 'px';
    let top = touch.last.clientY - zenWeb.glassGap - height;
    if (top < 0) top = touch.last.clientY + zenWeb.glassGap;
    const onPixel = v => Math.round(v * ratio) / ratio;  // on whole display pixels, so none is resampled
    glass.style.left = onPixel(clamp(touch.last.clientX - width / 2, 0, Math.max(0, innerWidth - width))) + 'px';
    glass.style.top = onPixel(clamp(top, 0, Math.max(0, innerHeight - height))) + 'px';
    const context = glass.getContext('2d', {alpha: false});
    context.imageSmoothingEnabled = false;
    context.drawImage(canvas, sx, sy, spanX, spanY, 0, 0, glass.width, glass.height);
    // The arrow, its tip on the middle of the pointer's pixel.
    const tipX = (px - sx + 0.5) * zoom, tipY = (py - sy + 0.5) * zoom, u = ratio;
    context.beginPath();
    context.moveTo(tipX, tipY);
    context.lineTo(tipX, tipY + 17 * u);
    context.lineTo(tipX + 4.5 * u, tipY + 12.5 * u);
    context.lineTo(tipX + 11.5 * u, tipY + 12.5 * u);
    context.closePath();
    context.fillStyle = '#fff';
    context.strokeStyle = '#000';
    context.lineWidth = u;
    context.fill();
    context.stroke();
    glass.dataset.point = px + ',' + py;
    glass.dataset.source = sx + ',' + sy + ',' + zoom;
    glass.hidden = false;
  },

  // The game shows the tiles in this set of colours ('game' or 'safe') from its next wait on.
  showColours: function(name) {
    if (zenWeb.queue) zenWeb.queue({type: 6, key: name});
  },

  // The menu sheet: every item of the game's menus, greyed and checked as the game works them
  // out, offered by the game while it waits on its board (withdrawn, the items greyed, while
  // it is anywhere else). A chosen item goes back to the game as the menu's own selection.
  menus: null,          // [{title, menu, items: [{text, item, grey, checked}]}] as last offered
  menusOpen: false,     // whether the sheet can choose from them now
  offerMenus: function(json) {
    if (json) zenWeb.menus = JSON.parse(json);
    zenWeb.menusOpen = json !== '';
    if (zenWeb.sheetShown()) zenWeb.drawSheet();
  },
  sheet: function() { return document.getElementById('sheet'); },
  sheetShown: function() {
    const sheet = zenWeb.sheet();
    return !!sheet && !sheet.hidden;
  },
  openSheet: function() {
    const sheet = zenWeb.sheet();
    if (!sheet) return;
    sheet.hidden = false;
    zenWeb.drawSheet();
  },
  closeSheet: function() {
    const sheet = zenWeb.sheet();
    if (sheet) sheet.hidden = true;
    zenWeb.focusKeys();
  },
  drawSheet: function() {
    const sheet = zenWeb.sheet();
    const list = sheet.querySelector('.menus');
    const note = sheet.querySelector('.note');
    list.textContent = '';
    const menus = zenWeb.menus || [];
    note.textContent = !menus.length ? 'The menus are here once the game shows its board.'
                       : zenWeb.menusOpen ? '' : 'The game is busy on its screen: finish there first.';
    note.hidden = note.textContent === '';
    for (const menu of menus) {
      const group = document.createElement('div');
      group.className = 'menu';
      group.setAttribute('role', 'group');
      const title = document.createElement('h2');
      title.textContent = menu.title;
      group.appendChild(title);
      group.setAttribute('aria-label', menu.title);
      for (const item of menu.items) {
        if (item.text === '-') {
          group.appendChild(document.createElement('hr'));
          continue;
        }
        const button = document.createElement('button');
        button.type = 'button';
        button.dataset.menu = menu.menu;
        button.dataset.item = item.item;
        button.setAttribute('role', item.checked ? 'menuitemcheckbox' : 'menuitem');
        if (item.checked) button.setAttribute('aria-checked', 'true');
        const mark = document.createElement('span');
        mark.className = 'mark';
        mark.textContent = item.checked ? '\u2713' : '';
        button.append(mark, item.text);
        // A grey item is refused here; the game would take it and do nothing.
        button.disabled = item.grey || !zenWeb.menusOpen;
        button.addEventListener('click', function() {
          zenWeb.closeSheet();
          zenWeb.startAudio();
          zenWeb.queue({type: 9, button: menu.menu, x: item.item});
        });
        group.appendChild(button);
      }
      list.appendChild(group);
    }
  },

  // Gamepads, in the standard layout. The Gamepad API tells of no press, so the pads are read
  // once a display frame, and only while one is connected: a change of a button or the left
  // stick is queued, and a stick held off the middle is queued every frame it moves the pointer.
  padButtons: [[0, 0], [1, 1], [2, 2], [3, 3], [9, 4], [12, 5], [13, 6], [14, 7], [15, 8], [6, 9], [7, 10]],
  padsSeen: [],         // by pad index: the values last queued of its buttons, its stick
  padStill: 0.2,        // how far from the middle the stick moves nothing: the game's dead zone
  padFrame: 0,
  watchPads: function() {
    if (!navigator.getGamepads) return;
    window.addEventListener('gamepadconnected', zenWeb.readPadsSoon);
    window.addEventListener('gamepaddisconnected', zenWeb.readPadsSoon);
    zenWeb.readPadsSoon();
  },
  readPadsSoon: function() {
    if (!zenWeb.padFrame) zenWeb.padFrame = requestAnimationFrame(zenWeb.readPads);
  },
  readPads: function() {
    zenWeb.padFrame = 0;
    const pads = Array.from(navigator.getGamepads()).filter(function(p) { return p && p.connected; });
    const seen = [];
    for (const pad of pads) {
      const before = zenWeb.padsSeen[pad.index] || {buttons: [], x: 0, y: 0};
      const now = {buttons: [], x: pad.axes[0] || 0, y: pad.axes[1] || 0};
      for (const pair of zenWeb.padButtons) {
        const code = pair[1];
        const b = pad.buttons[pair[0]];
        const value = b ? (b.pressed && b.value === 0 ? 1 : b.value) : 0;
        now.buttons[code] = value;
        if (value !== (before.buttons[code] || 0)) zenWeb.queue({type: 7, button: code, x: value});
      }
      const held = Math.abs(now.x) > zenWeb.padStill || Math.abs(now.y) > zenWeb.padStill;
      if (held || now.x !== before.x || now.y !== before.y) zenWeb.queue({type: 8, x: now.x, y: now.y});
      seen[pad.index] = now;
    }
    // A pad gone lets go of what it held.
    zenWeb.padsSeen.forEach(function(before, index) {
      if (seen[index]) return;
      for (const pair of zenWeb.padButtons) {
        if (before.buttons[pair[1]]) zenWeb.queue({type: 7, button: pair[1], x: 0});
      }
      zenWeb.queue({type: 8, x: 0, y: 0});
    });
    zenWeb.padsSeen = seen;
    if (pads.length > 0) zenWeb.readPadsSoon();
  },

  // The pointer the stick moves: a white arrow over the canvas, its tip on the screen pixel,
  // shown while the game shows the host pointer and until the mouse moves.
  padPointer: null,
  showPadPointer: function(x, y) {
    const canvas = zenWeb.canvas;
    let arrow = zenWeb.padPointer;
    if (!arrow) {
      arrow = document.createElement('div');
      arrow.id = 'pad-pointer';
      arrow.style.cssText = 'position:absolute;width:0;height:0;pointer-events:none;' +
                            'border-top:16px solid #fff;border-right:10px solid transparent;' +
                            'filter:drop-shadow(0 0 1px #000)';
      canvas.parentNode.appendChild(arrow);
      zenWeb.padPointer = arrow;
    }
    arrow.style.left = (canvas.offsetLeft + x * canvas.clientWidth / 640) + 'px';
    arrow.style.top = (canvas.offsetTop + y * canvas.clientHeight / 480) + 'px';
    arrow.hidden = canvas.style.cursor === 'none';
  },
  hidePadPointer: function() {
    if (zenWeb.padPointer) zenWeb.padPointer.hidden = true;
  },

  wait: function(ms, endOnInput) {
    if (endOnInput && zenWeb.events.length > 0) return Promise.resolve();
    return new Promise(function(resolve) {
      let timer = null;
      const done = function() {
        clearTimeout(timer);
        zenWeb.wakeUp = null;
        resolve();
      };
      // A wait for input alone has no timer at all (and setTimeout would take a longer
      // one than it can hold as none).
      if (ms < 2147483647) timer = setTimeout(done, ms);
      if (endOnInput) zenWeb.wakeUp = done;
    });
  },

  paint: function(rgba, left, top, right, bottom) {
    const start = (top * 640) * 4;
    const end = ((bottom + 1) * 640) * 4;
    zenWeb.image.data.set(HEAPU8.subarray(rgba + start, rgba + end), start);
    zenWeb.context.putImageData(zenWeb.image, 0, 0, left, top, right - left + 1, bottom - top + 1);
    if (zenWeb.touch) zenWeb.magnify();
  },

  setIcon: function(rgba, width, height) {
    const icon = document.createElement('canvas');
    icon.width = width;
    icon.height = height;
    const pixels = new ImageData(new Uint8ClampedArray(HEAPU8.subarray(rgba, rgba + width * height * 4)), width, height);
    icon.getContext('2d').putImageData(pixels, 0, 0);
    let link = document.querySelector('link[rel="icon"]');
    if (!link) {
      link = document.createElement('link');
      link.rel = 'icon';
      document.head.appendChild(link);
    }
    link.href = icon.toDataURL('image/png');
  },

  showPointer: function(shown) {
    zenWeb.canvas.style.cursor = shown ? 'default' : 'none';
    if (!shown) zenWeb.hidePadPointer();
  },

  startAudio: function() {
    const Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return;
    if (zenWeb.audio) return;
    zenWeb.audio = new Context();
    zenWeb.suspendWhenSilent();
  },

  // A silent context still runs its audio thread: it is stopped once nothing is queued.
  suspendWhenSilent: function() {
    clearTimeout(zenWeb.suspendTimer);
    zenWeb.suspendTimer = setTimeout(zenWeb.suspendIfSilent, zenWeb.soundLeftMs() + 200);
  },

  suspendIfSilent: function() {
    const audio = zenWeb.audio;
    if (zenWeb.soundLeftMs() > 0 || audio.state !== 'running') return;
    // The context reads 'running' until it has stopped, so a tone queued meanwhile did not
    // resume it: it is resumed here, or that tone would wait for the next one.
    audio.suspend().then(function() {
      if (zenWeb.soundLeftMs() > 0) audio.resume();
    });
  },

  tone: function(hertz, seconds) {
    if (!(seconds > 0)) return;
    const audio = zenWeb.audio;
    // Before the first key or click the browser plays nothing: the speaker is silent.
    if (!audio) return;
    const now = performance.now();
    if (zenWeb.soundEnd < now) {
      zenWeb.soundEnd = now;
      zenWeb.audioEnd = audio.currentTime + Math.max(ZenVoice.fresh, ZenVoice.ahead(audio));
    }
    const start = Math.max(zenWeb.audioEnd, audio.currentTime);
    if (!zenWeb.voice || zenWeb.voice.audio !== audio) zenWeb.voice = new ZenVoice(audio, audio.destination);
    zenWeb.voice.tone(hertz, start, seconds);
    zenWeb.audioEnd = start + seconds;
    zenWeb.soundEnd += seconds * 1000;
    if (audio.state === 'suspended') audio.resume();
    zenWeb.suspendWhenSilent();
  },

  soundLeftMs: function() { return Math.max(0, zenWeb.soundEnd - performance.now()); },

  gameEnded: function() {
    zenWeb.ended = true;
    if (Module.gameEnded) Module.gameEnded();
  },
};

// The speaker's square wave on an audio context. Tones that follow one another with no pause
// are one run: one oscillator whose frequency steps at each tone's start, its level raised
// only where the run starts and lowered only after it ends, as the window's speaker plays
// them. (An oscillator and a fade for each tone would break a sweep of 5.5 ms steps into a
// buzz.) A tone that starts later, or too soon after its run was due to end for the run to
// be stretched safely, starts a run of its own.
function ZenVoice(audio, destination) {
  this.audio = audio;
  this.destination = destination;
  this.run = null;  // {wave, level, risen, end}: the last run, when its rise ends, when its last tone ends
}
ZenVoice.level = 0.06;
ZenVoice.ramp = 0.002;       // seconds of the rise and of the fall
ZenVoice.fresh = 0.003;      // silence ahead of a sound after silence: a new stream may lose its start
// How far ahead of the context's clock a change must lie to be heard whole. A running context
// renders a buffer (its base latency) at a time, and a change counts from the next quantum; a
// suspended one renders nothing until it has resumed, and its clock stands still until then.
ZenVoice.ahead = function(audio) {
  return audio.state === 'suspended' ? 0 : (audio.baseLatency || 0.0107) + 128 / audio.sampleRate;
};

// A tone of `hertz` from `start` (on the context's clock) for `seconds`; a frequency of 0, or
// one nobody hears, is a pause.
ZenVoice.prototype.tone = function(hertz, start, seconds) {
  if (!(hertz > 0 && hertz <= 20000)) return;
  const end = start + seconds;
  const run = this.run;
  if (run && run.end === start && start >= run.risen && run.end > this.audio.currentTime + ZenVoice.ahead(this.audio)) {
    run.wave.frequency.setValueAtTime(hertz, start);
    run.level.gain.cancelScheduledValues(start);  // the fall that was due at the old end
    this.fall(run, end);
    return;
  }
  const wave = this.audio.createOscillator();
  const level = this.audio.createGain();
  wave.type = 'square';
  // Its pitch as the wave's own value, not as an event at its start: with a first frequency
  // event at the start, Chromium's first half-wave comes out short.
  wave.frequency.value = hertz;
  level.gain.setValueAtTime(0, start);
  level.gain.linearRampToValueAtTime(ZenVoice.level, start + ZenVoice.ramp);
  wave.connect(level);
  level.connect(this.destination);
  wave.start(start);
  this.run = {wave: wave, level: level, risen: start + ZenVoice.ramp, end: end};
  this.fall(this.run, end);
};

ZenVoice.prototype.fall = function(run, end) {
  run.level.gain.setValueAtTime(ZenVoice.level, end);
  run.level.gain.linearRampToValueAtTime(0, end + ZenVoice.ramp);
  run.wave.stop(end + ZenVoice.ramp);  // the last stop asked for is the one that counts
  run.end = end;
};

Module.arguments = (Module.arguments || []).concat(['--data-dir', zenSaves.dataDir]);
Module.preRun = [].concat(Module.preRun || [], [zenWeb.start]);
