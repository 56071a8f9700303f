// The page printed, in Debian's chromium, against the window's report: the window program writes
// its report of the same inputs with --pdf, and both PDFs are read back as a reader does
// (poppler-utils). Both sides are dated today; they run the same minute. The window program
// comes from the release build (TARQUEN_WINDOW_PROGRAM).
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

// A PDF as a reader meets it: its pages, its page size, its fonts (without the subset's tag)
// and its text in the order it is drawn, as lines with their blanks made single spaces.
function readPdf(file) {
  const info = tool('pdfinfo', file);
  const field = (name) => info.match(new RegExp(`^${name}:\\s*(.*)$`, 'm'))?.[1];
  return {
    file,
    pages: field('Pages'),
    size: field('Page size'),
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

function assertSameReport(page, window) {
  assert.equal(page.pages, '1', `${page.file} has ${page.pages} pages`);
  assert.equal(window.pages, '1', `${window.file} has ${window.pages} pages`);
  assert.match(page.size, /\(A4\)$/);
  const where = parting(page.lines, window.lines);
  assert.equal(where, null, `${where}\npage:\n${page.lines.join('\n')}\nwindow:\n${window.lines.join('\n')}`);
  // The same faces, the page's cuts under the page's names.
  const cut = (font) => [...pageFamilies].reduce(
    (name, [family, pageName]) => name.replace(family.replaceAll(' ', ''), pageName.replaceAll(' ', '')), font);
  assert.deepEqual(page.fonts, window.fonts.map(cut));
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
      assert.ok(printedPage.lines.some((line) => line.includes(`4${separator}5`)), 'the area typed is printed');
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
    // every result a dash, and the coal efficiency as the report cuts a long text.
    const startUp = windowReport('hu_HU.UTF-8');
    const cut = `${tiny.slice(0, 39)}…`;
    const dashed = startUp.lines.map((line) => line
      .replace(/^(Fajlagos hőenergia|Összes megtakarítható hőenergia) \S+ /, '$1 – ')
      .replace(/^(Gáz|Villany|Olaj|Szén) (\d+) \S+ \S+ \S+$/,
        (_, carrier, efficiency) => `${carrier} ${carrier === 'Szén' ? cut : efficiency} – – –`));
    assert.equal(dashed.filter((line, i) => line !== startUp.lines[i]).length, 6);
    assertSameReport(await pagePrint(page), { ...startUp, lines: dashed });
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

  test('Ctrl+P is the browser\'s own print: the page neither takes the key nor prints itself', async () => {
    const { page } = await openPage(browser, {
      beforeLoad: () => {
        window.printCalls = 0;
        window.print = () => { window.printCalls += 1; };
        window.addEventListener('keydown', (event) => {
          if (event.code === 'KeyP') window.printKey = { prevented: event.defaultPrevented };
        });
      },
    });
    await idle(page);
    await page.keyboard.down('Control');
    await page.keyboard.press('KeyP');
    await page.keyboard.up('Control');
    assert.deepEqual(await page.evaluate(() => [window.printKey, window.printCalls]), [{ prevented: false }, 0]);
    await page.close();
  });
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
