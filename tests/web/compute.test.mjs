// The Compute and Frame tabs give what hj212crc gives for the same text: its check value in GBK
// (from the browser's own table) and in UTF-8, line breaks as CR LF; a character the encoding
// lacks is named with its place and no value is shown.
import assert from "node:assert/strict";
import path from "node:path";
import { writeFileSync } from "node:fs";
import { after, before, describe, test } from "node:test";

import { Launch, OpenPage } from "./browser.mjs";
import { fixtures, NativeFileValue, NativeFrame, NativeValue, workDir } from "./tools.mjs";

let browser, page;
before(async () => {
  browser = await Launch();
  page = await OpenPage(browser, { locale: "en-US" });
});
after(async () => { await browser.close(); });

async function Compute(text, encoding, on = page) {
  await on.selectOption("#encoding", encoding);
  await on.fill("#compute-text", text);
  return { value: await on.textContent("#compute-value"), error: await on.textContent("#compute-error") };
}

// The page writes a text into its module with the browser's string functions for WebAssembly,
// 2^20 units at a time, where it has them, and a unit at a time where it has not.
const CHUNK = 1 << 20;
function WithoutStringBuiltins() {
  const Module = WebAssembly.Module;
  WebAssembly.Module = function (bytes) {
    return new Module(bytes);  // the options, which ask for the builtins, dropped
  };
}

// Longer than a chunk, with a character of two units and a Chinese one astride the chunks' edge.
function TextOverTwoChunks() {
  const line = "QN=20240501100000000;CP=&&监测点=一号;a21026-Rtd=12.3&&\n";
  const head = line.repeat(Math.floor((CHUNK - 1) / line.length));
  return head + "x".repeat(CHUNK - 1 - head.length) + "😀校" + line.repeat(100);
}

// hj212crc's value of the UTF-8 bytes of a long text, line breaks as CR LF.
function NativeLongValue(text) {
  const file = `${workDir}/long-text.txt`;
  writeFileSync(file, Buffer.from(text.replace(/\n/g, "\r\n"), "utf8"));
  return NativeFileValue(file);
}

async function SetText(on, text) {
  await on.evaluate((text) => {
    const area = document.getElementById("compute-text");
    area.value = text;
    area.dispatchEvent(new Event("input"));
  }, text);
  return { value: await on.textContent("#compute-value"), error: await on.textContent("#compute-error") };
}

describe("check values as hj212crc computes them", () => {
  test("Chromium's string builtins are the way the text goes in", async () => {
    assert.equal(await page.evaluate(() => textUnits.kind), "string builtins");
  });
  test("a text longer than the chunk it is taken in", async () => {
    await page.selectOption("#encoding", "utf-8");
    const text = TextOverTwoChunks();
    assert.deepEqual(await SetText(page, text), { value: NativeLongValue(text), error: "" });
  });
  const cases = [
    ["the check's example", "123456789"],
    ["empty", ""],
    ["Chinese", "校验"],
    ["GBK's one-byte euro and punctuation", "€·—～ 监测"],
    ["a packet's data segment",
     "QN=20240501100000000;ST=22;CN=2011;PW=123456;MN=88888880000001;Flag=5;CP=&&DataTime=20240501100000;a21026-Rtd=12.3&&"],
    ["line breaks count as CR LF", "第一行\r\n第二行\r\n"],
    // The page takes ASCII sixteen bytes at a time: characters and breaks at and across the
    // edges of those chunks, and a last line shorter than one.
    ["long lines, characters astride sixteen-byte chunks",
     "a".repeat(15) + "监" + "b".repeat(16) + "\r\n" + "c".repeat(31) + "测\r\n\r\n" + "d".repeat(47) + "点x"],
    // Units from U+8000 up read as negative where the page narrows sixteen of them to bytes.
    ["characters from U+8000 up amid ASCII", "abcdefgh验ijklmnopqrstuvwxyz～0123456789"],
  ];
  for (const [name, text] of cases) {
    for (const encoding of ["gbk", "utf-8"]) {
      test(`${name}, ${encoding}`, async () => {
        // The text field keeps LF alone: the page makes it CR LF again, as the desktop program does.
        const shown = await Compute(text.replace(/\r\n/g, "\n"), encoding);
        assert.deepEqual(shown, { value: NativeValue(text, encoding), error: "" });
      });
    }
  }
  test("a character beyond the Basic Multilingual Plane astride a chunk, in UTF-8", async () => {
    const text = "a".repeat(14) + "😀b";
    assert.deepEqual(await Compute(text, "utf-8"), { value: NativeValue(text, "utf-8"), error: "" });
  });
  test("the examples of hj212crc's own tests", async () => {
    assert.equal((await Compute("校验", "gbk")).value, "D1C1");
    assert.equal((await Compute("abc", "gbk")).value, "D701");
    assert.equal((await Compute("校验", "utf-8")).value, "5A00");
  });
});

describe("a browser without string builtins for WebAssembly computes the same", () => {
  let bare;
  before(async () => {
    bare = await OpenPage(browser, { locale: "en-US", init: WithoutStringBuiltins });
  });
  after(async () => { await bare.context().close(); });
  test("it takes the text a unit at a time", async () => {
    assert.equal(await bare.evaluate(() => textUnits.kind), "charCodeAt");
  });
  const cases = [["Chinese", "校验\n数据", "gbk"], ["a character of two units", "a😀b", "utf-8"]];
  for (const [name, text, encoding] of cases) {
    test(name, async () => {
      assert.deepEqual(await Compute(text, encoding, bare), { value: NativeValue(text.replace(/\n/g, "\r\n"), encoding), error: "" });
    });
  }
  test("a long text", async () => {
    await bare.selectOption("#encoding", "utf-8");
    const text = TextOverTwoChunks();
    assert.deepEqual(await SetText(bare, text), { value: NativeLongValue(text), error: "" });
  });
  test("a lone surrogate", async () => {
    await bare.selectOption("#encoding", "utf-8");
    assert.match((await SetText(bare, "ab\uD800c")).error, /U\+D800\) at line 1, column 3 \(character 3\)/);
  });
});

describe("characters that cannot be written", () => {
  test("a character GBK lacks is named with its line, column and place", async () => {
    const shown = await Compute("ab\n€한", "gbk");
    assert.equal(shown.value, "");
    assert.equal(shown.error,
                 "\"한\" (U+D55C) at line 2, column 2 (character 5) cannot be written in GBK");
  });
  test("a character beyond the Basic Multilingual Plane", async () => {
    const shown = await Compute("数据😀", "gbk");
    assert.match(shown.error, /U\+1F600\) at line 1, column 3 \(character 3\)/);
  });
  describe("a lone surrogate is named in UTF-8 too, never replaced", () => {
    const cases = [
      ["a high one before a letter", "ab\uD800c", /U\+D800\) at line 1, column 3 \(character 3\)/],
      ["a low one", "ab\uDC00c", /U\+DC00\) at line 1, column 3 \(character 3\)/],
      ["a high one last", "abc\uD800", /U\+D800\) at line 1, column 4 \(character 4\)/],
      ["a low one after a pair", "\n😀\uDC00", /U\+DC00\) at line 2, column 2 \(character 3\)/],
    ];
    for (const [name, text, error] of cases) {
      test(name, async () => {
        await page.selectOption("#encoding", "utf-8");
        const shown = await SetText(page, text);
        assert.equal(shown.value, "");
        assert.match(shown.error, error);
      });
    }
  });
  test("the text stays as it was typed", async () => {
    await Compute("ab한", "gbk");
    assert.equal(await page.inputValue("#compute-text"), "ab한");
  });
});

describe("framing", () => {
  test("each line framed as hj212crc --frame frames it", async () => {
    const file = path.join(fixtures, "segments.txt");
    const text = (await import("node:fs")).readFileSync(file, "latin1");
    await page.click("#tab-frame");
    await page.selectOption("#encoding", "utf-8");
    await page.fill("#frame-text", text.replace(/\r\n/g, "\n"));
    // The copy button copies the packets exactly, CR LF included.
    await page.context().grantPermissions(["clipboard-read", "clipboard-write"]);
    await page.click("#frame-copy");
    const copied = await page.evaluate(() => navigator.clipboard.readText());
    assert.equal(copied, NativeFrame(file));
    assert.equal(await page.textContent("#frame-copied"), "Copied");
  });
  test("a line too long to frame is named", async () => {
    await page.fill("#frame-text", "x".repeat(10000));
    assert.equal(await page.textContent("#frame-notes"),
                 "Line 1: line of 10000 bytes is too long to frame (the length field holds at most 9999)");
  });
});
