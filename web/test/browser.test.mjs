// The web build in headless Chromium (SwiftShader's WebGL2): the loading card and the home
// screen without an accessibility fault (axe-core), a tap on play, a touch drag that steers the
// car, a level played out, the progress kept over a reload, and the game opened and played again
// with the network off (the service worker). The page's read-only window.hordeState() tells the
// test what the game is doing. Pictures of each step are kept in build/test-screenshots/web when
// a step fails.
import assert from "node:assert/strict";
import { mkdirSync, rmSync } from "node:fs";
import { join } from "node:path";
import { after, before, describe, test } from "node:test";

import AxeBuilder from "@axe-core/playwright";

import { GameState, openGame, root } from "../harness.mjs";

const shots = join(root, "build", "test-screenshots", "web");
let game;
let step = 0;
let failed = false;

/** axe-core's findings on the page as it is now, one line each ("" when none). */
async function accessibilityFaults() {
  const { violations } = await new AxeBuilder({ page: game.page }).analyze();
  return violations
    .map((v) => `${v.id} (${v.impact}): ${v.help} at ${v.nodes.map((n) => n.target.join(" ")).join(", ")}`)
    .join("\n");
}

async function shoot(name) {
  mkdirSync(shots, { recursive: true });
  await game.page.screenshot({ path: join(shots, `${String(++step).padStart(2, "0")}-${name}.png`) });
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
    rmSync(shots, { recursive: true, force: true });
    game = await openGame();
    // Which scene was up when the loading card began to fade: one loader, not two over each other.
    await game.page.addInitScript(() => {
      addEventListener("DOMContentLoaded", () => {
        const card = document.getElementById("loading");
        new MutationObserver(() => {
          if (card.classList.contains("done") && window.cardLeftAtScene === undefined)
            window.cardLeftAtScene = window.hordeState()?.scene ?? null;
        }).observe(card, { attributes: true });
      });
    });
  });

  after(async () => {
    await game?.close();
    if (!failed) rmSync(shots, { recursive: true, force: true });
  });

  stepTest("the loading card names its bar and passes axe-core", async () => {
    // The data file is held back, so that the card stays up while it is looked at.
    let release;
    const held = new Promise((resolve) => (release = resolve));
    await game.page.route("**/horde-highway.data", async (route) => {
      await held;
      await route.continue();
    });
    await game.page.goto(game.url);
    const bar = game.page.getByRole("progressbar", { name: "Loading the game" });
    assert.ok(await bar.isVisible());
    assert.equal(await game.page.getByRole("heading", { level: 1 }).textContent(), "HORDE HIGHWAY");
    assert.equal(await accessibilityFaults(), "");
    release();
    await game.page.unrouteAll({ behavior: "wait" });
  });

  stepTest("shows the home screen with its play control, and it passes axe-core", async () => {
    const home = await game.homeShown();
    assert.equal(home.state, GameState.Start);
    assert.equal(home.panels.hud, false);
    await game.page.waitForFunction(() => document.getElementById("bar").hidden);  // the card has faded
    assert.equal(await game.page.getByRole("application", { name: /Horde Highway/ }).count(), 1);
    assert.equal(await accessibilityFaults(), "");
    await shoot("home");
  });

  stepTest("one loader: the card stays until the home screen is up", async () => {
    assert.equal(await game.page.evaluate(() => window.cardLeftAtScene), 1, "the game scene, not the loading scene");
  });

  stepTest("a tap on play starts the level and shows the HUD", async () => {
    const playing = await game.tapPlay();
    assert.equal(playing.panels.home, false);
    await shoot("play");
  });

  stepTest("the car follows a touch drag sideways", async () => {
    const start = (await game.state()).carX;
    await game.drag(270, 420, 600, 20);
    const right = await game.waitFor("the car to the right", (s) => s.carX > start + 0.5, 3);
    await shoot("right");
    await game.drag(420, 120, 600, 30);
    await game.waitFor("the car to the left", (s) => s.carX < right.carX - 0.5, 3);
    await game.finger("touchEnd");
    await shoot("left");
  });

  stepTest("the level plays out and its coins are stored", async () => {
    // Level 1 takes about 14 s at full speed; the tank lasts about as long.
    const end = await game.waitFor(
      "the end of the level", (s) => s.state === GameState.Completed || s.state === GameState.GameOver, 40);
    await game.page.waitForTimeout(1000);  // the last coin's count-up ends and is stored
    await shoot("end");
    const stored = await game.state();
    assert.ok(stored.coins > 0, `coins after the level: ${JSON.stringify(stored)}`);
    if (end.state === GameState.Completed) assert.equal(stored.storedLevel, 2);
  });

  stepTest("a reload keeps the progress", async () => {
    const before = await game.state();
    await game.page.reload();
    const home = await game.homeShown();
    assert.equal(home.coins, before.coins);
    assert.equal(home.storedLevel, before.storedLevel);
    assert.equal(home.level, before.storedLevel);
    await shoot("reloaded");
  });

  stepTest("on its side the phone is asked to turn upright and the level pauses", async () => {
    const upright = () => game.page.evaluate(() => !document.getElementById("upright").hidden);
    assert.equal(await upright(), false);
    await game.tapPlay();
    await game.page.setViewportSize({ width: 960, height: 540 });
    await game.waitFor("the pause", (s) => s.state === GameState.Pause, 5);
    assert.equal(await upright(), true);
    const words = await game.page.evaluate(() => document.getElementById("upright").innerText);
    assert.match(words, /turn your phone upright/);
    await shoot("sideways");
    await game.page.setViewportSize({ width: 540, height: 960 });
    await game.page.waitForTimeout(100);
    assert.equal(await upright(), false);
    assert.equal((await game.state()).state, GameState.Pause, "the pause waits for the player");
  });

  stepTest("with the network off, a reload opens the game from the service worker and it plays", async () => {
    const before = await game.state();
    // The worker that kept the site since the first visit serves this page.
    const kept = await game.page.evaluate(async () => {
      const registration = await navigator.serviceWorker.ready;
      const names = await caches.keys();
      const cache = await caches.open(names.find((name) => name.startsWith("horde-highway-")));
      return { active: Boolean(registration.active), controlled: Boolean(navigator.serviceWorker.controller),
               caches: names, files: (await cache.keys()).map((request) => new URL(request.url).pathname) };
    });
    assert.ok(kept.active && kept.controlled, JSON.stringify(kept));
    assert.equal(kept.caches.length, 1, "one build's cache");
    for (const file of ["/", "/horde-highway.js", "/horde-highway.wasm", "/horde-highway.data", "/sounds/music_home.wav"])
      assert.ok(kept.files.includes(file), `${file} is kept: ${kept.files.join(" ")}`);

    await game.page.context().setOffline(true);
    try {
      await game.page.reload();
      const home = await game.homeShown();
      assert.equal(home.coins, before.coins, "the progress is kept");
      assert.equal(home.storedLevel, before.storedLevel);
      const playing = await game.tapPlay();
      await game.drag(270, 400, 600, 10);
      await game.finger("touchEnd");
      const later = await game.waitFor("the level to go on", (s) => s.frame > playing.frame + 60, 10);
      assert.equal(later.state, GameState.Play);
      await shoot("offline");
    } finally {
      await game.page.context().setOffline(false);
    }
  });
});
