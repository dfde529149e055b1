// The native programs the page is compared with, from the native build: HJ212CRC names
// hj212crc, MAKE_PACKET_LOG the benchmark's log maker. WEB_TEST_DIR is where the tests write.
import { execFileSync, spawnSync } from "node:child_process";
import { mkdirSync } from "node:fs";
import path from "node:path";
import { fileURLToPath } from "node:url";

export const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");
export const fixtures = path.join(root, "tests/cli/fixtures");
export const workDir = process.env.WEB_TEST_DIR || path.join(root, "build/web-tests");
mkdirSync(workDir, { recursive: true });

function Needed(name) {
  if (!process.env[name]) throw new Error(`${name} must name the native build's program`);
  return process.env[name];
}

// hj212crc's --check --json on `file`: its lines as objects, and the summary it printed.
export function NativeCheck(file) {
  // hj212crc lists every failed packet: far more than spawnSync keeps by default for a large log.
  const run = spawnSync(Needed("HJ212CRC"), ["--check", "--json", file], { encoding: "utf8", maxBuffer: 1 << 30 });
  const lines = run.stdout.split("\n").filter(Boolean).map((line) => JSON.parse(line));
  return { lines, summary: run.stderr.trim() };
}

// hj212crc's check value of `text` given with -s in `encoding` ("utf-8" or "gbk").
export function NativeValue(text, encoding) {
  return execFileSync(Needed("HJ212CRC"), ["--encoding", encoding, "-s", text], { encoding: "utf8" }).trim();
}

// hj212crc's check value of the bytes of `file`.
export function NativeFileValue(file) {
  return execFileSync(Needed("HJ212CRC"), [file], { encoding: "utf8" }).trim().split(/\s+/)[0];
}

export function NativeFrame(file) {
  return execFileSync(Needed("HJ212CRC"), ["--frame", file], { encoding: "latin1" });
}

export function MakePacketLog(bytes, file) {
  execFileSync("sh", ["-c", '"$0" "$1" > "$2"', Needed("MAKE_PACKET_LOG"), String(bytes), file]);
}
