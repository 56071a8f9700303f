// A table file computed on the page, in Debian's chromium (Hungarian) and firefox-esr (its
// build's English): a real file chosen with the file chooser (Ctrl+O; the column's button) or
// given to the page's file input, or dropped on the page; computed by the model's engine in a
// worker; offered as a download, which is read back from the download folder and compared with
// the model's table of batches (form/tests/batch_cases.json). A large generated table shows its
// progress and is cancelled half-way, leaving no download.
import assert from 'node:assert/strict';
import { existsSync, mkdtempSync, readdirSync, readFileSync, rmSync, writeFileSync, openSync, writeSync, closeSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, describe, test } from 'node:test';
import { launch, openPage, pageUrl, setField } from './browser.mjs';
import { pressChord } from './cases.mjs';

const batches = JSON.parse(readFileSync(new URL('../../form/tests/batch_cases.json', import.meta.url), 'utf8')).cases;

// A text of the table: a string, or a list of strings, {repeat, count} runs and {bytes: HEX}.
function bytesOf(value) {
  if (typeof value === 'string') return Buffer.from(value, 'utf8');
  return Buffer.concat(value.map((part) => {
    if (typeof part === 'string') return Buffer.from(part, 'utf8');
    if (part.bytes !== undefined) return Buffer.from(part.bytes.replaceAll(' ', ''), 'hex');
    return Buffer.from(part.repeat.repeat(part.count), 'utf8');
  }));
}
const batch = (name) => {
  const c = batches.find((each) => each.name === name);
  assert.ok(c, `no batch named ${name}`);
  assert.ok(!c.json && !c.given, `${name} is not a plain table`);
  return { ...c, input: bytesOf(c.input), output: bytesOf(c.output) };
};

const work = mkdtempSync(join(tmpdir(), 'tarquen-batch-'));
const downloads = join(work, 'downloads');
after(() => rmSync(work, { recursive: true, force: true }));

function tableFile(name, bytes) {
  const folder = mkdtempSync(join(work, 'table-'));
  const path = join(folder, name);
  writeFileSync(path, bytes);
  return path;
}

// A table of `rows` generated rows (about 40 bytes each), written a megabyte at a time.
function largeTable(rows) {
  const path = join(mkdtempSync(join(work, 'table-')), 'nagy.csv');
  const file = openSync(path, 'w');
  writeSync(file, 'id;yield;area;gas;electric;oil;coal\n');
  let chunk = '';
  for (let i = 0; i < rows; ++i) {
    chunk += `${i};600;${1 + (i % 50)};80;100;70;60\n`;
    if (chunk.length > (1 << 20)) {
      writeSync(file, chunk);
      chunk = '';
    }
  }
  writeSync(file, chunk);
  closeSync(file);
  return path;
}

// The download folder as the browser leaves it: a file once whole (no partial file beside it).
async function downloaded(name) {
  for (let i = 0; i < 600; ++i) {
    const files = existsSync(downloads) ? readdirSync(downloads) : [];
    if (files.includes(name) && !files.some((file) => /\.(crdownload|part)$/.test(file))) {
      return readFileSync(join(downloads, name));
    }
    await new Promise((resolve) => { setTimeout(resolve, 50); });
  }
  assert.fail(`no download ${name}: ${readdirSync(downloads).join(', ')}`);
}
const clearDownloads = () => {
  rmSync(downloads, { recursive: true, force: true });
};

// The box once the run has ended: its title, text, and which buttons it shows, with the focus.
async function ended(page) {
  await page.waitForFunction(() => !document.getElementById('BatchClose').hidden, { timeout: 120000 });
  return page.evaluate(() => {
    const box = document.getElementById('BatchBox');
    return {
      open: box.open,
      title: document.getElementById(box.getAttribute('aria-labelledby')).textContent,
      text: document.getElementById(box.getAttribute('aria-describedby')).textContent,
      save: !document.getElementById('BatchSave').hidden,
      cancel: !document.getElementById('BatchCancel').hidden,
      focus: document.activeElement.id,
    };
  });
}

// What the box says once a table's results are whole: the rows, and those with errors when the
// command line complains of any, then the name the results are offered under.
function checkDone(shown, c, name) {
  assert.equal(shown.title, 'TÁBLÁZAT SZÁMÍTÁSA');
  assert.ok(shown.text.startsWith('Kész: '), shown.text);
  assert.ok(shown.text.endsWith(`\nAz eredmények fájlja: ${name}`), shown.text);
  assert.equal(shown.text.includes(' nem számítható ki'), c.complaints.length > 0, shown.text);
  assert.deepEqual([shown.save, shown.cancel, shown.focus], [true, false, 'BatchSave']);
}

// Saves the offered results and reads the download back.
async function save(page, name) {
  await page.click('#BatchSave');
  return downloaded(name);
}

const noErrors = (seen) => {
  assert.deepEqual(seen.errors, []);
  assert.deepEqual(seen.requests.filter((url) => url !== pageUrl && !/^(data|blob):/.test(url)), []);
};

const cancelHalfWay = async (page, { escape = false } = {}) => {
  // The model's progress text, moving on, over a bar that moves with it.
  const progress = () => page.evaluate(() => ({
    text: document.getElementById('BatchText').textContent,
    value: document.getElementById('BatchProgress').value,
    max: document.getElementById('BatchProgress').max,
  }));
  await page.waitForFunction(() => / sor kész, \d+ %$/.test(document.getElementById('BatchText').textContent), { timeout: 60000 });
  const first = await progress();
  await page.waitForFunction((text) => document.getElementById('BatchText').textContent !== text, { timeout: 60000 }, first.text);
  const second = await progress();
  for (const seen of [first, second]) assert.match(seen.text, /^nagy\.csv\n[0-9 ]+ sor kész, [0-9]+ %$/);
  assert.ok(second.value > first.value && second.value < second.max, JSON.stringify([first, second]));
  const shownRows = (text) => Number(text.split('\n')[1].replace(/ sor.*/, '').replaceAll(' ', ''));
  assert.ok(shownRows(second.text) > shownRows(first.text));
  if (escape) await page.keyboard.press('Escape');
  else await page.click('#BatchCancel');
  await page.waitForFunction(() => !document.getElementById('BatchBox').open);
  return second;
};

describe('chromium', () => {
  let browser;
  before(async () => {
    browser = await launch();
    const session = await browser.target().createCDPSession();
    await session.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads });
  });
  after(async () => { await browser?.close(); });

  // A chooser opened by Ctrl+O (as a user's key opens it), given a real file. The chooser is
  // intercepted before the chord is pressed: a round trip to the page after asking for it makes
  // sure the browser has taken the request.
  async function choose(page, path) {
    const opened = page.waitForFileChooser();
    await page.evaluate(() => 0);
    await pressChord(page, 'Ctrl+O');
    const chooser = await opened;
    assert.equal(chooser.isMultiple(), false);
    await chooser.accept([path]);
  }

  // A real file given to the page's file input, as the chooser gives it.
  const give = async (page, path) => (await page.$('#BatchFile')).uploadFile(path);

  for (const [name, how] of [['hungarian_spreadsheet', choose], ['rejected_fields_and_a_failed_calculation', give],
    ['invalid_utf8', give], ['a_nul_byte', give], ['an_unclosed_quote', give],
    ['quotes_delimiters_and_line_breaks_in_cells', give]]) {
    test(`${how === choose ? 'Ctrl+O, a table chosen' : 'a table given'}, its results saved: ${name}`, async () => {
      const c = batch(name);
      clearDownloads();
      const { page, seen } = await openPage(browser);
      await how(page, tableFile('tetők.csv', c.input));
      checkDone(await ended(page), c, 'tetők-eredmenyek.csv');
      assert.deepEqual(await save(page, 'tetők-eredmenyek.csv'), c.output);
      // Closed, the box gives the focus back.
      await page.click('#BatchClose');
      assert.equal(await page.evaluate(() => document.getElementById('BatchBox').open), false);
      noErrors(seen);
      await page.close();
    });
  }

  test('a header the engine cannot use: its reason, nothing offered', async () => {
    const c = batch('no_field_named');
    const { page, seen } = await openPage(browser);
    await choose(page, tableFile('t.csv', c.input));
    const shown = await ended(page);
    assert.equal(shown.text, `A táblázat nem számítható ki: ${c.complaints[0]}.\nNem készült fájl.`);
    assert.deepEqual([shown.save, shown.cancel, shown.focus], [false, false, 'BatchClose']);
    await page.keyboard.press('Enter');
    assert.equal(await page.evaluate(() => document.getElementById('BatchBox').open), false);
    noErrors(seen);
    await page.close();
  });

  test('a file dropped on the page is computed; the fields it lacks take the inputs on show', async () => {
    clearDownloads();
    const { page, seen } = await openPage(browser);
    await setField(page, 'Text3', '92');
    await page.click('#Command1');
    await page.waitForFunction(() => document.getElementById('Form1').getAttribute('aria-busy') !== 'true');
    const path = tableFile('kert.csv', 'id;area\n7;2\n');
    // The browser's own drag and drop of a file from the disk, onto the results panel.
    const session = await page.createCDPSession();
    const { x, y, width, height } = await (await page.$('#Picture1')).boundingBox();
    const at = { x: x + width / 2, y: y + height / 2, data: { items: [], files: [path], dragOperationsMask: 1 } };
    for (const type of ['dragEnter', 'dragOver', 'drop']) await session.send('Input.dispatchDragEvent', { type, ...at });
    checkDone(await ended(page), { complaints: [] }, 'kert-eredmenyek.csv');
    const results = (await save(page, 'kert-eredmenyek.csv')).toString();
    assert.equal(results.split('\n')[1].slice(0, 29), '7;2;600;92;100;70;60;2,16;4,3');
    noErrors(seen);
    await page.close();
  });

  test('the column\'s button opens the file chooser', async () => {
    clearDownloads();
    const c = batch('cells_as_written');
    const { page, seen } = await openPage(browser, { viewport: { width: 390, height: 844, isMobile: true, hasTouch: true } });
    const button = await page.$eval('#Batch', (e) => ({ text: e.textContent, keys: e.getAttribute('aria-keyshortcuts'), shown: e.getClientRects().length > 0 }));
    assert.deepEqual(button, { text: 'Táblázat számítása…', keys: 'Control+O', shown: true });
    const [chooser] = await Promise.all([page.waitForFileChooser(), page.tap('#Batch')]);
    await chooser.accept([tableFile('tetok.csv', c.input)]);
    checkDone(await ended(page), c, 'tetok-eredmenyek.csv');
    assert.deepEqual(await save(page, 'tetok-eredmenyek.csv'), c.output);
    noErrors(seen);
    await page.close();
  });

  test('a large table shows its progress, and Mégse stops it: nothing offered, then another runs', async () => {
    clearDownloads();
    const { page, seen } = await openPage(browser);
    await page.focus('#Text2');
    await choose(page, largeTable(1500000));
    await cancelHalfWay(page);
    assert.equal(await page.evaluate(() => document.activeElement.id), 'Text2');

    const c = batch('hungarian_spreadsheet');
    await choose(page, tableFile('tetők.csv', c.input));
    checkDone(await ended(page), c, 'tetők-eredmenyek.csv');
    assert.deepEqual(await save(page, 'tetők-eredmenyek.csv'), c.output);
    // The cancelled run offered nothing: the one download is the later run's.
    assert.deepEqual(readdirSync(downloads), ['tetők-eredmenyek.csv']);
    noErrors(seen);
    await page.close();
  });
});

describe('firefox', () => {
  let browser;
  before(async () => {
    browser = await launch({
      firefox: true,
      prefs: {
        'browser.download.dir': downloads,
        'browser.download.folderList': 2,
        'browser.download.useDownloadDir': true,
        'browser.download.start_downloads_in_tmp_dir': false,
        'browser.download.always_ask_before_handling_new_types': false,
        'browser.download.alwaysOpenPanel': false,
        'browser.download.manager.showWhenStarting': false,
      },
    });
  });
  after(async () => { await browser?.close(); });

  // The file given to the page's file input, as its chooser gives it.
  async function choose(page, path) {
    await (await page.$('#BatchFile')).uploadFile(path);
  }

  for (const name of ['point_and_commas', 'point_decimals_rejected_and_hostile_rows']) {
    test(`firefox: a table chosen, its results saved: ${name}`, async () => {
      const c = batch(name);
      clearDownloads();
      const { page, seen } = await openPage(browser, { locale: 'en-US' });
      await choose(page, tableFile('roofs.csv', c.input));
      checkDone(await ended(page), c, 'roofs-eredmenyek.csv');
      assert.deepEqual(await save(page, 'roofs-eredmenyek.csv'), c.output);
      noErrors(seen);
      await page.close();
    });
  }

  test('firefox: a file dropped on the page is computed', async () => {
    const c = batch('tab_any_order_case_and_blanks');
    clearDownloads();
    const { page, seen } = await openPage(browser, { locale: 'en-US' });
    // A drop as the page receives it: a DataTransfer holding the file.
    await page.evaluate((bytes) => {
      const transfer = new DataTransfer();
      transfer.items.add(new File([new Uint8Array(bytes)], 'roofs.tsv', { type: 'text/tab-separated-values' }));
      const target = document.getElementById('Picture1');
      for (const type of ['dragenter', 'dragover', 'drop']) {
        target.dispatchEvent(new DragEvent(type, { dataTransfer: transfer, bubbles: true, cancelable: true }));
      }
    }, [...c.input]);
    checkDone(await ended(page), c, 'roofs-eredmenyek.tsv');
    assert.deepEqual(await save(page, 'roofs-eredmenyek.tsv'), c.output);
    noErrors(seen);
    await page.close();
  });

  test('firefox: a large table shows its progress, and Escape stops it: nothing offered', async () => {
    clearDownloads();
    const { page, seen } = await openPage(browser, { locale: 'en-US' });
    await choose(page, largeTable(1500000));
    await cancelHalfWay(page, { escape: true });
    // Another table runs after it, and its results are the only download.
    const c = batch('point_and_commas');
    await choose(page, tableFile('roofs.csv', c.input));
    checkDone(await ended(page), c, 'roofs-eredmenyek.csv');
    assert.deepEqual(await save(page, 'roofs-eredmenyek.csv'), c.output);
    assert.deepEqual(readdirSync(downloads), ['roofs-eredmenyek.csv']);
    noErrors(seen);
    await page.close();
  });
});
