// Writes the game's page from its template: the window's texts and geometry, the style sheet, the
// WebAssembly as base64 with the script that starts compiling it, and one script, the page's own
// followed by the game's (emscripten's fallorix.js), all inline, so that the page needs no other
// file before its first board. The browser runs one script straight through where it would stop
// between two to do other work. The page's policy allows the scripts and the style sheet by
// their hashes.
//   node make_page.mjs TEMPLATE FACTS.json game_code.js page.js page.css fallorix.js \
//       fallorix.wasm OUT.html
import { createHash } from 'node:crypto';
import { readFileSync, writeFileSync } from 'node:fs';

const [template, factsFile, earlyFile, loaderFile, styleFile, gameFile, wasmFile, out] =
    process.argv.slice(2);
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

const script = inline(loaderFile, 'script') + '\n' + inline(gameFile, 'script');
const style = inline(styleFile, 'style');
const early = inline(earlyFile, 'script');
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
  WASM: readFileSync(wasmFile).toString('base64'),
};
const page = read(template).replace(/@FALLORIX_([A-Z_]+)@/g, (all, name) => {
  if (!(name in values)) throw new Error(template + ' names @FALLORIX_' + name + '@, unknown here');
  return values[name];
});
writeFileSync(out, page);
