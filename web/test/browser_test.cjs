// The browser test: serves the built page on loopback, opens it in headless chromium through the
// DevTools protocol, and plays it as a person would: the hub, a move in every game, the back
// button, coins earned from an advert, a reload that must keep them, and a damaged profile.
// Usage: node browser_test.cjs SITE_DIR OUT_DIR. Prints the figures and "N passed, N failed".
'use strict';

const fs = require('fs');
const path = require('path');
const { VIEWPORT, serve, launch, openPage, query, queryJson, pause, waitFor, waitForScene, load, sizes,
  where, whereButton, touchTap, mouseClick, touchDrag, backToHub, playBlockClear, playBallFlight } =
  require('./page.cjs');

const [site, out] = process.argv.slice(2);
if (!site || !out) {
  console.error('usage: node browser_test.cjs SITE_DIR OUT_DIR');
  process.exit(2);
}
fs.mkdirSync(out, { recursive: true });

// Every game: its hub button, its scene, and a first move that must change its state. A game
// joins with one line. The test fails when the hub shows an entry that is missing here.
const GAMES = [
  { handler: 'OnClick1010', scene: 'Game1010', move: blockMove },
  { handler: 'OnClickDrop2048', scene: 'GameDrop2048', move: dropMove },
  { handler: 'OnPlaySlidePuzzle', scene: 'GameSlide', move: slideMove },
  { handler: 'OnPlayBallSort', scene: 'GameBallSort', move: ballSortMove },
  { handler: 'OnPlayDiceMerge', scene: 'GameDiceMerge', move: diceMove },
];

// ---- checks ----

const results = { passed: 0, failed: 0 };
const figures = {};

function check(name, ok, detail) {
  if (ok) results.passed++;
  else results.failed++;
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${name}${detail === undefined ? '' : ': ' + detail}`);
  return ok;
}

let currentPage = null;

async function step(name, body) {
  try {
    await body();
  } catch (e) {
    check(name, false, e && e.message ? e.message.split('\n')[0] : String(e));
    if (currentPage) await screenshot(currentPage, 'failed-' + name.replace(/[^A-Za-z0-9]+/g, '-')).catch(() => {});
  }
}

// ---- the game, seen from the page ----

async function screenshot(page, name) {
  await page.screenshot({ path: path.join(out, `${name}.png`) });
}

// ---- the moves ----

// The tutorial's first move clears a line; its frames are the block clear's figures.
async function blockMove(page) {
  const { after, frames } = await playBlockClear(page);
  figures.blockClear = frames;
  check('block puzzle: a touch drag places a shape and clears a line', after.guideStep === 1,
    `score ${after.currentScore}`);
}

// The first level's one move completes it; its frames are the ball flight's figures.
async function ballSortMove(page) {
  const { before, after, frames } = await playBallFlight(page);
  figures.ballFlight = frames;
  check('ball sort: two clicks move a ball and complete the level', after.level === before.level + 1,
    `level ${before.level} -> ${after.level}`);
}

// A first visit opens on the game's tutorial: the gesture it asks for must take it a step on.
async function tutorialMove(page, name, gesture) {
  const before = await queryJson(page, 'state');
  await gesture();
  const after = await waitFor(page, 'the tutorial to move on', async () => {
    const s = await queryJson(page, 'state');
    return s.guideStep > before.guideStep ? s : null;
  }, 10000);
  check(`${name}: the tutorial's first move is taken`, before.guideMode === true,
    `guide step ${before.guideStep} -> ${after.guideStep}, board ${JSON.stringify(after.board)}`);
}

// A tap over the middle column drops the first block there (board units).
async function dropMove(page) {
  await tutorialMove(page, 'drop numbers', async () => touchTap(page, await where(page, 'Board', 0, 300)));
}

// The lone block of the second row slides one column left, into the gap the tutorial shows.
async function slideMove(page) {
  await tutorialMove(page, 'sliding puzzle', async () =>
    touchDrag(page, await where(page, 'Board', 165, -385), await where(page, 'Board', 55, -385)));
}

// The die in the tray is dragged onto the marked cell (row 0, column 1): the finger stays below
// the die it carries.
async function diceMove(page) {
  await tutorialMove(page, 'dice merge', async () =>
    touchDrag(page, await where(page, 'Board', 0, -663), await where(page, 'Board', -180, -600)));
}

// ---- the run ----

async function main() {
  figures.download = sizes(site);
  const server = await serve(site);
  // WEB_TEST_QUERY: the page's options, such as ?renderer=software.
  const url = `http://127.0.0.1:${server.address().port}/${process.env.WEB_TEST_QUERY || ''}`;
  const { browser, close } = await launch();
  const consoleLines = [];
  try {
    const page = await openPage(browser, consoleLines);
    currentPage = page;

    await step('the hub opens', async () => {
      const times = await load(page, url, false);
      figures.coldStart = times;
      check('the hub opens', true, `first frame ${times.firstFrameMs} ms, hub ${times.hubMs} ms`);
      await pause(1500);  // the hub's entrance animations
      await screenshot(page, 'hub');
    });

    await step('sound waits for a gesture', async () => {
      // Headless chromium may start sound without a gesture; a suspended context shows the resume.
      const state = () => page.evaluate(() => Module.SDL2.audioContext.state);
      await page.evaluate(() => Module.SDL2.audioContext.suspend());
      const before = await state();
      await touchTap(page, { x: 5, y: VIEWPORT.height / 2 });  // the hub's background: no button
      const after = await waitFor(page, 'the sound to resume', async () => (await state()) === 'running' && 'running', 5000);
      check('sound resumes at a touch', before === 'suspended' && after === 'running', `${before} -> ${after}`);
    });

    await step('the back button', async () => {
      await query(page, 'toasts');
      await page.goBack();
      const toasts = await waitFor(page, 'a toast', async () => {
        const list = await queryJson(page, 'toasts');
        return list.length ? list : null;
      }, 5000);
      check("the browser's back button is the back key", toasts.length === 1 && (await query(page, 'scene')) === 'GameIndex',
        JSON.stringify(toasts));
    });

    await step('one touch or click is one press', async () => {
      // The sound switch flips on every press: a doubled event would flip it back.
      const sound = async () => queryJson(page, 'pref get KEY_SOUND');
      const start = await sound();
      await touchTap(page, await whereButton(page, 'OnClickSound'));
      await pause(300);
      const touched = await sound();
      await mouseClick(page, await whereButton(page, 'OnClickSound'));
      await pause(300);
      const clicked = await sound();
      check('a touch is one press and a click is one press', touched === 0 && clicked === 1,
        `sound ${start} -> touch ${touched} -> click ${clicked}`);
    });

    let coins = null;
    await step('coins from an advert', async () => {
      const before = await queryJson(page, 'pref get KEY_GOODS_COIN');
      await touchTap(page, await whereButton(page, 'OnClickCoinItem'));
      await pause(500);
      await touchTap(page, await whereButton(page, 'OnClickWatch'));
      await waitFor(page, 'the advert', async () => (await queryJson(page, 'ads')).showing === 'rewarded');
      await screenshot(page, 'advert');
      await query(page, 'ads finish');
      // The balance counts up to the reward as the coins land: it is paid when it stays put.
      let last = null, since = Date.now();
      coins = await waitFor(page, 'the reward', async () => {
        const v = await queryJson(page, 'pref get KEY_GOODS_COIN');
        if (v !== last) [last, since] = [v, Date.now()];
        return typeof v === 'number' && Date.now() - since > 1500 ? v : null;
      });
      check('a watched advert pays coins', coins > 0, `${before} -> ${coins}`);
    });

    await step('the hub lists only games the test knows', async () => {
      await waitForScene(page, 'GameIndex');
      const entries = (await queryJson(page, 'node Games')).children;
      const known = [];
      for (const game of GAMES) {
        if (game.handler && (await query(page, `button ${game.handler} Games`)) !== 'null') known.push(game.scene);
      }
      check('every hub entry has its line in the test', known.length === entries.length,
        `${entries.length} entries, known: ${known.join(', ')}`);
    });

    const played = [];
    for (const game of GAMES) {
      await step(`${game.scene}: opens and takes a move`, async () => {
        await waitForScene(page, 'GameIndex');
        await pause(800);
        await touchTap(page, await whereButton(page, game.handler));
        await waitForScene(page, game.scene);
        await waitFor(page, `${game.scene} to take moves`, async () => {
          const s = await queryJson(page, 'state');
          return s.canOperate !== false && s.gamePaused !== true;
        });
        await pause(1500);
        await screenshot(page, game.scene);
        await game.move(page);
        await pause(1000);
        await screenshot(page, `${game.scene}-after-move`);
        played.push(game.scene);
        await backToHub(page);
      });
    }
    check('every game was played', played.length === GAMES.length, played.join(', '));

    await step('the profile survives a reload', async () => {
      // The copy to IndexedDB runs as soon as the writing frame returns; give it that moment.
      await waitFor(page, 'the profile to be saved', () => page.evaluate(() => !Module.puzzleSaving()), 5000);
      const times = await load(page, url, true);
      figures.warmStart = times;
      const kept = await queryJson(page, 'pref get KEY_GOODS_COIN');
      check('coins survive a reload', kept !== null && kept === coins, `${coins} -> ${kept}`);
      await pause(800);
      await touchTap(page, await whereButton(page, 'OnPlayBallSort'));
      await waitForScene(page, 'GameBallSort');
      const level = (await queryJson(page, 'state')).level;
      check('the ball sort level survives a reload', level === 2, `level ${level}`);
    });

    await step('analytics reach the data folder', async () => {
      const lines = await page.evaluate(() =>
        FS.readFile('/data/events.jsonl', { encoding: 'utf8' }).split('\n').filter((l) => l).map((l) => JSON.parse(l).name));
      check('analytics reach events.jsonl in the data folder', lines.length > 0, `${lines.length} events, first ${lines[0]}`);
    });

    await step('a damaged profile starts from defaults', async () => {
      await page.evaluate(() => new Promise((resolve) => {
        for (const name of FS.readdir('/data')) {
          if (name !== '.' && name !== '..') FS.writeFile('/data/' + name, 'not a database '.repeat(64));
        }
        FS.syncfs(false, resolve);
      }));
      await load(page, url, true);
      const coinsNow = await queryJson(page, 'pref get KEY_GOODS_COIN');
      await pause(1000);
      await screenshot(page, 'hub-after-damage');
      check('a damaged profile opens the hub with the default coins', coinsNow === null || coinsNow === 300,
        `coins ${coinsNow}`);
    });

    await step('the back key twice leaves the page', async () => {
      await waitForScene(page, 'GameIndex');
      await pause(800);
      await page.goBack();
      await page.goBack();
      await waitFor(page, 'the page to be left', async () => page.url() === 'about:blank', 10000);
      check('the back key twice quits the game and leaves the page', true);
    });

    const analytics = consoleLines.filter((l) => l.startsWith('analytics: '));
    check('analytics reach the console', analytics.length > 0, `${analytics.length} events`);
    const errors = consoleLines.filter((l) => l.startsWith('pageerror') || /Aborted|RuntimeError/.test(l));
    check('no page errors', errors.length === 0, errors.slice(0, 3).join(' | '));
    // A missing font, picture or sound is logged once by the game; only the damaged profile may warn.
    const warnings = consoleLines.filter((l) => /^\[(warn|error)\]/.test(l) && !/was damaged/.test(l));
    check('the game logged no warnings (fonts, pictures and sounds all found)', warnings.length === 0,
      warnings.slice(0, 3).join(' | '));
  } finally {
    fs.writeFileSync(path.join(out, 'console.log'), consoleLines.join('\n') + '\n');
    await close();
    server.close();
  }
  fs.writeFileSync(path.join(out, 'figures.json'), JSON.stringify(figures, null, 2) + '\n');
  console.log(JSON.stringify(figures, null, 2));
}

main().then(() => {
  console.log(`${results.passed} passed, ${results.failed} failed`);
  process.exit(results.failed ? 1 : 0);
}, (e) => {
  console.error(e);
  console.log(`${results.passed} passed, ${results.failed + 1} failed`);
  process.exit(1);
});
