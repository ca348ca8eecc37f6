// The web build in headless Chromium (SwiftShader's WebGL2): the home screen, a tap on play, a
// touch drag that steers the car, a level played out, and the progress kept over a reload. The
// page's read-only window.hordeState() tells the test what the game is doing. Pictures of each
// step are kept in build/test-screenshots/web when a step fails.
import assert from "node:assert/strict";
import { mkdirSync, rmSync } from "node:fs";
import { join } from "node:path";
import { after, before, describe, test } from "node:test";

import { GameState, openGame, root } from "../harness.mjs";

const shots = join(root, "build", "test-screenshots", "web");
let game;
let step = 0;
let failed = false;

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
    await game.page.goto(game.url);
  });

  after(async () => {
    await game?.close();
    if (!failed) rmSync(shots, { recursive: true, force: true });
  });

  stepTest("shows the home screen with its play control", async () => {
    const home = await game.homeShown();
    assert.equal(home.state, GameState.Start);
    assert.equal(home.panels.hud, false);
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
});
