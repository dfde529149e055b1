// The page: four tabs over the check and report libraries in WebAssembly (web/exports.cpp).
// Everything happens here, in this page: it reads what the user gives it and sends nothing.
const LIST_LIMIT = 1000;      // packets listed at most; the rest are counted
const TEXT_SLOT = 0;          // the module's check of the pasted text
const FILE_SLOT = 1;          // and of a log file, which may be under way meanwhile

const $ = (id) => document.getElementById(id);
const fromUtf8 = new TextDecoder();
let wasm = null;         // the module, once it has started
let textUnits = null;    // writes a text into it (web/page/text_units.js)
let hasGbk = false;      // whether the browser had a GBK table to give it
let codeNames = {};      // the module's names of the standard's codes: English to Chinese

// ---- The module: bytes in through its input buffer, a result out as UTF-8.

function ResultText() {
  const at = wasm._hj212_result();
  return fromUtf8.decode(wasm.HEAPU8.subarray(at, at + wasm._hj212_result_size()));
}

// A code's name, as a record gives it, in the page's language.
function CodeName(english) {
  return language === "zh" && codeNames[english] !== undefined ? codeNames[english] : english;
}

// A field's meaning, as a record gives it, in the page's language: the report library's texts
// translated, the Flag's edition with what its bits say put together as the library puts it,
// a time or an edition's name as it stands.
function Meaning(english) {
  let rest = english;
  let bits = "";
  for (const bit of [", split into packets (PNUM, PNO)", ", reply wanted"]) {
    if (rest.endsWith(bit)) {
      bits = Text(bit) + bits;
      rest = rest.slice(0, -bit.length);
    }
  }
  const unknown = /^version (\d+), unknown to this tool$/.exec(rest);
  return (unknown ? Text("version {version}, unknown to this tool", { version: unknown[1] }) : Text(rest)) + bits;
}

function PutBytes(bytes) {
  const at = wasm._hj212_input(bytes.length);
  wasm.HEAPU8.set(bytes, at);
  return bytes.length;
}

// GBK from the browser's own decoder, every code decoded once: each lead byte's row in one call,
// each pair followed by a space, which ends any sequence the decoder refused.
function BrowserGbkTable() {
  let decoder;
  try {
    decoder = new TextDecoder("gbk");
  } catch {
    return null;
  }
  const table = new Uint16Array(0x10000);
  const take = (code, text) => {
    if (text.length === 1 && text !== "\uFFFD") table[code] = text.charCodeAt(0);
  };
  for (let byte = 0x80; byte <= 0xff; ++byte) take(byte, decoder.decode(Uint8Array.of(byte)));
  const row = new Uint8Array(3 * 0xbf);
  for (let lead = 0x81; lead <= 0xfe; ++lead) {
    let n = 0;
    for (let trail = 0x40; trail <= 0xfe; ++trail) row.set([lead, trail, 0x20], 3 * n++);
    decoder.decode(row.subarray(0, 3 * n)).split(" ").forEach((text, k) => {
      if (k < n) take(lead << 8 | (0x40 + k), text);
    });
  }
  return table;
}

// The table, or null where the browser has none, into the module.
function LoadGbk(table) {
  if (!table) return false;
  PutBytes(new Uint8Array(table.buffer));
  wasm._hj212_load_gbk(table.length);
  return true;
}

function Encoding() {
  return $("encoding").value === "gbk" ? { code: 0, name: "GBK" } : { code: 1, name: "UTF-8" };
}

function UnrepresentableMessage(bad, encoding) {
  const code = "U+" + bad.code_point.toString(16).toUpperCase().padStart(4, "0");
  const shown = bad.code_point >= 0xd800 && bad.code_point <= 0xdfff ? code
                                                                     : String.fromCodePoint(bad.code_point);
  return Text("\"{character}\" ({code}) at line {line}, column {column} (character {position}) cannot be written in {encoding}",
              { ...bad, character: shown, code, encoding });
}

// The text's bytes as the module now holds them (GBK or UTF-8, CR LF line breaks), or why
// there are none.
function ConvertText(text) {
  const encoding = Encoding();
  if (encoding.code === 0 && !hasGbk) return Text("This browser has no GBK table: choose UTF-8.");
  if (ModuleTextBytes(text, encoding.code)) return "";
  return UnrepresentableMessage(JSON.parse(ResultText()), encoding.name);
}

// The text into the module, converted there to the encoding's bytes (hj212_text).
function ModuleTextBytes(text, encodingCode) {
  textUnits.write(text, wasm._hj212_input(2 * text.length));
  return wasm._hj212_text(text.length, encodingCode);
}

// Once the module has started: a text converted a few times each way, so that the engine has
// compiled that code at its best before the user's first text. The first 1 MiB took 8 to 12 ms
// without it, 5 ms with it (the module's memory still grows for it), later ones 2 ms.
function WarmUpConversion() {
  const text = ("QN=20240501100000000;CP=&&监测点=一号;a21026-Rtd=12.3&&\n").repeat(1200);
  for (let k = 0; k < 4; ++k) ModuleTextBytes(text, k % 2);
}

function Hex4(value) {
  return value.toString(16).toUpperCase().padStart(4, "0");
}

// ---- Compute: a text's check value, as the desktop program computes it.

function Compute() {
  const error = ConvertText($("compute-text").value);
  $("compute-error").textContent = error;
  $("compute-value").textContent = error ? "" : Hex4(wasm._hj212_text_check_value());
  $("compute-bytes").textContent =
      error ? "" : Text("{bytes} bytes in {encoding}", { bytes: wasm._hj212_text_size(), encoding: Encoding().name });
}

// ---- Packets as the check lists them: verdict, reason, and the fields on request.

function Flags(every) {
  return (every ? 1 : 0) | ($("show-password").checked ? 2 : 0) | (Encoding().code === 0 ? 4 : 0);
}

function Element(tag, className, text) {
  const element = document.createElement(tag);
  if (className) element.className = className;
  if (text !== undefined) element.textContent = text;
  return element;
}

function Row(table, cells, header) {
  const row = table.insertRow();
  cells.forEach((cell, k) => row.appendChild(Element(header || k === 0 ? "th" : "td", "", cell)));
}

function FieldTable(record) {
  const table = Element("table");
  Row(table, [Text("header"), record.header]);
  if (record.segment_bytes !== undefined) {
    const values = { declared: record.header.slice(2), bytes: record.segment_bytes,
                     characters: record.segment_characters };
    Row(table, [Text("length"), record.segment_characters === null
                                    ? Text("declared {declared}, found {bytes} bytes", values)
                                    : Text("declared {declared}, found {bytes} bytes, {characters} characters", values)]);
  }
  for (const field of record.fields || []) {
    let value = field.value === null ? Text("(no value)") : field.value;
    if (field.meaning) value += "  " + Meaning(field.meaning);
    if (field.name) value += "  " + CodeName(field.name);
    Row(table, [field.key, value]);
  }
  if (record.check_value !== undefined) {
    Row(table, [Text("check value"), Text("received {received}, computed {computed}",
                                          { received: record.check_value, computed: record.computed_check_value })]);
  }
  const parts = [table];
  if (record.cp && record.cp.length > 0) {
    const cp = Element("table");
    // A column of the codes' names, where the module's table knows one of them.
    const named = record.cp.some((entry) => entry.name);
    const names = (entry) => (named ? [entry.name ? CodeName(entry.name) : ""] : []);
    Row(cp, [Text("group"), Text("code"), Text("suffix"), Text("value"), ...(named ? [Text("name")] : [])], true);
    for (const entry of record.cp) {
      Row(cp, [String(entry.group), entry.code, entry.suffix, entry.value === null ? Text("(no value)") : entry.value,
               ...names(entry)]);
    }
    parts.push(cp);
  }
  return parts;
}

function PacketItem(record) {
  const item = Element("li", record.status);
  const head = Element("p");
  head.append(Element("span", "status", Text(record.status === "ok" ? "OK" : record.status)),
              Element("span", "where", Text("line {line}", { line: record.line })));
  item.append(head);
  if (record.status !== "ok") item.append(Element("p", "reason", record.reason));
  const details = Element("details");
  details.append(Element("summary", "", Text("Fields")));
  details.addEventListener("toggle", () => {
    if (details.open && details.childElementCount === 1) details.append(...FieldTable(record));
  }, { once: true });
  item.append(details);
  return item;
}

// Parses the module's lines: the packets listed, and the summary when one comes.
function TakeLines(text, into) {
  for (const line of text.split("\n")) {
    if (!line) continue;
    const record = JSON.parse(line);
    if (record.summary) into.summary = record.summary;
    else into.records.push(record);
  }
}

function SummaryText(summary, shown) {
  if (summary.packets === 0) return Text("no packets found");
  const parts = [summary.packets === 1 ? Text("1 packet checked, {failed} failed", summary)
                                       : Text("{packets} packets checked, {failed} failed", summary)];
  if (summary.warnings > 0) {
    parts.push(summary.warnings === 1 ? Text("1 warning") : Text("{warnings} warnings", summary));
  }
  if (summary.listed < shown) parts.push(Text("the first {listed} are listed", summary));
  return parts.join(Text(", "));
}

function ShowPackets(list, records) {
  list.replaceChildren(...records.map(PacketItem));
}

// ---- Check: every packet of a pasted text.

function CheckText() {
  const text = $("check-text").value;
  const error = ConvertText(text);
  $("check-error").textContent = error;
  if (error || !text) {
    $("check-summary").textContent = "";
    $("check-packets").replaceChildren();
    return;
  }
  const found = { records: [], summary: null };
  wasm._hj212_check_begin(TEXT_SLOT, Flags(true), LIST_LIMIT);
  wasm._hj212_check_text_bytes(TEXT_SLOT);
  TakeLines(ResultText(), found);
  wasm._hj212_check_finish(TEXT_SLOT);
  TakeLines(ResultText(), found);
  $("check-summary").textContent = SummaryText(found.summary, found.summary.packets);
  ShowPackets($("check-packets"), found.records);
}

// ---- Frame: data segments into whole packets.

let framed = "";  // the packets exactly, CR LF included, for the copy button

function Frame() {
  const error = ConvertText($("frame-text").value);
  $("frame-error").textContent = error;
  $("frame-copied").textContent = "";
  framed = "";
  const notes = [];
  if (!error) {
    wasm._hj212_frame_text(Encoding().code);
    const result = JSON.parse(ResultText());
    framed = result.packets;
    for (const note of result.notes) notes.push(Text("Line {line}: {reason}", note));
  }
  $("frame-packets").value = framed;
  $("frame-notes").replaceChildren(...notes.map((note) => Element("li", "", note)));
}

async function CopyFramed() {
  try {
    await navigator.clipboard.writeText(framed);
  } catch {
    $("frame-packets").select();
    document.execCommand("copy");
  }
  $("frame-copied").textContent = Text("Copied");
}

// ---- A log file: read and scanned by several workers at once, passed on here in the file's order.

// The module checked a log at a third of hj212crc's speed, and Chromium reads a file no faster,
// nor while the module checks. So each worker reads a slice of the file and scans it in a module
// of its own, and hands over what it found (transferred, not copied); the check here takes those
// in the file's order and passes on what one scanner over the whole file would report
// (web/sliced_check.h). A worker reads LOOK_AHEAD bytes of the next slice too, where its scanner
// may meet the next one's. The first slices are smaller, so that the results start sooner. At
// most READ_AHEAD slices are read and not yet taken, one for each worker: that much of the file
// is in memory, whatever its size. Chromium reads a file faster in larger slices and with more
// reads at once: six workers and slices of up to 8 MiB checked 64 MiB a sixth sooner than four
// workers with 4 MiB. With each slice scanned as it comes, the workers' scanning is what is
// left: twelve of them checked 64 MiB in a median of 62 to 65 ms where six took 77 to 84, and
// twice as many slices read at once gained nothing (bench/web_page_speed.sh's log, and
// such pairs alternating in one run, on 15 cores).
const FIRST_SLICE = 256 << 10;
const SLICE = 8 << 20;
const LOOK_AHEAD = 32 << 10;  // SlicedCheck::kLookAhead
const READERS = Math.max(1, Math.min(12, (navigator.hardwareConcurrency || 2) - 1));
const READ_AHEAD = READERS;
// The page's whole script, which the workers run too: they start in SliceWorker.
const PAGE_SCRIPT = typeof document === "undefined" ? "" : document.currentScript.textContent;

// What a worker does: each slice it is given, read, scanned, its packets judged, and handed over
// with its bytes, which the check here asks for only where two scanners did not meet.
function SliceWorker() {
  // The packets are judged here, and GBK is needed for that as in the page, which hands its
  // table over: each worker making it again took a fifth of the time before it could start.
  let TableCame;
  const table = new Promise((resolve) => (TableCame = resolve));
  const started = Promise.all([Hj212Module(), table]).then(([module, gbk]) => {
    wasm = module;
    LoadGbk(gbk);
    wasm._hj212_warm_up();
  });
  onmessage = async ({ data }) => {
    if ("gbk" in data) {
      TableCame(data.gbk);
      return;
    }
    const { run, slice, file, start, end, flags } = data;
    const own = end - start;
    // The slice is scanned as its bytes come: once they are all read, only the scan of the last
    // of them is left. Read whole before being scanned, the slices all came at nearly the same
    // time, as they are read at once, and were then scanned one after another (64 MiB: read in
    // 40 to 45 ms, checked in 55 to 70).
    const bytes = new Uint8Array(Math.min(file.size, end + LOOK_AHEAD) - start);
    let scan = 0;
    try {
      const reader = file.slice(start, start + bytes.length).stream().getReader();
      await started;
      scan = wasm._hj212_scan_begin(own, flags, LIST_LIMIT);
      let read = 0;
      for (let chunk; !(chunk = await reader.read()).done; read += chunk.value.length) {
        bytes.set(chunk.value, read);
        wasm._hj212_scan_feed(scan, PutBytes(chunk.value));
      }
      if (read < own) throw new Error(Text("the file became shorter while it was read"));
      wasm._hj212_scan_finish(scan, end === file.size ? 1 : 0);
      scan = 0;
      const at = wasm._hj212_result();
      const record = wasm.HEAPU8.slice(at, at + wasm._hj212_result_size());
      postMessage({ run, slice, own, record, bytes: bytes.subarray(0, read) }, [record.buffer, bytes.buffer]);
    } catch (error) {
      if (scan) wasm._hj212_scan_drop(scan);
      postMessage({ run, slice, error: String(error && error.message || error) });
    }
  };
}

let readers = null;
let runs = 0;  // numbers the files read, so that a worker's late slices of another are known

function Readers() {
  if (!readers) {
    const script = URL.createObjectURL(new Blob([PAGE_SCRIPT], { type: "text/javascript" }));
    readers = Array.from({ length: READERS }, () => new Worker(script));
    URL.revokeObjectURL(script);
  }
  return readers;
}

// The file's slices as the workers scanned them: Next() gives the next slice, { own, record,
// bytes }, in the file's order, null after the last, and throws where reading failed.
function SliceStream(file, flags) {
  const run = ++runs;
  const slices = [];  // by number, until taken: { scanned, error, wake }
  let asked = 0, taken = 0, end = 0;  // end: where the slices asked for end
  const workers = Readers();
  const Arrived = ({ data }) => {
    const slice = data.run === run && slices[data.slice];
    if (!slice) return;
    slice.scanned = data.record && data;
    slice.error = data.error;
    if (slice.wake) slice.wake();
  };
  const Ask = () => {
    for (; end < file.size && asked < taken + READ_AHEAD; ++asked) {
      slices[asked] = { scanned: null, error: null, wake: null };
      const start = end;
      end = Math.min(file.size, start + Math.min(SLICE, FIRST_SLICE * 2 ** asked));
      workers[asked % workers.length].postMessage({ run, slice: asked, file, start, end, flags });
    }
  };
  for (const worker of workers) worker.addEventListener("message", Arrived);
  Ask();
  return {
    async Next() {
      if (taken === asked) return null;
      const slice = slices[taken];
      while (!slice.scanned && !slice.error) await new Promise((wake) => (slice.wake = wake));
      if (slice.error) throw new Error(slice.error);
      delete slices[taken++];
      Ask();
      return slice.scanned;
    },
    // Slices still being read are dropped when they come.
    Close() {
      for (const worker of workers) worker.removeEventListener("message", Arrived);
    },
  };
}

// Gives the check the next slice, and the bytes of those it asks for. `held`: the bytes of the
// slices it may still ask for, by number.
function CheckSlice(number, slice, held) {
  held.set(number, slice.bytes);
  let needed = wasm._hj212_check_slice(FILE_SLOT, slice.own, PutBytes(slice.record));
  TakeLines(ResultText(), fileResult);
  while (needed >= 0) {
    needed = wasm._hj212_check_slice_bytes(FILE_SLOT, PutBytes(held.get(needed)));
    TakeLines(ResultText(), fileResult);
  }
  if (needed === -2) throw new Error(Text("a worker's record of its slice is damaged"));
  const kept = wasm._hj212_check_slices_kept_from(FILE_SLOT);
  for (const k of held.keys()) if (k < kept) held.delete(k);
}

let reading = null;  // the file being read: { file, cancelled }
let fileResult = null;  // what the last file gave: { records, summary, note }

function Size(bytes) {
  return bytes < 1 << 20 ? (bytes / 1024).toFixed(1) + " KiB" : (bytes / (1 << 20)).toFixed(1) + " MiB";
}

function ShowFileResult() {
  if (!fileResult) return;
  const { records, summary } = fileResult;
  $("file-summary").textContent = summary ? SummaryText(summary, summary.failed + summary.warnings) : "";
  ShowPackets($("file-packets"), records);
  $("file-error").textContent = fileResult.note ? fileResult.note() : "";
}

function ShowProgress(run, done) {
  $("file-progress").value = run.file.size ? done / run.file.size : 1;
  $("file-progress-text").textContent =
      Text("Reading {name}: {done} of {total}", { name: run.file.name, done: Size(done), total: Size(run.file.size) });
}

async function CheckFile(file) {
  if (reading) reading.cancelled = true;
  const run = { file, cancelled: false };
  reading = run;
  fileResult = { records: [], summary: null, note: null };
  ShowFileResult();
  $("file-progress-line").hidden = false;
  ShowProgress(run, 0);
  performance.mark("hj212-file-start");
  const flags = Flags(false);
  wasm._hj212_check_begin(FILE_SLOT, flags, LIST_LIMIT);
  const slices = SliceStream(file, flags);
  const held = new Map();
  let done = 0;
  try {
    for (let number = 0;; ++number) {
      const slice = await slices.Next();
      if (run !== reading) return;  // another file took its place
      if (!slice) break;
      if (run.cancelled) {
        fileResult.note = () => Text("Cancelled after {done} of {total}.", { done: Size(done), total: Size(file.size) });
        break;
      }
      done += slice.own;
      CheckSlice(number, slice, held);
      ShowProgress(run, done);
    }
  } catch (error) {
    if (run !== reading) return;
    const message = String(error && error.message || error);
    fileResult.note = () => Text("{name} could not be read: {error}", { name: file.name, error: message });
  } finally {
    slices.Close();
  }
  wasm._hj212_check_finish(FILE_SLOT);
  TakeLines(ResultText(), fileResult);
  performance.measure("hj212-file-check", "hj212-file-start");
  reading = null;
  // The cancel button goes with its line: whoever pressed it from the keyboard goes on from the
  // chooser, not from the top of the page.
  const focused = $("file-progress-line").contains(document.activeElement);
  $("file-progress-line").hidden = true;
  if (focused) $("file-input").focus();
  ShowFileResult();
}

// ---- The page around them: tabs, language, settings.

function SelectTab(tab, focus) {
  for (const other of document.querySelectorAll("[role=tab]")) {
    const selected = other === tab;
    other.setAttribute("aria-selected", String(selected));
    other.tabIndex = selected ? 0 : -1;
    $(other.getAttribute("aria-controls")).hidden = !selected;
  }
  if (focus) tab.focus();
}

// Arrow keys, Home and End move among the tabs, as in every tab list.
function TabKey(event) {
  const tabs = [...document.querySelectorAll("[role=tab]")];
  const at = tabs.indexOf(document.activeElement);
  const to = { ArrowRight: at + 1, ArrowLeft: at - 1, Home: 0, End: tabs.length - 1 }[event.key];
  if (at < 0 || to === undefined) return;
  event.preventDefault();
  SelectTab(tabs[(to + tabs.length) % tabs.length], true);
}

function ApplyTexts() {
  document.documentElement.lang = language === "zh" ? "zh-CN" : "en";
  document.title = Text("HJ 212 check value (CRC-16)");
  for (const element of document.querySelectorAll("[data-text]")) {
    element.textContent = Text(element.dataset.text);
  }
  $("tabs").setAttribute("aria-label", Text($("tabs").dataset.label));
  // The switch names the other language in that language.
  const other = language === "zh" ? "en" : "zh";
  $("language").textContent = other === "en" ? "English" : "中文";
  $("language").lang = other === "en" ? "en" : "zh-CN";
}

function Refresh() {
  ApplyTexts();
  if (!wasm) return;
  Compute();
  CheckText();
  Frame();
  ShowFileResult();
}

function Debounced(action, ms) {
  let timer = 0;
  return () => {
    clearTimeout(timer);
    timer = setTimeout(() => wasm && action(), ms);
  };
}

function Start() {
  ApplyTexts();
  SelectTab($("tab-compute"), false);
  $("tabs").addEventListener("keydown", TabKey);
  $("tabs").addEventListener("click", (event) => {
    if (event.target.getAttribute("role") === "tab") SelectTab(event.target, true);
  });
  $("language").addEventListener("click", () => {
    language = language === "zh" ? "en" : "zh";
    Refresh();
  });
  $("encoding").addEventListener("change", Refresh);
  $("show-password").addEventListener("change", () => wasm && CheckText());
  $("compute-text").addEventListener("input", () => wasm && Compute());
  $("check-text").addEventListener("input", Debounced(CheckText, 150));
  $("frame-text").addEventListener("input", () => wasm && Frame());
  $("frame-copy").addEventListener("click", CopyFramed);
  // A chooser that still holds a file sends nothing when that file is chosen again: emptied as it
  // opens, it checks the same log again, cancelled before or grown since.
  $("file-input").addEventListener("click", (event) => (event.target.value = ""));
  $("file-input").addEventListener("change", (event) => {
    if (event.target.files.length > 0 && wasm) CheckFile(event.target.files[0]);
  });
  $("file-cancel").addEventListener("click", () => reading && (reading.cancelled = true));
  const drop = $("drop");
  // A file dropped anywhere else would make the browser leave the page for it.
  for (const type of ["dragover", "drop"]) document.addEventListener(type, (event) => event.preventDefault());
  drop.addEventListener("dragover", () => drop.classList.add("over"));
  drop.addEventListener("dragleave", () => drop.classList.remove("over"));
  drop.addEventListener("drop", (event) => {
    drop.classList.remove("over");
    if (event.dataTransfer.files.length > 0 && wasm) CheckFile(event.dataTransfer.files[0]);
  });
  // Started once the page has first painted, so as not to slow that, and before the module
  // here is ready, so that they are ready as soon as it is.
  requestAnimationFrame(() => setTimeout(Readers));
  Hj212Module().then((module) => {
    wasm = module;
    textUnits = TextUnitsWriter(module);
    const table = BrowserGbkTable();
    hasGbk = LoadGbk(table);
    for (const reader of Readers()) reader.postMessage({ gbk: table });
    WarmUpConversion();
    wasm._hj212_code_names();
    codeNames = JSON.parse(ResultText());
    Refresh();
    document.body.dataset.ready = "";
  });
}

if (typeof document === "undefined") SliceWorker(); else Start();
