// The page makes no request: its policy forbids every kind, tried here against a server on
// loopback that counts what reaches it, and the whole use of the page (opening, each tab's work)
// asks for nothing but the page's own file and its workers' script, which the page makes from
// its own, in memory. Nor does it try one that its policy refuses: to someone checking that it
// sends nothing, a refusal in the console looks like the page reaching out.
import assert from "node:assert/strict";
import { createServer } from "node:http";
import path from "node:path";
import { after, before, test } from "node:test";

import { Launch, OpenPage, pageUrl } from "./browser.mjs";
import { CheckFileInPage } from "./page_steps.mjs";
import { fixtures } from "./tools.mjs";

let browser, server, reached = 0, address;
before(async () => {
  browser = await Launch();
  server = createServer((request, response) => {
    ++reached;
    response.end("reached");
  });
  await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
  address = `http://127.0.0.1:${server.address().port}/`;
});
after(async () => {
  await browser.close();
  server.close();
});

test("the page's own use requests nothing but its file, and nothing its policy refuses", async () => {
  const context = await browser.newContext({ locale: "zh-CN" });
  const requested = [];
  context.on("request", (request) => requested.push(request.url()));
  const page = await context.newPage();
  // The browser's log of the page, its workers' entries among them, from before it opens.
  const devtools = await context.newCDPSession(page);
  const logged = [];
  devtools.on("Log.entryAdded", ({ entry }) => logged.push(entry.text));
  await devtools.send("Log.enable");
  await page.goto(pageUrl);
  await page.waitForSelector("body[data-ready]", { state: "attached" });
  await page.fill("#compute-text", "校验");
  await page.click("#tab-check");
  await page.fill("#check-text", "##0003abcD701\n");
  await page.waitForFunction(() => document.getElementById("check-summary").textContent !== "");
  await page.click("#tab-frame");
  await page.fill("#frame-text", "QN=20240501100000000;ST=22;CN=2011;MN=88888880000001;Flag=5;CP=&&a21026-Rtd=12.3&&");
  await CheckFileInPage(page, path.join(fixtures, "mistakes.log"));
  // The workers that read a log file run the page's own script, from the browser's memory.
  assert.deepEqual(requested.filter((url) => !url.startsWith("blob:null/")), [pageUrl]);
  const refusals = logged.filter((text) => text.includes("Content Security Policy"));
  assert.deepEqual(refusals.map((text) => text.replace(/base64,\S+/g, "base64,...")), []);
  await context.close();
});

test("every kind of request is refused by the page's policy", async () => {
  const page = await OpenPage(browser);
  const refused = await page.evaluate(async (target) => {
    const violations = [];
    document.addEventListener("securitypolicyviolation", (event) => violations.push(event.violatedDirective));
    const attempts = [
      () => fetch(target),
      () => new Promise((resolve, reject) => {
        const request = new XMLHttpRequest();
        request.onload = resolve;
        request.onerror = reject;
        request.open("GET", target);
        request.send();
      }),
      () => new Promise((resolve, reject) => {
        const socket = new WebSocket(target.replace("http", "ws"));
        socket.onopen = resolve;
        socket.onerror = reject;
      }),
      // An element that loads from an address: an image, a script, a style sheet.
      ...[["img", { src: "image.png" }], ["script", { src: "script.js" }],
          ["link", { rel: "stylesheet", href: "style.css" }]].map(([tag, attributes]) => () =>
        new Promise((resolve, reject) => {
          const element = Object.assign(document.createElement(tag), { onload: resolve, onerror: reject });
          for (const [name, value] of Object.entries(attributes)) {
            element.setAttribute(name, name === "rel" ? value : target + value);
          }
          document.body.append(element);
        })),
      // A worker, which the page may start from its own script, keeps the page's policy.
      () => new Promise((resolve, reject) => {
        const script = `fetch(${JSON.stringify(target)}).then(() => postMessage("went"), () => postMessage("refused"))`;
        const worker = new Worker(URL.createObjectURL(new Blob([script], { type: "text/javascript" })));
        worker.onmessage = ({ data }) => (data === "went" ? resolve : reject)();
      }),
    ];
    const outcomes = [];
    for (const attempt of attempts) {
      outcomes.push(await attempt().then(() => "went", () => "refused"));
    }
    // A beacon is only queued: whether it left, the server tells.
    navigator.sendBeacon(target, "data");
    await new Promise((resolve) => setTimeout(resolve, 500));
    return { outcomes, violations };
  }, address);
  assert.deepEqual(refused.outcomes, Array(7).fill("refused"));
  assert.ok(refused.violations.length >= 6, `violations: ${refused.violations}`);
  assert.equal(reached, 0, "nothing reached the server");
  await page.context().close();
});
