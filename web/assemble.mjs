// Puts the page together into one self-contained HTML file: the template with the generated
// head (title, the layout's styles) and markup, the style sheet with the images as data URLs,
// the faces (faces.js with their bytes), the page script, the model's script and its deflated
// WebAssembly, the script of the worker that computes table files, and the font licences. The scripts are shrunk with terser.
//
// The one-column rules (--phone) go inside the media rule the markup writer wrote into the head.
//
// The same page is also written for a folder served over HTTP (--site-page): with the markup
// writer's additions to its head (its manifest and icon, --site-head), a policy that lets it
// load them and its service worker from its own folder, and the worker itself (--worker, written
// to --worker-out), which keeps the page and the folder's other files (--site-file) for use
// offline. The single file asks for none of them.
//
// node assemble.mjs --out FILE --template FILE --head FILE --markup FILE --css FILE --phone FILE --script FILE
//   --faces faces.js --calc FILE --wasm FILE.deflate --batch-worker batch_worker.js --terser DIR
//   [--image NAME=FILE[,FILE@2x]]... [--font FAMILY:WEIGHT:STYLE=FILE]... [--licence TITLE=FILE]...
//   [--site-page FILE --site-head FILE --worker FILE --worker-out FILE [--site-file FILE]...]
//   [--family NAME=PAGE_NAME]...
import { createHash } from 'node:crypto';
import { readFileSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { basename, dirname, extname, relative } from 'node:path';

const options = { image: [], font: [], licence: [], 'site-file': [], family: [] };
const args = process.argv.slice(2);
for (let i = 0; i < args.length; i += 2) {
  const key = args[i].replace(/^--/, '');
  if (Array.isArray(options[key])) options[key].push(args[i + 1]);
  else options[key] = args[i + 1];
}
for (const required of ['out', 'template', 'head', 'markup', 'css', 'phone', 'script', 'faces', 'calc', 'wasm', 'batch-worker', 'terser']) {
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

// The page itself, the single file and the served folder's, which differ only in what the
// served one may load and names in its head.
function assemblePage({ images: ownImages, workers, policy, head }) {
  return text(options.template)
    .replace('@SERVED_IMAGES@', () => ownImages)
    .replace('@SERVED_WORKERS@', () => workers)
    .replace('@SERVED_POLICY@', () => policy)
    .replace('<!--@SERVED_HEAD@-->', () => head)
    .replace('/*@CSS@*/', () => renamed(styles(options.css)))
    .replace('/*@IMAGES@*/', () => images.join('\n'))
    .replace('<!--@HEAD@-->', () => renamed(text(options.head)))
    .replace('/*@PHONE@*/', () => renamed(styles(options.phone)))
    .replace('<!--@MARKUP@-->', () => renamed(text(options.markup)))
    .replace('/*@CALC@*/', () => calc)
    .replace('@WASM@', () => readFileSync(options.wasm).toString('base64'))
    .replace('/*@SCRIPT@*/', () => script)
    .replace('/*@BATCHWORKER@*/', () => batchWorker)
    .replace('/*@FACES@*/', () => facesScript)
    .replace('<!--@LICENCES@-->', () => (licences.length
      ? `<!--\nThe embedded fonts are subsets of these faces, under these licences:\n\n${licences.join('\n\n')}\n-->`
      : ''));
}

const calc = await shrunk(text(options.calc));
const script = await shrunk(text(options.script));
const facesScript = await shrunk(text(options.faces).replace('/*@FACES@*/[]', () => faces));
const batchWorker = await shrunk(text(options['batch-worker']));
// Nothing before the licences may still name a renamed face by its own name: a style that did
// would get the system's font, or another, instead of the page's.
function checkedNames(page) {
  const beforeLicences = page.split('<!--\nThe embedded fonts')[0];
  for (const entry of options.family) {
    const [name] = split(entry);
    if (beforeLicences.includes(name)) throw new Error(`the page still names ${name}`);
  }
  return page;
}

// Replacement functions, so that "$" in the inserted texts stays as it is.
writeFileSync(options.out, checkedNames(assemblePage({ images: '', workers: '', policy: '', head: '' })));

if (options['site-page']) {
  for (const required of ['site-head', 'worker', 'worker-out']) {
    if (!options[required]) throw new Error(`missing --${required}`);
  }
  const folder = dirname(options['site-page']);
  const served = checkedNames(assemblePage({
    images: " 'self'",
    workers: " 'self'",
    policy: "; manifest-src 'self'",
    head: text(options['site-head']),
  }));
  writeFileSync(options['site-page'], served);
  // The page as the folder's own address ("./"), then the other files by their names in it.
  const kept = ['./', ...options['site-file'].map((file) => relative(folder, file))];
  const hash = createHash('sha256').update(served);
  for (const file of options['site-file']) hash.update(readFileSync(file));
  const worker = text(options.worker)
    .replace('/*@VERSION@*/', () => hash.digest('hex').slice(0, 16))
    .replace('/*@FILES@*/[]', () => JSON.stringify(kept));
  if (dirname(options['worker-out']) !== folder) throw new Error(`${basename(options['worker-out'])} must be beside the page`);
  writeFileSync(options['worker-out'], await shrunk(worker));
}
