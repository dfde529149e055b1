// A dropped log of 256 MiB is read in pieces, with its progress shown, and gives hj212crc's
// summary and failed packets; cancelled while it is read, it keeps what was checked so far, and
// the next log is checked whole.
import assert from "node:assert/strict";
import { rmSync } from "node:fs";
import path from "node:path";
import { after, before, test } from "node:test";

import { Launch, OpenPage } from "./browser.mjs";
import { CheckFileInPage } from "./page_steps.mjs";
import { MakePacketLog, NativeCheck, workDir } from "./tools.mjs";

const log = path.join(workDir, "dropped-256MiB.log");
const nextLog = path.join(workDir, "after-cancel-24MiB.log");
// hj212crc's failed packets of `file` as the page lists them, and its counts.
function NativeFailures(file) {
  const { lines, summary } = NativeCheck(file);
  const failures = lines.filter((line) => line.status !== "ok")
    .map((line) => ({ status: line.status, where: `line ${line.line}`, reason: line.reason }));
  return { failures, counts: summary.match(/^hj212crc: (\d+ packets checked, \d+ failed)/)[1] };
}

let browser, native;
before(async () => {
  MakePacketLog(256 << 20, log);
  MakePacketLog(24 << 20, nextLog);
  native = NativeFailures(log);
  browser = await Launch();
});
after(async () => {
  await browser.close();
  rmSync(log, { force: true });
  rmSync(nextLog, { force: true });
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
  assert.ok(native.failures.length > 100, "the log holds damaged packets");
  assert.ok(shown.summary.startsWith(native.counts), `${shown.summary} / ${native.counts}`);
  assert.deepEqual(shown.packets.slice(0, 1000), native.failures.slice(0, 1000));
  assert.ok(progress.length >= 32, `the progress moved in pieces: ${progress.length} steps`);
  assert.ok(progress.every((value, k) => k === 0 || value >= progress[k - 1]), "and only forwards");
});

test("a log cancelled while it is read, then the next one checked whole", async () => {
  const page = await OpenPage(browser, { locale: "en-US" });
  // Cancel is pressed as soon as the progress shows a sixteenth of the log done, before the page
  // takes the next slice, so on any machine the press comes with most of the log still to read.
  // The next log is chosen at once, while the workers may still read the slices asked for.
  await page.evaluate(() => {
    const bar = document.getElementById("file-progress");
    const text = document.getElementById("file-progress-text");
    const cancel = document.getElementById("file-cancel");
    new MutationObserver((changes, observer) => {
      if (bar.value < 1 / 16) return;
      observer.disconnect();
      window.pressed = { progress: text.textContent, visible: cancel.checkVisibility() };
      cancel.focus();
      cancel.click();
    }).observe(text, { childList: true });
  });
  // Returns once the progress bar is hidden again.
  const cancelled = await CheckFileInPage(page, log);
  const focused = await page.evaluate(() => document.activeElement.id);
  const next = await CheckFileInPage(page, nextLog);
  const pressed = await page.evaluate(() => window.pressed);
  assert.ok(pressed.visible, "the cancel button is shown while the log is read");
  const [, done, total] = pressed.progress.match(/: (.+) of (.+)$/);
  assert.notEqual(done, total);
  assert.equal(cancelled.error, `Cancelled after ${done} of ${total}.`);
  assert.equal(focused, "file-input", "the keyboard goes on from the chooser");
  // What was checked before the press is as hj212crc has it.
  const [, checked, failed] = cancelled.summary.match(/^(\d+) packets checked, (\d+) failed/).map(Number);
  assert.ok(checked > 0 && checked < Number(native.counts.match(/^\d+/)[0]), cancelled.summary);
  assert.ok(failed > 0 && failed === cancelled.packets.length, cancelled.summary);
  assert.deepEqual(cancelled.packets, native.failures.slice(0, failed));

  const nativeNext = NativeFailures(nextLog);
  assert.equal(next.error, "");
  assert.ok(next.summary.startsWith(nativeNext.counts), `${next.summary} / ${nativeNext.counts}`);
  assert.deepEqual(next.packets, nativeNext.failures);
});

test("the same log chosen again is checked again", async () => {
  const page = await OpenPage(browser, { locale: "en-US" });
  const first = await CheckFileInPage(page, nextLog);
  // The browser's own chooser sends no change for the file it already holds.
  const [chooser] = await Promise.all([page.waitForEvent("filechooser"), page.click("#file-input")]);
  assert.equal(await page.evaluate(() => document.getElementById("file-input").files.length), 0);
  await page.evaluate(() => (document.getElementById("file-summary").textContent = ""));
  await chooser.setFiles(nextLog);
  assert.deepEqual(await CheckFileInPage(page, nextLog, "already chosen"), first);
  await page.context().close();
});
