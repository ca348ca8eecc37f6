// The web build's figures, in headless Chromium with SwiftShader on a 390 x 844 touch page (a
// phone's; --scale N for N device pixels per CSS pixel, default 1):
// - the size of the site as sent (gzip, and brotli, which the server prefers);
// - the time from the start of the page's load until the game runs (files loaded, program
//   started), until the home screen shows (the first frame with the home panel) and until its
//   play control shows (which the screen brings in after 0.8 s), from localhost;
// - frame times on level 10 while steering, once at the machine's speed and once with the page's
//   CPU slowed four times (Emulation.setCPUThrottlingRate, as Lighthouse's phone is): the spacing
//   of animation frames measured in the page, the late ones (over 20 ms apart: a refresh missed;
//   the goal is 5% or less), the pictures shown per second (a GPU slower than the frames shows
//   fewer), and the time each frame takes to run the game (the page's own count), p50 and p99.
//   node measure.mjs [SECONDS] [--steer cdp|page|none] [--scale N] [--rates 1,4] [--horde N] [--size WxH]
// --horde N plays the horde road instead (the page's ?horde=N: about N zombies awake in view, as
// `horde-highway bench render --zombies-in-view N` drives it), with both guns and a tank that lasts;
// --size WxH another page than the phone's (540x960: the bench's picture).
// SECONDS of driving (default 6: the tank of level 10 lasts about 8 s). The steering finger moves
// every frame: by default through the DevTools protocol, as a real touch screen would (a round
// trip to the browser per move, which costs the page frames of its own); `page` moves it with
// touch events made in the page (no round trips); `none` holds it still.
import { readdirSync, readFileSync, statSync } from "node:fs";
import { join } from "node:path";

import { openGame, site } from "./harness.mjs";

const args = process.argv.slice(2);
const option = (name, fallback) => {
  const at = args.indexOf(name);
  return at >= 0 ? args.splice(at, 2)[1] : fallback;
};
const steer = option("--steer", "cdp");
if (!["cdp", "page", "none"].includes(steer)) throw new Error(`--steer cdp, page or none, not ${steer}`);
const scale = Number(option("--scale", 1));
const rates = option("--rates", "1,4").split(",").map(Number);
const horde = Number(option("--horde", 0));
const road = horde > 0 ? `the horde road (${horde} zombies in view)` : "level 10";
const [width, height] = option("--size", "390x844").split("x").map(Number);
// What is left once every option is taken: SECONDS.
const seconds = Number(args[0] || 6);
if (!(seconds > 0) || args.length > 1) throw new Error(`SECONDS must be a number above 0, not ${args.join(" ")}`);
const phone = { width, height, deviceScaleFactor: scale };
const kLateMs = 20;
const kLateShareGoal = 5;  // percent

function percentile(values, p) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.ceil((p / 100) * sorted.length) - 1)];
}

// In the page from its first script on: when the home panel and the play control first show.
function watchHome() {
  window.hordeTimes = {};
  const look = () => {
    const state = window.hordeState && window.hordeState();
    if (state && !window.hordeTimes.running) window.hordeTimes.running = performance.now();
    if (state && state.panels && state.panels.home && !window.hordeTimes.home) window.hordeTimes.home = performance.now();
    if (state && state.buttons && state.buttons.PlayButton) window.hordeTimes.play = performance.now();
    else requestAnimationFrame(look);
  };
  requestAnimationFrame(look);
}

// The finger through touch events made in the page, a move each animation frame.
function steerInPage() {
  const canvas = document.getElementById("canvas");
  let t = 0;
  let id = 0;
  const move = () => {
    const point = new Touch({ identifier: 1, target: canvas, clientX: 195 + 130 * Math.sin(t), clientY: 700 });
    const init = { touches: [point], targetTouches: [point], changedTouches: [point], bubbles: true, cancelable: true };
    canvas.dispatchEvent(new TouchEvent("touchmove", init));
    t += 0.05;
    id = requestAnimationFrame(move);
  };
  id = requestAnimationFrame(move);
  window.hordeSteering = { stop: () => cancelAnimationFrame(id) };
}


/** What the site sends: every file, as is and in its compressed copies (beside it, .gz and .br). */
function siteSizes(folder) {
  const total = { bytes: 0, gzip: 0, brotli: 0 };
  for (const entry of readdirSync(folder, { withFileTypes: true, recursive: true })) {
    const path = join(entry.parentPath ?? entry.path, entry.name);
    if (!entry.isFile() || /\.(br|gz)$/.test(entry.name)) continue;
    const bytes = statSync(path).size;
    const copy = (suffix) => {
      try {
        return statSync(path + suffix).size;
      } catch {
        return bytes;  // sent as it is
      }
    };
    total.bytes += bytes;
    total.gzip += copy(".gz");
    total.brotli += copy(".br");
  }
  return total;
}

/** Loads the page, plays level 10 for SECONDS with the page's CPU slowed `rate` times. */
async function measure(rate) {
  const game = await openGame(phone);
  const { page } = game;
  try {
    // Level 10 from the store, as a player who got there would have it; on the horde road, both
    // guns and the slowest thirst the store takes.
    const entries = horde > 0
      ? { GunIdx: { type: "int", value: 1 }, FuelSpeed: { type: "float", value: 0.01 } }
      : { Level: { type: "int", value: 10 } };
    const store = { version: 1, entries };
    await page.addInitScript((text) => {
      if (!sessionStorage.getItem("measured")) localStorage.setItem("horde-highway/prefs.json", text);
      sessionStorage.setItem("measured", "1");
    }, JSON.stringify(store));
    await page.addInitScript(watchHome);
    await page.goto(horde > 0 ? `${game.url}?horde=${horde}` : game.url);
    await game.homeShown();
    // The page's own look may come a frame after the harness's.
    await page.waitForFunction(() => window.hordeTimes.play);
    const times = await page.evaluate(() => window.hordeTimes);

    await game.cdp.send("Emulation.setCPUThrottlingRate", { rate });
    const playing = await game.tapPlay();
    if (horde === 0 && playing.level !== 10) throw new Error(`expected level 10, playing ${playing.level}`);
    await page.waitForTimeout(1500);  // the fade back from black
    await page.evaluate(() => {
      window.hordeFrames = [];
      const tick = (now) => {
        window.hordeFrames.push(now);
        requestAnimationFrame(tick);
      };
      requestAnimationFrame(tick);
    });
    const start = await game.state();
    // Steer from side to side as a player does, a move every frame or so.
    await game.finger("touchStart", 195, 700);
    const carX = [];  // where the car is, sampled now and then: it follows the finger
    if (steer === "cdp") {
      const end = Date.now() + seconds * 1000;
      for (let move = 0; Date.now() < end; ++move) {
        await game.finger("touchMove", 195 + 130 * Math.sin(move * 0.05), 700);
        await page.waitForTimeout(16);
        if (move % 30 === 0) carX.push((await game.state()).carX);
      }
    } else {
      if (steer === "page") await page.evaluate(steerInPage);
      const end = Date.now() + seconds * 1000;
      while (Date.now() < end) {
        await page.waitForTimeout(500);
        carX.push((await game.state()).carX);
      }
      await page.evaluate(() => window.hordeSteering && window.hordeSteering.stop());
    }
    await game.finger("touchEnd");
    const frames = await page.evaluate(() => window.hordeFrames);
    const state = await game.state();
    await game.cdp.send("Emulation.setCPUThrottlingRate", { rate: 1 });
    await page.screenshot({ path: join(site, "..", `measure-${horde > 0 ? `horde${horde}` : "level10"}-cpu${rate}x.png`) });

    const spacing = frames.slice(1).map((t, i) => t - frames[i]);
    if (spacing.length < 2) throw new Error(`${spacing.length} frame spacings measured in ${seconds} s of driving`);
    const span = (frames[frames.length - 1] - frames[0]) / 1000;
    const late = spacing.filter((ms) => ms > kLateMs).length;
    return {
      rate, times, state, carX, late, spacing, span,
      fps: spacing.length / span,
      pictures: state.pictures ? (state.pictures.shown - start.pictures.shown) / span : NaN,  // an older page counts none
    };
  } finally {
    await game.close();
  }
}

const mb = (n) => (n / 1e6).toFixed(2);
const size = siteSizes(site);
console.log(`site: ${mb(size.bytes)} MB, ${mb(size.gzip)} MB gzip, ${mb(size.brotli)} MB brotli`);
console.log(`a ${phone.width} x ${phone.height} page at ${scale} device pixel${scale === 1 ? "" : "s"} per CSS pixel, steering by ${steer}`);
for (const rate of rates) {
  const run = await measure(rate);
  const cpu = rate === 1 ? "the CPU as it is" : `the page's CPU ${rate} times slower`;
  console.log(`\n${road} with ${cpu}:`);
  console.log(`  the game runs ${run.times.running.toFixed(0)} ms after the load began, the home screen shows at ` +
              `${run.times.home.toFixed(0)} ms, its play control at ${run.times.play.toFixed(0)} ms (CPU as it is)`);
  console.log(`  level ${run.state.level} in state ${run.state.state}: ${run.spacing.length} frames in ${run.span.toFixed(1)} s, ` +
              `${run.fps.toFixed(1)} fps, ${run.pictures.toFixed(1)} pictures shown a second`);
  console.log(`  car x from ${Math.min(...run.carX).toFixed(2)} to ${Math.max(...run.carX).toFixed(2)}`);
  const share = (100 * run.late) / run.spacing.length;
  console.log(`  frame spacing: p50 ${percentile(run.spacing, 50).toFixed(2)} ms, p99 ${percentile(run.spacing, 99).toFixed(2)} ms; ` +
              `late (over ${kLateMs} ms): ${run.late} of ${run.spacing.length}, ${share.toFixed(1)}% ` +
              `(goal ${kLateShareGoal}% or less${share <= kLateShareGoal ? "" : ": MISSED"})`);
  if (process.env.HORDE_LATE_FRAMES) {
    console.log(`  late: ${run.spacing.map((ms, i) => (ms > kLateMs ? `${i}:${ms.toFixed(0)}` : "")).filter(Boolean).join(" ")}`);
  }
  console.log(`  game work per frame (last ${run.state.work.frames} frames): p50 ${run.state.work.p50.toFixed(2)} ms, ` +
              `p99 ${run.state.work.p99.toFixed(2)} ms`);
}
