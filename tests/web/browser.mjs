// Debian's Chromium, headless, driven by playwright-core, with the page opened from file:// as
// a user opens the downloaded file. HJ212_PAGE names the page; CHROMIUM the browser, if it is
// not the chromium on PATH; WEB_TEST_DRIVER the directory in the build tree that
// install_driver.sh installed playwright-core into.
import { execFileSync } from "node:child_process";
import { createRequire } from "node:module";
import path from "node:path";
import { pathToFileURL } from "node:url";

const driver = process.env.WEB_TEST_DRIVER;
if (!driver) throw new Error("WEB_TEST_DRIVER must name the directory install_driver.sh installed into");
// Resolved from that directory alone: an import would look beside the tests, in the sources.
const { chromium } = createRequire(path.join(driver, "package.json"))("playwright-core");

export const pagePath = process.env.HJ212_PAGE;
if (!pagePath) throw new Error("HJ212_PAGE must name the built page (hj212-check.html)");
export const pageUrl = pathToFileURL(pagePath).href;

function ChromiumPath() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  return execFileSync("sh", ["-c", "command -v chromium"], { encoding: "utf8" }).trim();
}

// Without these, Chromium itself reaches out (updates, sync, its own services) at start.
const QUIET = ["--disable-background-networking", "--disable-component-update", "--disable-sync",
               "--no-first-run", "--disable-quic", "--disable-gpu"];

export async function Launch() {
  return chromium.launch({ executablePath: ChromiumPath(), headless: true, args: QUIET });
}

// A new page of its own in `browser`, the page loaded and its module started. `init` runs in
// the page before its own scripts, to take a browser's feature away.
export async function OpenPage(browser, { locale = "zh-CN", colorScheme = "light", viewport, init } = {}) {
  const context = await browser.newContext({ locale, colorScheme, viewport });
  if (init) await context.addInitScript(init);
  const page = await context.newPage();
  await page.goto(pageUrl);
  await page.waitForSelector("body[data-ready]", { state: "attached" });
  return page;
}
