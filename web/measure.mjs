// The web build's figures, in headless Chromium with SwiftShader at 540 x 960:
// - the time from the start of the page's load until the game runs (files loaded, program
//   started), until the home screen shows (the first frame with the home panel) and until its
//   play control shows (which the screen brings in after 0.8 s), from localhost;
// - the gzip-compressed size of the .wasm and the .data (and of the .js);
// - frame times on level 10 while steering: the spacing of animation frames measured in the page
//   and the time each frame takes to run the game (the page's own count), p50 and p99.
//   node measure.mjs [SECONDS] [--steer cdp|page|none]
// SECONDS of driving (default 6: the tank of level 10 lasts about 8 s). The steering finger moves
// every frame: by default through the DevTools protocol, as a real touch screen would (a round
// trip to the browser per move, which costs the page frames of its own); `page` moves it with
// touch events made in the page (no round trips); `none` holds it still.
import { readFileSync } from "node:fs";
import { join } from "node:path";
import { gzipSync } from "node:zlib";

import { openGame, site } from "./harness.mjs";

const args = process.argv.slice(2);
const steerAt = args.indexOf("--steer");
const steer = steerAt >= 0 ? args.splice(steerAt, 2)[1] : "cdp";
if (!["cdp", "page", "none"].includes(steer)) throw new Error(`--steer cdp, page or none, not ${steer}`);
const seconds = Number(args[0] || 6);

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
    const point = new Touch({ identifier: 1, target: canvas, clientX: 270 + 180 * Math.sin(t), clientY: 700 });
    const init = { touches: [point], targetTouches: [point], changedTouches: [point], bubbles: true, cancelable: true };
    canvas.dispatchEvent(new TouchEvent("touchmove", init));
    t += 0.05;
    id = requestAnimationFrame(move);
  };
  id = requestAnimationFrame(move);
  window.hordeSteering = { stop: () => cancelAnimationFrame(id) };
}

const game = await openGame();
const { page } = game;
try {
  const sizes = {};
  for (const file of ["horde-highway.wasm", "horde-highway.data", "horde-highway.js"]) {
    const bytes = readFileSync(join(site, file));
    sizes[file] = { bytes: bytes.length, gzip: gzipSync(bytes, { level: 9 }).length };
  }
  const mb = (n) => (n / 1e6).toFixed(2);
  const shipped = sizes["horde-highway.wasm"].gzip + sizes["horde-highway.data"].gzip;
  for (const [file, size] of Object.entries(sizes)) console.log(`${file}: ${mb(size.bytes)} MB, ${mb(size.gzip)} MB gzip`);
  console.log(`.wasm + .data gzip: ${mb(shipped)} MB`);

  // Level 10 from the store, as a player who got there would have it.
  const store = { version: 1, entries: { Level: { type: "int", value: 10 } } };
  await page.addInitScript((text) => {
    if (!sessionStorage.getItem("measured")) localStorage.setItem("horde-highway/prefs.json", text);
    sessionStorage.setItem("measured", "1");
  }, JSON.stringify(store));
  await page.addInitScript(watchHome);
  await page.goto(game.url);
  await game.homeShown();
  // The page's own look may come a frame after the harness's.
  await page.waitForFunction(() => window.hordeTimes.play);
  const times = await page.evaluate(() => window.hordeTimes);
  console.log(`the game runs ${times.running.toFixed(0)} ms after the load began, the home screen shows at ` +
              `${times.home.toFixed(0)} ms, its play control at ${times.play.toFixed(0)} ms`);

  const playing = await game.tapPlay();
  if (playing.level !== 10) throw new Error(`expected level 10, playing ${playing.level}`);
  await page.waitForTimeout(1500);  // the fade back from black
  await page.evaluate(() => {
    window.hordeFrames = [];
    const tick = (now) => {
      window.hordeFrames.push(now);
      requestAnimationFrame(tick);
    };
    requestAnimationFrame(tick);
  });
  // Steer from side to side as a player does, a move every frame or so.
  await game.finger("touchStart", 270, 700);
  const carX = [];  // where the car is, sampled now and then: it follows the finger
  if (steer === "cdp") {
    const end = Date.now() + seconds * 1000;
    for (let move = 0; Date.now() < end; ++move) {
      await game.finger("touchMove", 270 + 180 * Math.sin(move * 0.05), 700);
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
  const spacing = frames.slice(1).map((t, i) => t - frames[i]);
  const fps = (spacing.length / (frames[frames.length - 1] - frames[0])) * 1000;
  console.log(`level ${state.level} in state ${state.state}, steering by ${steer}: ${spacing.length} frames in ` +
              `${seconds} s, ${fps.toFixed(1)} fps`);
  console.log(`car x from ${Math.min(...carX).toFixed(2)} to ${Math.max(...carX).toFixed(2)}`);
  const late = spacing.filter((ms) => ms > 20).length;  // a refresh (or more) missed
  console.log(`frame spacing: p50 ${percentile(spacing, 50).toFixed(2)} ms, p99 ${percentile(spacing, 99).toFixed(2)} ms, ` +
              `${late} of ${spacing.length} over 20 ms`);
  if (process.env.HORDE_LATE_FRAMES) console.log(`late: ${spacing.map((ms, i) => (ms > 20 ? `${i}:${ms.toFixed(0)}` : "")).filter(Boolean).join(" ")}`);
  console.log(`frame work (last ${state.work.frames} frames): p50 ${state.work.p50.toFixed(2)} ms, p99 ${state.work.p99.toFixed(2)} ms`);
  await page.screenshot({ path: join(site, "..", "measure-level10.png") });
} finally {
  await game.close();
}
