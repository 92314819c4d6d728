// Finishes the site in OUT after the program's files (tavorine.js, tavorine.wasm) and its icons
// (icons/tavorine-*.png) are there: names the build after what it serves, and writes the page,
// the web app manifest and the service worker for that build.
//
// Usage: node web/finish-site.mjs OUT
//
// The build's name is a hash of every file the site serves, so that two different sites never
// share a name (nor a cache) and the same files always give the same one. The page asks for the
// program's files under that name (tavorine.js?v=NAME), so that a page of one build never runs
// files of another, whichever cache or server they come from.
import { createHash } from "node:crypto";
import { readdirSync, readFileSync, writeFileSync } from "node:fs";
import path from "node:path";
import { fileURLToPath } from "node:url";

const here = path.dirname(fileURLToPath(import.meta.url));
const out = process.argv[2];
if (!out) {
  console.error("usage: node web/finish-site.mjs OUT");
  process.exit(2);
}

// The felt under the cards, and the page around the board.
const FELT = "#176b38";
const PAGE = "#0b5a2e";

// Width and height from a PNG file's header.
function pngSize(file) {
  const data = readFileSync(file);
  if (data.length < 24 || data.toString("latin1", 12, 16) !== "IHDR") throw new Error(`${file} is not a PNG file`);
  return [data.readUInt32BE(16), data.readUInt32BE(20)];
}

const icons = readdirSync(path.join(out, "icons"))
  .filter((name) => /^tavorine-(maskable-)?\d+\.png$/.test(name))
  .sort((a, b) => a.localeCompare(b, "en", { numeric: true }))
  .map((name) => {
    const [width, height] = pngSize(path.join(out, "icons", name));
    if (width !== height) throw new Error(`icons/${name} is not square`);
    return { name, size: width, maskable: name.includes("maskable") };
  });
const ask = (size, maskable) => {
  const icon = icons.find((i) => i.size === size && i.maskable === maskable);
  if (!icon) throw new Error(`no ${maskable ? "maskable " : ""}icon of ${size} pixels in ${out}/icons`);
  return `icons/${icon.name}`;
};
for (const size of [192, 512]) {
  ask(size, false);
  ask(size, true);
}

const manifest = {
  id: "./",
  name: "Tavorine",
  short_name: "Tavorine",
  description: "Klondike patience: draw, build and bring every card home.",
  lang: "en",
  start_url: "./",
  scope: "./",
  display: "standalone",
  orientation: "portrait",
  theme_color: PAGE,
  background_color: FELT,
  categories: ["games"],
  icons: icons
    .filter((icon) => icon.size >= 48)
    .map((icon) => ({
      src: `icons/${icon.name}`,
      sizes: `${icon.size}x${icon.size}`,
      type: "image/png",
      purpose: icon.maskable ? "maskable" : "any",
    })),
};
const manifestText = JSON.stringify(manifest, null, 2) + "\n";

const page = readFileSync(path.join(here, "index.html"), "utf8");
const worker = readFileSync(path.join(here, "service-worker.js"), "utf8");
const served = ["tavorine.js", "tavorine.wasm", ...icons.map((icon) => `icons/${icon.name}`)];

const hash = createHash("sha256");
for (const [name, text] of [["index.html", page], ["service-worker.js", worker], ["manifest.webmanifest", manifestText]]) {
  hash.update(`${name}\0${text}\0`);
}
for (const name of served) {
  hash.update(`${name}\0`);
  hash.update(readFileSync(path.join(out, name)));
  hash.update("\0");
}
const build = hash.digest("hex").slice(0, 16);

// What the worker keeps for the build: the page, and every file it asks for by that name.
const versioned = (name) => `${name}?v=${build}`;
const files = ["index.html", versioned("tavorine.js"), versioned("tavorine.wasm"), versioned("manifest.webmanifest"),
  ...icons.map((icon) => `icons/${icon.name}`)];
const fill = (text) =>
  text.replaceAll("@BUILD@", build).replaceAll("@FILES@", JSON.stringify(files)).replaceAll("@PAGE@", PAGE);

writeFileSync(path.join(out, "manifest.webmanifest"), manifestText);
writeFileSync(path.join(out, "index.html"), fill(page));
writeFileSync(path.join(out, "service-worker.js"), fill(worker));
console.error(`finish-site: build ${build}, ${icons.length} icons`);
