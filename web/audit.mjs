// Lighthouse's mobile audit of the built site (make web-audit): a phone's CPU (four times slower)
// on a slow 4G network, simulated. Serves build/web/site on localhost, runs Lighthouse RUNS times
// (default 3) against Chromium from PATH (or CHROME_PATH), each in a fresh profile, and prints
// every run, the median and the spread of each category score and of total blocking time, speed
// index and largest contentful paint. Exits 1 when a median misses its goal. A benchmark, not a
// test: the figures move with the machine's load, printed beside them.
//   node audit.mjs [RUNS]
// The last run's report is kept as build/web/lighthouse.html (and .json), and its trace as
// build/web/lighthouse-trace.json (node trace.mjs --from FILE lists what blocked in it).
import { mkdirSync, writeFileSync } from "node:fs";
import { loadavg } from "node:os";
import { join } from "node:path";

import * as chromeLauncher from "chrome-launcher";
import lighthouse from "lighthouse";

import { chromiumPath, root, site } from "./harness.mjs";
import { startServer } from "./serve.mjs";

const runs = Number(process.argv[2] || 3);
if (!Number.isInteger(runs) || runs < 1) throw new Error(`RUNS must be a whole number of 1 or more, not ${process.argv[2]}`);

// What is measured, how it reads, and its goal: scores (0..100) at least, times (ms) at most.
const figures = [
  { name: "performance", score: "performance", atLeast: 90 },
  { name: "accessibility", score: "accessibility", atLeast: 100 },
  { name: "best practices", score: "best-practices", atLeast: 100 },
  { name: "SEO", score: "seo", atLeast: 100 },
  { name: "total blocking time", audit: "total-blocking-time", atMost: 300 },
  { name: "speed index", audit: "speed-index", atMost: 3400 },
  { name: "largest contentful paint", audit: "largest-contentful-paint", atMost: 2000 },
];

function read(report, figure) {
  if (figure.score) return Math.round(report.categories[figure.score].score * 100);
  return report.audits[figure.audit].numericValue;
}

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = Math.floor(sorted.length / 2);
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
}

const shown = (figure, value) => (figure.score ? String(Math.round(value)) : `${Math.round(value)} ms`);
const load = () => loadavg().map((n) => n.toFixed(2)).join(" ");

process.env.CHROME_PATH ||= chromiumPath();
const server = await startServer(site);
const url = `http://localhost:${server.address().port}/`;
const reports = [];
try {
  for (let run = 1; run <= runs; ++run) {
    const chrome = await chromeLauncher.launch({
      chromeFlags: ["--headless=new", "--no-sandbox", "--use-gl=swiftshader", "--enable-unsafe-swiftshader"],
    });
    try {
      const loadBefore = load();
      const result = await lighthouse(url, { port: chrome.port, output: ["html", "json"], logLevel: "error" });
      const report = result.lhr;
      if (report.runtimeError) throw new Error(`run ${run}: ${report.runtimeError.code}: ${report.runtimeError.message}`);
      for (const warning of report.runWarnings) console.log(`run ${run}: ${warning}`);
      reports.push(report);
      console.log(`run ${run} (load average ${loadBefore}): ` +
                  figures.map((f) => `${f.name} ${shown(f, read(report, f))}`).join(", "));
      if (run === runs) {
        const out = join(root, "build", "web");
        mkdirSync(out, { recursive: true });
        writeFileSync(join(out, "lighthouse.html"), result.report[0]);
        writeFileSync(join(out, "lighthouse.json"), result.report[1]);
        writeFileSync(join(out, "lighthouse-trace.json"), JSON.stringify(result.artifacts.Trace));
      }
    } finally {
      await chrome.kill();
    }
  }
} finally {
  server.close();
}

console.log(`\nmedian of ${runs} run${runs > 1 ? "s" : ""} (load average now ${load()}):`);
let missed = 0;
for (const figure of figures) {
  const values = reports.map((report) => read(report, figure));
  const value = median(values);
  const met = figure.score ? value >= figure.atLeast : value <= figure.atMost;
  if (!met) ++missed;
  const goal = figure.score ? `goal ${figure.atLeast} or more` : `goal ${figure.atMost} ms or less`;
  const spread = `${shown(figure, Math.min(...values))} to ${shown(figure, Math.max(...values))}`;
  console.log(`  ${figure.name.padEnd(25)} ${shown(figure, value).padStart(8)}   (${spread}; ${goal})${met ? "" : "  MISSED"}`);
}
const failing = reports.at(-1).audits;
if (missed) {
  // What the last run blamed, so that a miss says where to look.
  for (const id of ["bootup-time", "mainthread-work-breakdown", "long-tasks", "total-byte-weight"]) {
    if (failing[id]?.displayValue) console.log(`  ${failing[id].title}: ${failing[id].displayValue}`);
  }
  console.log(`${missed} goal${missed > 1 ? "s" : ""} missed; the last report is build/web/lighthouse.html`);
}
process.exit(missed ? 1 : 0);
