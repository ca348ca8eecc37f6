// What blocks the page's main thread while it loads: a Chromium trace from the start of the load
// until SECONDS (default 4) after the home screen's play control shows, and a list of every task
// on the page's main thread longer than LONG ms (default 12: what Lighthouse's phone, four times
// slower, counts as a long task), each with what ran in it: the trace's own events and, from the
// CPU profile's samples, the functions that took most of it (the module's functions have names
// when it is linked with --profiling-funcs). The whole trace is kept as build/web/trace.json
// (DevTools' Performance panel opens it).
// The page is the phone of Lighthouse's mobile audit (412 x 823 at 1.75), or with --desktop the
// browser test's 540 x 960.
// --gpu adds the GPU process's events to the trace (and slows every frame). --from FILE reads a
// trace taken before instead (Lighthouse's, say: make web-audit keeps its last).
//   node trace.mjs [SECONDS] [--long MS] [--desktop] [--gpu] [--from FILE]
// (HORDE_WEB_SITE=FOLDER traces another build's site)
import { existsSync, readFileSync, writeFileSync } from "node:fs";
import { join } from "node:path";

import { lighthousePhone, openGame, root, site } from "./harness.mjs";

const args = process.argv.slice(2);
const option = (name, fallback) => {
  const at = args.indexOf(name);
  return at >= 0 ? args.splice(at, 2)[1] : fallback;
};
const long = Number(option("--long", 12));
const seconds = Number(args.find((a) => /^[0-9.]+$/.test(a)) || 4);

const categories = [
  "devtools.timeline", "disabled-by-default-devtools.timeline", "toplevel", "v8", "v8.execute", "v8.wasm",
  "blink.user_timing", "loading", "disabled-by-default-v8.cpu_profiler",
];
// The GPU process's own events (what a commit waits for), at a cost to every frame.
if (args.includes("--gpu")) categories.push("gpu", "gpu.angle", "gpu.service", "disabled-by-default-gpu.service");

let events;
const from = option("--from", null);
if (from) {
  events = JSON.parse(readFileSync(from, "utf8")).traceEvents;
} else {
  const game = await openGame(args.includes("--desktop") ? undefined : lighthousePhone);
  const { page } = game;
  try {
    await page.context().browser().startTracing(page, { categories });
    const started = Date.now();
    await page.goto(game.url);
    await game.homeShown();
    const home = Date.now() - started;
    await page.waitForTimeout(seconds * 1000);
    events = JSON.parse((await page.context().browser().stopTracing()).toString()).traceEvents;
    writeFileSync(join(root, "build", "web", "trace.json"), JSON.stringify({ traceEvents: events }));
    console.log(`home screen after ${home} ms; ${events.length} trace events in build/web/trace.json`);
  } finally {
    await game.close();
  }
}

// The page's main thread: the renderer's CrRendererMain that ran the game's script.
const threads = events.filter((e) => e.ph === "M" && e.name === "thread_name" && e.args.name === "CrRendererMain");
const busiest = threads
  .map((t) => ({ pid: t.pid, tid: t.tid, n: events.filter((e) => e.pid === t.pid && e.tid === t.tid).length }))
  .sort((a, b) => b.n - a.n)[0];
const mine = events.filter((e) => e.pid === busiest.pid && e.tid === busiest.tid && e.ph === "X" && e.dur !== undefined);
// Top-level tasks only: a task's own RunTask events nest inside it.
const tasks = [];
for (const e of mine.filter((e) => e.name === "ThreadControllerImpl::RunTask" || e.name === "RunTask").sort((a, b) => a.ts - b.ts || b.dur - a.dur)) {
  const last = tasks[tasks.length - 1];
  if (!last || e.ts >= last.ts + last.dur) tasks.push(e);
}
const origin = (events.find((e) => e.name === "navigationStart" && e.pid === busiest.pid) || tasks[0]).ts;

// The CPU profile of the main thread: samples with their stacks, on the same clock as the events.
const nodes = new Map();
const samples = [];
const profile = events.find((e) => e.name === "Profile" && e.pid === busiest.pid && e.tid === busiest.tid);
if (profile) {
  let ts = profile.args.data.startTime;
  for (const chunk of events.filter((e) => e.name === "ProfileChunk" && e.pid === busiest.pid && e.id === profile.id)) {
    const data = chunk.args.data;
    for (const node of data.cpuProfile?.nodes || []) nodes.set(node.id, node);
    (data.cpuProfile?.samples || []).forEach((id, i) => {
      ts += data.timeDeltas[i];
      samples.push({ id, ts });
    });
  }
}
// The module's function names, from its "name" section, for the profile's wasm-function[N].
function wasmNames(file) {
  const names = new Map();
  if (!existsSync(file)) return names;
  const bytes = readFileSync(file);
  let at = 8;
  const leb = () => {
    let value = 0;
    for (let shift = 0; ; shift += 7) {
      const byte = bytes[at++];
      value += (byte & 0x7f) * 2 ** shift;
      if (byte < 0x80) return value;
    }
  };
  const text = (length) => bytes.toString("utf8", at, (at += length));
  while (at < bytes.length) {
    const id = bytes[at++];
    const end = leb() + at;
    if (id === 0 && text(leb()) === "name") {
      while (at < end) {
        const kind = bytes[at++];
        const size = leb();
        if (kind !== 1) {
          at += size;
          continue;
        }
        for (let count = leb(); count > 0; --count) names.set(leb(), text(leb()));
      }
    }
    at = end;
  }
  return names;
}
const functions = wasmNames(join(site, "horde-highway.wasm"));
const named = (name) => {
  const index = /^wasm-function\[(\d+)\]$/.exec(name);
  return index && functions.has(Number(index[1])) ? functions.get(Number(index[1])) : name;
};

// C++ names without their namespaces' noise and parameter lists.
const short = (name) => name.replaceAll("std::__2::", "").replaceAll("(anonymous namespace)::", "").replace(/\(.*$/, "");

const stack = (id) => {
  const names = [];
  for (let node = nodes.get(id); node; node = nodes.get(node.parent)) {
    const name = node.callFrame.functionName;
    if (name && !["(root)", "(program)", "(idle)", "(garbage collector)"].includes(name)) names.push(short(named(name)));
  }
  return names;
};

const ms = (us) => (us / 1000).toFixed(1);
let total = 0;
let blocking = 0;
console.log(`tasks over ${long} ms on the main thread (start, length):`);
for (const task of tasks.filter((t) => t.dur > long * 1000)) {
  total += task.dur;
  blocking += Math.max(task.dur * 4 - 50000, 0);
  const inside = mine.filter((e) => e !== task && e.ts >= task.ts && e.ts + e.dur <= task.ts + task.dur && e.dur > 1000);
  const kinds = new Map();
  for (const e of inside) {
    let name = e.name;
    if (e.name === "FunctionCall" && e.args?.data?.functionName) name += ` ${e.args.data.functionName}`;
    kinds.set(name, (kinds.get(name) || 0) + e.dur);
  }
  const top = [...kinds].sort((a, b) => b[1] - a[1]).slice(0, 5).map(([n, d]) => `${n} ${ms(d)}`);
  console.log(`  ${ms(task.ts - origin).padStart(8)} ms  ${ms(task.dur).padStart(6)} ms  ${top.join(", ")}`);
  const within = samples.filter((s) => s.ts >= task.ts && s.ts <= task.ts + task.dur);
  if (within.length) {
    const counts = new Map();
    for (const s of within) for (const name of new Set(stack(s.id))) counts.set(name, (counts.get(name) || 0) + 1);
    const heaviest = [...counts].sort((a, b) => b[1] - a[1]).slice(0, 14);
    console.log(`      ${heaviest.map(([n, c]) => `${n} ${Math.round((100 * c) / within.length)}%`).join(", ")}`);
  }
}
console.log(`${ms(total)} ms in long tasks; ${ms(blocking)} ms of blocking at four times slower`);

// The home screen's frames, after it has shown: what one costs, and how much of it is the wait
// for the picture (the commit, which reads the canvas back when the page is composited in software).
const end = tasks.length ? tasks[tasks.length - 1].ts + tasks[tasks.length - 1].dur : 0;
const frames = tasks.filter((t) => t.ts > end - (seconds * 1000 - 500) * 1000 &&
  mine.some((e) => e.name === "FireAnimationFrame" && e.ts >= t.ts && e.ts < t.ts + t.dur));
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)] || 0;
const commits = frames.map((t) => mine.filter((e) => e.name === "Commit" && e.ts >= t.ts && e.ts < t.ts + t.dur).reduce((sum, e) => sum + e.dur, 0));
const nth = (values, p) => [...values].sort((a, b) => a - b)[Math.min(values.length - 1, Math.floor((values.length * p) / 100))] || 0;
const painted = commits.filter((c) => c > 0);
console.log(`home screen: ${frames.length} animation frames in the last ${seconds - 0.5} s, median ${ms(median(frames.map((t) => t.dur)))} ms; ` +
            `${painted.length} with a commit, which took p50 ${ms(nth(painted, 50))}, p90 ${ms(nth(painted, 90))}, most ${ms(nth(painted, 100))} ms`);
