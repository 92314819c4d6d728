// The site as an app on the phone: installed from its manifest, played with no network, replaced
// by a new build, and at home with the phone's habits (the page hidden and shown, the back
// gesture, the screen kept awake, the phone held sideways). Each test serves its own copy of the
// site (TAVORINE_SITE) on a port of its own, so that cutting the network or serving a new build
// touches no other test.
import { after, before, describe, test } from "node:test";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { appendFileSync, cpSync, mkdtempSync, readFileSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { startServer } from "./serve.mjs";
import { difference, share } from "./lib/picture.mjs";
import { decodePng } from "./lib/png.mjs";
import {
  PHONE, drag, framesRun, launchBrowser, openGame, openPage, reload, screenshot, settle, sleep, tap, waitForLine,
} from "./lib/site.mjs";

const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.resolve(here, "../..");
const SITE = process.env.TAVORINE_SITE;
const FIRST_PORT = Number(process.env.TAVORINE_TEST_PORT || 8090) + 10;
const ONE_DRAW = readFileSync(path.join(here, "fixtures/one-draw.txt"), "utf8");

const STOCK = [0.92, 0.06];
const DRAWN = [0.73, 0.025, 0.83, 0.1];
const column = (i) => (57 + 102 * i) / 725;
const NEW_GAME = [0.157, 0.969];
const COLLECTION = [0.687, 0.969];
const ABANDON = [0.7, 0.53];
const SAME = 0.002;

let browser;
let scratch;

before(async () => {
  assert.ok(SITE, "TAVORINE_SITE names the built site");
  scratch = mkdtempSync(path.join(tmpdir(), "tavorine-app-"));
  browser = await launchBrowser();
});

after(async () => {
  await browser?.close();
  if (scratch) rmSync(scratch, { recursive: true, force: true });
});

// A copy of the built site; `rebuilt` makes it another build (its program's file changed, the
// page, manifest and worker written anew for it).
let copies = 0;
function copySite({ rebuilt = false } = {}) {
  const folder = path.join(scratch, `site-${++copies}`);
  cpSync(SITE, folder, { recursive: true });
  if (rebuilt) {
    appendFileSync(path.join(folder, "tavorine.js"), `\n// rebuilt ${copies}\n`);
    execFileSync(process.execPath, [path.join(root, "web/finish-site.mjs"), folder], { stdio: "ignore" });
  }
  return folder;
}

async function serve(folder) {
  for (let port = FIRST_PORT; port < FIRST_PORT + 10; ++port) {
    const server = await startServer(folder, port).catch((error) => {
      if (error.code !== "EADDRINUSE") throw error;
      return null;
    });
    if (server) {
      server.base = `http://127.0.0.1:${port}/`;
      return server;
    }
  }
  throw new Error("no free port for the site");
}

function stop(server) {
  server.closeAllConnections();
  return new Promise((resolve) => server.close(resolve));
}

// A page whose storage holds `item` as the stored preferences, at the game.
async function gameWithStore(base, item, query = "", session = null) {
  session ??= await openPage(browser);
  await session.page.goto(base + "index.html?blank", { waitUntil: "domcontentloaded" });
  await session.page.evaluate((text) => localStorage.setItem("tavorine.preferences", text), item);
  await openGame(session, base, query);
  return session;
}

// Until the page is run by the site's worker, with this build's files kept.
async function untilKept(page) {
  await page.evaluate(async () => {
    await navigator.serviceWorker.ready;
    while (!navigator.serviceWorker.controller) await new Promise((resolve) => setTimeout(resolve, 50));
  });
}

const buildLines = (session) => session.lines.filter((l) => l.text.startsWith("Tavorine site build ")).map((l) => l.text.slice(20));
const storedPreferences = (page) => page.evaluate(() => localStorage.getItem("tavorine.preferences"));

describe("the site as an app", () => {
  test("the manifest has every member an install needs, and each icon is at its stated size", async () => {
    const server = await serve(SITE);
    // Not a context of its own: Chromium installs nothing from one.
    const session = await openPage(browser, browser.defaultBrowserContext());
    await openGame(session, server.base);
    const link = await session.page.evaluate(() => document.querySelector("link[rel=manifest]").href);
    const manifest = JSON.parse(await (await fetch(link)).text());
    assert.equal(manifest.name, "Tavorine");
    assert.equal(manifest.short_name, "Tavorine");
    assert.equal(manifest.display, "standalone");
    assert.equal(manifest.orientation, "portrait");
    assert.equal(new URL(manifest.start_url, link).href, server.base);
    assert.equal(manifest.theme_color, "#0b5a2e", "the theme is the page's colour around the board");
    assert.equal(manifest.background_color, "#176b38", "the splash is the felt's colour");
    const stated = [];
    for (const icon of manifest.icons) {
      const picture = decodePng(Buffer.from(await (await fetch(new URL(icon.src, link))).arrayBuffer()));
      assert.equal(icon.type, "image/png");
      assert.equal(`${picture.width}x${picture.height}`, icon.sizes, `${icon.src} is at its stated size`);
      stated.push(`${icon.purpose} ${icon.sizes}`);
    }
    for (const wanted of ["any 192x192", "any 512x512", "maskable 192x192", "maskable 512x512"]) {
      assert.ok(stated.includes(wanted), `an icon ${wanted} (icons: ${stated.join(", ")})`);
    }
    // The maskable icons reach their edges: the felt fills the corners a mask may cut.
    const maskable = decodePng(readFileSync(path.join(SITE, "icons/tavorine-maskable-192.png")));
    assert.ok(share(maskable, "felt", 0, 0, 0.05, 0.05) > 0.9, "a maskable icon is felt to its corners");

    // Chromium finds nothing that keeps the site from installing (as a desktop app too).
    await untilKept(session.page);
    const cdp = await session.page.createCDPSession();
    const { installabilityErrors } = await cdp.send("Page.getInstallabilityErrors");
    assert.deepEqual(installabilityErrors, []);
    await session.page.close();
    await stop(server);
  });

  test("after one visit, a reload with no network plays the saved game", async (t) => {
    const server = await serve(copySite());
    const session = await gameWithStore(server.base, ONE_DRAW);
    await untilKept(session.page);
    await tap(session.page, ...STOCK);
    await settle(session.page);
    const online = await screenshot(session.page);

    await session.page.setOfflineMode(true);
    await stop(server); // no network at all, also for the worker
    await reload(session);
    const shownAt = await session.page.evaluate(() => Module.firstShownAt);
    t.diagnostic(`first frame with no network after ${Math.round(shownAt)} ms`);
    assert.ok(difference(online, await screenshot(session.page)) < SAME, "the board is the saved one");
    await tap(session.page, ...STOCK);
    await settle(session.page);
    assert.ok(difference(online, await screenshot(session.page)) > 0.003, "a tap on the stock draws");
    await session.context.close();
  });

  test("a new build at the same address replaces the kept one at the next load, and the game survives", async () => {
    const first = copySite();
    const second = copySite({ rebuilt: true });
    const server = await serve(first);
    const session = await gameWithStore(server.base, ONE_DRAW);
    await untilKept(session.page);
    await drag(session.page, [column(2), 0.21], [column(4), 0.26]);
    await settle(session.page);
    const played = await screenshot(session.page);
    const [old] = buildLines(session);

    server.setRoot(second);
    await reload(session);
    const fresh = buildLines(session).at(-1);
    assert.notEqual(fresh, old, "the next load runs the new build");
    assert.ok(difference(played, await screenshot(session.page)) < SAME, "the saved game survives the new build");
    // The new worker takes over and drops the old build's cache.
    await session.page.waitForFunction((name) => caches.keys().then((keys) => keys.join() === name), { timeout: 20000 },
                                       `tavorine-${fresh}`);

    await session.page.setOfflineMode(true);
    await stop(server);
    await reload(session);
    assert.equal(buildLines(session).at(-1), fresh, "with no network, the new build is the one kept");
    assert.ok(difference(played, await screenshot(session.page)) < SAME, "and the game is still the same");
    await session.context.close();
  });

  test("hidden, the page saves what is staged at once and runs no frame; shown, it draws at once", async () => {
    const server = await serve(SITE);
    const session = await openPage(browser);
    // The page is hidden and shown by hand; writes are refused while `refuse` is set.
    await session.page.evaluateOnNewDocument(() => {
      let hidden = false;
      Object.defineProperty(document, "hidden", { get: () => hidden });
      Object.defineProperty(document, "visibilityState", { get: () => (hidden ? "hidden" : "visible") });
      window.setHidden = (value) => {
        hidden = value;
        document.dispatchEvent(new Event("visibilitychange"));
      };
      const setItem = Storage.prototype.setItem;
      window.refuse = false;
      Storage.prototype.setItem = function (...args) {
        if (window.refuse) throw new DOMException("the quota is exceeded", "QuotaExceededError");
        return setItem.apply(this, args);
      };
    });
    await gameWithStore(server.base, ONE_DRAW, "", session);
    const before = await storedPreferences(session.page);

    // Two moves whose saves are refused, so that they stay staged; the draw's flight still runs.
    await session.page.evaluate(() => (window.refuse = true));
    await drag(session.page, [column(2), 0.21], [column(4), 0.26]);
    await settle(session.page);
    const dragged = await screenshot(session.page);
    await tap(session.page, ...STOCK);
    await sleep(30);
    const kept = await session.page.evaluate(() => {
      window.refuse = false;
      window.setHidden(true);
      const item = localStorage.getItem("tavorine.preferences");
      window.refuse = true; // from here on, only what the hiding wrote is kept
      return item;
    });
    assert.notEqual(kept, before, "hiding wrote the staged moves");

    const frames = await framesRun(session.page);
    await sleep(1500);
    assert.equal(await framesRun(session.page), frames, "no frame runs while hidden, not even the flight's");
    const audio = await session.page.evaluate(() => Module.tavorineAudio.context?.state);
    assert.ok(audio === undefined || audio === "suspended", `no sound while hidden (${audio})`);

    const shown = await session.page.evaluate(() => Module.framesShown);
    await session.page.evaluate(() => window.setHidden(false));
    await session.page.waitForFunction((count) => Module.framesShown > count, { timeout: 2000 }, shown);
    await settle(session.page);
    const back = await screenshot(session.page);
    assert.ok(difference(dragged, back) > 0.003, "the draw is there");
    await session.context.close();

    // What the hiding wrote is the whole board.
    const other = await gameWithStore(server.base, kept);
    assert.ok(difference(back, await screenshot(other.page)) < SAME, "the stored game holds every move");
    await other.context.close();
    await stop(server);
  });

  test("back closes the menu, then the question, never changes the board, and leaves only then", async () => {
    const server = await serve(SITE);
    const session = await openPage(browser);
    await session.page.goto(server.base + "index.html?blank", { waitUntil: "domcontentloaded" });
    await session.page.evaluate((text) => localStorage.setItem("tavorine.preferences", text), ONE_DRAW);
    await session.page.goto("about:blank"); // where back leaves to
    await openGame(session, server.base);
    await tap(session.page, ...STOCK);
    await settle(session.page);
    const board = await screenshot(session.page);
    const back = async () => {
      await session.page.evaluate(() => history.back());
      await sleep(300);
      await settle(session.page);
    };

    for (const [what, button] of [["the collection menu", COLLECTION], ["the question", NEW_GAME]]) {
      await tap(session.page, ...button);
      await settle(session.page);
      assert.ok(difference(board, await screenshot(session.page)) > 0.05, `${what} covers the board`);
      await back();
      assert.ok(session.page.url().startsWith(server.base),
                `back with ${what} open stays in the game:\n${session.lines.slice(-8).map((l) => l.text).join("\n")}`);
      assert.ok(difference(board, await screenshot(session.page)) < SAME, `back closed ${what}, the board unchanged`);
    }
    assert.ok(!session.lines.some((l) => l.text.includes("GameManager.StartNewGame")), "the question kept the game");

    // Nothing open: back leaves the game, and the move drawn is still there at the next visit.
    await session.page.evaluate(() => history.back());
    await session.page.waitForFunction(() => location.href === "about:blank", { timeout: 5000 });
    await openGame(session, server.base);
    assert.ok(difference(board, await screenshot(session.page)) < SAME, "back undid nothing");
    await session.context.close();
    await stop(server);
  });

  test("the screen is kept awake while the deal and the celebration play, and not for a draw", async () => {
    const server = await serve(SITE);
    const awake = (session) => session.lines.filter((l) => l.text.includes("App.WakeLockWatch")).map((l) => l.text.includes("kept awake"));
    const session = await gameWithStore(server.base, ONE_DRAW);
    assert.deepEqual(awake(session), [], "a game restored plays no show");
    await tap(session.page, ...NEW_GAME);
    await settle(session.page);
    await tap(session.page, ...ABANDON);
    await waitForLine(session, "GameManager.StartNewGame");
    await settle(session.page);
    assert.deepEqual(awake(session), [true, false], "awake for the deal, then free to sleep");
    await tap(session.page, ...STOCK);
    await settle(session.page);
    assert.deepEqual(awake(session), [true, false], "a draw keeps nothing awake");
    await session.context.close();

    const winner = await openPage(browser);
    await openGame(winner, server.base, "win-at-frame=30&random-seed=5", { wait: false });
    await waitForLine(winner, "AnimationCanvas.PlayAnimationObject", 60000);
    assert.equal(awake(winner).at(-1), true, "awake while the celebration plays");
    assert.equal(await winner.page.evaluate(() => Module.tavorineWakeLockState().wanted), true);
    await settle(winner.page, 1500, 60000);
    assert.equal(awake(winner).at(-1), false, "free to sleep once it is over");
    await winner.context.close();
    await stop(server);
  });

  test("held sideways the whole board is shown, and upright again it is as before", async () => {
    const server = await serve(SITE);
    const session = await gameWithStore(server.base, ONE_DRAW);
    const upright = await screenshot(session.page);
    await session.page.setViewport({ ...PHONE, width: PHONE.height, height: PHONE.width, isLandscape: true });
    await settle(session.page);
    const sideways = await screenshot(session.page);
    assert.deepEqual([sideways.width, sideways.height], [PHONE.height * 3, PHONE.width * 3]);
    assert.ok(share(sideways, "back", 0, 0, 1, 1) > 0.01 && share(sideways, "face", 0, 0, 1, 1) > 0.02,
              "cards are shown sideways too");
    await session.page.setViewport(PHONE);
    await settle(session.page);
    assert.ok(difference(upright, await screenshot(session.page)) < SAME, "upright again, the same board");
    await session.context.close();
    await stop(server);
  });
});
