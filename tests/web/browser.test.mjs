// The browser build in headless Chromium at a phone's viewport (390x844 CSS pixels, device scale
// 3, touch): what the player sees and keeps, checked by screenshots and the console's lines.
// The site is the folder TAVORINE_SITE (tests/web/run builds it).
import { after, before, describe, test } from "node:test";
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { startServer } from "./serve.mjs";
import { difference, share } from "./lib/picture.mjs";
import {
  PHONE, drag, framesRun, launchBrowser, openGame, openPage, reload, screenshot, settle, sleep, tap, waitForLine,
} from "./lib/site.mjs";

const here = path.dirname(fileURLToPath(import.meta.url));
const SITE = process.env.TAVORINE_SITE;
// The first free port from 8090 (or TAVORINE_TEST_PORT) on, so that two runs can go at once.
const FIRST_PORT = Number(process.env.TAVORINE_TEST_PORT || 8090);
let BASE;
// A saved game one draw from its deal: column 3 ends in the queen of clubs, column 5 in the
// king of diamonds.
const ONE_DRAW = readFileSync(path.join(here, "fixtures/one-draw.txt"), "utf8");
// A fresh deal of seed 2 played by the rule Draw three, which the solver proves winnable (so that
// no notice of a lost board covers it).
const DRAW_THREE_DEAL = readFileSync(path.join(here, "fixtures/draw-three-deal.txt"), "utf8");
// The same deal of seed 2 by the game's own rule, which the solver proves winnable too.
const FRESH_DEAL = readFileSync(path.join(here, "fixtures/fresh-deal.txt"), "utf8");

// Where things are on the board, in fractions of the viewport.
const STOCK = [0.92, 0.06];
const DRAWN = [0.73, 0.025, 0.83, 0.1];
const column = (i) => (57 + 102 * i) / 725;
const NEW_GAME = [0.157, 0.969];
const UNDO = [0.443, 0.969];
const COLLECTION = [0.687, 0.969];
const ABANDON = [0.7, 0.53];
const SAME = 0.002; // pictures that differ in fewer pixels than this show the same

let server;
let browser;

before(async () => {
  assert.ok(SITE, "TAVORINE_SITE names the built site");
  for (let port = FIRST_PORT; !server && port < FIRST_PORT + 10; ++port) {
    server = await startServer(SITE, port).catch((error) => {
      if (error.code !== "EADDRINUSE") throw error;
      return null;
    });
  }
  assert.ok(server, "a free port for the site");
  BASE = `http://127.0.0.1:${server.address().port}/`;
  browser = await launchBrowser();
});

after(async () => {
  await browser?.close();
  server?.close();
});

// A fresh page whose storage holds `item` as the stored preferences before the game starts.
async function gameWithStore(item, query = "") {
  const session = await openPage(browser);
  await session.page.goto(BASE + "index.html?blank", { waitUntil: "domcontentloaded" });
  await session.page.evaluate((text) => localStorage.setItem("tavorine.preferences", text), item);
  await openGame(session, BASE, query);
  return session;
}

// Whether the box comes to show mostly `kind` within a few seconds (a machine under load may
// run the page's frames late); on failure the frame counters and the last console lines go into
// the answer's message.
async function shows(session, kind, box, timeout = 5000) {
  const end = Date.now() + timeout;
  for (;;) {
    if (share(await screenshot(session.page), kind, ...box) > 0.5) return true;
    if (Date.now() > end) {
      const counters = await session.page.evaluate(() => [Module.framesRun, Module.framesShown]);
      assert.fail(`no ${kind} there; frames run/shown ${counters}; last lines: ` +
                  session.lines.slice(-6).map((l) => l.text).join(" | "));
    }
    await sleep(250);
  }
}

// Runs `check` until it passes, for up to `timeout` ms; then its last failure stands.
async function eventually(check, timeout = 10000) {
  const end = Date.now() + timeout;
  for (;;) {
    try {
      return await check();
    } catch (error) {
      if (Date.now() > end) throw error;
      await sleep(250);
    }
  }
}

function assertWholeBoard(picture, what) {
  assert.ok(share(picture, "back", 0.87, 0.02, 0.97, 0.1) > 0.3, `${what}: the stock shows a card back`);
  for (let i = 0; i < 7; ++i) {
    const x = column(i);
    const card = share(picture, "back", x - 0.04, 0.125, x + 0.04, 0.135) + share(picture, "face", x - 0.04, 0.125, x + 0.04, 0.135);
    assert.ok(card > 0.3, `${what}: column ${i + 1} shows its first card (${card.toFixed(2)})`);
  }
  assert.ok(share(picture, "felt", 0.05, 0.5, 0.95, 0.8) > 0.9, `${what}: the felt fills the middle`);
  assert.ok(share(picture, "face", 0.03, 0.955, 0.28, 0.985) > 0.05, `${what}: the buttons are drawn`);
}

describe("the browser build", () => {
  test("the first frame shows the whole board at the device's pixel ratio", async () => {
    const session = await openPage(browser);
    await openGame(session, BASE);
    const size = await session.page.evaluate(() => [canvas.width, canvas.height]);
    assert.deepEqual(size, [1170, 2532], "the canvas has a pixel for each device pixel");
    // On a loaded machine the start may outlast the host's hold, so the board is waited for.
    await eventually(async () => assertWholeBoard(await screenshot(session.page), "first frame"));
    assert.deepEqual(session.lines.filter((l) => l.type === "error" && !l.text.includes("favicon")
                                                 && !l.text.includes("404")), []);
    await session.context.close();
  });

  test("a tap on the stock draws a card, at once", async () => {
    const session = await openPage(browser);
    await openGame(session, BASE);
    const before = await screenshot(session.page);
    assert.ok(share(before, "face", ...DRAWN) < 0.1, "nothing drawn yet");
    const audio = () => session.page.evaluate(() => [!!Module.tavorineAudio.context, Module.tavorineAudio.played]);
    assert.deepEqual(await audio(), [false, 0], "no sound before the first touch");
    await tap(session.page, ...STOCK);
    await settle(session.page);
    // Any card of a random deal: a court card's frame is not mostly white, but it hides the felt.
    await eventually(async () => {
      assert.ok(share(await screenshot(session.page), "felt", ...DRAWN) < 0.2, "a drawn card lies beside the stock");
    });
    const [context, played] = await audio();
    assert.ok(context && played > 0, "the first touch starts the sound, and the draw is heard");
    await session.context.close();
  });

  test("under the rule Draw three a tap on the stock turns three cards into the fan", async () => {
    const session = await gameWithStore(DRAW_THREE_DEAL);
    // The fan's oldest card lies left of the place of a single drawn card.
    const OLDEST = [0.6, 0.025, 0.66, 0.1];
    await eventually(async () => assertWholeBoard(await screenshot(session.page), "the deal"), 20000);
    assert.ok(share(await screenshot(session.page), "felt", ...OLDEST) > 0.8, "nothing drawn yet");
    await tap(session.page, ...STOCK);
    await settle(session.page);
    await eventually(async () => {
      const picture = await screenshot(session.page);
      assert.ok(share(picture, "felt", ...DRAWN) < 0.2, "the newest card lies beside the stock");
      assert.ok(share(picture, "felt", ...OLDEST) < 0.2, "two more cards fan out under it");
    });
    // TAVORINE_WEB_PICTURES names a folder to keep the picture in, to look at.
    if (process.env.TAVORINE_WEB_PICTURES) {
      await session.page.screenshot({ path: path.join(process.env.TAVORINE_WEB_PICTURES, "draw-three.png") });
    }
    await session.context.close();
  });

  test("a drag moves a card onto a column, undo takes it back, a reload keeps both", async () => {
    const session = await gameWithStore(ONE_DRAW);
    const start = await screenshot(session.page);
    const below = [column(4) - 0.04, 0.305, column(4) + 0.04, 0.32];
    assert.ok(share(start, "felt", ...below) > 0.8, "felt below the king before the drag");

    await drag(session.page, [column(2), 0.21], [column(4), 0.26]);
    await settle(session.page);
    const moved = await screenshot(session.page);
    assert.ok(share(moved, "face", ...below) > 0.5, "the queen lies on the king");
    assert.ok(difference(start, moved) > 0.01);

    await reload(session);
    assert.ok(difference(moved, await screenshot(session.page)) < SAME, "a reload shows the same board");

    await tap(session.page, ...UNDO);
    await settle(session.page);
    assert.ok(difference(start, await screenshot(session.page)) < SAME, "undo after the reload takes the drag back");

    await reload(session);
    assert.ok(difference(start, await screenshot(session.page)) < SAME, "the undo was kept too");
    await session.context.close();
  });

  test("'New game' asks first, then deals", async () => {
    const session = await gameWithStore(ONE_DRAW);
    const board = await screenshot(session.page);
    await tap(session.page, ...NEW_GAME);
    await settle(session.page);
    const asking = await screenshot(session.page);
    assert.ok(difference(board, asking) > 0.05, "a question covers the board");
    await tap(session.page, ...ABANDON);
    await waitForLine(session, "GameManager.StartNewGame");
    await settle(session.page);
    // Under load the deal's flights may still be landing when the page first looks settled.
    const dealt = await eventually(async () => {
      const picture = await screenshot(session.page);
      assertWholeBoard(picture, "new deal");
      return picture;
    });
    assert.ok(share(dealt, "face", ...DRAWN) < 0.1, "the new game has drawn nothing yet");
    assert.ok(difference(board, dealt) > 0.01, "the cards are dealt anew");
    // The deal was drawn by its changes only; a resize there and back draws the whole board afresh.
    await session.page.setViewport({ ...PHONE, height: 700 });
    await settle(session.page);
    await session.page.setViewport(PHONE);
    await settle(session.page);
    assert.ok(difference(dealt, await screenshot(session.page)) < SAME, "drawn by its changes, as drawn whole");
    await session.context.close();
  });

  test("a celebration unlocks an animation that a reload still shows unlocked", async () => {
    const fresh = await openPage(browser);
    await openGame(fresh, BASE);
    await tap(fresh.page, ...COLLECTION);
    await settle(fresh.page);
    const locked = await screenshot(fresh.page);
    await fresh.context.close();

    const session = await openPage(browser);
    await openGame(session, BASE, "win-at-frame=30&random-seed=5", { wait: false });
    await waitForLine(session, "WinAnimationManager.ShowAnimation");
    await waitForLine(session, "AnimationCanvas.PlayAnimationObject");
    await settle(session.page, 1500, 60000);
    const profile = await session.page.evaluate(() => localStorage.getItem("tavorine.preferences"));
    assert.match(profile, /UnlockedAnimationsIndex\\":\[\d/, "the profile keeps the unlocked animation");

    await session.page.goto(BASE + "?verbose", { waitUntil: "load" });
    await waitForLine(session, "first frame presented", 20000, session.lines.length - 1);
    await settle(session.page);
    await tap(session.page, ...COLLECTION);
    await settle(session.page);
    const unlocked = await screenshot(session.page);
    assert.ok(difference(locked, unlocked) > 0.003, "the collection shows the animation unlocked");
    await session.context.close();
  });

  test("stored preferences that do not read are kept aside with a warning, and play goes on", async () => {
    const session = await gameWithStore("{\"version\":1,\"entries\":[[\"PLAYER_PREF_SAVE_JSON\"");
    await waitForLine(session, "could not be read and were kept aside");
    // The new deal is dealt by its flights; on a loaded machine they may still be landing here.
    await eventually(async () => assertWholeBoard(await screenshot(session.page), "after a damaged store"), 20000);
    const aside = await session.page.evaluate(() =>
      Object.keys(localStorage).filter((key) => key.startsWith("tavorine.preferences.unreadable-")));
    assert.equal(aside.length, 1, "the damaged text is kept under a key of its own");
    await session.context.close();
  });

  test("a damaged saved game inside good preferences reads as on the desktop", async () => {
    const damaged = JSON.stringify({ version: 1, entries: [["PLAYER_PREF_SAVE_JSON", "{\"RuleSetType\":0,\"Card"]] });
    const session = await gameWithStore(damaged);
    // The new deal is dealt by its flights; on a loaded machine they may still be landing here.
    await eventually(async () => assertWholeBoard(await screenshot(session.page), "after a damaged saved game"), 20000);
    const aside = await session.page.evaluate(() =>
      Object.keys(localStorage).filter((key) => key.startsWith("PLAYER_PREF_SAVE_JSON.unreadable-")));
    assert.equal(aside.length, 1, "the damaged saved game is kept under a key of its own");
    assert.ok(session.lines.some((l) => (l.type === "warn" || l.type === "warning")), session.lines.map((l) => l.type + " " + l.text).join("\n"));
    await session.context.close();
  });

  test("a storage that refuses every write shows the notice and play goes on", async () => {
    // A stored deal rather than a random one, which the solver may prove lost and cover with its
    // notice.
    const session = await openPage(browser);
    await session.page.goto(BASE + "index.html?blank", { waitUntil: "domcontentloaded" });
    await session.page.evaluate((text) => localStorage.setItem("tavorine.preferences", text), FRESH_DEAL);
    await session.page.evaluateOnNewDocument(() => {
      Storage.prototype.setItem = function () {
        throw new DOMException("the quota is exceeded", "QuotaExceededError");
      };
    });
    await openGame(session, BASE);
    await tap(session.page, ...STOCK);
    await waitForLine(session, "UnsavedProgressNotice.Start - Notice shown");
    await settle(session.page);
    await eventually(async () =>
      assert.ok(share(await screenshot(session.page), "felt", ...DRAWN) < 0.2, "the draw still happens"));
    assert.ok(session.lines.some((l) => l.text.includes("refused the write")), "the refused save is logged");
    await session.context.close();
  });

  test("a write refused mid-game shows the notice, play goes on and nothing saved is lost", async () => {
    const session = await gameWithStore(ONE_DRAW);
    const saved = await screenshot(session.page);
    // From now on the browser refuses the game's item, as when the site's quota is full.
    const refuse = () => {
      const setItem = Storage.prototype.setItem;
      Storage.prototype.setItem = function (key, value) {
        if (key === "tavorine.preferences") throw new DOMException("the quota is exceeded", "QuotaExceededError");
        return setItem.call(this, key, value);
      };
    };
    await session.page.evaluate(refuse);
    await session.page.evaluateOnNewDocument(refuse);
    assert.ok(!session.lines.some((l) => l.text.includes("UnsavedProgressNotice.Start")));
    await tap(session.page, ...STOCK);
    await waitForLine(session, "UnsavedProgressNotice.Start - Notice shown");
    await settle(session.page);
    assert.ok(difference(saved, await screenshot(session.page)) > 0.005, "the draw still happens");
    assert.ok(session.lines.some((l) => l.text.includes("refused the write")), "the refused save is logged");

    await reload(session);
    assert.ok(difference(saved, await screenshot(session.page)) < SAME, "the last saved board comes back");
    await session.context.close();
  });

  test("a URL parameter that does not parse is ignored with one warning", async () => {
    const session = await openPage(browser);
    await openGame(session, BASE, "win-at-frame=soon&debug-panels");
    const warnings = session.lines.filter((l) => l.text.includes("App.UrlParameters"));
    assert.equal(warnings.length, 1, warnings.map((l) => l.text).join("\n"));
    assert.ok(["warn", "warning"].includes(warnings[0].type));
    assert.ok(!session.lines.some((l) => l.text.includes("WinAnimationManager.ShowAnimation")));
    await session.context.close();
  });

  test("information lines reach the console only with ?verbose", async () => {
    const session = await openPage(browser);
    await session.page.goto(BASE, { waitUntil: "load" });
    await sleep(1500);
    await settle(session.page);
    assert.deepEqual(session.lines.filter((l) => l.type === "info"), []);
    await session.context.close();
  });

  test("a resize lays the board out again inside the safe area", async () => {
    const session = await openPage(browser);
    // The page's probe stands for a phone's cut-outs: 47 CSS pixels on top, 34 below.
    await session.page.evaluateOnNewDocument(() => document.addEventListener("DOMContentLoaded", () => {
      const style = document.createElement("style");
      style.textContent = "#safe-area { padding: 47px 0 34px 0 !important; }";
      document.head.append(style);
    }));
    await openGame(session, BASE);
    const inside = (picture, height, what) => {
      const top = 47 / height;
      const bottom = 1 - 34 / height;
      assert.ok(share(picture, "back", 0.85, 0, 0.99, top) < 0.02, `${what}: nothing under the top cut-out`);
      assert.ok(share(picture, "back", 0.87, top + 0.01, 0.97, top + 0.07) > 0.3, `${what}: the stock below it`);
      assert.ok(share(picture, "face", 0.03, bottom, 0.97, 1) < 0.02, `${what}: nothing under the bottom cut-out`);
      assert.ok(share(picture, "face", 0.03, bottom - 0.1, 0.28, bottom) > 0.02, `${what}: buttons above it`);
    };
    inside(await screenshot(session.page), 844, "at start");
    await session.page.setViewport({ ...PHONE, width: 430, height: 932 });
    await settle(session.page);
    const size = await session.page.evaluate(() => [canvas.width, canvas.height]);
    assert.deepEqual(size, [1290, 2796], "the canvas follows the new size at the same pixel ratio");
    inside(await screenshot(session.page), 932, "after the resize");
    await session.context.close();
  });

  test("the page neither scrolls, zooms, selects nor opens a menu over the game", async () => {
    const session = await openPage(browser);
    await openGame(session, BASE);
    const page = await session.page.evaluate(() => {
      const menu = new MouseEvent("contextmenu", { bubbles: true, cancelable: true });
      canvas.dispatchEvent(menu);
      const style = getComputedStyle(canvas);
      return {
        menuPrevented: menu.defaultPrevented,
        touchAction: style.touchAction,
        userSelect: getComputedStyle(document.body).userSelect,
        viewport: document.querySelector("meta[name=viewport]").content,
      };
    });
    assert.equal(page.menuPrevented, true, "no long-press or right-click menu");
    assert.equal(page.touchAction, "none", "no browser gestures over the canvas");
    assert.equal(page.userSelect, "none");
    assert.match(page.viewport, /user-scalable=no/);
    await drag(session.page, [0.5, 0.7], [0.5, 0.2]);
    await drag(session.page, [0.5, 0.3], [0.5, 0.9]);
    assert.deepEqual(await session.page.evaluate(() => [scrollX, scrollY, visualViewport.scale]), [0, 0, 1]);
    await session.context.close();
  });

  test("with nothing touched for 5 s, no frame runs", async () => {
    const session = await openPage(browser);
    await openGame(session, BASE);
    await tap(session.page, ...STOCK);
    await settle(session.page);
    const frames = await framesRun(session.page);
    await sleep(5000);
    assert.equal(await framesRun(session.page), frames);
    await session.context.close();
  });
});
