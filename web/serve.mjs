// A small static server for the built site (make serve), also started by the browser test.
//   node serve.mjs [FOLDER] [PORT]     default: ../build/web/site on port 8080, on localhost only
// Like any real host, it sends the compressed copy the build wrote beside a file (FILE.br, then
// FILE.gz) when the browser takes that encoding, and answers a copy the browser already holds
// with 304 (Not Modified).
import { createReadStream, statSync } from "node:fs";
import { createServer } from "node:http";
import { extname, join, normalize, resolve, sep } from "node:path";
import { fileURLToPath } from "node:url";

const types = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".mjs": "text/javascript; charset=utf-8",
  ".wasm": "application/wasm",
  ".data": "application/octet-stream",
  ".webmanifest": "application/manifest+json",
  ".png": "image/png",
  ".json": "application/json",
  ".wav": "audio/wav",
};

// The build's compressed copies, best first.
const encodings = [
  { name: "br", suffix: ".br" },
  { name: "gzip", suffix: ".gz" },
];

/** The encodings an Accept-Encoding header takes (q=0 refuses one; "*" takes any not named). */
export function acceptedEncodings(header) {
  const named = new Map();
  for (const part of String(header || "").split(",")) {
    const [token, ...params] = part.trim().toLowerCase().split(";");
    if (!token) continue;
    const q = params.map((p) => /^\s*q=([0-9.]+)\s*$/.exec(p)).find(Boolean);
    named.set(token, q ? Number(q[1]) : 1);
  }
  const wildcard = named.get("*");
  return new Set(
    encodings.map((e) => e.name).filter((name) => (named.has(name) ? named.get(name) > 0 : wildcard > 0)),
  );
}

function regularFileSize(path) {
  try {
    const stats = statSync(path);
    return stats.isFile() ? stats : null;
  } catch {
    return null;
  }
}

/** Serves `root` on 127.0.0.1:`port` (0: any free port); resolves to the server once it listens. */
export function startServer(root, port = 0) {
  const base = resolve(root);
  const server = createServer((request, response) => {
    let path;
    try {
      path = decodeURIComponent(new URL(request.url, "http://localhost").pathname);
    } catch {
      path = null;  // a malformed escape
    }
    const file = path === null ? null : normalize(join(base, path.endsWith("/") ? path + "index.html" : path));
    const stats = file && file.startsWith(base + sep) ? regularFileSize(file) : null;
    if (!stats || (request.method !== "GET" && request.method !== "HEAD")) {
      response.writeHead(stats ? 405 : 404, { "Content-Type": "text/plain" });
      response.end(stats ? "GET or HEAD only\n" : "not found\n");
      return;
    }
    // A compressed copy counts only when it is not older than its file.
    const accepted = acceptedEncodings(request.headers["accept-encoding"]);
    const hasCopies = encodings.some((e) => regularFileSize(file + e.suffix));
    let sent = { path: file, stats, encoding: null };
    for (const encoding of encodings) {
      const copy = accepted.has(encoding.name) ? regularFileSize(file + encoding.suffix) : null;
      if (copy && copy.mtimeMs >= stats.mtimeMs) {
        sent = { path: file + encoding.suffix, stats: copy, encoding: encoding.name };
        break;
      }
    }
    const tag = `"${sent.stats.size.toString(16)}-${Math.floor(sent.stats.mtimeMs).toString(16)}${sent.encoding ? "-" + sent.encoding : ""}"`;
    const headers = {
      "Content-Type": types[extname(file)] || "application/octet-stream",
      "Cache-Control": "no-cache",
      ETag: tag,
    };
    if (hasCopies) headers.Vary = "Accept-Encoding";
    if (sent.encoding) headers["Content-Encoding"] = sent.encoding;
    const held = String(request.headers["if-none-match"] || "").split(",").map((t) => t.trim().replace(/^W\//, ""));
    if (held.includes(tag)) {
      response.writeHead(304, headers);
      response.end();
      return;
    }
    headers["Content-Length"] = sent.stats.size;
    response.writeHead(200, headers);
    if (request.method === "HEAD") response.end();
    else createReadStream(sent.path).pipe(response);
  });
  return new Promise((resolveServer, reject) => {
    server.once("error", reject);
    server.listen(port, "127.0.0.1", () => resolveServer(server));
  });
}

if (process.argv[1] && resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  const here = fileURLToPath(new URL(".", import.meta.url));
  const root = process.argv[2] || join(here, "..", "build", "web", "site");
  const port = Number(process.argv[3] || 8080);
  const server = await startServer(root, port);
  console.log(`Horde Highway at http://localhost:${server.address().port}/ (Ctrl+C stops)`);
}
