// Browser tests of the web build: Debian's chromium driven by Playwright, a phone-sized viewport
// with touch. The test pages (BUILD_DIR/web-test: the demos and the game with the test hook) are
// served by tools/web/serve (cross-origin isolated); the shipped folder (BUILD_DIR/web) and the
// test pages are also served by a plain `python3 -m http.server`, which sends no isolation headers.
//
//   node tests/web/run-tests.mjs [BUILD_DIR]        # default build/web; screenshots in BUILD_DIR/web-test-shots
//
// Chromium is found on PATH (or CHROMIUM=/path/to/chromium). The pages report their state through
// the test hook of the web build (Module.cchessSnapshot(), Module.cchessFrames).
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { spawn, execFileSync } from "node:child_process";
import { mkdirSync, existsSync, readFileSync } from "node:fs";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { chromium } from "playwright-core";

const here = path.dirname(fileURLToPath(import.meta.url));
const repo = path.resolve(here, "../..");
const buildDir = path.resolve(repo, process.argv[2] ?? "build/web");
const pages = path.join(buildDir, "web-test");
const shipped = path.join(buildDir, "web");
const shots = path.join(buildDir, "web-test-shots");
mkdirSync(shots, { recursive: true });

// A phone in portrait: 390 x 844 CSS pixels at 3 device pixels each.
const PHONE = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
// Frame times and the first frame are measurements, printed for the record, not pass/fail checks:
// these machines are shared and a timed test would fail on their load, not on the page. What the
// tests do check is that frames keep coming at all: a page whose main thread waited on a search
// would draw almost none while the engine thinks.
const MIN_FRAMES_PER_SECOND = 5;

let server;
let baseUrl;
let browser;

function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const name of ["chromium", "chromium-browser", "google-chrome"]) {
    try {
      return execFileSync("sh", ["-c", `command -v ${name}`], { encoding: "utf8" }).trim();
    } catch {
      // not this one
    }
  }
  throw new Error("no chromium on PATH (set CHROMIUM)");
}

async function startServer() {
  server = spawn(path.join(repo, "tools/web/serve"), ["--port", "0", pages], {
    stdio: ["ignore", "pipe", "inherit"],
    env: { ...process.env, CCHESS_SERVE_QUIET: "1" },
  });
  return new Promise((resolve, reject) => {
    server.on("exit", (code) => reject(new Error(`tools/web/serve ended with ${code}`)));
    server.stdout.on("data", (data) => {
      const match = /serving (\S+)/.exec(String(data));
      if (match) resolve(match[1]);
    });
  });
}

// A plain static host: Python's own file server, which sends no isolation headers. Resolves with
// the process and its address.
async function startPlainServer(folder) {
  const plain = spawn("python3", ["-u", "-m", "http.server", "--bind", "127.0.0.1", "--directory", folder, "0"], {
    stdio: ["ignore", "pipe", "ignore"],
  });
  const url = await new Promise((resolve, reject) => {
    plain.on("exit", (code) => reject(new Error(`python3 -m http.server ended with ${code}`)));
    plain.stdout.on("data", (data) => {
      const match = /port (\d+)/.exec(String(data));
      if (match) resolve(`http://127.0.0.1:${match[1]}/`);
    });
  });
  return { process: plain, url };
}

// A fresh context (empty IndexedDB) and page, with every page error and console error kept.
async function openPhonePage(options = {}) {
  const context = await browser.newContext({ ...PHONE, ...options });
  const page = await context.newPage();
  const problems = [];
  page.on("pageerror", (error) => problems.push(`page error: ${error.message}`));
  // A dialog (the prompt a read of standard input opens) would stop a player's game.
  page.on("dialog", (dialog) => {
    problems.push(`dialog: ${dialog.type()} ${dialog.message()}`);
    dialog.dismiss().catch(() => {});
  });
  page.on("console", (message) => {
    if (message.type() === "error") problems.push(`console error: ${message.text()}`);
  });
  return { context, page, problems };
}

// Resolves with the first frame's time since navigation, once the loading indicator is gone.
async function waitForFirstFrame(page) {
  await page.waitForFunction(() => globalThis.Module?.cchessFrames?.count >= 1, null, { timeout: 15000 });
  await page.waitForFunction(() => getComputedStyle(document.getElementById("loading")).display === "none");
  return page.evaluate(() => Module.cchessFirstFrameMs);
}

const snapshot = (page) => page.evaluate(() => Module.cchessSnapshot());

async function waitForSnapshot(page, predicate, what, timeout = 10000) {
  const deadline = Date.now() + timeout;
  let last;
  while (Date.now() < deadline) {
    last = await snapshot(page);
    if (predicate(last)) return last;
    await page.waitForTimeout(50);
  }
  throw new Error(`timed out waiting for ${what}; last snapshot ${JSON.stringify(last)}`);
}

// Frames presented and the longest gap between two of them over `ms` of wall time.
async function measureFrames(page, ms) {
  const start = await page.evaluate(() => {
    Module.cchessFrames.reset();
    return Module.cchessFrames.count;
  });
  await page.waitForTimeout(ms);
  const end = await page.evaluate(() => ({ ...Module.cchessFrames }));
  return { ...end, frames: end.count - start };
}

// In the page: whether the preferences file kept in IndexedDB (Emscripten's IDBFS layout: one
// database per mounted folder, one record per file) contains `text`.
function storedPreferencesHave(text) {
  const folder = "/home/web_user/.local/share";
  return new Promise((resolve) => {
    const request = indexedDB.open(folder);
    request.onerror = () => resolve(false);
    request.onsuccess = () => {
      const db = request.result;
      if (!db.objectStoreNames.contains("FILE_DATA")) return resolve(false);
      const get = db.transaction("FILE_DATA").objectStore("FILE_DATA").get(`${folder}/CChessDemo/prefs.json`);
      get.onerror = () => resolve(false);
      get.onsuccess = () => {
        const contents = get.result?.contents;
        resolve(!!contents && new TextDecoder().decode(contents).replace(/\s/g, "").includes(text));
      };
    };
  });
}

const shot = (page, name) => page.screenshot({ path: path.join(shots, name) });

before(async () => {
  assert.ok(existsSync(path.join(pages, "platform-demo.html")), `no pages in ${pages}: build the web preset`);
  baseUrl = await startServer();
  // Playwright adds --no-sandbox itself; the rest keeps chromium off a network it cannot reach.
  // WebGL comes from SwiftShader, as the machine has no GPU.
  browser = await chromium.launch({
    executablePath: findChromium(),
    args: [
      "--disable-quic",
      "--no-first-run",
      "--disable-background-networking",
      "--disable-component-update",
      "--disable-sync",
      "--use-angle=swiftshader",
      "--enable-unsafe-swiftshader",
    ],
  });
});

after(async () => {
  await browser?.close();
  server?.kill();
});

test("the demo fills a phone's screen, answers taps and keeps a preference across a reload", async () => {
  const { context, page, problems } = await openPhonePage();
  try {
    // The page list first, so that the time measured is the page's, not the start of the
    // browser's renderer process; the module itself is not cached (a fresh context).
    await page.goto(`${baseUrl}index.html`);
    await page.goto(`${baseUrl}platform-demo.html`);
    const firstFrameMs = await waitForFirstFrame(page);
    console.log(`demo: first frame ${Math.round(firstFrameMs)} ms after the page was opened`);
    assert.equal(await page.evaluate(() => crossOriginIsolated), true);

    let state = await snapshot(page);
    // The canvas' pixels are the viewport's CSS pixels times the device pixel ratio.
    assert.deepEqual(state.screen, { width: 390 * 3, height: 844 * 3 });
    assert.equal(state.fontHasPieces, true, "the packaged font has the pieces' characters");
    assert.equal(state.persistentStore, true);
    assert.equal(state.storedClicks, 0);
    assert.equal(state.label, "Clicks: 0");
    const scroll = await page.evaluate(() => [document.scrollingElement.scrollHeight, innerHeight]);
    assert.equal(scroll[0], scroll[1], "the page does not scroll");
    await shot(page, "demo-1-loaded.png");

    for (const expected of [1, 2]) {
      await page.touchscreen.tap(state.button.x, state.button.y);
      state = await waitForSnapshot(page, (s) => s.storedClicks === expected, `click ${expected}`);
      assert.equal(state.label, `Clicks: ${expected}`);
    }
    await shot(page, "demo-2-tapped-twice.png");

    // Frames go on (at 3x chromium's software compositing, not the page, sets their pace here).
    const running = await measureFrames(page, 1000);
    assert.ok(running.frames >= MIN_FRAMES_PER_SECOND, `${running.frames} frames in 1 s`);
    console.log(`demo: ${running.frames} frames in 1 s, longest frame work ${running.maxWorkMs} ms`);

    // Each save reaches IndexedDB by itself, shortly after the file is written.
    await page.waitForFunction(storedPreferencesHave, '"demo_clicks":2', { timeout: 5000, polling: 100 });
    await page.reload();
    await waitForFirstFrame(page);
    state = await snapshot(page);
    assert.equal(state.storedClicks, 2, "the stored count survived the reload");
    assert.equal(state.label, "Clicks: 2");
    await shot(page, "demo-3-reloaded.png");
    assert.deepEqual(problems, []);
  } finally {
    await context.close();
  }
});

test("the demo follows resizes and turns of the phone and answers touch and mouse", async () => {
  const { context, page, problems } = await openPhonePage();
  try {
    await page.goto(`${baseUrl}platform-demo.html`);
    await waitForFirstFrame(page);
    await page.setViewportSize({ width: 844, height: 390 });
    let state = await waitForSnapshot(page, (s) => s.screen.width === 844 * 3, "landscape canvas");
    assert.deepEqual(state.screen, { width: 844 * 3, height: 390 * 3 });
    await shot(page, "demo-4-landscape.png");
    await page.setViewportSize({ width: 360, height: 740 });
    state = await waitForSnapshot(page, (s) => s.screen.width === 360 * 3, "smaller portrait canvas");
    assert.deepEqual(state.screen, { width: 360 * 3, height: 740 * 3 });
    // The button moved with the layout and still answers where it now is, to a finger and to
    // the mouse.
    await page.touchscreen.tap(state.button.x, state.button.y);
    await waitForSnapshot(page, (s) => s.storedClicks === 1, "a tap after the resize");
    await page.mouse.click(state.button.x, state.button.y);
    await waitForSnapshot(page, (s) => s.storedClicks === 2, "a mouse click after the resize");
    await page.waitForTimeout(300);
    assert.equal((await snapshot(page)).storedClicks, 2, "each press counted once");
    await shot(page, "demo-5-portrait-360.png");
    assert.deepEqual(problems, []);
  } finally {
    await context.close();
  }
});

test("the engine searches on a worker while the frames go on", async () => {
  // Three searches as the game's strongest level asks for them (2 s on the clock each), each best
  // move played through the engine driver before the next search: as the game's levels search
  // (from the opening, no knowledge), and at the engine's full settings, which evaluate with its
  // network (from a middle game with Black to move, out of the book).
  const cases = [
    { name: "engine", query: "", firstMover: /^[a-i][0-4]/, secondMover: /^[a-i][5-9]/ },
    { name: "engine with its network", query: "&network=1", firstMover: /^[a-i][5-9]/, secondMover: /^[a-i][0-4]/ },
  ];
  for (const { name, query, firstMover, secondMover } of cases) {
    // At one device pixel per CSS pixel: chromium draws the page's WebGL in software here
    // (SwiftShader), and at 3x its compositing, not the page, would set the pace.
    const { context, page, problems } = await openPhonePage({ deviceScaleFactor: 1 });
    try {
      await page.goto(`${baseUrl}engine-probe.html?searches=3&seconds=2${query}`);
      await waitForFirstFrame(page);
      await waitForSnapshot(page, (s) => s.searching, `${name}: the first search to start`);
      const startCount = await page.evaluate(() => {
        Module.cchessFrames.reset();
        return Module.cchessFrames.count;
      });
      await page.waitForTimeout(150);
      if (!query) await shot(page, "engine-1-searching.png");
      const state = await waitForSnapshot(page, (s) => s.searches >= 3, `${name}: three best moves`, 30000);
      const frames = await page.evaluate(() => ({ ...Module.cchessFrames }));

      assert.equal(state.moves.length, 3);
      for (const move of state.moves) assert.match(move, /^[a-i][0-9][a-i][0-9]$/);
      assert.match(state.moves[0], firstMover, `${name}: the side to move first, from its half`);
      assert.match(state.moves[1], secondMover, `${name}: then the other side, from its half`);
      assert.ok(state.searchMsTotal >= 200, `${name}: the searches took ${state.searchMsTotal} ms in all`);
      const expectedFrames = (state.searchMsTotal / 1000) * MIN_FRAMES_PER_SECOND;
      assert.ok(frames.count - startCount >= expectedFrames,
                `${name}: ${frames.count - startCount} frames in ${state.searchMsTotal} ms of search`);
      console.log(`${name}: ${state.moves.join(" ")} in ${Math.round(state.searchMsTotal)} ms of search; ` +
                  `${frames.count - startCount} frames, longest interval ${frames.maxMs.toFixed(1)} ms, ` +
                  `longest frame work ${frames.maxWorkMs.toFixed(1)} ms, ${frames.over50Ms} intervals over 50 ms`);
      if (!query) await shot(page, "engine-2-done.png");
      assert.deepEqual(problems, []);
    } finally {
      await context.close();
    }
  }
});

// The game page. Positions in its snapshot are screen pixels from the bottom-left corner; a tap
// goes to the same point in the canvas' CSS pixels.
async function tapGame(page, at, what) {
  assert.ok(at, `no position for ${what}`);
  const css = await page.evaluate(({ x, y }) => {
    const canvas = document.getElementById("canvas");
    const rect = canvas.getBoundingClientRect();
    const state = Module.cchessSnapshot();
    return {
      x: rect.left + (x * rect.width) / state.screen.width,
      y: rect.top + ((state.screen.height - y) * rect.height) / state.screen.height,
    };
  }, at);
  await page.touchscreen.tap(css.x, css.y);
}

// Answers the consent form of a first start and waits for the menu behind the loading cover.
async function answerConsentAndReachMenu(page, shotName) {
  let state = await waitForSnapshot(page, (s) => s.consentForm && s.consentButton, "the consent form");
  if (shotName) await shot(page, shotName);
  await tapGame(page, state.consentButton, "the consent button");
  state = await waitForSnapshot(page, (s) => !s.consentForm && !s.loadingCover && s.currentScreen === "menu" && s.start,
                                "the menu after the loading cover", 20000);
  return state;
}

// From the menu, through the settings screen by taps: `choices` maps a dropdown ("red",
// "black") to the option to pick (0: a human, N: the level-N computer).
async function chooseSettings(page, choices, shotName) {
  let state = await snapshot(page);
  await tapGame(page, state.settingsButton, "the settings button");
  state = await waitForSnapshot(page, (s) => s.currentScreen === "settings" && s.settings?.black?.at, "the settings screen");
  for (const [name, option] of Object.entries(choices)) {
    await tapGame(page, state.settings[name].at, `the ${name} dropdown`);
    state = await waitForSnapshot(page, (s) => s.settings[name].items.length > option && s.settings[name].items[option],
                                  `the ${name} dropdown's list`);
    await tapGame(page, state.settings[name].items[option], `option ${option} of ${name}`);
    state = await waitForSnapshot(page, (s) => s.settings[name].value === option && s.settings[name].items.length === 0,
                                  `${name} set to ${option}`);
  }
  if (shotName) await shot(page, shotName);
  await page.waitForTimeout(300);
  state = await snapshot(page);
  await tapGame(page, state.settingsDone, "the settings' done button");
  return waitForSnapshot(page, (s) => s.currentScreen === "menu" && s.start, "the menu again");
}

// Start; an interstitial may come first (the test ad network fills). Its close control answers
// only after a few seconds, as a real ad's does: tapped until the game shows.
async function startGame(page) {
  let state = await snapshot(page);
  await tapGame(page, state.start, "the start button");
  state = await waitForSnapshot(page, (s) => s.currentScreen === "game" || s.interstitial?.close,
                                "the game or an interstitial", 15000);
  const deadline = Date.now() + 15000;
  while (state.currentScreen !== "game" && Date.now() < deadline) {
    if (state.interstitial?.close) await tapGame(page, state.interstitial.close, "the interstitial's close control");
    await page.waitForTimeout(500);
    state = await snapshot(page);
  }
  return waitForSnapshot(page, (s) => s.currentScreen === "game" && s.game.points && s.pause, "the game screen");
}

// Red's move by two taps, the first of `preferred` that is legal now (else any legal one).
async function playRedMove(page, preferred) {
  const state = await snapshot(page);
  const legal = state.game.redMoves;
  assert.ok(legal.length > 0, "Red has a legal move");
  const move = preferred.find((m) => legal.includes(m)) ?? legal[0];
  await tapGame(page, state.game.points[move.slice(0, 2)], move.slice(0, 2));
  await page.waitForTimeout(150);
  await tapGame(page, state.game.points[move.slice(2, 4)], move.slice(2, 4));
  return move;
}

test("the game's first frame is drawn on each of three fresh loads (times printed)", async () => {
  // Three fresh browsers (nothing cached, the module fetched and compiled each time), each after
  // a visit to the page list so that the renderer process is up; the best of the three counts,
  // as in a benchmark, since other work on the machine can only add to a load's time.
  const times = [];
  for (let run = 0; run < 3; run++) {
    const { context, page, problems } = await openPhonePage();
    try {
      await page.goto(`${baseUrl}index.html`);
      await page.goto(`${baseUrl}cchess.html`);
      times.push(Math.round(await waitForFirstFrame(page)));
      if (run === 0) await shot(page, "game-0-first-frame.png");
      assert.deepEqual(problems, []);
    } finally {
      await context.close();
    }
  }
  console.log(`game: first frame ${times.join(", ")} ms after the page was opened (3 fresh loads)`);
});

test("a browser without WebAssembly SIMD or tail calls gets one line and no module", async () => {
  // Chromium has both; each case hides one by making WebAssembly.validate refuse the shell's probe
  // for it (the probe's tell-tale byte: the v128 type, return_call), as such a browser would.
  const cases = [
    { feature: "SIMD", byte: 0x7b },
    { feature: "tail calls", byte: 0x12 },
  ];
  for (const { feature, byte } of cases) {
    const { context, page, problems } = await openPhonePage();
    try {
      await context.addInitScript((tell) => {
        const validate = WebAssembly.validate;
        WebAssembly.validate = (bytes) => !new Uint8Array(bytes).includes(tell) && validate(bytes);
      }, byte);
      const modules = [];
      page.on("request", (request) => {
        if (request.url().endsWith(".wasm")) modules.push(request.url());
      });
      await page.goto(`${baseUrl}cchess.html`);
      await page.waitForFunction(() => document.getElementById("loading").classList.contains("stopped"), null,
                                 { timeout: 15000 });
      assert.match(await page.textContent("#loading-text"),
                   /^This browser cannot run the game: it needs WebAssembly SIMD and tail calls/, feature);
      await page.waitForTimeout(500);
      assert.equal(await page.evaluate(() => typeof Module.calledRun), "undefined", `without ${feature}: not started`);
      assert.deepEqual(modules, [], `without ${feature}: no module fetched`);
      assert.deepEqual(problems, []);
    } finally {
      await context.close();
    }
  }
});

test("the game: consent, settings by taps, three moves against the level-1 computer, pause, reload", async () => {
  const { context, page, problems } = await openPhonePage();
  try {
    await page.goto(`${baseUrl}cchess.html`);
    await waitForFirstFrame(page);
    let state = await snapshot(page);
    assert.deepEqual(state.screen, { width: 390 * 3, height: 844 * 3 });
    assert.equal(state.fontHasPieces, true);
    assert.equal(state.persistentStore, true);
    assert.equal(state.stored.consentChoice, -1, "a fresh browser has no consent choice");

    await answerConsentAndReachMenu(page, "game-1-consent.png");
    await shot(page, "game-2-menu.png");
    state = await chooseSettings(page, { black: 1 }, "game-3-settings-black-level-1.png");
    assert.equal(state.settings.black.value, 1);
    assert.equal(state.settings.red.value, 0, "Red stays the player");

    state = await startGame(page);
    assert.equal(state.game.blackIsComputer, true);
    assert.equal(state.game.blackStrength, 1);
    assert.equal(state.game.redIsComputer, false);
    assert.deepEqual(state.game.moves, []);
    await shot(page, "game-4-started.png");

    const preferred = ["h2e2", "h0g2", "b0c2", "i0h0", "a0a1", "c3c4", "g3g4"];
    for (let turn = 1; turn <= 3; turn++) {
      const move = await playRedMove(page, preferred);
      state = await waitForSnapshot(page, (s) => s.game.moves.length >= 2 * turn - 1, `Red's move ${move}`);
      assert.equal(state.game.moves[2 * turn - 2], move, "the tapped move was played");
      state = await waitForSnapshot(page, (s) => s.game.moves.length >= 2 * turn && !s.game.computerToMove,
                                    `the computer's answer to ${move}`, 20000);
      assert.match(state.game.moves[2 * turn - 1], /^[a-i][0-9][a-i][0-9]$/);
      await page.waitForTimeout(600);  // the answer's slide
      await shot(page, `game-5-move-${turn}.png`);
    }
    console.log(`game: ${state.game.moves.join(" ")}`);

    state = await snapshot(page);
    await tapGame(page, state.pause, "the pause button");
    state = await waitForSnapshot(page, (s) => s.popup?.resume && s.timeScale === 0, "the pause popup");
    assert.equal(state.popup.title, "Paused");
    await page.waitForTimeout(400);
    await shot(page, "game-6-paused.png");
    await tapGame(page, state.popup.resume, "resume");
    state = await waitForSnapshot(page, (s) => s.popup === null && s.timeScale === 1, "the game resumed");
    assert.equal(state.game.moves.length, 6, "the game goes on where it was");

    // The browser's back button is the app's back: on the game screen it pauses, and the page
    // stays where it is.
    const before = await page.evaluate(() => ({ url: location.href, length: history.length }));
    await page.goBack();
    state = await waitForSnapshot(page, (s) => s.popup?.resume && s.timeScale === 0, "the pause popup after back");
    assert.deepEqual(await page.evaluate(() => ({ url: location.href, length: history.length })), before,
                     "back kept the page and its one history entry");
    await tapGame(page, state.popup.resume, "resume");
    state = await waitForSnapshot(page, (s) => s.popup === null && s.timeScale === 1, "the game resumed again");
    await shot(page, "game-7-resumed.png");

    // The tab hidden (the phone's home button, another tab) is the app going to the background:
    // the kept game is saved with Red's clock as it runs, in the browser's storage 30 ms later.
    await page.evaluate(`globalThis.storedFiles = ${storedFiles}`);
    const redClock = () => page.evaluate(async () => {
      const text = Object.values(await globalThis.storedFiles("CChess/last-game.pgn"))[0] ?? "";
      return Number(/\[RedClock "(-?\d+(?:\.\d+)?)"\]/.exec(text)?.[1]);
    });
    const clockBefore = await redClock();
    assert.ok(Number.isFinite(clockBefore), "the kept game has Red's clock");
    await page.waitForTimeout(2500);
    const clockAtHide = await page.evaluate(async () => {
      Object.defineProperty(document, "visibilityState", { value: "hidden", configurable: true });
      document.dispatchEvent(new Event("visibilitychange"));
      await new Promise((resolve) => setTimeout(resolve, 30));
      const text = Object.values(await globalThis.storedFiles("CChess/last-game.pgn"))[0] ?? "";
      return Number(/\[RedClock "(-?\d+(?:\.\d+)?)"\]/.exec(text)?.[1]);
    });
    assert.ok(clockAtHide <= clockBefore - 2, `Red's clock kept at hiding: ${clockBefore} s, then ${clockAtHide} s`);
    await page.evaluate(() => {
      Object.defineProperty(document, "visibilityState", { value: "visible", configurable: true });
      document.dispatchEvent(new Event("visibilitychange"));
    });

    // The choices and the analytics event log reach IndexedDB by themselves; after a reload
    // neither the consent form nor the defaults come back.
    await page.waitForTimeout(500);
    const filesBefore = (await snapshot(page)).dataFiles;
    console.log(`game: data folder before the reload ${JSON.stringify(filesBefore)}`);
    const prefsFile = Object.keys(filesBefore).find((name) => /prefs/i.test(name));
    assert.ok(prefsFile, "the preferences are a file of the data folder");
    assert.ok(Object.keys(filesBefore).some((name) => /event|analytics/i.test(name)), "the analytics log is kept there");
    await page.reload();
    await waitForFirstFrame(page);
    state = await waitForSnapshot(page, (s) => s.settings && !s.loadingCover, "the reloaded menu", 20000);
    assert.equal(state.consentForm, false, "the consent choice was kept");
    assert.notEqual(state.stored.consentChoice, -1);
    assert.equal(state.settings.black.value, 1, "the black player's setting was kept");
    assert.equal(state.stored.black, 1);
    // The log file starts anew with each run; what the player chose and the events logged stay.
    for (const [name, bytes] of Object.entries(filesBefore)) {
      if (name === "log.txt") continue;
      assert.ok(state.dataFiles[name] >= bytes, `${name} (${bytes} bytes) came back after the reload: ${state.dataFiles[name]}`);
    }
    assert.ok(state.dataFiles["log.txt"] > 0, "this run writes its log again");
    await shot(page, "game-8-reloaded.png");
    assert.deepEqual(problems, []);
  } finally {
    await context.close();
  }
});

test("the game's frames go on while the level-5 computer searches", async () => {
  // At one device pixel per CSS pixel, as for the engine page: SwiftShader's compositing at 3x,
  // not the page, would set the pace.
  const { context, page, problems } = await openPhonePage({ deviceScaleFactor: 1 });
  try {
    await page.goto(`${baseUrl}cchess.html`);
    await waitForFirstFrame(page);
    await answerConsentAndReachMenu(page);
    // The level-5 computer plays both sides: three searches in a row, each of a couple of
    // seconds, with the board's slides between them.
    await chooseSettings(page, { red: 5, black: 5 });
    await startGame(page);
    await waitForSnapshot(page, (s) => s.game.computerToMove && s.game.moves.length === 0,
                          "the level-5 computer to move", 10000);
    const startCount = await page.evaluate(() => {
      Module.cchessFrames.reset();
      return Module.cchessFrames.count;
    });
    const started = Date.now();
    await page.waitForTimeout(200);
    await shot(page, "game-level5-searching.png");
    const state = await waitForSnapshot(page, (s) => s.game.moves.length >= 3, "three level-5 moves", 60000);
    const searchMs = Date.now() - started;
    const frames = await page.evaluate(() => ({ ...Module.cchessFrames }));
    const count = frames.count - startCount;
    console.log(`game: level 5 played ${state.game.moves.join(" ")} in ${searchMs} ms; ${count} frames, longest ` +
                `interval ${frames.maxMs.toFixed(1)} ms, longest frame work ${frames.maxWorkMs.toFixed(1)} ms, ` +
                `${frames.over50Ms} intervals over 50 ms`);
    assert.ok(count >= (searchMs / 1000) * MIN_FRAMES_PER_SECOND, `${count} frames in ${searchMs} ms`);
    await shot(page, "game-level5-three-moves.png");
    assert.deepEqual(problems, []);
  } finally {
    await context.close();
  }
});

// Safe-area insets as a phone with a notch and a home bar reports them (an iPhone 14's, in CSS
// pixels), set through the DevTools protocol before the page opens.
const NOTCH = { top: 47, bottom: 34, left: 0, right: 0 };

async function setSafeArea(page, insets) {
  const cdp = await page.context().newCDPSession(page);
  await cdp.send("Emulation.setSafeAreaInsetsOverride", {
    insets: { top: insets.top, topMax: insets.top, bottom: insets.bottom, bottomMax: insets.bottom,
              left: insets.left, leftMax: insets.left, right: insets.right, rightMax: insets.right },
  });
  return cdp;
}

// Every control named in `names` (rectangles in screen pixels from the bottom left) lies inside
// the safe area.
function assertInsideSafeArea(state, names, when) {
  const area = state.layout.safeArea;
  for (const name of names) {
    const rect = state.layout.controls[name];
    assert.ok(rect, `${when}: ${name} is shown (${JSON.stringify(Object.keys(state.layout.controls))})`);
    const inside = rect.x >= area.x - 0.5 && rect.y >= area.y - 0.5 && rect.x + rect.width <= area.x + area.width + 0.5 &&
                   rect.y + rect.height <= area.y + area.height + 0.5;
    assert.ok(inside, `${when}: ${name} ${JSON.stringify(rect)} is inside the safe area ${JSON.stringify(area)}`);
  }
}

test("the game keeps its controls, the banner and the interstitial's close control out of the notch and the home bar", async () => {
  const { context, page, problems } = await openPhonePage();
  try {
    const cdp = await setSafeArea(page, NOTCH);
    await page.goto(`${baseUrl}cchess.html`);
    await waitForFirstFrame(page);
    let state = await waitForSnapshot(page, (s) => s.consentForm && s.consentButton, "the consent form");
    // The CSS insets reach the game in canvas pixels (3 per CSS pixel).
    assert.deepEqual(state.layout.insets, { top: NOTCH.top * 3, bottom: NOTCH.bottom * 3, left: 0, right: 0 });
    assert.deepEqual(state.layout.safeArea, { x: 0, y: NOTCH.bottom * 3, width: 390 * 3, height: (844 - NOTCH.top - NOTCH.bottom) * 3 });
    assertInsideSafeArea(state, ["Consent"], "the consent form");
    await shot(page, "safe-area-1-consent.png");

    state = await answerConsentAndReachMenu(page);
    assertInsideSafeArea(state, ["BtnStart", "BtnSettings"], "the menu");
    await shot(page, "safe-area-2-menu.png");

    await tapGame(page, state.start, "the start button");
    state = await waitForSnapshot(page, (s) => s.currentScreen === "game" || s.layout.controls.adClose,
                                  "the game or an interstitial", 15000);
    if (state.layout.controls.adClose) {
      assertInsideSafeArea(state, ["adClose"], "the interstitial");
      await shot(page, "safe-area-3-interstitial.png");
    }
    const deadline = Date.now() + 15000;
    while (state.currentScreen !== "game" && Date.now() < deadline) {
      if (state.interstitial?.close) await tapGame(page, state.interstitial.close, "the interstitial's close control");
      await page.waitForTimeout(500);
      state = await snapshot(page);
    }
    // The game screen's banner sits at the top, under the notch's strip, not in it.
    state = await waitForSnapshot(page, (s) => s.currentScreen === "game" && s.pause && s.game.points && s.layout.controls.banner,
                                  "the game screen and its banner", 15000);
    assertInsideSafeArea(state, ["BtnPause", "banner"], "the game screen");
    // The board's top and bottom rows stay between the notch and the home bar too.
    for (const point of ["a9", "i9", "a0", "i0"]) {
      const at = state.game.points[point];
      assert.ok(at.y > state.layout.safeArea.y && at.y < state.layout.safeArea.y + state.layout.safeArea.height,
                `board point ${point} at ${JSON.stringify(at)} is inside the safe area`);
    }
    await shot(page, "safe-area-4-game.png");

    // The phone turned: the notch now at the left, rounded corners at both sides, the home bar
    // lower; the game follows with the new insets.
    const SIDEWAYS = { top: 0, bottom: 21, left: 47, right: 47 };
    await page.setViewportSize({ width: 844, height: 390 });
    await cdp.send("Emulation.setSafeAreaInsetsOverride", {
      insets: { top: 0, topMax: 0, bottom: SIDEWAYS.bottom, bottomMax: SIDEWAYS.bottom, left: SIDEWAYS.left,
                leftMax: SIDEWAYS.left, right: SIDEWAYS.right, rightMax: SIDEWAYS.right },
    });
    state = await waitForSnapshot(page, (s) => s.screen.width === 844 * 3 && s.layout.insets.left === SIDEWAYS.left * 3 &&
                                  s.layout.controls.banner && s.game.points, "the turned game screen");
    assert.deepEqual(state.layout.insets, { top: 0, bottom: SIDEWAYS.bottom * 3, left: SIDEWAYS.left * 3, right: SIDEWAYS.right * 3 });
    assertInsideSafeArea(state, ["BtnPause", "banner"], "the turned game screen");
    for (const point of ["a9", "i9", "a0", "i0"]) {
      const at = state.game.points[point];
      const area = state.layout.safeArea;
      assert.ok(at.x > area.x && at.x < area.x + area.width && at.y > area.y && at.y < area.y + area.height,
                `board point ${point} at ${JSON.stringify(at)} is inside the turned safe area ${JSON.stringify(area)}`);
    }
    await shot(page, "safe-area-5-game-landscape.png");
    assert.deepEqual(problems, []);
  } finally {
    await context.close();
  }
});

test("the browser's back button is the app's back and never leaves the page", async () => {
  const { context, page, problems } = await openPhonePage();
  try {
    await page.goto(`${baseUrl}cchess.html`);
    await waitForFirstFrame(page);
    let state = await answerConsentAndReachMenu(page);
    const before = await page.evaluate(() => ({ url: location.href, length: history.length }));
    await tapGame(page, state.settingsButton, "the settings button");
    await waitForSnapshot(page, (s) => s.currentScreen === "settings", "the settings screen");
    await page.goBack();
    state = await waitForSnapshot(page, (s) => s.currentScreen === "menu", "the menu after back on the settings");
    // On the menu back has nothing to close: twice more, and the page is still the game's.
    for (let press = 0; press < 2; press++) {
      await page.goBack();
      await page.waitForTimeout(300);
    }
    assert.deepEqual(await page.evaluate(() => ({ url: location.href, length: history.length })), before);
    state = await snapshot(page);
    assert.equal(state.currentScreen, "menu");
    assert.ok((await measureFrames(page, 500)).frames > 0, "the game still runs");
    assert.deepEqual(problems, []);
  } finally {
    await context.close();
  }
});

// In the page: the data folder's files under `prefix` kept in IndexedDB (Emscripten's IDBFS: one
// database per mounted folder, one record per file), by path, with their text.
function storedFiles(prefix) {
  const folder = "/home/web_user/.local/share";
  return new Promise((resolve) => {
    const request = indexedDB.open(folder);
    request.onerror = () => resolve({});
    request.onsuccess = () => {
      const db = request.result;
      if (!db.objectStoreNames.contains("FILE_DATA")) return resolve({});
      const files = {};
      const cursor = db.transaction("FILE_DATA").objectStore("FILE_DATA").openCursor();
      cursor.onerror = () => resolve(files);
      cursor.onsuccess = () => {
        const at = cursor.result;
        if (!at) return resolve(files);
        const name = String(at.key);
        if (name.startsWith(`${folder}/${prefix}`) && at.value.contents) {
          files[name.slice(folder.length + 1)] = new TextDecoder().decode(at.value.contents);
        }
        at.continue();
      };
    };
  });
}

test("a trap, an abort or a script error leaves a crash report that the next start hands on", async () => {
  const cases = [
    { cause: "WebAssembly trap", end: () => setTimeout(() => Module._cchess_test_trap()) },
    { cause: "abort", end: () => setTimeout(() => Module._cchess_test_abort()) },
    { cause: "uncaught script error", end: () => setTimeout(() => { throw new Error("a fault in the page's script"); }) },
  ];
  const { context, page } = await openPhonePage();
  try {
    await page.goto(`${baseUrl}cchess.html`);
    await waitForFirstFrame(page);
    await answerConsentAndReachMenu(page);
    let sentBefore = 0;
    for (const { cause, end } of cases) {
      // The handler is installed once the crash-report check has answered on its worker.
      await page.waitForFunction(() => Module.cchessCrash?.listening, null, { timeout: 10000 });
      await page.evaluate(end);
      let reports = {};
      const deadline = Date.now() + 10000;
      while (Date.now() < deadline) {
        reports = await page.evaluate(storedFiles, "CChess/crash_reports/pending/");
        if (Object.keys(reports).length > 0) break;
        await page.waitForTimeout(100);
      }
      const names = Object.keys(reports);
      assert.equal(names.length, 1, `${cause}: one pending report in the browser's storage (${names})`);
      assert.match(names[0], /crash_reports\/pending\/crash-\d{8}T\d{9}Z-1\.txt$/);
      const text = reports[names[0]];
      assert.match(text, /^CChess crash report\n/);
      assert.match(text, new RegExp(`\ncause: ${cause}\n`), `${cause}: ${text.slice(0, 300)}`);
      assert.match(text, /\ntime: \d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z\n/);
      assert.match(text, /\nlog \(last lines\):\n\[/, `${cause}: the log's last lines are in the report`);

      // The next start hands it on: moved from pending to sent.
      await page.reload();
      await waitForFirstFrame(page);
      const state = await waitForSnapshot(page, (s) => Object.keys(s.dataFiles).filter((f) => f.includes("crash_reports/sent/")).length > sentBefore,
                                          `${cause}: the report handed on`, 15000);
      const files = Object.keys(state.dataFiles);
      assert.ok(!files.some((f) => f.includes("crash_reports/pending/crash-")), `${cause}: nothing left pending (${files})`);
      sentBefore += 1;
      assert.equal(files.filter((f) => f.includes("crash_reports/sent/")).length, sentBefore);
    }
  } finally {
    await context.close();
  }
});

// A plain static host, no isolation headers: the service worker makes the pages isolated; the
// shipped page has no test hook; a move made and the tab closed 30 ms later comes back; with the
// server gone the second visit starts from the service worker's copies and plays on.
test("from a plain static folder: isolation by the service worker, a move kept on close, a visit offline, the shipped page", async () => {
  const plain = await startPlainServer(buildDir);
  let plainAlive = true;
  const context = await browser.newContext(PHONE);
  const problems = [];
  const watch = (page) => {
    page.on("pageerror", (error) => problems.push(`page error: ${error.message}`));
    page.on("console", (message) => {
      // The offline visit's failed requests for files the worker does not keep are expected.
      if (message.type() === "error" && !/Failed to load resource/.test(message.text())) problems.push(`console error: ${message.text()}`);
    });
    return page;
  };
  try {
    // The shipped game: isolated by its service worker (one reload), started, and without hook.
    let page = watch(await context.newPage());
    await page.goto(`${plain.url}web/cchess.html`);
    const shippedFirstFrame = await waitForFirstFrame(page);
    assert.equal(await page.evaluate(() => crossOriginIsolated), true, "the service worker made the shipped page isolated");
    assert.deepEqual(await page.evaluate(() => [typeof Module.cchessSnapshot, typeof Module._cchess_test_snapshot,
                                                typeof Module._cchess_test_trap]),
                     ["undefined", "undefined", "undefined"], "the shipped page has no test hook");
    const manifest = await page.evaluate(async () => {
      const link = document.querySelector('link[rel="manifest"]');
      const data = await (await fetch(link.href)).json();
      const icons = [];
      for (const icon of data.icons) {
        const bytes = new DataView(await (await fetch(new URL(icon.src, link.href))).arrayBuffer());
        // A PNG's width and height are the first fields of its IHDR chunk, at bytes 16 and 20.
        icons.push({ ...icon, png: bytes.getUint32(0) === 0x89504e47, width: bytes.getUint32(16), height: bytes.getUint32(20) });
      }
      return { ...data, icons };
    });
    assert.equal(manifest.short_name, "CChess");
    for (const size of [192, 512]) {
      for (const purpose of ["any", "maskable"]) {
        const icon = manifest.icons.find((i) => i.sizes === `${size}x${size}` && i.purpose === purpose);
        assert.ok(icon && icon.png && icon.width === size && icon.height === size, `a ${purpose} ${size} px PNG icon`);
      }
    }
    await shot(page, "plain-1-shipped.png");
    await page.close();

    // Where no service worker may run, the page cannot be isolated: it says so in one line
    // instead of spinning, and starts nothing.
    const blocked = await browser.newContext({ ...PHONE, serviceWorkers: "block" });
    try {
      const page = watch(await blocked.newPage());
      await page.goto(`${plain.url}web/cchess.html`);
      await page.waitForFunction(() => document.getElementById("loading").classList.contains("stopped"), null, { timeout: 15000 });
      assert.match(await page.textContent("#loading-text"), /^This page cannot run here: the game needs a cross-origin isolated page/);
      assert.equal(await page.evaluate(() => typeof Module.calledRun), "undefined", "the module was not started");
      await shot(page, "plain-0-no-isolation.png");
    } finally {
      await blocked.close();
    }

    // The test build of the same game on the same plain host: it starts and a move is played.
    page = watch(await context.newPage());
    await page.goto(`${plain.url}web-test/cchess.html`);
    await waitForFirstFrame(page);
    assert.equal(await page.evaluate(() => crossOriginIsolated), true);
    await answerConsentAndReachMenu(page);
    await chooseSettings(page, { black: 1 });
    let state = await startGame(page);
    await page.evaluate(`globalThis.storedFiles = ${storedFiles}`);
    const move = await playRedMove(page, ["h2e2", "b2e2", "c3c4"]);
    // The move is made once the game has it (watched every frame); 30 ms later the kept game is in
    // the browser's storage already, and the tab is closed.
    await page.waitForFunction(() => Module.cchessSnapshot().game.moves.length >= 1, null, { polling: "raf", timeout: 10000 });
    const keptAfter30Ms = await page.evaluate(async () => {
      await new Promise((resolve) => setTimeout(resolve, 30));
      return Object.keys(await globalThis.storedFiles("CChess/last-game"));
    });
    await page.close();
    assert.deepEqual(keptAfter30Ms, ["CChess/last-game.pgn"], "the kept game was stored within 30 ms of the move");
    console.log(`plain host: shipped page's first frame ${Math.round(shippedFirstFrame)} ms; ${move} played, tab closed 30 ms later`);

    // The network cut: the server is gone. The next visit starts from the worker's copies and
    // offers the kept game with that move.
    plain.process.kill();
    plainAlive = false;
    await new Promise((resolve) => plain.process.once("exit", resolve));
    page = watch(await context.newPage());
    await page.goto(`${plain.url}web-test/cchess.html`);
    await waitForFirstFrame(page);
    assert.equal(await page.evaluate(() => crossOriginIsolated), true, "isolated offline too");
    state = await waitForSnapshot(page, (s) => s.resumeOffer?.yes && !s.loadingCover, "the offer of the kept game", 20000);
    await shot(page, "plain-2-offline-resume-offer.png");
    await tapGame(page, state.resumeOffer.yes, "go on with the kept game");
    state = await waitForSnapshot(page, (s) => s.currentScreen === "game" && s.game.moves?.length >= 1 && s.game.points,
                                  "the kept game on the board");
    assert.equal(state.game.moves[0], move, "the move made 30 ms before the tab closed is back");
    // And it plays on: Red's next move once the computer has answered.
    state = await waitForSnapshot(page, (s) => s.game.moves.length % 2 === 0 && !s.game.computerToMove, "Red to move", 20000);
    const count = state.game.moves.length;
    const next = await playRedMove(page, ["h0g2", "b0c2", "i0h0", "a0a1"]);
    state = await waitForSnapshot(page, (s) => s.game.moves.length > count, `Red's move ${next} offline`);
    assert.equal(state.game.moves[count], next);
    await shot(page, "plain-3-offline-played.png");
    await page.close();
    assert.deepEqual(problems, []);
  } finally {
    if (plainAlive) plain.process.kill();
    await context.close();
  }
});
