// The Check and Log file tabs give the verdicts and reasons hj212crc --check gives: every fixture
// log of hj212crc's own tests, each fault class among them, read as a dropped or chosen file;
// pasted text checked packet by packet, its fields shown with PW masked until asked.
import assert from "node:assert/strict";
import { readdirSync, readFileSync, writeFileSync } from "node:fs";
import path from "node:path";
import { after, before, describe, test } from "node:test";

import { Launch, OpenPage } from "./browser.mjs";
import { CheckFileInPage, DropFile } from "./page_steps.mjs";
import { fixtures, NativeCheck, workDir } from "./tools.mjs";

let browser;
before(async () => { browser = await Launch(); });
after(async () => { await browser.close(); });

// hj212crc's lines as the page lists a file's packets: failures and warnings, at their lines.
function Expected(native) {
  return native.lines.filter((line) => line.line !== undefined && line.status !== "ok")
    .map((line) => ({ status: line.status, where: `line ${line.line}`, reason: line.reason }));
}

const logs = readdirSync(fixtures).filter((name) => name.endsWith(".log"));

// The Log file tab lists for `file` the failures and warnings hj212crc gives, as many as it
// lists, and the same counts.
async function CheckedAsNative(file) {
  const page = await OpenPage(browser, { locale: "en-US" });
  const native = NativeCheck(file);
  const shown = await CheckFileInPage(page, file);
  assert.deepEqual(shown.packets, Expected(native).slice(0, 1000));
  const counts = native.summary.match(/^hj212crc: (\d+ packets checked, \d+ failed)/)[1];
  assert.ok(shown.summary.startsWith(counts), `${shown.summary} / ${native.summary}`);
  await page.context().close();
}

describe("a log file gives hj212crc's verdicts and reasons", () => {
  for (const name of logs) {
    test(name, async () => {
      const page = await OpenPage(browser, { locale: "en-US" });
      const file = path.join(fixtures, name);
      const native = NativeCheck(file);
      const shown = await CheckFileInPage(page, file);
      assert.deepEqual(shown.packets, Expected(native));
      // "hj212crc: 12 packets checked, 11 failed" and the page's "12 packets checked, 11 failed"
      const counts = native.summary.match(/^hj212crc: (\d+ packets? checked, \d+ failed)/);
      if (counts) assert.ok(shown.summary.startsWith(counts[1]), `${shown.summary} / ${native.summary}`);
      else assert.equal(shown.summary, "no packets found");
      await page.context().close();
    });
  }
});

// The page reads a file in slices (256 KiB, 512 KiB, 1 MiB and so on) and checks them in order:
// the fixtures' packets, one astride the first cut and the rest wherever the cuts fall.
test("a log read in slices gives hj212crc's verdicts across the cuts", async () => {
  const packets = logs.map((name) => readFileSync(path.join(fixtures, name), "latin1")).join("");
  const filler = "x".repeat((256 << 10) - 61) + "\n";
  const file = path.join(workDir, "slices.log");
  writeFileSync(file, filler + packets.repeat(Math.ceil((3 << 20) / packets.length)), "latin1");
  await CheckedAsNative(file);
});

// A worker scans its slice as the browser hands the bytes over, in pieces of the browser's
// choosing: the slice's record, which the page stitches, is the same however they come, also
// where a piece holds the end of the slice's first 32 KiB (whose good packets are kept), the end
// of its own bytes, or a packet's first half.
test("a slice's record is the same however its bytes come", async () => {
  const packets = logs.map((name) => readFileSync(path.join(fixtures, name), "latin1")).join("");
  const bytes = [...packets.repeat(Math.ceil((100 << 10) / packets.length))].map((c) => c.charCodeAt(0));
  const page = await OpenPage(browser, { locale: "en-US" });
  const records = await page.evaluate((bytes) => {
    const slice = Uint8Array.from(bytes);
    const Record = (own, last, piece) => {
      const scan = wasm._hj212_scan_begin(own, 0, 1000);
      const end = last ? own : slice.length;
      for (let at = 0; at < end; at += piece) {
        wasm._hj212_scan_feed(scan, PutBytes(slice.subarray(at, Math.min(end, at + piece))));
      }
      wasm._hj212_scan_finish(scan, last ? 1 : 0);
      const at = wasm._hj212_result();
      return Array.from(wasm.HEAPU8.subarray(at, at + wasm._hj212_result_size())).join(",");
    };
    const own = slice.length - (20 << 10);
    return [false, true].map((last) => [slice.length, 4096, 13, 1].map((piece) => Record(own, last, piece)));
  }, bytes);
  for (const [whole, ...pieces] of records) {
    assert.ok(whole.length > 1000, "the record holds the failed packets");
    for (const record of pieces) assert.equal(record, whole);
  }
  await page.context().close();
});

// Each slice is scanned on its own, and the scanner of one goes on into the next until both
// report the same good packet. Where no good packet comes soon after a cut, the page scans on
// itself from the last one both reported, through later slices, until it meets a later slice's
// scanner or the file ends. Cuts fall at 256 KiB, 768 KiB, 1792 KiB.
describe("a log whose slices' scanners do not meet at a cut", () => {
  const lines = readFileSync(path.join(fixtures, "good.log"), "latin1").split(/(?<=\r\n)/);
  // The same packets with a wrong check value, each after a line of text: fewer failures than
  // the page lists.
  const damaged = lines.map((line) => "x".repeat(1500) + "\n" +
                                      line.replace(/[0-9A-F]{4}(?=\r\n$)/, (value) => (value === "0000" ? "FFFF" : "0000")));
  const text = ["no packet on this line\n"];
  const Fill = (from, bytes) => {
    let filled = "";
    for (let k = 0; filled.length < bytes; ++k) filled += from[k % from.length];
    return filled;
  };
  const KiB = 1024;
  const cases = [
    { name: "damaged packets across two cuts from the file's start, good ones after",
      parts: [[damaged, 1100 * KiB], [lines, 1000 * KiB]] },
    { name: "text across a later cut, good packets on both sides",
      parts: [[lines, 740 * KiB], [text, 80 * KiB], [lines, 1200 * KiB]] },
    { name: "damaged packets from before a cut to the file's end",
      parts: [[lines, 300 * KiB], [damaged, 900 * KiB]] },
  ];
  for (const { name, parts } of cases) {
    test(name, async () => {
      const file = path.join(workDir, "unmet-slices.log");
      writeFileSync(file, parts.map(([from, bytes]) => Fill(from, bytes)).join(""), "latin1");
      await CheckedAsNative(file);
    });
  }
});

// Nothing but damaged headers, one every four bytes across the first cuts: far more failures
// than the page lists, each counted in its slice, the first ones listed at their lines.
test("a log of nothing but damaged headers across the cuts", async () => {
  const file = path.join(workDir, "damaged-headers.log");
  writeFileSync(file, "##x\n".repeat(300_000), "latin1");
  await CheckedAsNative(file);
});

// Chromium refuses to read a file that changed on disk after it was chosen: the worker that read
// the slice says so, and the page names the file and why, instead of a result for part of it.
test("a file that changed after it was chosen is named as unreadable", async () => {
  const file = path.join(workDir, "changed.log");
  writeFileSync(file, readFileSync(path.join(fixtures, "good.log")));
  const page = await OpenPage(browser, { locale: "en-US" });
  await page.click("#tab-file");
  await DropFile(page, file, () => writeFileSync(file, "changed"));
  await page.waitForFunction(() => document.getElementById("file-progress-line").hidden &&
                                   document.getElementById("file-error").textContent !== "");
  assert.match(await page.textContent("#file-error"), /^changed\.log could not be read: /);
  await page.context().close();
});

describe("pasted text", () => {
  test("every packet is listed with its verdict, line and reason", async () => {
    const page = await OpenPage(browser, { locale: "en-US" });
    await page.click("#tab-check");
    // A text field holds LF line ends, which the page checks as CR LF: hj212crc checks the
    // same bytes.
    const text = readFileSync(path.join(fixtures, "bad.log"), "latin1").replace(/\r\n/g, "\n");
    const checked = path.join(workDir, "pasted.log");
    writeFileSync(checked, text.replace(/\n/g, "\r\n"), "latin1");
    await page.fill("#check-text", text);
    await page.waitForFunction(() => document.getElementById("check-summary").textContent !== "");
    const listed = await page.$$eval("#check-packets > li", (items) => items.map((item) => ({
      status: item.className, where: item.querySelector(".where").textContent,
      reason: item.querySelector(".reason")?.textContent ?? "",
    })));
    const native = NativeCheck(checked);
    assert.deepEqual(listed.filter((item) => item.status !== "ok"), Expected(native));
    assert.ok(listed.some((item) => item.status === "ok"), "the good packets are listed too");
    await page.context().close();
  });

  // The rows of the field view of a pasted packet, each a list of its cells' texts.
  async function FieldRows(locale, packet) {
    const page = await OpenPage(browser, { locale });
    await page.click("#tab-check");
    await page.fill("#check-text", packet + "\n");
    await page.waitForSelector("#check-packets > li details");
    await page.click("#check-packets > li details > summary");
    await page.waitForSelector("#check-packets > li details table");
    const rows = await page.$$eval("#check-packets > li details tr",
                                   (all) => all.map((row) => [...row.cells].map((cell) => cell.textContent)));
    await page.context().close();
    return rows;
  }

  // The names come from the module's table, in the page's language, as hj212crc --explain shows
  // them; a code the table lacks (docs/codes.md) stands as it is.
  test("the field view names the codes of the table and shows the others as they stand", async () => {
    const packet = readFileSync(path.join(fixtures, "codes.log"), "latin1").split("\r\n")[1];
    for (const [locale, name] of [["en-US", "sulfur dioxide (SO2)"], ["zh-CN", "二氧化硫"]]) {
      const rows = await FieldRows(locale, packet);
      assert.deepEqual(rows.find((cells) => cells[0] === "ST"), ["ST", "31"]);
      assert.deepEqual(rows.find((cells) => cells[0] === "CN"), ["CN", "2051"]);
      assert.deepEqual(rows.find((cells) => cells[1] === "a21026"), ["2", "a21026", "Avg", "13.1", name]);
      assert.deepEqual(rows.find((cells) => cells[1] === "a19001"), ["5", "a19001", "Avg", "9.8", ""]);
    }
  });

  // What QN and Flag mean is the report library's text, in the page's language as the page's own
  // texts are; a time and an edition's name stand as they are.
  test("the field view gives the meanings of QN and Flag in the page's language", async () => {
    const time = readFileSync(path.join(fixtures, "codes.log"), "latin1").split("\r\n")[1];
    const unknown = "##0071QN=20251301000000000;ST=32;CN=2011;MN=W0001;Flag=15;CP=&&w01018-Rtd=1&&F881";
    const notNumber = "##0070QN=20250301120000000;ST=32;CN=2011;MN=W0001;Flag=x;CP=&&w01018-Rtd=1&&3600";
    const cases = [
      ["en-US", time, "20250301120000001  2025-03-01 12:00:00.001", "5  HJ 212-2017, reply wanted"],
      ["zh-CN", time, "20250301120000001  2025-03-01 12:00:00.001", "5  HJ 212-2017，需要应答"],
      ["en-US", unknown, "20251301000000000  not a date and time",
       "15  version 3, unknown to this tool, reply wanted, split into packets (PNUM, PNO)"],
      ["zh-CN", unknown, "20251301000000000  不是日期和时间",
       "15  版本 3，本工具不认识，需要应答，拆分为多个包（总包号 PNUM、包号 PNO）"],
      ["en-US", notNumber, "20250301120000000  2025-03-01 12:00:00.000", "x  not a number"],
      ["zh-CN", notNumber, "20250301120000000  2025-03-01 12:00:00.000", "x  不是数字"],
    ];
    for (const [locale, packet, qn, flag] of cases) {
      const rows = await FieldRows(locale, packet);
      assert.deepEqual(rows.find((cells) => cells[0] === "QN"), ["QN", qn], `${locale} ${packet}`);
      assert.deepEqual(rows.find((cells) => cells[0] === "Flag"), ["Flag", flag], `${locale} ${packet}`);
    }
  });

  test("the field view masks PW until the switch shows it", async () => {
    const page = await OpenPage(browser, { locale: "en-US" });
    await page.click("#tab-check");
    const packet = readFileSync(path.join(fixtures, "good.log"), "latin1").split("\r\n")[0];
    const password = packet.match(/PW=([^;]*)/)[1];
    await page.fill("#check-text", packet + "\n");
    const fields = async () => {
      await page.waitForSelector("#check-packets > li details");
      await page.click("#check-packets > li details > summary");
      await page.waitForSelector("#check-packets > li details table");
      return page.textContent("#check-packets > li details");
    };
    const masked = await fields();
    assert.match(masked, /PW\s*\*{6}/);
    assert.ok(!masked.includes(password), "the password stays hidden");
    await page.check("#show-password");
    assert.ok((await fields()).includes(password), "the switch shows it");
    await page.context().close();
  });
});
