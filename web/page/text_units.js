// A text field's UTF-16 units, written into the module's memory for it to convert
// (web/page_text.h).
// Chromium's TextEncoder took most of the time of computing a long text; a loop over charCodeAt
// took longer still. The browser's own string functions for WebAssembly ("wasm:js-string")
// copy a string's units in bulk: a small module of ours, assembled here, takes the text in
// chunks through them and stores the units where the module asks. A browser without those
// functions (or without WebAssembly's garbage-collected arrays, which they copy into) gets the
// loop.

// The module, by its instructions' codes (the WebAssembly binary format), in the order the
// format lists its sections.
function TextUnitsModule() {
  // Units taken at a time. A text of up to a chunk is taken whole, as the browser holds it:
  // 1 MiB of text in chunks of 64 Ki units took 1.9 ms, whole 1.2 ms (and TextEncoder 2.3 ms).
  const CHUNK = 1 << 20;
  const Unsigned = (n) => {
    const bytes = [];
    do {
      bytes.push((n & 0x7f) | (n > 0x7f ? 0x80 : 0));
      n >>>= 7;
    } while (n);
    return bytes;
  };
  const Signed = (n) => {  // for i32.const; CHUNK's bit 16 needs a third byte
    const bytes = [];
    for (;;) {
      const low = n & 0x7f;
      n >>= 7;
      if ((n === 0 && !(low & 0x40)) || (n === -1 && low & 0x40)) return [...bytes, low];
      bytes.push(low | 0x80);
    }
  };
  const Name = (text) => [...Unsigned(text.length), ...[...text].map((c) => c.charCodeAt(0))];
  const Vector = (items) => [...Unsigned(items.length), ...items.flat()];
  const Section = (id, items) => {
    const body = Vector(items);
    return [id, ...Unsigned(body.length), ...body];
  };
  const [I32, EXTERNREF, FUNC, ARRAY, I16, MUTABLE, REF, REF_NULL] = [0x7f, 0x6f, 0x60, 0x5e, 0x77, 1, 0x64, 0x63];
  const [UNITS, INTO, LENGTH, SUBSTRING, WRITE] = [0, 1, 2, 3, 4];  // the types
  const [into, length, substring] = [0, 1, 2];                       // the imported functions
  const [text, at, n, from, to, count, k] = [0, 1, 2, 3, 4, 5, 6];   // the function's locals
  const chunk = 0;                                                   // the global
  const op = {
    block: 0x02, loop: 0x03, end: 0x0b, br: 0x0c, br_if: 0x0d, call: 0x10, select: 0x1b,
    local_get: 0x20, local_set: 0x21, global_get: 0x23, i32_store16: 0x3b, i32_const: 0x41,
    i32_lt_u: 0x49, i32_ge_u: 0x4f, i32_add: 0x6a, i32_shl: 0x74,
    array_new_default: [0xfb, 0x07], array_get_u: [0xfb, 0x0d],
  };
  const VOID = 0x40;
  const get = (local) => [op.local_get, local];
  const set = (local) => [op.local_set, local];
  const constant = (value) => [op.i32_const, ...Signed(value)];
  // write(text, at): text's units at byte `at` on; where `to` is the end of the chunk, that is
  //   n = length(text)
  //   for (from = 0; from < n; from = to)
  //     to = min(from + CHUNK, n); count = into(substring(text, from, to), chunk, 0)
  //     for (k = 0; k < count; ++k) store16(at + 2 * (from + k), chunk[k])
  const body = [
    1, 5, I32,  // n, from, to, count, k
    ...get(text), op.call, length, ...set(n),
    op.block, VOID, op.loop, VOID,
    ...get(from), ...get(n), op.i32_ge_u, op.br_if, 1,
    ...get(from), ...constant(CHUNK), op.i32_add, ...get(n),
    ...get(from), ...constant(CHUNK), op.i32_add, ...get(n), op.i32_lt_u, op.select, ...set(to),
    ...get(text), ...get(from), ...get(to), op.call, substring,
    op.global_get, chunk, ...constant(0), op.call, into, ...set(count),
    ...constant(0), ...set(k),
    op.block, VOID, op.loop, VOID,
    ...get(k), ...get(count), op.i32_ge_u, op.br_if, 1,
    ...get(at), ...get(from), ...get(k), op.i32_add, ...constant(1), op.i32_shl, op.i32_add,
    op.global_get, chunk, ...get(k), ...op.array_get_u, UNITS,
    op.i32_store16, 1, 0,  // aligned to 2 bytes, no offset
    ...get(k), ...constant(1), op.i32_add, ...set(k),
    op.br, 0, op.end, op.end,
    ...get(to), ...set(from),
    op.br, 0, op.end, op.end,
    op.end,
  ];
  const units = [REF_NULL, UNITS];
  return new Uint8Array([
    0x00, 0x61, 0x73, 0x6d, 0x01, 0x00, 0x00, 0x00,
    ...Section(1, [  // types
      [ARRAY, I16, MUTABLE],
      [FUNC, 3, EXTERNREF, ...units, I32, 1, I32],
      [FUNC, 1, EXTERNREF, 1, I32],
      [FUNC, 3, EXTERNREF, I32, I32, 1, REF, EXTERNREF],  // (ref extern): never null
      [FUNC, 2, EXTERNREF, I32, 0],
    ]),
    ...Section(2, [  // imports
      [...Name("wasm:js-string"), ...Name("intoCharCodeArray"), 0x00, INTO],
      [...Name("wasm:js-string"), ...Name("length"), 0x00, LENGTH],
      [...Name("wasm:js-string"), ...Name("substring"), 0x00, SUBSTRING],
      [...Name("page"), ...Name("memory"), 0x02, 0x00, 0],
    ]),
    ...Section(3, [[WRITE]]),  // the one function's type
    ...Section(6, [[REF, UNITS, 0, ...constant(CHUNK), ...op.array_new_default, UNITS, op.end]]),
    ...Section(7, [[...Name("write"), 0x00, 3]]),
    ...Section(10, [[...Unsigned(body.length), ...body]]),
  ]);
}

// { kind, write }: write(text, at) writes text's units at byte `at` of the module's memory,
// which has room for them; `kind` says which way it takes them.
function TextUnitsWriter(module) {
  // The module's memory is among its exports, under a name its build shortened.
  const memory = Object.values(module.asm).find((value) => value instanceof WebAssembly.Memory);
  try {
    const compiled = new WebAssembly.Module(TextUnitsModule(), { builtins: ["js-string"] });
    const { write } = new WebAssembly.Instance(compiled, { page: { memory } }).exports;
    return { kind: "string builtins", write };
  } catch {
    return {
      kind: "charCodeAt",
      write(text, at) {
        const units = new Uint16Array(memory.buffer, at, text.length);
        for (let i = 0; i < text.length; ++i) units[i] = text.charCodeAt(i);
      },
    };
  }
}
