// Start-up and frame figures of the built page in headless chromium, over several fresh browsers:
// navigation to the module's start, to the first drawn frame and to the hub on a first visit and
// on a reload, and the frame intervals, the game's work and the WebGL calls per frame while a
// ball flies and while a block line clears. Prints the median, min and max of each figure.
// Usage: node perf.cjs OUT_JSON RUNS SITE_DIR [SITE_DIR...]. WEB_PERF_ENCODING=gzip|br serves the
// files compressed; WEB_TEST_GPU_FLAGS replaces chromium's '--disable-gpu'; WEB_TEST_DPR sets the
// density.
'use strict';

const fs = require('fs');
const { VIEWPORT, serve, launch, openPage, query, queryJson, pause, waitFor, waitForScene, load, sizes,
  backToHub, playBlockClear, playBallFlight } = require('./page.cjs');

const [outFile, runsArg, ...sites] = process.argv.slice(2);
if (!outFile || !sites.length) {
  console.error('usage: node perf.cjs OUT_JSON RUNS SITE_DIR [SITE_DIR...]');
  process.exit(2);
}
const RUNS = Number(runsArg || 5);
const ENCODING = process.env.WEB_PERF_ENCODING || 'identity';

// Counts the page's WebGL calls that cost the most in a software GPU: draws, texture and buffer
// uploads, state changes; read and cleared by the measurement.
function countWebGl() {
  const counts = {};
  window.__glCounts = counts;
  const names = ['drawArrays', 'drawElements', 'texImage2D', 'texSubImage2D', 'bufferData', 'bufferSubData',
    'readPixels', 'useProgram', 'bindTexture', 'bindFramebuffer', 'scissor', 'viewport', 'clear',
    'uniformMatrix4fv', 'vertexAttribPointer', 'blendFunc', 'blendFuncSeparate', 'enable', 'disable'];
  for (const type of [window.WebGLRenderingContext, window.WebGL2RenderingContext]) {
    if (!type) continue;
    for (const name of names) {
      const original = type.prototype[name];
      if (!original) continue;
      type.prototype[name] = function () {
        counts[name] = (counts[name] || 0) + 1;
        return original.apply(this, arguments);
      };
    }
  }
}

async function glCounts(page, reset) {
  return page.evaluate((r) => {
    const c = { ...window.__glCounts };
    if (r) for (const k of Object.keys(window.__glCounts)) delete window.__glCounts[k];
    return c;
  }, reset);
}

// One stretch of play with its WebGL calls per drawn frame.
async function measurePlay(page, play) {
  await glCounts(page, true);
  const { frames } = await play(page);
  const calls = await glCounts(page, true);
  const drawn = Math.max(1, frames.drawn);
  const perFrame = {};
  for (const [k, v] of Object.entries(calls)) perFrame[k] = +(v / drawn).toFixed(1);
  return { ...frames, glPerDrawnFrame: perFrame };
}

async function openGame(page, scene) {
  await query(page, `goto ${scene}`);
  await waitForScene(page, scene);
  await waitFor(page, `${scene} to take moves`, async () => {
    const s = await queryJson(page, 'state');
    return s.canOperate !== false && s.gamePaused !== true;
  });
  await pause(1000);
}

async function run(url) {
  const { browser, close } = await launch();
  const consoleLines = [];
  try {
    const page = await openPage(browser, consoleLines);
    await page.evaluateOnNewDocument(countWebGl);
    const cold = await load(page, url, false);
    await pause(1500);
    const canvas = await page.evaluate(() => {
      const c = document.getElementById('canvas');
      return { width: c.width, height: c.height, devicePixelRatio };
    });
    await openGame(page, 'GameBallSort');
    const ballFlight = await measurePlay(page, playBallFlight);
    await backToHub(page);
    await openGame(page, 'Game1010');
    const blockClear = await measurePlay(page, playBlockClear);
    await backToHub(page);
    await waitFor(page, 'the profile to be saved', () => page.evaluate(() => !Module.puzzleSaving()), 5000);
    const warm = await load(page, url, true);
    return { cold, warm, canvas, ballFlight, blockClear };
  } finally {
    await close();
  }
}

// The median, min and max of every number found at the same place in each run's result.
function summarise(list) {
  const first = list[0];
  if (typeof first === 'number' || first === null) {
    const values = list.filter((v) => typeof v === 'number').sort((a, b) => a - b);
    if (!values.length) return null;
    const median = values[Math.floor(values.length / 2)];
    return { median, min: values[0], max: values[values.length - 1] };
  }
  if (typeof first !== 'object') return first;
  const out = {};
  for (const key of Object.keys(first)) out[key] = summarise(list.map((r) => (r ? r[key] : undefined)));
  return out;
}

// Several builds are measured in turns, run by run, so that the machine's changing load falls on
// all of them alike.
async function main() {
  const servers = [];
  const results = sites.map(() => []);
  try {
    for (const site of sites) servers.push(await serve(site, ENCODING));
    for (let i = 0; i < RUNS; i++) {
      for (let s = 0; s < sites.length; s++) {
        const url = `http://127.0.0.1:${servers[s].address().port}/${process.env.WEB_TEST_QUERY || ''}`;
        const r = await run(url);
        console.error(`${sites[s]} run ${i + 1}: first frame ${r.cold.firstFrameMs} ms, hub ${r.cold.hubMs} ms, ` +
          `reload ${r.warm.firstFrameMs}/${r.warm.hubMs} ms, ball flight ${r.ballFlight.interval.medianMs} ms, ` +
          `block clear ${r.blockClear.interval.medianMs} ms`);
        results[s].push(r);
      }
    }
  } finally {
    for (const server of servers) server.close();
  }
  const report = { encoding: ENCODING, gpuFlags: process.env.WEB_TEST_GPU_FLAGS || '--disable-gpu',
    devicePixelRatio: VIEWPORT.deviceScaleFactor, runs: RUNS,
    sites: sites.map((site, s) => ({ site, download: sizes(site), summary: summarise(results[s]), each: results[s] })) };
  fs.writeFileSync(outFile, JSON.stringify(report, null, 2) + '\n');
  for (const s of report.sites) console.log(s.site, JSON.stringify(s.summary.cold), JSON.stringify(s.summary.warm));
}

main().catch((e) => {
  console.error(e);
  process.exit(1);
});
