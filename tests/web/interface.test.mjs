// The page as people use it: Chinese unless the browser asks for English, and a switch; the
// keyboard alone reaches everything; every field is labelled for screen readers; a phone's width
// and 200 % zoom need no sideways scrolling; dark mode follows the system. A screenshot of each
// tab goes to WEB_SCREENSHOTS (docs/screenshots/ by scripts/screenshot-web).
import assert from "node:assert/strict";
import { mkdirSync } from "node:fs";
import path from "node:path";
import { after, before, describe, test } from "node:test";

import { Launch, OpenPage } from "./browser.mjs";
import { CheckFileInPage } from "./page_steps.mjs";
import { fixtures, workDir } from "./tools.mjs";

let browser;
before(async () => { browser = await Launch(); });
after(async () => { await browser.close(); });

describe("language", () => {
  const cases = [
    ["zh-CN", "计算", "zh-CN"],
    ["en-US", "Compute", "en"],
    ["de-DE", "计算", "zh-CN"],
  ];
  for (const [locale, tab, lang] of cases) {
    test(`a browser in ${locale}`, async () => {
      const page = await OpenPage(browser, { locale });
      assert.equal(await page.textContent("#tab-compute"), tab);
      assert.equal(await page.getAttribute("html", "lang"), lang);
      await page.context().close();
    });
  }
  test("the switch changes every text, the results' too", async () => {
    const page = await OpenPage(browser, { locale: "zh-CN" });
    await page.fill("#compute-text", "校验");
    assert.equal(await page.textContent("#compute-bytes"), "GBK 编码 4 字节");
    await page.click("#language");
    assert.equal(await page.textContent("#tab-check"), "Check");
    assert.equal(await page.textContent("#compute-bytes"), "4 bytes in GBK");
    assert.equal(await page.textContent("#language"), "中文");
    await page.click("#language");
    assert.equal(await page.textContent("#tab-check"), "检查");
    await page.context().close();
  });
});

describe("keyboard and screen readers", () => {
  test("the tabs by arrow keys, then into the panel by Tab", async () => {
    const page = await OpenPage(browser, { locale: "en-US" });
    await page.focus("#tab-compute");
    await page.keyboard.press("ArrowRight");
    assert.equal(await page.evaluate(() => document.activeElement.id), "tab-check");
    assert.ok(await page.isVisible("#check-text"));
    await page.keyboard.press("End");
    assert.equal(await page.evaluate(() => document.activeElement.id), "tab-file");
    await page.keyboard.press("ArrowRight");
    assert.equal(await page.evaluate(() => document.activeElement.id), "tab-compute");
    await page.keyboard.press("Tab");
    assert.equal(await page.evaluate(() => document.activeElement.id), "compute-text");
    await page.keyboard.type("123456789");
    assert.equal(await page.textContent("#compute-value"), "2F80");
    await page.context().close();
  });
  test("every control has a name", async () => {
    const page = await OpenPage(browser, { locale: "en-US" });
    const unnamed = [];
    for (const tab of ["compute", "check", "frame", "file"]) {
      await page.click(`#tab-${tab}`);
      // The tree a screen reader reads, from the browser itself.
      const session = await page.context().newCDPSession(page);
      const { nodes } = await session.send("Accessibility.getFullAXTree");
      for (const node of nodes) {
        const role = node.role?.value;
        if (node.ignored || !["textbox", "combobox", "checkbox", "button", "tab"].includes(role)) continue;
        if (!node.name?.value) unnamed.push(`${tab}: ${role}`);
      }
      await session.detach();
    }
    assert.deepEqual(unnamed, []);
    await page.context().close();
  });
});

describe("sizes and colours", () => {
  const sizes = [["a phone", { width: 360, height: 740 }], ["200 % zoom of a laptop", { width: 683, height: 384 }]];
  for (const [name, viewport] of sizes) {
    test(`${name}: nothing wider than the screen`, async () => {
      const page = await OpenPage(browser, { locale: "zh-CN", viewport });
      for (const tab of ["compute", "check", "frame", "file"]) {
        await page.click(`#tab-${tab}`);
        const wide = await page.evaluate(() => document.documentElement.scrollWidth - window.innerWidth);
        assert.ok(wide <= 0, `${tab} is ${wide} px too wide`);
      }
      await page.context().close();
    });
  }
  test("dark mode follows the system", async () => {
    const background = async (colorScheme) => {
      const page = await OpenPage(browser, { colorScheme });
      const colour = await page.evaluate(() => getComputedStyle(document.body).backgroundColor);
      await page.context().close();
      return colour.match(/\d+/g).slice(0, 3).map(Number).reduce((a, b) => a + b);
    };
    assert.ok(await background("dark") < 100);
    assert.ok(await background("light") > 600);
  });
});

test("screenshots of each tab", async () => {
  const out = process.env.WEB_SCREENSHOTS || path.join(workDir, "screenshots");
  mkdirSync(out, { recursive: true });
  const page = await OpenPage(browser, { locale: "zh-CN", viewport: { width: 900, height: 640 } });
  await page.fill("#compute-text", "QN=20240501100000000;ST=22;CN=2011;PW=123456;MN=88888880000001;Flag=5;CP=&&DataTime=20240501100000;a21026-Rtd=12.3&&");
  await page.screenshot({ path: path.join(out, "web-compute.png") });
  await page.click("#tab-check");
  const { readFileSync } = await import("node:fs");
  await page.fill("#check-text", readFileSync(path.join(fixtures, "bad.log"), "latin1").split("\r\n").slice(2, 6).join("\n"));
  await page.waitForSelector("#check-packets > li details");
  await page.click("#check-packets > li.failed details > summary");
  await page.waitForSelector("#check-packets details table");
  await page.screenshot({ path: path.join(out, "web-check.png"), fullPage: true });
  await page.click("#tab-frame");
  await page.fill("#frame-text", readFileSync(path.join(fixtures, "segments.txt"), "latin1").split("\n").slice(0, 2).join("\n"));
  await page.screenshot({ path: path.join(out, "web-frame.png") });
  await CheckFileInPage(page, path.join(fixtures, "mistakes.log"));
  await page.screenshot({ path: path.join(out, "web-file.png"), fullPage: true });
  await page.context().close();
});
