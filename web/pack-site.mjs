// The built site's last step (make web): the service worker, named for this build, and the
// compressed copies that a host sends to browsers that take them.
//   node pack-site.mjs SITE_FOLDER SERVICE_WORKER_SOURCE
// - SITE/sw.js: the service worker source after one line that names the build (a hash of every
//   file of the site) and lists the files it keeps for offline play;
// - FILE.br and FILE.gz beside every file worth compressing (not the PNGs, compressed already).
// Compressing is deterministic (no times in the gzip header), so the same site packs the same.
import { createHash } from "node:crypto";
import { readdirSync, readFileSync, writeFileSync } from "node:fs";
import { join, relative, sep } from "node:path";
import { brotliCompressSync, constants, gzipSync } from "node:zlib";

const [site, workerSource] = process.argv.slice(2);
if (!site || !workerSource) {
  console.error("usage: node pack-site.mjs SITE_FOLDER SERVICE_WORKER_SOURCE");
  process.exit(2);
}

const compressed = /\.(br|gz)$/;
const worthCompressing = /\.(html|js|mjs|wasm|data|json|webmanifest|wav|txt|svg)$/;
const kMinimumBytes = 1024;

function siteFiles(folder) {
  const files = [];
  for (const entry of readdirSync(folder, { withFileTypes: true })) {
    const path = join(folder, entry.name);
    if (entry.isDirectory()) files.push(...siteFiles(path));
    else if (entry.isFile() && !compressed.test(entry.name)) files.push(path);
  }
  return files;
}

const files = siteFiles(site)
  .map((path) => relative(site, path).split(sep).join("/"))
  .filter((name) => name !== "sw.js")
  .sort();
const hash = createHash("sha256");
for (const name of files) hash.update(name).update("\0").update(readFileSync(join(site, name))).update("\0");
const version = hash.digest("hex").slice(0, 16);

// The page itself is kept under "./", the address it is opened at.
const kept = files.map((name) => (name === "index.html" ? "./" : name));
const header = `const build = ${JSON.stringify({ version, files: kept })};\n`;
writeFileSync(join(site, "sw.js"), header + readFileSync(workerSource, "utf8"));

let raw = 0;
let gzipped = 0;
let brotli = 0;
for (const name of [...files, "sw.js"]) {
  const path = join(site, name);
  const bytes = readFileSync(path);
  raw += bytes.length;
  if (!worthCompressing.test(name) || bytes.length < kMinimumBytes) {
    gzipped += bytes.length;
    brotli += bytes.length;
    continue;
  }
  const gz = gzipSync(bytes, { level: 9 });
  const br = brotliCompressSync(bytes, {
    params: { [constants.BROTLI_PARAM_QUALITY]: 11, [constants.BROTLI_PARAM_SIZE_HINT]: bytes.length },
  });
  writeFileSync(`${path}.gz`, gz);
  writeFileSync(`${path}.br`, br);
  gzipped += gz.length;
  brotli += br.length;
}
const mb = (n) => (n / 1e6).toFixed(2);
console.log(`site ${version}: ${files.length + 1} files, ${mb(raw)} MB, ${mb(gzipped)} MB gzip, ${mb(brotli)} MB brotli`);
