// What the browser says the player wants, before any choice in the settings: the language of
// navigator.languages and the calm of prefers-reduced-motion.
import assert from "node:assert/strict";
import { after, before, describe, test } from "node:test";

import { openGame } from "../harness.mjs";

describe("the browser's wishes", () => {
  let game;
  before(async () => {
    game = await openGame(undefined, undefined, { locale: "de-DE", reducedMotion: "reduce" });
    await game.page.goto(game.url);
  });
  after(async () => game?.close());

  test("a German browser that asks for reduced motion gets both", async () => {
    const home = await game.homeShown();
    assert.equal(home.language, "de");
    assert.equal(home.reducedMotion, true);
  });
});
