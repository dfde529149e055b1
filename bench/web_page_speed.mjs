// The web page in Debian's Chromium against hj212crc on the same machine in the same run: the
// check of a log file (the page's own measure, from the file chosen to the summary) against
// hj212crc --check -j 1, alternating; computing 1 MiB of text in GBK and in UTF-8 (the input
// handler, from the text set to the value shown); the page's size; its first paint from file://.
// Then where the time goes, through the page's own functions: the workers' reading and scanning
// of the log alone, and the page's passing on of what they found; the text's way into the
// module (against the browser's TextEncoder) and the module's conversion.
//   node bench/web_page_speed.mjs HJ212CRC LOG RUNS
// HJ212_PAGE names the page, WEB_TEST_DRIVER the directory of the tests' driver (as
// bench/web_page_speed.sh sets them).
import { spawnSync } from "node:child_process";
import { statSync } from "node:fs";

import { Launch, OpenPage, pagePath, pageUrl } from "../tests/web/browser.mjs";

const [tool, log, runs] = [process.argv[2], process.argv[3], Number(process.argv[4] || 5)];
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const range = (values) => `${Math.min(...values).toFixed(1)} to ${Math.max(...values).toFixed(1)}`;

const browser = await Launch();

async function PageCheck() {
  const page = await OpenPage(browser, { locale: "en-US" });
  await page.click("#tab-file");
  await page.setInputFiles("#file-input", log);
  await page.waitForFunction(() => performance.getEntriesByName("hj212-file-check").length > 0,
                             null, { timeout: 600_000, polling: 50 });
  const ms = await page.evaluate(() => performance.getEntriesByName("hj212-file-check")[0].duration);
  await page.context().close();
  return ms;
}

function NativeCheck() {
  const start = process.hrtime.bigint();
  spawnSync(tool, ["--check", "--status", "-j", "1", log]);
  return Number(process.hrtime.bigint() - start) / 1e6;
}

const inPage = [], native = [];
for (let run = 0; run < runs; ++run) {
  native.push(NativeCheck());
  inPage.push(await PageCheck());
}
const size = statSync(log).size / (1 << 20);
console.log(`log: ${size.toFixed(0)} MiB; best of ${runs} runs, alternating`);
console.log(`hj212crc --check -j 1: ${Math.min(...native).toFixed(0)} ms (${range(native)})`);
console.log(`page, log file tab:    ${Math.min(...inPage).toFixed(0)} ms (${range(inPage)})`);
console.log(`page vs hj212crc -j 1: ${(Math.min(...native) / Math.min(...inPage)).toFixed(2)} (at least 0.33 wanted)`);

// 1 MiB of 200-byte lines: a data segment's fields, and Chinese in every line.
const line = "QN=20240501100000000;ST=22;CN=2011;MN=88888880000001;Flag=5;CP=&&监测点=一号;a21026-Rtd=12.3&&";
const text = (line + "x".repeat(199 - new TextEncoder().encode(line).length) + "\n").repeat(5243);
const page = await OpenPage(browser, { locale: "en-US" });
for (const encoding of ["gbk", "utf-8"]) {
  await page.selectOption("#encoding", encoding);
  const times = await page.evaluate((text) => {
    const area = document.getElementById("compute-text");
    const times = [];
    for (let k = 0; k < 21; ++k) {
      area.value = k % 2 ? text : text + "!";
      const start = performance.now();
      area.dispatchEvent(new Event("input"));
      times.push(performance.now() - start);
    }
    return times;
  }, text);
  const bytes = await page.textContent("#compute-bytes");
  console.log(`compute 1 MiB, ${encoding}: median ${median(times).toFixed(1)} ms (${range(times)}), ${bytes} (under 5 ms wanted)`);
}
const textParts = await page.evaluate((text) => {
  const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
  const Time = (action) => {
    const times = [];
    for (let k = 0; k < 21; ++k) {
      const start = performance.now();
      action(k);
      times.push(performance.now() - start);
    }
    return median(times).toFixed(1);
  };
  const Write = (k) => {
    const written = k % 2 ? text : text + "!";
    textUnits.write(written, wasm._hj212_input(2 * written.length));
  };
  const units = Time(Write);
  const utf8 = new TextEncoder();
  const bytes = new Uint8Array(text.length * 3 + 3);
  const encode = Time((k) => utf8.encodeInto(k % 2 ? text : text + "!", bytes));
  Write(1);
  return {
    units, kind: textUnits.kind, encode,
    gbk: Time(() => wasm._hj212_text(text.length, 0)), utf8: Time(() => wasm._hj212_text(text.length, 1)),
  };
}, text);
console.log(`compute 1 MiB, its parts: the text into the module ${textParts.units} ms (${textParts.kind}; TextEncoder alone would take ${textParts.encode} ms), the conversion ${textParts.gbk} ms in GBK, ${textParts.utf8} ms in UTF-8`);
await page.context().close();

{
  const page = await OpenPage(browser, { locale: "en-US" });
  await page.setInputFiles("#file-input", log);
  await page.waitForFunction(() => performance.getEntriesByName("hj212-file-check").length > 0,
                             null, { timeout: 600_000, polling: 50 });
  const parts = await page.evaluate(async () => {
    const file = document.getElementById("file-input").files[0];
    const read = [], check = [];
    const slices = [];
    for (let k = 0; k < 5; ++k) {
      await new Promise((resolve) => setTimeout(resolve, 200));
      const start = performance.now();
      const stream = SliceStream(file, 0);
      for (let slice; (slice = await stream.Next());) if (k === 0) slices.push(slice);
      stream.Close();
      read.push(performance.now() - start);
    }
    for (let k = 0; k < 5; ++k) {
      const start = performance.now();
      wasm._hj212_check_begin(FILE_SLOT, 0, LIST_LIMIT);
      const held = new Map();
      slices.forEach((slice, number) => CheckSlice(number, slice, held));
      wasm._hj212_check_finish(FILE_SLOT);
      check.push(performance.now() - start);
    }
    return { read, check };
  });
  console.log(`log, its parts: the workers' reading and scanning alone ${range(parts.read)} ms, the page's part (the slices' records passed on in order) ${range(parts.check)} ms`);
  await page.context().close();
}

console.log(`page size: ${(statSync(pagePath).size / 1000).toFixed(1)} KB (under 300 KB wanted)`);
const paints = [];
for (let k = 0; k < 15; ++k) {
  const context = await browser.newContext();
  const fresh = await context.newPage();
  await fresh.goto(pageUrl);
  await fresh.waitForFunction(() => performance.getEntriesByType("paint").length > 0);
  paints.push(await fresh.evaluate(() => performance.getEntriesByType("paint")[0].startTime));
  await context.close();
}
console.log(`first paint from file://: median ${median(paints).toFixed(0)} ms (${range(paints)}) (under 200 ms wanted)`);
await browser.close();
