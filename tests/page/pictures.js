// Pictures for the browser test: the headless game's palette PNG shots read into RGBA, and
// two 640x480 RGBA pictures compared, with parts (the running clock) left out.
'use strict';
const fs = require('fs');
const zlib = require('zlib');

const WIDTH = 640;
const HEIGHT = 480;

// The running game clock ("Time" in the status panel, text row 24): it differs between any
// two runs, so it is never compared.
const CLOCK = {left: 520, top: 368, right: 599, bottom: 383};

function paeth(a, b, c) {
  const p = a + b - c;
  const pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
  if (pa <= pb && pa <= pc) return a;
  return pb <= pc ? b : c;
}

// An 8-bit palette PNG, not interlaced, as RGBA.
function readPalettePng(file) {
  const bytes = fs.readFileSync(file);
  let pos = 8;
  let width = 0, height = 0, palette = null;
  const data = [];
  while (pos < bytes.length) {
    const length = bytes.readUInt32BE(pos);
    const type = bytes.toString('latin1', pos + 4, pos + 8);
    const body = bytes.subarray(pos + 8, pos + 8 + length);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      if (body[8] !== 8 || body[9] !== 3 || body[12] !== 0) throw new Error(file + ': not an 8-bit palette PNG');
    } else if (type === 'PLTE') {
      palette = body;
    } else if (type === 'IDAT') {
      data.push(body);
    }
    pos += 12 + length;
  }
  const raw = zlib.inflateSync(Buffer.concat(data));
  const rgba = new Uint8Array(width * height * 4);
  const row = new Uint8Array(width);
  const above = new Uint8Array(width);
  for (let y = 0; y < height; ++y) {
    const start = y * (width + 1);
    const filter = raw[start];
    for (let x = 0; x < width; ++x) {
      const v = raw[start + 1 + x];
      const left = x > 0 ? row[x - 1] : 0;
      const up = above[x];
      const corner = x > 0 ? above[x - 1] : 0;
      let out;
      switch (filter) {
        case 0: out = v; break;
        case 1: out = v + left; break;
        case 2: out = v + up; break;
        case 3: out = v + ((left + up) >> 1); break;
        case 4: out = v + paeth(left, up, corner); break;
        default: throw new Error(file + ': unknown row filter ' + filter);
      }
      row[x] = out & 255;
    }
    for (let x = 0; x < width; ++x) {
      const i = row[x] * 3, o = (y * width + x) * 4;
      rgba[o] = palette[i];
      rgba[o + 1] = palette[i + 1];
      rgba[o + 2] = palette[i + 2];
      rgba[o + 3] = 255;
    }
    above.set(row);
  }
  return rgba;
}

function inside(area, x, y) {
  return area && x >= area.left && x <= area.right && y >= area.top && y <= area.bottom;
}

// The pixels that differ (colour only) within `area` (default the whole screen), outside
// `skip`: how many, and the rectangle holding them.
function compare(a, b, options) {
  const area = (options && options.area) || {left: 0, top: 0, right: WIDTH - 1, bottom: HEIGHT - 1};
  const skip = options && options.skip;
  let count = 0;
  const box = {left: WIDTH, top: HEIGHT, right: -1, bottom: -1};
  for (let y = area.top; y <= area.bottom; ++y) {
    for (let x = area.left; x <= area.right; ++x) {
      if (inside(skip, x, y)) continue;
      const i = (y * WIDTH + x) * 4;
      if (a[i] !== b[i] || a[i + 1] !== b[i + 1] || a[i + 2] !== b[i + 2]) {
        ++count;
        box.left = Math.min(box.left, x);
        box.top = Math.min(box.top, y);
        box.right = Math.max(box.right, x);
        box.bottom = Math.max(box.bottom, y);
      }
    }
  }
  return {count, box};
}

function describe(result) {
  if (result.count === 0) return 'the same';
  const b = result.box;
  return result.count + ' pixels differ in ' + b.left + ',' + b.top + '..' + b.right + ',' + b.bottom;
}

// A picture as a binary PPM, for looking at after a failure.
function writePpm(file, rgba) {
  const header = Buffer.from('P6\n' + WIDTH + ' ' + HEIGHT + '\n255\n', 'latin1');
  const body = Buffer.alloc(WIDTH * HEIGHT * 3);
  for (let p = 0; p < WIDTH * HEIGHT; ++p) {
    body[p * 3] = rgba[p * 4];
    body[p * 3 + 1] = rgba[p * 4 + 1];
    body[p * 3 + 2] = rgba[p * 4 + 2];
  }
  fs.writeFileSync(file, Buffer.concat([header, body]));
}

module.exports = {WIDTH, HEIGHT, CLOCK, readPalettePng, compare, describe, writePpm};
