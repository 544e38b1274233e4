// Writes the game's page from its template: the window's texts and geometry, the style sheet, the
// script that compiles the WebAssembly, which carries it as base64, and one script, the game's
// runtime, its window and the page's own, all inline, so that the page needs no other file
// before its first board. The browser runs one script straight through where it would stop
// between two to do other work. The page's policy allows the scripts and the style sheet by their
// hashes. Every function the WebAssembly imports must be one the runtime or the window gives it.
//   node make_page.mjs TEMPLATE FACTS.json game_code.js game_runtime.js dom_library.js page.js \
//       page.css fallorix.wasm TERSER_DIR OUT.html
import { createHash } from 'node:crypto';
import { readFileSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';

const [template, factsFile, earlyFile, runtimeFile, windowFile, pageFile, styleFile, wasmFile,
       printer, out] = process.argv.slice(2);
// terser as a CommonJS module, which finds what it needs among the system's Node modules.
const { minify } = createRequire(import.meta.url)(printer);
const read = (file) => readFileSync(file, 'utf8');
const facts = JSON.parse(read(factsFile));

const escape = (text) => text.replace(/&/g, '&amp;').replace(/</g, '&lt;')
                             .replace(/>/g, '&gt;').replace(/"/g, '&quot;');
const hash = (text) => createHash('sha256').update(text, 'utf8').digest('base64');

// An inline script or style ends at the first closing tag of its kind.
function inline(file, tag) {
  const text = read(file);
  if (text.toLowerCase().includes('</' + tag)) {
    throw new Error(file + ' holds "</' + tag + '" and cannot go inline in the page');
  }
  return text;
}

// A script goes in without its comments and indentation, its local names shortened: terser
// (`printer`) parses it and prints it again. The browser has less of the page to read and less
// of the script to compile before the first board. The names the scripts share with each other
// and with the page's tests, the global ones and every property, stay as they are.
async function compact(text) {
  const printed = await minify(text, { ecma: 2015, compress: false, mangle: true });
  return printed.code;
}

const runtime = inline(runtimeFile, 'script');
const window = inline(windowFile, 'script');
const script = await compact(runtime + '\n' + window + '\n' + inline(pageFile, 'script'));
const wasm = readFileSync(wasmFile);
const given = { env: window, wasi_snapshot_preview1: runtime };
const missing = WebAssembly.Module.imports(new WebAssembly.Module(wasm))
    .filter((i) => i.kind !== 'function' || !(i.module in given) ||
                   !new RegExp('^\\s*' + i.name + ': function', 'm').test(given[i.module]))
    .map((i) => i.module + '.' + i.name);
if (missing.length) {
  throw new Error(wasmFile + ' imports what neither ' + runtimeFile + ' nor ' + windowFile +
                  ' gives it: ' + missing.join(', '));
}
const style = inline(styleFile, 'style');
const early = (await compact(inline(earlyFile, 'script')))
    .replace('@FALLORIX_WASM@', wasm.toString('base64'));
const values = {
  TITLE: escape(facts.title),
  SCORE: escape(facts.score),
  CREDIT: escape(facts.credit),
  LAYOUT: escape(JSON.stringify(facts.layout)),
  STYLE: style,
  STYLE_HASH: hash(style),
  EARLY: early,
  EARLY_HASH: hash(early),
  SCRIPT: script,
  SCRIPT_HASH: hash(script),
};
const page = read(template).replace(/@FALLORIX_([A-Z_]+)@/g, (all, name) => {
  if (!(name in values)) throw new Error(template + ' names @FALLORIX_' + name + '@, unknown here');
  return values[name];
});
writeFileSync(out, page);
