// The page printed, in Debian's chromium, against the window's report: the window program writes
// its report of the same inputs with --pdf, and both PDFs are read back as a reader does
// (poppler-utils): their texts, their titles, and the chart's bars as they are drawn. Both
// sides are dated today; they run the same minute. The window program comes from the release
// build (TARQUEN_WINDOW_PROGRAM).
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { existsSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, describe, test } from 'node:test';
import { launch, openPage, pageFamilies, pageFamily, pressOk, setField, waitForBox } from './browser.mjs';

const program = process.env.TARQUEN_WINDOW_PROGRAM;
let browser;
let work;
let printed = 0;

before(async () => {
  if (!program || !existsSync(program)) {
    throw new Error(`the window program ${program ?? '(TARQUEN_WINDOW_PROGRAM unset)'} is missing: build `
      + 'it first (cmake --preset release && cmake --build --preset release --target tarquen), or '
      + 'name it with -DTARQUEN_WINDOW_PROGRAM=PATH');
  }
  for (const tool of ['pdftotext', 'pdfinfo', 'pdffonts']) {
    assert.equal(spawnSync(tool, ['-v']).error, undefined, `${tool} (poppler-utils) is missing`);
  }
  work = mkdtempSync(join(tmpdir(), 'tarquen-print-'));
  browser = await launch();
});
after(async () => {
  await browser?.close();
  if (work) rmSync(work, { recursive: true, force: true });
});

function tool(name, ...args) {
  const run = spawnSync(name, args, { encoding: 'utf8' });
  assert.equal(run.status, 0, `${name} ${args.join(' ')}: ${run.stderr}`);
  return run.stdout;
}

// The chart's greys (form/report_chart.h): the bars of CO2, NOx and SO2, nothing else drawn
// in them.
const barGreys = [64, 140, 180];
const dpi = 144;

// The chart's bars as drawn on the PDF's page, from its pixels without antialiasing: for each
// area of one bar grey, its box in pixels at `dpi` and its grey, in the order of their tops.
function bars(file) {
  const ppm = spawnSync('pdftoppm', ['-r', String(dpi), '-aa', 'no', '-aaVector', 'no', '-f', '1', '-l', '1', file],
    { maxBuffer: 1 << 28 }).stdout;
  const header = ppm.toString('latin1', 0, 64).match(/^P6\s+(\d+)\s+(\d+)\s+255\s/);
  assert.ok(header, `${file}: no page drawn`);
  const [width, height] = [Number(header[1]), Number(header[2])];
  const pixels = ppm.subarray(header[0].length);
  const grey = (i) => (pixels[3 * i] === pixels[3 * i + 1] && pixels[3 * i] === pixels[3 * i + 2] ? pixels[3 * i] : -1);
  const seen = new Uint8Array(width * height);
  const found = [];
  for (let start = 0; start < width * height; ++start) {
    const level = grey(start);
    if (seen[start] || !barGreys.includes(level)) continue;
    const box = { left: width, top: height, right: -1, bottom: -1, grey: level, area: 0 };
    const stack = [start];
    seen[start] = 1;
    while (stack.length) {
      const i = stack.pop();
      const [x, y] = [i % width, Math.floor(i / width)];
      box.area += 1;
      Object.assign(box, { left: Math.min(box.left, x), right: Math.max(box.right, x), top: Math.min(box.top, y), bottom: Math.max(box.bottom, y) });
      for (const [nx, ny] of [[x - 1, y], [x + 1, y], [x, y - 1], [x, y + 1]]) {
        const n = ny * width + nx;
        if (nx < 0 || ny < 0 || nx >= width || ny >= height || seen[n] || grey(n) !== level) continue;
        seen[n] = 1;
        stack.push(n);
      }
    }
    // A glyph's or a line's stray pixel of a bar grey is no bar.
    if (box.area >= 4) found.push(box);
  }
  return found.sort((a, b) => a.top - b.top || a.left - b.left);
}

// A PDF as a reader meets it: its pages, its page size, its title, its fonts (without the
// subset's tag), its text in the order it is drawn, as lines with their blanks made single
// spaces, and the chart's bars.
function readPdf(file) {
  const info = tool('pdfinfo', file);
  const field = (name) => info.match(new RegExp(`^${name}:\\s*(.*)$`, 'm'))?.[1];
  return {
    file,
    pages: field('Pages'),
    size: field('Page size'),
    title: field('Title'),
    bars: bars(file),
    fonts: tool('pdffonts', file).split('\n').slice(2).filter(Boolean)
      .map((line) => line.split(/\s+/)[0].replace(/^[A-Z]{6}\+/, '')).sort(),
    lines: tool('pdftotext', '-raw', file, '-').split('\n')
      .map((line) => line.replace(/\s+/g, ' ').trim()).filter(Boolean),
  };
}

// The window's report of the fields given as its options, under a locale (LC_ALL).
function windowReport(locale, options = {}) {
  const file = join(work, `window-${++printed}.pdf`);
  const environment = { ...process.env, LC_ALL: locale };
  delete environment.DISPLAY;
  delete environment.WAYLAND_DISPLAY;
  const args = Object.entries(options).map(([option, text]) => `--${option}=${text}`);
  const run = spawnSync(program, ['--pdf', file, ...args], { env: environment, encoding: 'utf8' });
  assert.equal(run.status, 0, `${program} --pdf ${args.join(' ')}: ${run.stderr}`);
  return readPdf(file);
}

// What the page prints, as chromium's "save as PDF" writes it.
async function pagePrint(page) {
  const file = join(work, `page-${++printed}.pdf`);
  writeFileSync(file, await page.pdf({ format: 'A4', preferCSSPageSize: true }));
  return readPdf(file);
}

// The two renderers lay tables out each their own way, so a text one breaks inside its cell
// the other may keep on one line ("Kiváltott energiahordozó", "Szén-dioxid"). Otherwise the
// lines are the same, in the same order: returns where they part, null when they do not.
function parting(page, window) {
  // How many of `lines` from `at` make `whole`, broken at a blank or after a hyphen; 0 when
  // none do.
  const broken = (lines, at, whole) => {
    let texts = [lines[at]];
    for (let end = at + 1; end < lines.length && texts.some((text) => whole.startsWith(text)); ++end) {
      texts = texts.flatMap((text) => [`${text} ${lines[end]}`, ...text.endsWith('-') ? [text + lines[end]] : []]);
      if (texts.includes(whole)) return end + 1 - at;
    }
    return 0;
  };
  let p = 0;
  let w = 0;
  while (p < page.length && w < window.length) {
    if (page[p] === window[w]) {
      ++p;
      ++w;
    } else if (broken(window, w, page[p])) {
      w += broken(window, w, page[p]);
      ++p;
    } else if (broken(page, p, window[w])) {
      p += broken(page, p, window[w]);
      ++w;
    } else {
      break;
    }
  }
  if (p === page.length && w === window.length) return null;
  return `the page's line ${p + 1} "${page[p] ?? '(none)'}", the window's line ${w + 1} "${window[w] ?? '(none)'}"`;
}

// The chart's bars in the same places: each of the same grey and size, at the same distance
// from the first, to a pixel at 144 dpi (half a point); the chart itself where the page's text
// above it puts it, which the two faces lay out each their own way, a few points apart.
function assertSameBars(page, window) {
  assert.equal(page.bars.length, window.bars.length, `bars: page ${JSON.stringify(page.bars)}, window ${JSON.stringify(window.bars)}`);
  if (!page.bars.length) return;
  const [p0, w0] = [page.bars[0], window.bars[0]];
  page.bars.forEach((p, i) => {
    const w = window.bars[i];
    assert.equal(p.grey, w.grey, `bar ${i}'s grey`);
    for (const [name, a, b] of [
      ['left', p.left - p0.left, w.left - w0.left], ['top', p.top - p0.top, w.top - w0.top],
      ['right', p.right - p0.left, w.right - w0.left], ['bottom', p.bottom - p0.top, w.bottom - w0.top],
    ]) {
      assert.ok(Math.abs(a - b) <= 1, `bar ${i}'s ${name}: page ${a}, window ${b} pixels from the first bar`);
    }
  });
  assert.equal(p0.left, w0.left, 'the chart\'s left edge');
  assert.ok(Math.abs(p0.top - w0.top) <= 10 * dpi / 72, `the chart's top: page ${p0.top}, window ${w0.top}`);
}

// A face's PDF name as the page names its cut of it ("LiberationSans" -> "TarquenSans").
const cut = (font) => [...pageFamilies].reduce(
  (name, [family, pageName]) => name.replace(family.replaceAll(' ', ''), pageName.replaceAll(' ', '')), font);

function assertSameReport(page, window) {
  assert.equal(page.pages, '1', `${page.file} has ${page.pages} pages`);
  assert.equal(window.pages, '1', `${window.file} has ${window.pages} pages`);
  assert.match(page.size, /\(A4\)$/);
  const where = parting(page.lines, window.lines);
  assert.equal(where, null, `${where}\npage:\n${page.lines.join('\n')}\nwindow:\n${window.lines.join('\n')}`);
  // The same faces, the page's cuts under the page's names.
  assert.deepEqual(page.fonts, window.fonts.map(cut));
  assert.equal(page.title, window.title);
  assertSameBars(page, window);
}

const idle = (page) => page.waitForFunction(
  () => document.getElementById('Form1').getAttribute('aria-busy') !== 'true',
);

// Types the texts into their fields and clicks "Számítás"; each box is closed with OK.
async function calculate(page, typed) {
  for (const [id, text] of Object.entries(typed)) await setField(page, id, text);
  await page.click('#Command1');
  for (;;) {
    await page.waitForFunction(() => document.getElementById('Warning').open
      || document.getElementById('Form1').getAttribute('aria-busy') !== 'true');
    if (!await page.evaluate(() => document.getElementById('Warning').open)) return;
    await pressOk(page);
  }
}

const field = { yield: 'Text1', area: 'Text2', gas: 'Text3', electric: 'Text4', oil: 'Text5', coal: 'Text6' };

for (const [language, locale, separator] of [['hu-HU', 'hu_HU.UTF-8', ','], ['en-US', 'en_US.UTF-8', '.']]) {
  describe(`${language} against the window under ${locale}`, () => {
    test('at start-up and after a calculation: the window\'s report, one A4 page', async () => {
      const { page, seen } = await openPage(browser, { locale: language });
      assertSameReport(await pagePrint(page), windowReport(locale));

      const given = { yield: '520', area: `4${separator}5`, gas: '92', coal: `57${separator}25` };
      await calculate(page, Object.fromEntries(Object.entries(given).map(([option, text]) => [field[option], text])));
      const printedPage = await pagePrint(page);
      assertSameReport(printedPage, windowReport(locale, given));
      // A Hungarian document: the decimal comma, whatever the separator typed.
      assert.ok(printedPage.lines.includes('Napkollektor felület 4,5 m²'), 'the area typed is printed');
      assert.equal(printedPage.title, 'Napkollektoros megtakarítás – Velmora - Tarquen');
      assert.equal(printedPage.bars.length, 12);
      // Printed, the page takes the report's title, and gives it back.
      assert.equal(await page.title(), 'Velmora - Tarquen');
      assert.deepEqual(seen.errors, []);
      await page.close();
    });
  });
}

describe('what the page prints', () => {
  test('the report alone: none of Form1\'s or the box\'s texts, also while a box is open', async () => {
    const { page } = await openPage(browser);
    const window = windowReport('hu_HU.UTF-8');
    const reportText = window.lines.join('\n');
    const assertReportAlone = (printed, shownTexts) => {
      const text = printed.lines.join('\n');
      for (const shown of shownTexts) assert.ok(!text.includes(shown), `"${shown}" is printed`);
      assertSameReport(printed, window);
    };
    await setField(page, 'Text3', 'abc');
    await page.click('#Command1');
    await waitForBox(page);
    // What Form1, its fields, the box and the ended note show, element by element, that the
    // report does not hold.
    const shownTexts = (await page.evaluate(() => [
      ...document.querySelectorAll('#Form1 .c, #Warning .title, #WarningText, #WarningOk, #Ended p, #Restart'),
    ].filter((e) => !e.querySelector('.c'))
      .map((e) => (e instanceof HTMLInputElement ? e.value : e.textContent).trim()).filter(Boolean)))
      .filter((text) => !reportText.includes(text));
    for (const text of ['Számítás', 'Kilépés', 'HIBÁS ADAT', 'Adjon meg számot!', 'OK', 'Újraindítás', 'abc']) {
      assert.ok(shownTexts.includes(text), text);
    }
    assertReportAlone(await pagePrint(page), shownTexts);
    await pressOk(page);
    await idle(page);
    assertReportAlone(await pagePrint(page), shownTexts);
    await page.close();
  });

  test('after a rejected field: its reset text, not what was typed', async () => {
    const { page } = await openPage(browser);
    await calculate(page, { Text2: '4,5', Text3: 'abc', Text6: '57,25' });
    const printed = await pagePrint(page);
    assertSameReport(printed, windowReport('hu_HU.UTF-8', { area: '4,5', coal: '57,25' }));
    assert.ok(!printed.lines.join('\n').includes('abc'));
    await page.close();
  });

  test('after a calculation that could not be carried out: a dash for every result', async () => {
    const { page } = await openPage(browser);
    const tiny = `0,${'0'.repeat(323)}5`;
    await calculate(page, { Text6: tiny });
    // The window does not print such a report from the command line: its start-up report with
    // every result a dash, the coal efficiency cut to its cells, and a chart of no bars, whose
    // values are dashes and whose scales are gone.
    const startUp = windowReport('hu_HU.UTF-8');
    const scales = startUp.lines.filter((line) => /^0( [\d,]+)+$/.test(line));
    const dashed = startUp.lines.filter((line) => !scales.includes(line)).map((line) => line
      .replace(/^(Fajlagos hőenergia|Összes megtakarítható hőenergia) \S+ /, '$1 – ')
      .replace(/^(Gáz|Villany|Olaj|Szén) (\d+) \S+ \S+ \S+$/,
        (_, carrier, efficiency) => `${carrier} ${carrier === 'Szén' ? '0,0000…' : efficiency} – – –`)
      .replace(/^(Gáz|Villany|Olaj|Szén) [\d,]+$/, '$1 –')
      .replace(/^(NOx|SO2) [\d,]+$/, '$1 –'));
    // Two scales gone; two energies, four carriers and the chart's twelve values dashed.
    assert.equal(scales.length, 2);
    assert.equal(dashed.filter((line) => !startUp.lines.includes(line)).length, 2 + 4 + 12);
    assertSameReport(await pagePrint(page), { ...startUp, lines: dashed, bars: [] });
    await page.close();
  });

  test('printed before the model is ready: the start-up report', async () => {
    const { page } = await openPage(browser, {
      beforeLoad: () => {
        const compile = WebAssembly.compileStreaming;
        const held = new Promise((resolve) => { window.releaseModel = resolve; });
        WebAssembly.compileStreaming = (...args) => held.then(() => compile.apply(WebAssembly, args));
      },
    });
    assertSameReport(await pagePrint(page), windowReport('hu_HU.UTF-8'));
    await page.evaluate(() => window.releaseModel());
    await page.close();
  });

  test('dated the local day it is printed, as the report writes dates', async () => {
    const { page } = await openPage(browser);
    // Budapest's midnight is the day before in UTC, and the page's clock is set by the test.
    await page.emulateTimezone('Europe/Budapest');
    for (const [at, expected] of [
      [[2027, 1, 1, 0, 30], '2027. január 1.'],
      [[2026, 12, 31, 23, 30], '2026. december 31.'],
      [[2028, 2, 29, 12, 0], '2028. február 29.'],
      [[2026, 8, 20, 0, 5], '2026. augusztus 20.'],
    ]) {
      await page.evaluate(([year, month, day, hour, minute]) => {
        const Real = window.RealDate ?? Date;
        window.RealDate = Real;
        const now = new Real(year, month - 1, day, hour, minute).getTime();
        window.Date = class extends Real {
          constructor(...args) {
            if (args.length) super(...args);
            else super(now);
          }
        };
      }, at);
      const printed = await pagePrint(page);
      assert.equal(printed.lines[2], expected);
    }
    await page.close();
  });

  test('Ctrl+P asks whom the report is for, then hands over to the browser\'s print; while a box is open it is the browser\'s own', async () => {
    const { page, seen } = await openPage(browser, {
      beforeLoad: () => {
        window.printCalls = 0;
        window.print = () => { window.printCalls += 1; };
        window.addEventListener('keydown', (event) => {
          if (event.code === 'KeyP') window.printKey = { prevented: event.defaultPrevented };
        });
      },
    });
    await idle(page);
    const ctrlP = async () => {
      await page.keyboard.down('Control');
      await page.keyboard.press('KeyP');
      await page.keyboard.up('Control');
    };
    const state = () => page.evaluate(() => [window.printKey, window.printCalls, document.getElementById('ClientDialog').open]);
    await ctrlP();
    assert.deepEqual(await state(), [{ prevented: true }, 0, true]);
    await page.click('#ClientContinue');
    await page.waitForFunction(() => window.printCalls === 1);
    assert.deepEqual(await state(), [{ prevented: true }, 1, false]);
    await setField(page, 'Text3', 'abc');
    await page.click('#Command1');
    await waitForBox(page);
    await ctrlP();
    assert.deepEqual(await state(), [{ prevented: false }, 1, false]);
    await pressOk(page);
    assert.deepEqual(seen.errors, []);
    await page.close();
  });
});

// The words drawn on a PDF's first page and where, in points from its top left.
function wordBoxes(file) {
  const boxes = tool('pdftotext', '-bbox', '-f', '1', '-l', '1', file, '-');
  return [...boxes.matchAll(/<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</g)]
    .map(([, left, top, right, bottom, word]) => ({ left: +left, top: +top, right: +right, bottom: +bottom, word }));
}

describe('the client texts given in the page\'s dialog', () => {
  // The page remembers them: the other tests print with none, whatever happens here.
  after(async () => {
    const { page } = await openPage(browser);
    await page.evaluate(() => window.localStorage.clear());
    await page.close();
  });
  const millimetre = 72 / 25.4;
  const rows = {
    'an adviser\'s': {
      client: 'Kovács Anna', site: '2040 Budaörs, Szabadság út 12.', 'prepared-by': 'Szabó Péter, Napfény Energetika Kft.',
      note: 'Az ajánlat 30 napig érvényes.\nTelepítés: 2027 tavasza.',
    },
    'long, markup, line breaks and right to left': {
      client: 'W'.repeat(300),
      site: '<img src=x onerror="window.hacked=1"> & <b>',
      'prepared-by': '"Szabó" & <Társa> ' + 'x'.repeat(300),
      note: `1 ${'M'.repeat(300)}\n\n2 <i>x</i>\n3\n4 שלום עולם\n5\n6`,
    },
  };
  // Right-to-left text is read in the order each face draws its runs, not as written: where a
  // report holds some, its lines are compared without it (and without the marks a reader puts
  // around it).
  const rightToLeft = /[\u0590-\u06FF\u200E\u200F\u202A-\u202E\u2066-\u2069]/g;
  // Its characters are also ones the page's embedded face lacks, which the browser draws from the
  // system's copy of the same face: that face under the page's name, and none other.
  const withoutRightToLeft = (read) => ({
    ...read,
    lines: read.lines.join(' ').replace(rightToLeft, '').split(/\s+/).filter(Boolean),
    fonts: [...new Set(read.fonts.map(cut))],
  });
  for (const [name, texts] of Object.entries(rows)) {
    test(`${name}: the window's report of the same texts, inside the page's margins, as text`, async () => {
      const { page, seen } = await openPage(browser, { beforeLoad: () => { window.print = () => {}; } });
      await page.evaluate(() => window.localStorage.clear());
      await idle(page);
      await page.keyboard.down('Control');
      await page.keyboard.press('KeyP');
      await page.keyboard.up('Control');
      await page.waitForFunction(() => document.getElementById('ClientDialog').open);
      for (const [option, text] of Object.entries(texts)) {
        await page.$eval(`#report-${option}`, (e, value) => { e.value = value; }, text);
      }
      await page.click('#ClientContinue');
      await page.waitForFunction(() => !document.getElementById('ClientDialog').open);
      await idle(page);
      // The browser prints what was given.
      const printedPage = await pagePrint(page);
      const windowPrint = windowReport('hu_HU.UTF-8', texts);
      if (Object.values(texts).some((text) => rightToLeft.test(text))) {
        assertSameReport(withoutRightToLeft(printedPage), withoutRightToLeft(windowPrint));
      } else {
        assertSameReport(printedPage, windowPrint);
      }
      for (const { left, top, right, bottom, word } of wordBoxes(printedPage.file)) {
        assert.ok(left >= 20 * millimetre - 1 && right <= 595.28 - 20 * millimetre + 1
          && top >= 20 * millimetre - 1 && bottom <= 841.89 - 20 * millimetre + 1, `"${word}" at ${left},${top}-${right},${bottom}`);
      }
      assert.equal(await page.evaluate(() => window.hacked ?? null), null);
      assert.deepEqual(seen.errors, []);
      await page.close();
    });
  }
});

describe('the faces printed', () => {
  test('every character of the report is drawn in the embedded cut of Liberation Sans', async () => {
    const { page } = await openPage(browser);
    // A dash in every result and a long text cut short, beside the report's own texts.
    await calculate(page, { Text6: `0,${'0'.repeat(323)}5` });
    await pagePrint(page);
    await page.emulateMediaType('print');
    const session = await page.createCDPSession();
    await session.send('DOM.enable');
    await session.send('CSS.enable');
    const { root } = await session.send('DOM.getDocument', { depth: -1 });
    const { nodeIds } = await session.send('DOM.querySelectorAll', { nodeId: root.nodeId, selector: '#Report *' });
    const drawn = [];
    for (const nodeId of nodeIds) {
      const { fonts } = await session.send('CSS.getPlatformFontsForNode', { nodeId });
      if (fonts.length) drawn.push(fonts);
    }
    await session.detach();
    assert.ok(drawn.length > 40, `${drawn.length} elements drawn`);
    for (const font of drawn.flat()) {
      assert.deepEqual({ family: font.familyName, embedded: font.isCustomFont },
        { family: pageFamily('Liberation Sans'), embedded: true });
    }
    await page.close();
  });
});
