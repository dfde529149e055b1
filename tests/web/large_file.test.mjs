// A dropped log of 256 MiB is read in pieces, with its progress shown, and gives hj212crc's
// summary and failed packets.
import assert from "node:assert/strict";
import { rmSync } from "node:fs";
import path from "node:path";
import { after, before, test } from "node:test";

import { Launch, OpenPage } from "./browser.mjs";
import { CheckFileInPage } from "./page_steps.mjs";
import { MakePacketLog, NativeCheck, workDir } from "./tools.mjs";

const log = path.join(workDir, "dropped-256MiB.log");
let browser;
before(async () => {
  MakePacketLog(256 << 20, log);
  browser = await Launch();
});
after(async () => {
  await browser.close();
  rmSync(log, { force: true });
});

test("a dropped 256 MiB log", async () => {
  const page = await OpenPage(browser, { locale: "en-US" });
  await page.evaluate(() => {
    const bar = document.getElementById("file-progress");
    window.progress = [];
    new MutationObserver(() => window.progress.push(bar.value))
      .observe(document.getElementById("file-progress-text"), { childList: true });
  });
  const shown = await CheckFileInPage(page, log, "dropped");
  const progress = await page.evaluate(() => window.progress);
  const native = NativeCheck(log);
  const failures = native.lines.filter((line) => line.status !== "ok");
  assert.ok(failures.length > 100, "the log holds damaged packets");
  const counts = native.summary.match(/^hj212crc: (\d+ packets checked, \d+ failed)/)[1];
  assert.ok(shown.summary.startsWith(counts), `${shown.summary} / ${native.summary}`);
  assert.deepEqual(shown.packets.slice(0, 1000),
                   failures.slice(0, 1000).map((line) => ({ status: line.status, where: `line ${line.line}`, reason: line.reason })));
  assert.ok(progress.length >= 32, `the progress moved in pieces: ${progress.length} steps`);
  assert.ok(progress.every((value, k) => k === 0 || value >= progress[k - 1]), "and only forwards");
});
