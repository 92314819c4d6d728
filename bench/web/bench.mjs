// The browser build's figures in headless Chromium at a phone's viewport (390x844, scale 3),
// over several runs with an empty cache each: navigation to the first frame, the bytes sent,
// the page's memory after a deal and after a celebration, frames per second and the longest
// frame of the deal and of a celebration, and the processor's use while idle. A benchmark, not a
// test: it prints figures and judges nothing. Run by bench/web/run.
import { gzipSync, brotliCompressSync } from "node:zlib";
import { readFileSync, readdirSync } from "node:fs";
import path from "node:path";
import { startServer } from "../../tests/web/serve.mjs";
import { PHONE, launchBrowser, openPage, settle, sleep, tap } from "../../tests/web/lib/site.mjs";

const SITE = process.env.TAVORINE_SITE;
const RUNS = Number(process.env.RUNS || 5);
const PORT = Number(process.env.TAVORINE_BENCH_PORT || 8091);
// The phone's device scale (3); 1 shows how much of a frame's time is the filling of pixels.
const SCALE = Number(process.env.SCALE || 3);
const BASE = `http://127.0.0.1:${PORT}/`;
const STOCK = [0.92, 0.06];
const NEW_GAME = [0.157, 0.969];
const ABANDON = [0.7, 0.53];

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = sorted.length >> 1;
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};
const mb = (bytes) => (bytes / (1024 * 1024)).toFixed(1);

// Frames per second over the frames drawn, the longest gap between a frame that asked for the
// next one at once and that next one (waits for a timer are no frames late), and the longest time
// one frame's work took.
function frameFigures(log) {
  const shown = log.filter(([, , drawn]) => drawn);
  if (shown.length < 2) return { fps: 0, longestGap: 0, longestWork: 0, frames: shown.length };
  let longestGap = 0;
  for (let i = 1; i < log.length; ++i) {
    if (log[i - 1][3]) longestGap = Math.max(longestGap, log[i][0] - log[i - 1][0]);
  }
  const span = shown[shown.length - 1][0] - shown[0][0];
  return {
    fps: ((shown.length - 1) * 1000) / span,
    longestGap,
    longestWork: Math.max(...log.map(([, work]) => work)),
    frames: shown.length,
  };
}

async function memory(page, cdp) {
  const wasm = await page.evaluate(() => Module.HEAPU8.buffer.byteLength);
  const { metrics } = await cdp.send("Performance.getMetrics");
  const js = metrics.find((m) => m.name === "JSHeapTotalSize").value;
  return { wasm, js, total: wasm + js };
}

async function taskSeconds(cdp) {
  const { metrics } = await cdp.send("Performance.getMetrics");
  return metrics.find((m) => m.name === "TaskDuration").value;
}

async function oneRun(browser) {
  const session = await openPage(browser);
  const { page } = session;
  if (SCALE !== 3) await page.setViewport({ ...PHONE, deviceScaleFactor: SCALE });
  const cdp = await page.createCDPSession();
  await cdp.send("Performance.enable");
  await cdp.send("Network.enable");
  await cdp.send("Network.setCacheDisabled", { cacheDisabled: true });
  let transferred = 0;
  cdp.on("Network.loadingFinished", (event) => (transferred += event.encodedDataLength));
  await page.evaluateOnNewDocument(() => (window.tavorineFrameLog = []));

  await page.goto(BASE, { waitUntil: "load" });
  await page.waitForFunction(() => Module.firstShownAt !== null, { timeout: 20000 });
  const firstFrame = await page.evaluate(() => Module.firstShownAt);
  await settle(page);
  const sent = transferred;

  const idleStart = await taskSeconds(cdp);
  const idleFrames = await page.evaluate(() => Module.framesRun);
  await sleep(5000);
  const idleCpu = (await taskSeconds(cdp)) - idleStart;
  const framesWhileIdle = (await page.evaluate(() => Module.framesRun)) - idleFrames;

  // A move first, so that "New game" asks; the deal's frames are those after the answer.
  await tap(page, ...STOCK);
  await settle(page);
  await tap(page, ...NEW_GAME);
  await settle(page);
  await page.evaluate(() => (Module.frameLog = []));
  await tap(page, ...ABANDON);
  await settle(page);
  const deal = frameFigures(await page.evaluate(() => Module.frameLog));
  const afterDeal = await memory(page, cdp);

  await page.goto(BASE + "?win-at-frame=30", { waitUntil: "load" });
  await settle(page, 1500, 60000);
  const log = await page.evaluate(() => Module.frameLog);
  const celebration = frameFigures(log.slice(30));
  const afterCelebration = await memory(page, cdp);

  // A second visit with no network: the site kept by its worker, the saved game from storage.
  await page.evaluate(async () => {
    await navigator.serviceWorker.ready;
    while (!navigator.serviceWorker.controller) await new Promise((resolve) => setTimeout(resolve, 50));
  });
  await cdp.send("Network.setCacheDisabled", { cacheDisabled: false });
  // The page's offline mode does not reach its worker: the server goes away for the visit.
  await page.setOfflineMode(true);
  server.closeAllConnections();
  await new Promise((resolve) => server.close(resolve));
  await page.goto(BASE, { waitUntil: "load" });
  await page.waitForFunction(() => Module.firstShownAt !== null, { timeout: 20000 });
  const offlineFirstFrame = await page.evaluate(() => Module.firstShownAt);
  server = await startServer(SITE, PORT);
  await session.context.close();
  return { firstFrame, transferred: sent, idleCpu, framesWhileIdle, deal, afterDeal, celebration, afterCelebration,
           offlineFirstFrame };
}

function siteSizes(folder) {
  let raw = 0, gzip = 0, brotli = 0;
  for (const entry of readdirSync(folder, { withFileTypes: true })) {
    const file = path.join(folder, entry.name);
    if (entry.isDirectory()) {
      const inner = siteSizes(file);
      raw += inner.raw;
      gzip += inner.gzip;
      brotli += inner.brotli;
      continue;
    }
    const bytes = readFileSync(file);
    raw += bytes.length;
    gzip += gzipSync(bytes, { level: 9 }).length;
    brotli += brotliCompressSync(bytes).length;
  }
  return { raw, gzip, brotli };
}

let server = await startServer(SITE, PORT);
const browser = await launchBrowser();
const runs = [];
try {
  for (let i = 0; i < RUNS; ++i) runs.push(await oneRun(browser));
} finally {
  await browser.close();
  server.close();
}
const sizes = siteSizes(SITE);
const pick = (f) => runs.map(f);
const row = (name, values, unit, digits = 1) =>
  console.log(`${name.padEnd(46)} median ${median(values).toFixed(digits).padStart(8)} ${unit}   ` +
              `(min ${Math.min(...values).toFixed(digits)}, max ${Math.max(...values).toFixed(digits)})`);
console.log(`browser build, headless Chromium 390x844 at scale ${SCALE}, ${RUNS} runs, empty cache each`);
console.log(`site: ${mb(sizes.raw)} MB as built, ${mb(sizes.gzip)} MB gzip, ${mb(sizes.brotli)} MB brotli`);
row("navigation -> first frame", pick((r) => r.firstFrame), "ms", 0);
row("second visit, no network -> first frame", pick((r) => r.offlineFirstFrame), "ms", 0);
row("bytes transferred (gzip server)", pick((r) => r.transferred / (1024 * 1024)), "MB", 2);
row("deal: frames per second", pick((r) => r.deal.fps), "fps");
row("deal: longest gap between frames", pick((r) => r.deal.longestGap), "ms");
row("deal: longest frame's work", pick((r) => r.deal.longestWork), "ms");
row("celebration: frames per second", pick((r) => r.celebration.fps), "fps");
row("celebration: longest gap between frames", pick((r) => r.celebration.longestGap), "ms");
row("celebration: longest frame's work", pick((r) => r.celebration.longestWork), "ms");
row("memory after a deal (wasm + JS heap)", pick((r) => r.afterDeal.total / (1024 * 1024)), "MB");
row("memory after a celebration (wasm + JS heap)", pick((r) => r.afterCelebration.total / (1024 * 1024)), "MB");
row("idle 5 s: frames run", pick((r) => r.framesWhileIdle), "frames", 0);
row("idle 5 s: processor time of the page", pick((r) => r.idleCpu * 1000), "ms", 1);
