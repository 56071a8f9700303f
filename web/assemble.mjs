// Puts the page together into one self-contained HTML file: the template with the generated
// head (title, the layout's styles) and markup, the style sheet with the images as data URLs,
// the faces (faces.js with their bytes), the page script, the model's script and its deflated
// WebAssembly, and the font licences. The scripts are shrunk with terser.
//
// The one-column rules (--phone) go inside the media rule the markup writer wrote into the head.
//
// node assemble.mjs --out FILE --template FILE --head FILE --markup FILE --css FILE --phone FILE --script FILE
//   --faces faces.js --calc FILE --wasm FILE.deflate --terser DIR
//   [--image NAME=FILE[,FILE@2x]]... [--font FAMILY:WEIGHT:STYLE=FILE]... [--licence TITLE=FILE]...
//   [--family NAME=PAGE_NAME]...
import { readFileSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { extname } from 'node:path';

const options = { image: [], font: [], licence: [], family: [] };
const args = process.argv.slice(2);
for (let i = 0; i < args.length; i += 2) {
  const key = args[i].replace(/^--/, '');
  if (Array.isArray(options[key])) options[key].push(args[i + 1]);
  else options[key] = args[i + 1];
}
for (const required of ['out', 'template', 'head', 'markup', 'css', 'phone', 'script', 'faces', 'calc', 'wasm', 'terser']) {
  if (!options[required]) throw new Error(`missing --${required}`);
}
const { minify } = createRequire(import.meta.url)(options.terser);
// Top-level names stay: the page script calls TarquenCalc, which the model's script defines.
// No inserted text may end the script element holding it.
const shrunk = async (source) => {
  const { code } = await minify(source, { ecma: 2020, compress: { passes: 2 }, mangle: true });
  if (/<\/script/i.test(code)) throw new Error('a script would end its element early');
  return code;
};

const text = (file) => readFileSync(file, 'utf8');
// A style sheet without its comments, which are for its readers.
const styles = (file) => text(file).replace(/\/\*[\s\S]*?\*\//g, '');
// A face the page embeds under a name of its own (--family NAME=PAGE_NAME: the face's licence
// reserves its name for the unmodified font, and the page holds a cut of it): every style that
// names the face, in the style sheets and in the markup's style attributes, names the page's.
const renamed = (source) => options.family.reduce((result, entry) => {
  const [name, pageName] = split(entry);
  return result.replaceAll(`"${name}"`, `"${pageName}"`).replaceAll(`'${name}'`, `'${pageName}'`);
}, source);
const types = { '.webp': 'image/webp' };
const dataUrl = (file) => `data:${types[extname(file)]};base64,${readFileSync(file).toString('base64')}`;
const split = (entry) => {
  const at = entry.indexOf('=');
  return [entry.slice(0, at), entry.slice(at + 1)];
};

// Each image at 1x, and where a 2x drawing exists the browser picks it on sharper screens and
// decodes only the one it picks. The 2x image is drawn at the 1x size, so the boxes clip it
// exactly as they clip the 1x one. The plain 1x image first is for browsers without image-set.
const images = options.image.map((entry) => {
  const [name, files] = split(entry);
  const [one, two] = files.split(',');
  let rule = `[data-image="${name}"]{background-image:url(${dataUrl(one)})`;
  if (two) {
    const size = imageSize(one);
    rule += `;background-image:image-set(url(${dataUrl(one)}) 1x,url(${dataUrl(two)}) 2x)`;
    rule += `;background-size:${size.width}px ${size.height}px`;
    // The one column scales the banner to its width by the image's own.
    rule += `;--image-width:${size.width}`;
  }
  return `${rule}}`;
});

// The size of a lossless WebP image: 14 bits each of width - 1 and height - 1 after the VP8L
// signature byte.
function imageSize(file) {
  const bytes = readFileSync(file);
  if (bytes.toString('latin1', 8, 16) !== 'WEBPVP8L') throw new Error(`${file} is no lossless WebP image`);
  const bits = bytes.readUInt32LE(21);
  return { width: (bits & 0x3fff) + 1, height: ((bits >> 14) & 0x3fff) + 1 };
}

// Each face as [family, weight, style, its bytes in base64], for faces.js.
const faces = JSON.stringify(options.font.map((entry) => {
  const [face, file] = split(entry);
  return [...face.split(':'), readFileSync(file).toString('base64')];
}));

// Each face's copyright file as Debian ships it, without the stanzas about Debian's own
// packaging files ("Files: debian/*"), which the page does not hold.
const licences = options.licence.map((entry) => {
  const [title, file] = split(entry);
  const stanzas = text(file).split(/\n\s*\n/).filter((stanza) => !/^Files:\s*debian\//.test(stanza));
  return `${title}\n\n${stanzas.join('\n\n')}`.replaceAll('--', '- -');
});

const calc = await shrunk(text(options.calc));
const script = await shrunk(text(options.script));
const facesScript = await shrunk(text(options.faces).replace('/*@FACES@*/[]', () => faces));
// A replacement function, so that "$" in the inserted texts stays as it is.
const page = text(options.template)
  .replace('/*@CSS@*/', () => renamed(styles(options.css)))
  .replace('/*@IMAGES@*/', () => images.join('\n'))
  .replace('<!--@HEAD@-->', () => renamed(text(options.head)))
  .replace('/*@PHONE@*/', () => renamed(styles(options.phone)))
  .replace('<!--@MARKUP@-->', () => renamed(text(options.markup)))
  .replace('/*@CALC@*/', () => calc)
  .replace('@WASM@', () => readFileSync(options.wasm).toString('base64'))
  .replace('/*@SCRIPT@*/', () => script)
  .replace('/*@FACES@*/', () => facesScript)
  .replace('<!--@LICENCES@-->', () => (licences.length
    ? `<!--\nThe embedded fonts are subsets of these faces, under these licences:\n\n${licences.join('\n\n')}\n-->`
    : ''));
// Nothing before the licences may still name a renamed face by its own name: a style that did
// would get the system's font, or another, instead of the page's.
const beforeLicences = page.split('<!--\nThe embedded fonts')[0];
for (const entry of options.family) {
  const [name] = split(entry);
  if (beforeLicences.includes(name)) throw new Error(`the page still names ${name}`);
}
writeFileSync(options.out, page);
