// Headless Chromium at a phone's viewport over the built site: opens the game, waits for it to
// come to rest, taps and drags, and takes screenshots. Shared by the tests and the benchmark.
import { existsSync } from "node:fs";
import puppeteer from "puppeteer-core";
import { decodePng } from "./png.mjs";

export const PHONE = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };

export function chromiumPath() {
  for (const candidate of [process.env.CHROMIUM, "/usr/bin/chromium", "/usr/bin/chromium-browser"]) {
    if (candidate && existsSync(candidate)) return candidate;
  }
  return null;
}

export async function launchBrowser() {
  return puppeteer.launch({
    executablePath: chromiumPath(),
    headless: true,
    // As root there is no sandbox; the page is the project's own site on the loopback address.
    args: ["--no-sandbox", "--enable-unsafe-swiftshader", "--mute-audio"],
  });
}

export const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// A page of its own in a fresh context (empty storage), with its console lines kept.
export async function openPage(browser, context = null) {
  const owner = context ?? (await browser.createBrowserContext());
  const page = await owner.newPage();
  await page.setViewport(PHONE);
  const lines = [];
  page.on("console", (message) => lines.push({ type: message.type(), text: message.text() }));
  page.on("pageerror", (error) => lines.push({ type: "pageerror", text: String(error) }));
  return { page, context: owner, lines };
}

// Waits until a console line contains `text` (after `from` lines); throws after `timeout` ms.
export async function waitForLine(session, text, timeout = 20000, from = 0) {
  const end = Date.now() + timeout;
  for (;;) {
    const found = session.lines.slice(from).find((line) => line.text.includes(text));
    if (found) return found;
    if (Date.now() > end) {
      throw new Error(`no console line with "${text}"; lines:\n` +
                      session.lines.map((l) => `  ${l.type}: ${l.text}`).join("\n"));
    }
    await sleep(50);
  }
}

export const framesRun = (page) => page.evaluate(() => (window.Module ? Module.framesRun : 0));

// Waits until no frame has run for `quiet` ms: the game is at rest.
export async function settle(page, quiet = 800, timeout = 30000) {
  const end = Date.now() + timeout;
  let last = await framesRun(page);
  let since = Date.now();
  while (Date.now() < end) {
    await sleep(100);
    const now = await framesRun(page);
    if (now !== last) {
      last = now;
      since = Date.now();
    } else if (Date.now() - since >= quiet) {
      return;
    }
  }
  throw new Error("the game did not come to rest");
}

// Opens the game at `query` (verbose always, so that the first frame's line is there).
export async function openGame(session, base, query = "", { wait = true } = {}) {
  const joined = query ? `?verbose&${query.replace(/^\?/, "")}` : "?verbose";
  const from = session.lines.length;
  await session.page.goto(base + joined, { waitUntil: "load" });
  if (wait) {
    await waitForLine(session, "first frame presented", 20000, from);
    await settle(session.page);
  }
}

export async function reload(session) {
  const from = session.lines.length;
  await session.page.reload({ waitUntil: "load" });
  await waitForLine(session, "first frame presented", 20000, from);
  await settle(session.page);
}

export async function screenshot(page) {
  return decodePng(Buffer.from(await page.screenshot({ type: "png" })));
}

// Points are fractions of the viewport.
export async function tap(page, fx, fy) {
  await page.touchscreen.tap(fx * PHONE.width, fy * PHONE.height);
}

export async function drag(page, from, to, steps = 12) {
  const [x0, y0] = [from[0] * PHONE.width, from[1] * PHONE.height];
  const [x1, y1] = [to[0] * PHONE.width, to[1] * PHONE.height];
  await page.touchscreen.touchStart(x0, y0);
  for (let i = 1; i <= steps; ++i) {
    await page.touchscreen.touchMove(x0 + ((x1 - x0) * i) / steps, y0 + ((y1 - y0) * i) / steps);
    await sleep(16);
  }
  await page.touchscreen.touchEnd();
}
