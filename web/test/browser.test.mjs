// The web build in headless Chromium (SwiftShader's WebGL2): the home screen, a tap on play, a
// touch drag that steers the car, a level played out, and the progress kept over a reload. The
// page's read-only window.hordeState() tells the test what the game is doing. Pictures of each
// step are kept in build/test-screenshots/web when a step fails.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { mkdirSync, rmSync, existsSync } from "node:fs";
import { join } from "node:path";
import { after, before, describe, test } from "node:test";
import { fileURLToPath } from "node:url";

import { chromium } from "playwright-core";

import { startServer } from "../serve.mjs";

const here = fileURLToPath(new URL(".", import.meta.url));
const root = join(here, "..", "..");
const site = process.env.HORDE_WEB_SITE || join(root, "build", "web", "site");
const shots = join(root, "build", "test-screenshots", "web");
const GameState = { Start: 0, Play: 1, GameOver: 2, Completed: 3, Finishing: 6 };

/** Chromium from PATH (Debian's package), as Playwright downloads no browser here. */
function chromiumPath() {
  for (const name of ["chromium", "chromium-browser"]) {
    try {
      return execFileSync("sh", ["-c", `command -v ${name}`], { encoding: "utf8" }).trim();
    } catch {
      // try the next name
    }
  }
  throw new Error("no chromium on PATH: run HORDE_WEB=1 bash scripts/install-deps.sh");
}

let server, browser, page, touch;
let step = 0;
let failed = false;

async function state() {
  return page.evaluate(() => window.hordeState());
}

/** Waits until `check(state)` holds, polling the page; fails with the last state seen. */
async function waitFor(what, check, seconds) {
  const end = Date.now() + seconds * 1000;
  let last = null;
  while (Date.now() < end) {
    last = await state().catch(() => null);
    // Until the game runs, the state is empty (or the page is between loads).
    if (last && last.panels && check(last)) return last;
    await page.waitForTimeout(50);
  }
  throw new Error(`${what}: not within ${seconds} s; last state ${JSON.stringify(last)}`);
}

async function shoot(name) {
  mkdirSync(shots, { recursive: true });
  await page.screenshot({ path: join(shots, `${String(++step).padStart(2, "0")}-${name}.png`) });
}

/** One finger through CDP: down, moves a frame apart, up; x and y in CSS pixels. */
async function finger(type, x, y) {
  await touch.send("Input.dispatchTouchEvent", {
    type,
    touchPoints: type === "touchEnd" ? [] : [{ x, y, id: 1, radiusX: 4, radiusY: 4, force: 1 }],
  });
}

async function drag(fromX, toX, y, steps) {
  await finger("touchStart", fromX, y);
  for (let i = 1; i <= steps; ++i) {
    await page.waitForTimeout(16);
    await finger("touchMove", fromX + ((toX - fromX) * i) / steps, y);
  }
}

/** Runs a step; a failure keeps the pictures. */
function stepTest(name, body) {
  test(name, async () => {
    try {
      await body();
    } catch (error) {
      failed = true;
      await shoot(`failed-${name.replace(/\W+/g, "-")}`).catch(() => {});
      throw error;
    }
  });
}

describe("the game in a browser", () => {
  before(async () => {
    assert.ok(existsSync(join(site, "index.html")), `no site in ${site}: run make web`);
    rmSync(shots, { recursive: true, force: true });
    server = await startServer(site);
    const args = ["--use-gl=swiftshader", "--enable-unsafe-swiftshader"];
    if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");  // CI runs as root
    browser = await chromium.launch({ executablePath: chromiumPath(), args });
    const context = await browser.newContext({ viewport: { width: 540, height: 960 }, hasTouch: true });
    page = await context.newPage();
    page.on("pageerror", (error) => console.log(`page error: ${error.message}`));
    touch = await context.newCDPSession(page);
    await page.goto(`http://127.0.0.1:${server.address().port}/`);
  });

  after(async () => {
    await browser?.close();
    server?.close();
    if (!failed) rmSync(shots, { recursive: true, force: true });
  });

  stepTest("shows the home screen with its play control", async () => {
    const home = await waitFor("the home screen", (s) => s.panels.home && s.buttons.PlayButton, 15);
    assert.equal(home.state, GameState.Start);
    assert.equal(home.panels.hud, false);
    await shoot("home");
  });

  stepTest("a tap on play starts the level and shows the HUD", async () => {
    const { PlayButton } = (await state()).buttons;
    await page.touchscreen.tap(PlayButton.x, PlayButton.y);
    const playing = await waitFor("the level", (s) => s.state === GameState.Play && s.panels.hud, 10);
    assert.equal(playing.panels.home, false);
    await shoot("play");
  });

  stepTest("the car follows a touch drag sideways", async () => {
    const before = (await state()).carX;
    await drag(270, 420, 600, 20);
    const right = await waitFor("the car to the right", (s) => s.carX > before + 0.5, 3);
    await shoot("right");
    await drag(420, 120, 600, 30);
    await waitFor("the car to the left", (s) => s.carX < right.carX - 0.5, 3);
    await finger("touchEnd");
    await shoot("left");
  });

  stepTest("the level plays out and its coins are stored", async () => {
    // Level 1 takes about 14 s at full speed; the tank lasts about as long.
    const end = await waitFor("the end of the level", (s) => s.state === GameState.Completed || s.state === GameState.GameOver, 40);
    await page.waitForTimeout(1000);  // the last coin's count-up ends and is stored
    await shoot("end");
    const stored = await state();
    assert.ok(stored.coins > 0, `coins after the level: ${JSON.stringify(stored)}`);
    if (end.state === GameState.Completed) assert.equal(stored.storedLevel, 2);
  });

  stepTest("a reload keeps the progress", async () => {
    const before = await state();
    await page.reload();
    const home = await waitFor("the home screen after the reload", (s) => s.panels.home && s.buttons.PlayButton, 15);
    assert.equal(home.coins, before.coins);
    assert.equal(home.storedLevel, before.storedLevel);
    assert.equal(home.level, before.storedLevel);
    await shoot("reloaded");
  });
});
