// Makes the one HTML file of the page: the template with the style, the module's script (which
// holds the WebAssembly) and the page's scripts inline, and a Content-Security-Policy that
// lets the page run exactly those and nothing else: no request of any kind can leave it.
//   node assemble_page.mjs MODULE_JS OUTPUT_HTML page.html page.css SCRIPTS...
import { createHash } from "node:crypto";
import { readFileSync, writeFileSync } from "node:fs";

const [moduleFile, output, template, style, ...scripts] = process.argv.slice(2);
const read = (file) => readFileSync(file, "utf8");
const hash = (text) => `'sha256-${createHash("sha256").update(text, "utf8").digest("base64")}'`;

const css = read(style);
// emscripten's loader fetches its binary from the data: address it is embedded as, and decodes
// the base64 itself only when that fails. The policy refuses the fetch, in the page and in each
// worker, and the console then shows a refused connection, as if the page had tried the network.
// This emscripten has no link option that leaves the fetch out but compiling synchronously (on
// the page's thread, and its factory then returns no promise), so its script sees no `fetch`
// here, the name shadowed in a block around it (its `var`s stay global), and decodes at once.
const moduleScript = `{\nconst fetch = undefined;\n${read(moduleFile)}\n}`;
const js = [moduleScript, ...scripts.map(read)].join("\n");
if (js.includes("</script") || css.includes("</style")) {
  throw new Error("a script or the style would end its element early");
}
const policy = [
  "default-src 'none'",
  `script-src ${hash(js)} 'wasm-unsafe-eval'`,
  `style-src ${hash(css)}`,
  // The page's own workers, made from its own script; they keep this policy.
  "worker-src blob:",
  "base-uri 'none'",
  "form-action 'none'",
].join("; ");
const page = read(template)
  .replace("/*csp*/", () => policy)
  .replace("/*style*/", () => css)
  .replace("/*script*/", () => js);
writeFileSync(output, page);
