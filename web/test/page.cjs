// What the browser test and the start-up and frame measurements share: the loopback page server,
// chromium's launch, the game's query bridge, the load timings and the frame clock.
'use strict';

const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');
const zlib = require('zlib');
const { execFileSync } = require('child_process');
const puppeteer = require('puppeteer-core');

// A phone in portrait: 405 x 720 CSS pixels at twice the density (WEB_TEST_DPR to change).
const VIEWPORT = { width: 405, height: 720, deviceScaleFactor: Number(process.env.WEB_TEST_DPR || 2),
  isMobile: true, hasTouch: true };
const TIMEOUT_MS = 30000;

const TYPES = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.txt': 'text/plain' };

// Static files as a web server gives them: revalidated on each load (unchanged files answered
// with 304) and, with encoding 'gzip' or 'br', compressed as a host that compresses every type
// does.
function serve(dir, encoding = 'identity') {
  const root = path.resolve(dir);
  const packed = new Map();
  const compress = (file) => {
    if (!packed.has(file)) {
      const bytes = fs.readFileSync(file);
      packed.set(file, encoding === 'br'
        ? zlib.brotliCompressSync(bytes, { params: { [zlib.constants.BROTLI_PARAM_QUALITY]: 11 } })
        : zlib.gzipSync(bytes, { level: 9 }));
    }
    return packed.get(file);
  };
  // Compressed before the first request, as a host's files are, so no load waits on it.
  if (encoding !== 'identity') {
    for (const name of fs.readdirSync(root)) {
      const file = path.join(root, name);
      if (fs.statSync(file).isFile()) compress(file);
    }
  }
  const server = http.createServer((req, res) => {
    const name = decodeURIComponent(new URL(req.url, 'http://x').pathname);
    const file = path.join(root, name.endsWith('/') ? name + 'index.html' : name);
    if (!file.startsWith(root) || !fs.existsSync(file) || fs.statSync(file).isDirectory()) {
      res.writeHead(404);
      res.end();
      return;
    }
    const modified = fs.statSync(file).mtime.toUTCString();
    if (req.headers['if-modified-since'] === modified) {
      res.writeHead(304);
      res.end();
      return;
    }
    const headers = { 'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream',
      'Cache-Control': 'no-cache', 'Last-Modified': modified, Vary: 'Accept-Encoding' };
    const accepts = (req.headers['accept-encoding'] || '').split(/\s*,\s*/).map((e) => e.split(';')[0]);
    if (encoding !== 'identity' && accepts.includes(encoding)) {
      const body = compress(file);
      res.writeHead(200, { ...headers, 'Content-Encoding': encoding, 'Content-Length': body.length });
      res.end(body);
      return;
    }
    res.writeHead(200, { ...headers, 'Content-Length': fs.statSync(file).size });
    fs.createReadStream(file).pipe(res);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

function chromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`]).toString().trim();
    } catch (e) { /* next */ }
  }
  throw new Error('no chromium on PATH (set CHROMIUM)');
}

// Headless chromium on a fresh profile (no cache, no compiled code kept from an earlier run).
// gpuFlags replace the default '--disable-gpu' (WEB_TEST_GPU_FLAGS, split at spaces).
async function launch(gpuFlags) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'puzzle-web-profile-'));
  const gpu = gpuFlags !== undefined ? gpuFlags
    : (process.env.WEB_TEST_GPU_FLAGS || '--disable-gpu').split(/\s+/).filter((f) => f);
  const args = ['--headless', ...gpu, '--disable-quic', '--no-first-run',
    '--disable-background-networking', '--disable-component-update', '--disable-sync',
    `--user-data-dir=${profile}`, '--autoplay-policy=user-gesture-required'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({ executablePath: chromium(), headless: false,
    ignoreDefaultArgs: true, args, pipe: true, protocolTimeout: 120000 });
  const close = async () => {
    await browser.close();
    fs.rmSync(profile, { recursive: true, force: true });
  };
  return { browser, close };
}

async function openPage(browser, consoleLines) {
  const page = await browser.newPage();
  await page.setViewport(VIEWPORT);
  page.on('console', (m) => consoleLines.push(m.text()));
  page.on('pageerror', (e) => consoleLines.push('pageerror: ' + e.message));
  return page;
}

async function query(page, line) {
  const answer = await page.evaluate((l) => Module.ccall('puzzle_query', 'string', ['string'], [l]), line);
  if (answer.startsWith('error:')) throw new Error(`${line}: ${answer}`);
  return answer;
}

async function queryJson(page, line) {
  return JSON.parse(await query(page, line));
}

const pause = (ms) => new Promise((r) => setTimeout(r, ms));

async function waitFor(page, what, test, timeoutMs = TIMEOUT_MS) {
  const until = Date.now() + timeoutMs;
  for (;;) {
    const value = await test();
    if (value) return value;
    if (Date.now() > until) throw new Error(`timed out waiting for ${what}`);
    await pause(50);
  }
}

async function waitForScene(page, scene) {
  await waitFor(page, `scene ${scene}`, async () => (await query(page, 'scene')) === scene);
}

// Loads the page and waits for the hub; returns the times from navigation on the page's clock:
// the module compiled and started, the first drawn frame, and the hub's first frame.
async function load(page, url, reload) {
  if (reload) await page.reload({ waitUntil: 'load' });
  else await page.goto(url, { waitUntil: 'load' });
  await waitFor(page, 'the module', () => page.evaluate(() => typeof Module !== 'undefined' && !!Module.calledRun));
  const hubMs = await page.evaluate(() => new Promise((resolve) => {
    const poll = () => {
      const scene = Module.ccall('puzzle_query', 'string', ['string'], ['scene']);
      if (scene === 'GameIndex') requestAnimationFrame(() => resolve(performance.now()));
      else requestAnimationFrame(poll);
    };
    poll();
  }));
  const marks = await page.evaluate(() => {
    const at = (name) => { const m = performance.getEntriesByName(name)[0]; return m ? m.startTime : null; };
    const fetched = (file) => {
      const r = performance.getEntriesByType('resource').find((e) => e.name.endsWith('/' + file));
      return r ? r.responseEnd : null;
    };
    return { runtime: at('puzzle-runtime'), wasm: fetched('index.wasm'), data: fetched('index.data'),
      firstFrame: Module.puzzleFirstFrameMs };
  });
  const round = (v) => (v === null || v === undefined ? null : Math.round(v));
  return { firstFrameMs: round(marks.firstFrame), hubMs: Math.round(hubMs), runtimeMs: round(marks.runtime),
    wasmFetchedMs: round(marks.wasm), dataFetchedMs: round(marks.data) };
}

function stats(list) {
  const sorted = [...list].sort((a, b) => a - b);
  const at = (q) => sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))] || 0;
  const mean = list.reduce((s, v) => s + v, 0) / Math.max(1, list.length);
  return { frames: list.length, meanMs: +mean.toFixed(2), medianMs: +at(0.5).toFixed(2),
    p95Ms: +at(0.95).toFixed(2), maxMs: +at(1).toFixed(2) };
}

// Frame times over a stretch of play: the page's animation-frame intervals and the game's own
// work per frame.
async function startFrameClock(page) {
  await query(page, 'frames');
  await page.evaluate(() => {
    window.__intervals = [];
    let last = performance.now();
    window.__frameClock = true;
    const tick = (now) => {
      window.__intervals.push(now - last);
      last = now;
      if (window.__frameClock) requestAnimationFrame(tick);
    };
    requestAnimationFrame(tick);
  });
}

async function stopFrameClock(page) {
  const intervals = await page.evaluate(() => {
    window.__frameClock = false;
    return window.__intervals;
  });
  const frames = await queryJson(page, 'frames');
  return { interval: stats(intervals.slice(1)), work: stats(frames.workMs), drawn: frames.drawn };
}

// A point of the game as page coordinates: a node's centre, or a point in its local space.
async function where(page, node, x, y) {
  const at = await queryJson(page, x === undefined ? `where ${node}` : `where ${node} ${x} ${y}`);
  if (!at) throw new Error(`no node ${node} on screen`);
  return at;
}

async function whereButton(page, handler) {
  return waitFor(page, `a button bound to ${handler}`, async () => queryJson(page, `where-button ${handler}`));
}

async function touchTap(page, at) {
  await page.touchscreen.tap(at.x, at.y);
}

async function mouseClick(page, at) {
  await page.mouse.click(at.x, at.y);
}

// A finger dragged from one point to another over about a third of a second.
async function touchDrag(page, from, to) {
  await page.touchscreen.touchStart(from.x, from.y);
  const steps = 20;
  for (let i = 1; i <= steps; i++) {
    await page.touchscreen.touchMove(from.x + ((to.x - from.x) * i) / steps,
      from.y + ((to.y - from.y) * i) / steps);
    await pause(16);
  }
  await page.touchscreen.touchEnd();
}

// Back on the hub after a game, an interstitial advert may cover it: the player watches it out.
async function backToHub(page) {
  await query(page, 'goto GameIndex');
  await waitForScene(page, 'GameIndex');
  const until = Date.now() + 2500;
  while (Date.now() < until) {
    const showing = (await queryJson(page, 'ads')).showing;
    if (showing && showing !== 'banner') {
      await query(page, 'ads finish');
      break;
    }
    await pause(100);
  }
}

// The block puzzle's tutorial move: the first tray shape into the third column's gap, which
// clears a line. The frames are timed from the drag to half a second after the clear.
async function playBlockClear(page) {
  const before = await queryJson(page, 'state');
  await startFrameClock(page);
  const from = await where(page, 'Tray/Shape_0');
  // The shape rides above the finger: the finger ends below the target cell.
  const to = await where(page, '2_8', 0, -350);
  await touchDrag(page, from, to);
  const after = await waitFor(page, 'the line to clear', async () => {
    const s = await queryJson(page, 'state');
    return s.currentScore > before.currentScore && s.canOperate ? s : null;
  });
  await pause(500);
  return { before, after, frames: await stopFrameClock(page) };
}

// Ball sort's first level: the lone ball flies into the other bottle, which completes the level.
async function playBallFlight(page) {
  const before = await queryJson(page, 'state');
  const from = before.bottles.findIndex((b) => b.length === 1);
  const to = before.bottles.findIndex((b, i) => i !== from && b.length > 0);
  await startFrameClock(page);
  await mouseClick(page, await where(page, `Bottle_${from}`));
  await mouseClick(page, await where(page, `Bottle_${to}`));
  const after = await waitFor(page, 'the next level', async () => {
    const s = await queryJson(page, 'state');
    return s.level > before.level ? s : null;
  });
  return { before, after, frames: await stopFrameClock(page) };
}

function sizes(root) {
  let raw = 0, gzip = 0, brotli = 0;
  for (const name of fs.readdirSync(root)) {
    const file = path.join(root, name);
    if (!fs.statSync(file).isFile()) continue;
    const bytes = fs.readFileSync(file);
    raw += bytes.length;
    gzip += zlib.gzipSync(bytes, { level: 9 }).length;
    brotli += zlib.brotliCompressSync(bytes).length;
  }
  const mb = (n) => +(n / 1e6).toFixed(2);
  return { rawMB: mb(raw), gzipMB: mb(gzip), brotliMB: mb(brotli) };
}

module.exports = { VIEWPORT, TIMEOUT_MS, serve, launch, openPage, query, queryJson, pause, waitFor,
  waitForScene, load, stats, startFrameClock, stopFrameClock, sizes, where, whereButton, touchTap,
  mouseClick, touchDrag, backToHub, playBlockClear, playBallFlight };
