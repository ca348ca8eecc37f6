// The service worker across builds: a page kept by one build's worker, whose site is then
// replaced by another build, goes on with the old build while a page of it is open, the new one
// waiting beside it; once the game is started again, it opens on the new build alone, and the old
// build's files are gone.
import assert from "node:assert/strict";
import { cpSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { after, before, test } from "node:test";

import { openGame, root, site } from "../harness.mjs";

const copy = join(root, "build", "web", "site-update-test");
let game;

/** The page's build as the worker's caches and the page's own marker tell it. */
function build(page) {
  return page.evaluate(async () => ({
    caches: (await caches.keys()).filter((name) => name.startsWith("horde-highway-")),
    marker: document.querySelector('meta[name="test-build"]')?.content || "first",
    controlled: Boolean(navigator.serviceWorker.controller),
  }));
}

/** The registration's workers, for a failure's message. */
function workers(page) {
  return page.evaluate(async () => {
    const registration = await navigator.serviceWorker.getRegistration();
    const state = (worker) => (worker ? worker.state : "none");
    return JSON.stringify({ installing: state(registration?.installing), waiting: state(registration?.waiting),
                            active: state(registration?.active), caches: await caches.keys() });
  }).catch((error) => `unknown (${error.message})`);
}

before(async () => {
  rmSync(copy, { recursive: true, force: true });
  cpSync(site, copy, { recursive: true });
  game = await openGame(undefined, copy);
});

after(async () => {
  await game?.close();
  rmSync(copy, { recursive: true, force: true });
});

test("a new build replaces the old one whole, once the game starts again", async () => {
  const { page } = game;
  await page.goto(game.url);
  await game.homeShown();
  await page.evaluate(() => navigator.serviceWorker.ready);
  const first = await build(page);
  assert.equal(first.caches.length, 1);

  // The next build: another page and another worker (its name is the build's).
  const index = readFileSync(join(copy, "index.html"), "utf8");
  writeFileSync(join(copy, "index.html"), index.replace("<head>", '<head>\n<meta name="test-build" content="second">'));
  rmSync(join(copy, "index.html.br"));
  rmSync(join(copy, "index.html.gz"));
  const worker = readFileSync(join(copy, "sw.js"), "utf8");
  const [, version] = /"version":"([0-9a-f]+)"/.exec(worker);
  writeFileSync(join(copy, "sw.js"), worker.replace(version, "5ec0d0b1d0000000"));
  rmSync(join(copy, "sw.js.br"));
  rmSync(join(copy, "sw.js.gz"));

  // Opened again: still the first build, while the browser fetches the second beside it (a
  // browser looks for a new worker after each opening; update() looks now).
  await page.reload();
  await game.homeShown();
  assert.equal((await build(page)).marker, "first");
  const waiting = await page.evaluate(async () => {
    const registration = await navigator.serviceWorker.getRegistration();
    await registration.update();
    const worker = registration.installing || registration.waiting;
    if (worker && worker.state !== "installed")
      await new Promise((resolve) => worker.addEventListener("statechange", () => worker.state !== "installing" && resolve()));
    return Boolean(registration.waiting);
  });
  assert.ok(waiting, "the second build waits");
  assert.equal((await build(page)).marker, "first", "the page that runs keeps its build");

  // Opened once more while that page is open: the first build still.
  await page.reload();
  await game.homeShown();
  assert.equal((await build(page)).marker, "first", "no page runs on two builds");

  // The game closed and started again: the second build, alone.
  const context = page.context();
  await page.close();
  game.page = await context.newPage();
  await game.page.goto(game.url);
  await game.homeShown();
  const second = await build(game.page);
  assert.deepEqual({ marker: second.marker, controlled: second.controlled }, { marker: "second", controlled: true },
                   `the worker: ${await workers(game.page)}`);
  // The first build's files go once the second has taken over.
  let kept = [];
  for (const end = Date.now() + 10000; Date.now() < end; await game.page.waitForTimeout(100)) {
    kept = (await build(game.page)).caches;
    if (kept.length === 1) break;
  }
  assert.deepEqual(kept, ["horde-highway-5ec0d0b1d0000000"], `the worker: ${await workers(game.page)}`);
});
