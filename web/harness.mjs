// What the browser test and the measurements share: Debian's Chromium with SwiftShader's WebGL2,
// the site served on localhost, the page's read-only state and a finger through CDP.
import { execFileSync } from "node:child_process";
import { existsSync } from "node:fs";
import { join } from "node:path";
import { fileURLToPath } from "node:url";

import { chromium } from "playwright-core";

import { startServer } from "./serve.mjs";

export const root = join(fileURLToPath(new URL(".", import.meta.url)), "..");
export const site = process.env.HORDE_WEB_SITE || join(root, "build", "web", "site");
export const GameState = { Start: 0, Play: 1, GameOver: 2, Completed: 3, Pause: 5, Finishing: 6 };

/** Chromium from PATH (Debian's package): Playwright downloads no browser here. */
export function chromiumPath() {
  for (const name of ["chromium", "chromium-browser"]) {
    try {
      return execFileSync("sh", ["-c", `command -v ${name}`], { encoding: "utf8" }).trim();
    } catch {
      // try the next name
    }
  }
  throw new Error("no chromium on PATH: run HORDE_WEB=1 bash scripts/install-deps.sh");
}

/** The phone Lighthouse's mobile audit plays: 412 x 823 CSS pixels at 1.75 device pixels each. */
export const lighthousePhone = { width: 412, height: 823, deviceScaleFactor: 1.75 };

/**
 * The site (or the one in `folder`) on a free port and a headless browser with a touch page on
 * it: 540 x 960 CSS pixels, or `screen` ({width, height, deviceScaleFactor}); `wishes` are the
 * browser's own settings (Playwright's locale, reducedMotion).
 */
export async function openGame(screen = { width: 540, height: 960, deviceScaleFactor: 1 }, folder = site, wishes = {}) {
  if (!existsSync(join(folder, "index.html"))) throw new Error(`no site in ${folder}: run make web`);
  const server = await startServer(folder);
  const args = ["--use-gl=swiftshader", "--enable-unsafe-swiftshader"];
  if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");  // CI runs as root
  const browser = await chromium.launch({ executablePath: chromiumPath(), args });
  const context = await browser.newContext({
    viewport: { width: screen.width, height: screen.height },
    deviceScaleFactor: screen.deviceScaleFactor,
    isMobile: screen.deviceScaleFactor > 1,
    hasTouch: true,
    ...wishes,
  });
  const page = await context.newPage();
  page.on("pageerror", (error) => console.log(`page error: ${error.message}`));
  const cdp = await context.newCDPSession(page);
  const game = new Game(page, cdp, `http://127.0.0.1:${server.address().port}/`);
  game.close = async () => {
    await browser.close();
    server.close();
  };
  return game;
}

class Game {
  constructor(page, cdp, url) {
    this.page = page;
    this.cdp = cdp;
    this.url = url;
  }

  state() {
    return this.page.evaluate(() => window.hordeState());
  }

  /** Waits until `check(state)` holds, polling the page; fails with the last state seen. */
  async waitFor(what, check, seconds) {
    const end = Date.now() + seconds * 1000;
    let last = null;
    while (Date.now() < end) {
      last = await this.state().catch(() => null);
      // Until the game runs, the state is empty (or the page is between loads).
      if (last && last.panels && check(last)) return last;
      await this.page.waitForTimeout(50);
    }
    throw new Error(`${what}: not within ${seconds} s; last state ${JSON.stringify(last)}`);
  }

  homeShown() {
    return this.waitFor("the home screen", (s) => s.panels.home && s.buttons.PlayButton, 15);
  }

  async tapPlay() {
    const { PlayButton } = (await this.state()).buttons;
    await this.page.touchscreen.tap(PlayButton.x, PlayButton.y);
    return this.waitFor("the level", (s) => s.state === GameState.Play && s.panels.hud, 10);
  }

  /** One finger: "touchStart", "touchMove" or "touchEnd" at x, y in CSS pixels. */
  finger(type, x, y) {
    return this.cdp.send("Input.dispatchTouchEvent", {
      type,
      touchPoints: type === "touchEnd" ? [] : [{ x, y, id: 1, radiusX: 4, radiusY: 4, force: 1 }],
    });
  }

  /** Puts the finger down at `fromX` and moves it to `toX` in `steps`, a frame apart. */
  async drag(fromX, toX, y, steps) {
    await this.finger("touchStart", fromX, y);
    for (let i = 1; i <= steps; ++i) {
      await this.page.waitForTimeout(16);
      await this.finger("touchMove", fromX + ((toX - fromX) * i) / steps, y);
    }
  }
}
