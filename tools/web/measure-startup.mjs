// The game page's start-up as a player meets it, measured in Debian's chromium (a 390 x 844 phone
// at 3x, touch): the first frame and the moment the menu is usable (the loading cover gone, the
// start button shown), both from the start of navigation, for a first visit (nothing stored,
// the consent form first) and for a returning player (consent answered, the files in the service
// worker's cache), each with and without 4x CPU throttling (DevTools protocol). A measurement to
// read, not a test: it prints the median and the range of each.
//
//   node tools/web/measure-startup.mjs [BUILD_DIR] [--runs N]     # default build/web, 5 runs
//
// Uses the test pages (BUILD_DIR/web-test, whose snapshot tells when the menu is usable), served by
// tools/web/serve. Prints the load average before and after, since the machines are shared.
import { spawn, execFileSync } from "node:child_process";
import { createRequire } from "node:module";
import { loadavg } from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";

const here = path.dirname(fileURLToPath(import.meta.url));
const repo = path.resolve(here, "../..");
const require = createRequire(path.join(repo, "tests/web/package.json"));
const { chromium } = require("playwright-core");

const args = process.argv.slice(2);
const runsAt = args.indexOf("--runs");
const runs = runsAt >= 0 ? Number(args.splice(runsAt, 2)[1]) : 5;
const buildDir = path.resolve(repo, args[0] ?? "build/web");
const PHONE = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true };

function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  return execFileSync("sh", ["-c", "command -v chromium || command -v chromium-browser"], { encoding: "utf8" }).trim();
}

async function serve(folder) {
  const server = spawn(path.join(repo, "tools/web/serve"), ["--port", "0", folder], {
    stdio: ["ignore", "pipe", "inherit"],
    env: { ...process.env, CCHESS_SERVE_QUIET: "1" },
  });
  const url = await new Promise((resolve) => {
    server.stdout.on("data", (data) => {
      const match = /serving (\S+)/.exec(String(data));
      if (match) resolve(match[1]);
    });
  });
  return { server, url };
}

// In the page, from the start: the time (since navigation) at which the menu is first usable.
function watchForUsableMenu() {
  globalThis.cchessUsableMenu = new Promise((resolve) => {
    const timer = setInterval(() => {
      const state = globalThis.Module?.cchessSnapshot?.();
      if (!state) return;
      if (state.consentForm && state.consentButton) {
        clearInterval(timer);
        resolve({ consentAt: performance.now() });
      } else if (state.currentScreen === "menu" && !state.loadingCover && state.start && !state.consentForm) {
        clearInterval(timer);
        resolve({ menuAt: performance.now() });
      }
    }, 20);
  });
}

async function tap(page, at) {
  const css = await page.evaluate(({ x, y }) => {
    const rect = document.getElementById("canvas").getBoundingClientRect();
    const state = Module.cchessSnapshot();
    return { x: rect.left + (x * rect.width) / state.screen.width, y: rect.top + ((state.screen.height - y) * rect.height) / state.screen.height };
  }, at);
  await page.touchscreen.tap(css.x, css.y);
}

async function visit(context, url, throttle) {
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  await cdp.send("Emulation.setCPUThrottlingRate", { rate: throttle });
  await page.addInitScript(watchForUsableMenu);
  await page.goto(url);
  await page.waitForFunction(() => globalThis.Module?.cchessFirstFrameMs, null, { timeout: 60000 });
  const firstFrame = await page.evaluate(() => Module.cchessFirstFrameMs);
  const seen = await page.evaluate(() => globalThis.cchessUsableMenu);
  return { page, firstFrame, seen };
}

// A first visit: first frame, then the consent form answered at once, then the menu usable
// (measured from the tap, as the player waits from there).
async function firstVisit(context, url, throttle) {
  const { page, firstFrame, seen } = await visit(context, url, throttle);
  if (!seen.consentAt) throw new Error("a first visit without the consent form");
  const state = await page.evaluate(() => Module.cchessSnapshot());
  const tappedAt = await page.evaluate(() => performance.now());
  await tap(page, state.consentButton);
  const menuAt = await page.waitForFunction(() => {
    const s = Module.cchessSnapshot();
    return s.currentScreen === "menu" && !s.loadingCover && s.start && !s.consentForm ? performance.now() : false;
  }, null, { polling: 20, timeout: 60000 }).then((handle) => handle.jsonValue());
  // The stored choices on their way to IndexedDB before the tab goes.
  await page.evaluate(() => Module.cchessFilesPersisted());
  await page.close();
  return { firstFrame, menuAfterConsent: menuAt - tappedAt };
}

async function returningVisit(context, url, throttle) {
  const { page, firstFrame, seen } = await visit(context, url, throttle);
  await page.close();
  if (!seen.menuAt) throw new Error("a returning visit showed the consent form");
  return { firstFrame, menu: seen.menuAt, menuAfterFirstFrame: seen.menuAt - firstFrame };
}

function summary(values) {
  const sorted = [...values].sort((a, b) => a - b);
  const median = sorted[Math.floor(sorted.length / 2)];
  return `${Math.round(median)} ms (${Math.round(sorted[0])} to ${Math.round(sorted[sorted.length - 1])})`;
}

const { server, url } = await serve(path.join(buildDir, "web-test"));
const browser = await chromium.launch({
  executablePath: findChromium(),
  args: ["--disable-quic", "--no-first-run", "--disable-background-networking", "--disable-component-update",
         "--disable-sync", "--use-angle=swiftshader", "--enable-unsafe-swiftshader"],
});
const load = () => loadavg().map((l) => l.toFixed(1)).join(" ");
console.log(`load average before: ${load()} (${(await import("node:os")).cpus().length} cores); ${runs} runs each`);
try {
  for (const throttle of [1, 4]) {
    const first = [];
    const returning = [];
    for (let run = 0; run < runs; run++) {
      const context = await browser.newContext(PHONE);
      try {
        // The page list first, so the renderer process is up, as for a player's browser.
        const warm = await context.newPage();
        await warm.goto(`${url}index.html`);
        first.push(await firstVisit(context, `${url}cchess.html`, throttle));
        await context.newPage().then((p) => p.goto(`${url}index.html`));
        returning.push(await returningVisit(context, `${url}cchess.html`, throttle));
      } finally {
        await context.close();
      }
    }
    const label = throttle === 1 ? "no throttling" : `${throttle}x CPU throttling`;
    console.log(`${label}:`);
    console.log(`  first visit:     first frame ${summary(first.map((r) => r.firstFrame))}; menu usable ` +
                `${summary(first.map((r) => r.menuAfterConsent))} after the consent tap`);
    console.log(`  returning visit: first frame ${summary(returning.map((r) => r.firstFrame))}; menu usable ` +
                `${summary(returning.map((r) => r.menu))} after navigation, ` +
                `${summary(returning.map((r) => r.menuAfterFirstFrame))} after the first frame`);
  }
} finally {
  await browser.close();
  server.kill();
  console.log(`load average after: ${load()}`);
}
