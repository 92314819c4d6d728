// A static server for the built site, on 127.0.0.1 only: `node serve.mjs DIR [PORT]`, or
// imported by the tests and the benchmark. Files go gzip-compressed when the client accepts it,
// as a web host would send them; nothing outside DIR is served.
import { createServer } from "node:http";
import { readFile, stat } from "node:fs/promises";
import { gzipSync } from "node:zlib";
import path from "node:path";

const TYPES = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".wasm": "application/wasm",
  ".json": "application/json",
  ".webmanifest": "application/manifest+json",
  ".png": "image/png",
  ".svg": "image/svg+xml",
};

// The server's setRoot(DIR) serves another folder from the next request on (a new version of the
// site at the same address).
export function startServer(root, port = 0) {
  let base = path.resolve(root);
  const compressed = new Map();
  const server = createServer(async (request, response) => {
    try {
      const url = new URL(request.url, "http://127.0.0.1");
      let name = decodeURIComponent(url.pathname);
      if (name.endsWith("/")) name += "index.html";
      const file = path.resolve(base, "." + name);
      if (file !== base && !file.startsWith(base + path.sep)) {
        response.writeHead(403).end();
        return;
      }
      if (!(await stat(file)).isFile()) throw new Error("not a file");
      const type = TYPES[path.extname(file)] || "application/octet-stream";
      let body = await readFile(file);
      const headers = { "Content-Type": type, "Cache-Control": "no-cache" };
      if (/\bgzip\b/.test(request.headers["accept-encoding"] || "")) {
        const key = file + ":" + body.length;
        if (!compressed.has(key)) compressed.set(key, gzipSync(body, { level: 9 }));
        body = compressed.get(key);
        headers["Content-Encoding"] = "gzip";
      }
      headers["Content-Length"] = body.length;
      response.writeHead(200, headers).end(body);
    } catch {
      response.writeHead(404, { "Content-Type": "text/plain" }).end("not found\n");
    }
  });
  server.setRoot = (folder) => {
    base = path.resolve(folder);
  };
  return new Promise((resolve, reject) => {
    server.once("error", reject);
    server.listen(port, "127.0.0.1", () => resolve(server));
  });
}

if (import.meta.url === `file://${process.argv[1]}`) {
  const [root, port = "8080"] = process.argv.slice(2);
  if (!root) {
    console.error("usage: node serve.mjs DIR [PORT]");
    process.exit(2);
  }
  const server = await startServer(root, Number(port));
  console.log(`Tavorine is served on http://127.0.0.1:${server.address().port}/ (Ctrl-C stops)`);
}
