// What a rendering of the speaker holds: its runs of sound, where the square wave crosses
// zero, and how closely those crossings follow the tones it was to play as one unbroken wave.
'use strict';

// Runs of sound as [first, end) sample indices: a run ends where the wave stays under a
// quarter of its peak for longer than `gapSeconds` (a square wave passes zero in a sample or
// two, a fade or a pause takes longer).
function runsOfSound(samples, rate, gapSeconds = 0.0005) {
  let peak = 0;
  for (const v of samples) peak = Math.max(peak, Math.abs(v));
  const threshold = peak / 4;
  const gap = Math.round(gapSeconds * rate);
  const runs = [];
  let first = -1, last = -1;
  for (let i = 0; i < samples.length; ++i) {
    if (Math.abs(samples[i]) < threshold) continue;
    if (first >= 0 && i - last > gap) {
      runs.push([first, last + 1]);
      first = -1;
    }
    if (first < 0) first = i;
    last = i;
  }
  if (first >= 0) runs.push([first, last + 1]);
  return runs;
}

// Seconds from the rendering's start at which the wave crosses zero within a run, between
// samples of a quarter of the peak on either side.
function crossingsIn(samples, rate, run) {
  let peak = 0;
  for (let i = run[0]; i < run[1]; ++i) peak = Math.max(peak, Math.abs(samples[i]));
  const threshold = peak / 4;
  const found = [];
  let sign = 0, lastIndex = -1;
  for (let i = run[0]; i < run[1]; ++i) {
    const v = samples[i];
    if (Math.abs(v) < threshold) continue;
    const s = v > 0 ? 1 : -1;
    if (sign !== 0 && s !== sign) {
      // The zero between the last sample on the other side and this one.
      let j = lastIndex;
      while (j + 1 < i && Math.sign(samples[j + 1]) === sign) ++j;
      const a = samples[j], b = samples[j + 1];
      found.push((j + a / (a - b)) / rate);
    }
    sign = s;
    lastIndex = i;
  }
  return found;
}

// The run's crossings against those of `tones` ([hertz, seconds] each) played one after
// another from the run's start as one wave whose phase runs on from tone to tone: how many
// each gives while the tones last, and the largest difference once the two are aligned on
// their mean difference. The run starts where its rise, 2 ms long, passes a quarter of the
// level; the crossings of the fall after the last tone are left out.
function fitTones(samples, rate, run, tones) {
  const start = run[0] / rate - 0.0005;
  const total = tones.reduce((sum, t) => sum + t[1], 0);
  const found = crossingsIn(samples, rate, run).filter(t => t < start + total);
  const expected = [];
  let phase = 0, t = start;
  for (const [hertz, seconds] of tones) {
    const end = phase + hertz * seconds;
    for (let k = Math.floor(phase * 2) + 1; k / 2 < end; ++k) expected.push(t + (k / 2 - phase) / hertz);
    phase = end;
    t += seconds;
  }
  let worst = Infinity;
  if (found.length === expected.length && found.length > 0) {
    let shift = 0;
    for (let i = 0; i < found.length; ++i) shift += (found[i] - expected[i]) / found.length;
    worst = 0;
    for (let i = 0; i < found.length; ++i) worst = Math.max(worst, Math.abs(found[i] - expected[i] - shift));
  }
  return {found: found.length, expected: expected.length, worst};
}

module.exports = {runsOfSound, crossingsIn, fitTones};
