// Where the page's bytes go: each font, each image at 1x and 2x, the WebAssembly, the script
// emscripten writes around it, the page's own script, the style sheet, the markup and the
// licences, raw and with gzip -9 and brotli 11 each on its own (the whole file compresses a
// little better than the sum of its parts).
// Usage: node bench/web/parts.mjs PAGE.html
import { readFileSync } from 'node:fs';
import { pathToFileURL } from 'node:url';
import { brotliCompressSync, constants, gzipSync, inflateRawSync } from 'node:zlib';

const gzip = (bytes) => gzipSync(bytes, { level: 9 }).length;
const brotli = (bytes) => brotliCompressSync(bytes, { params: { [constants.BROTLI_PARAM_QUALITY]: 11 } }).length;
const isWasm = (bytes) => bytes.length > 4 && bytes.readUInt32LE(0) === 0x6d736100;

// What a base64 payload holds: a WebAssembly module, perhaps deflated, or something else.
function payload(base64) {
  const bytes = Buffer.from(base64, 'base64');
  if (isWasm(bytes)) return { kind: 'wasm', bytes, plain: bytes.length };
  try {
    const plain = inflateRawSync(bytes);
    if (isWasm(plain)) return { kind: 'wasm', bytes, plain: plain.length, deflated: true };
  } catch { /* not deflated */ }
  return { kind: 'data', bytes, plain: bytes.length };
}

// The parts of a page, in the order they appear: { name, raw, bytes (decoded, for embedded
// files), text (what the file holds for it) }.
export function pageParts(html) {
  const parts = [];
  const add = (name, text, extra = {}) => {
    if (text.length) parts.push({ name, raw: Buffer.byteLength(text), text, ...extra });
  };
  let rest = html;

  // Embedded files: fonts and images as data URLs in the style sheet, the WebAssembly as a data
  // URL or as a base64 block of its own.
  rest = rest.replace(/data:([\w/+.-]*)((?:;[\w=-]+)*);base64,([A-Za-z0-9+/=]+)/g, (whole, type, _, base64, at) => {
    const before = html.slice(0, at);
    let name = type || 'data';
    if (type.startsWith('font/')) {
      const face = before.slice(before.lastIndexOf('@font-face'));
      const family = /font-family:"([^"]+)"/.exec(face)?.[1];
      const weight = /font-weight:(\d+)/.exec(face)?.[1];
      const style = /font-style:(\w+)/.exec(face)?.[1];
      name = `font ${family} ${weight} ${style}`;
    } else if (type.startsWith('image/')) {
      const rule = before.slice(Math.max(before.lastIndexOf('}'), before.lastIndexOf('\n')) + 1);
      const selector = rule.slice(0, rule.indexOf('{'));
      const image = /data-image="([^"]+)"/.exec(selector)?.[1] ?? selector;
      const after = html.slice(at + whole.length, at + whole.length + 8);
      const scale = /^\)\s*(\dx)/.exec(after)?.[1];
      const inSet = rule.lastIndexOf('image-set(') > rule.lastIndexOf(';');
      name = `image ${image === '#Form1' ? 'background' : image} ${scale ?? (inSet ? '1x' : '1x fallback')} (${type.slice(6)})`;
    } else {
      const content = payload(base64);
      if (content.kind === 'wasm') name = content.deflated ? 'WebAssembly (deflated)' : 'WebAssembly';
    }
    const content = payload(base64);
    add(name, whole, { bytes: content.bytes, plain: content.plain });
    return '';
  });
  // Faces handed to the browser as bytes: [family, weight, style, base64] in a script.
  rest = rest.replace(/\["([^"]+)","(\d+)","(\w+)","([A-Za-z0-9+/=]{100,})"\]/g, (whole, family, weight, style, base64) => {
    add(`font ${family} ${weight} ${style}`, whole, { bytes: Buffer.from(base64, 'base64'), plain: Buffer.from(base64, 'base64').length });
    return '';
  });
  rest = rest.replace(/(<script\b[^>]*>)([A-Za-z0-9+/=\s]{200,})(<\/script>)/g, (whole, open, base64) => {
    const content = payload(base64.replace(/\s/g, ''));
    add(content.kind === 'wasm' ? (content.deflated ? 'WebAssembly (deflated)' : 'WebAssembly') : 'data block',
      whole, { bytes: content.bytes, plain: content.plain });
    return '';
  });

  rest = rest.replace(/<!--\s*The embedded fonts[\s\S]*?-->/, (whole) => { add('font licences', whole); return ''; });
  rest = rest.replace(/<style>([\s\S]*?)<\/style>/g, (whole) => { add('style sheet', whole); return ''; });
  rest = rest.replace(/<script\b([^>]*)>([\s\S]*?)<\/script>/g, (whole, attributes, code) => {
    let name = 'script: the page\'s';
    if (/application\/json/.test(attributes)) name = 'what the model decided at build time (JSON)';
    else if (/TarquenCalc\s*=/.test(code)) name = 'script: emscripten\'s glue';
    else if (/FontFace/.test(code)) name = 'script: handing over the faces';
    add(name, whole);
    return '';
  });
  add('markup', rest);
  return parts;
}

// One row per part: raw bytes in the file, the embedded file's own size, gzip and brotli of the
// part alone. Parts of one name (two rules for one image) are summed.
export function partsTable(html) {
  const rows = new Map();
  for (const part of pageParts(html)) {
    const row = rows.get(part.name) ?? { name: part.name, raw: 0, file: 0, plain: 0, texts: [] };
    row.raw += part.raw;
    row.file += part.bytes?.length ?? 0;
    row.plain += part.plain ?? 0;
    row.texts.push(part.text);
    rows.set(part.name, row);
  }
  const lines = [];
  const pad = (v, n) => String(v).padStart(n);
  lines.push(`${'part'.padEnd(44)}${pad('raw', 8)}${pad('file', 14)}${pad('gzip', 8)}${pad('brotli', 8)}`);
  let total = { raw: 0, gzip: 0, brotli: 0 };
  for (const row of rows.values()) {
    const text = Buffer.from(row.texts.join(''));
    const g = gzip(text);
    const b = brotli(text);
    total = { raw: total.raw + row.raw, gzip: total.gzip + g, brotli: total.brotli + b };
    const file = row.file ? (row.plain !== row.file ? `${row.file}>${row.plain}` : row.file) : '';
    lines.push(`${row.name.padEnd(44)}${pad(row.raw, 8)}${pad(file, 14)}${pad(g, 8)}${pad(b, 8)}`);
  }
  lines.push(`${'sum of the parts'.padEnd(44)}${pad(total.raw, 8)}${pad('', 14)}${pad(total.gzip, 8)}${pad(total.brotli, 8)}`);
  const whole = Buffer.from(html);
  lines.push(`${'the whole file'.padEnd(44)}${pad(whole.length, 8)}${pad('', 14)}${pad(gzip(whole), 8)}${pad(brotli(whole), 8)}`);
  return lines.join('\n');
}

if (import.meta.url === pathToFileURL(process.argv[1]).href) {
  if (!process.argv[2]) throw new Error('usage: node bench/web/parts.mjs PAGE.html');
  console.log(partsTable(readFileSync(process.argv[2], 'utf8')));
}
