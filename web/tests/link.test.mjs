// The link that carries the inputs, in Debian's chromium: after a calculation whose checks
// passed the address's fragment names the six texts; a page opened with it calculates them as a
// click does; whatever else a fragment holds is ignored or shown as text, never run.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import {
  altKey, launch, openBox, openPage, pageUrl, pressOk, setField, texts, waitForBox,
} from './browser.mjs';
import { checkStartUp, fieldIds, loadTable, pressChord, resultIds } from './cases.mjs';

const comma = loadTable(',');

let browser;
before(async () => { browser = await launch(); });
after(async () => { await browser?.close(); });

const settled = (page) => page.waitForFunction(() => document.getElementById('Warning').open
  || document.getElementById('Form1').getAttribute('aria-busy') !== 'true');

// A page opened at an address with a fragment, once it has shown what the fragment comes to
// (or its first box).
async function openLink(fragment, options = {}) {
  const opened = await openPage(browser, { ...options, url: `${pageUrl}#${fragment}` });
  await opened.page.waitForSelector('html[data-ready]');
  await settled(opened.page);
  return opened;
}

async function calculate(page, typed) {
  for (const [id, text] of Object.entries(typed)) await setField(page, id, text);
  await page.click('#Command1');
  await settled(page);
}

const shows = (page) => page.evaluate((ids) => ({
  fields: ids.fields.map((id) => document.getElementById(id).value),
  results: ids.results.map((id) => document.getElementById(id).textContent),
  focus: document.activeElement.id,
  hash: window.location.hash,
}), { fields: fieldIds, results: resultIds });

// Whatever a page did that it should not: errors, requests for anything but itself, a script
// run from a fragment, an element made from one.
const trespasses = async (page, seen) => ({
  errors: seen.errors,
  requests: seen.requests.filter((url) => !url.startsWith(pageUrl) && !url.startsWith('data:')),
  ran: await page.evaluate(() => window.hacked ?? null),
  images: await page.evaluate(() => document.querySelectorAll('img').length),
});
const clean = { errors: [], requests: [], ran: null, images: 0 };

describe('writing the link', () => {
  test('a calculation writes the six texts; the address opened in a new tab shows the same fields and results', async () => {
    const { page, seen } = await openPage(browser);
    await calculate(page, { Text1: '700', Text2: '2,5', Text6: '55' });
    const first = await shows(page);
    // Numbers travel in the fixed form, with the point, whatever the language.
    assert.equal(first.hash, '#yield=700&area=2.5&gas=80&electric=100&oil=70&coal=55');
    assert.notDeepEqual(first.results, comma.startResults.map(([, text]) => text));

    const again = await openLink(first.hash.slice(1));
    assert.deepEqual(await shows(again.page), { ...first, focus: 'Command1' });
    assert.deepEqual(await trespasses(again.page, again.seen), clean);
    assert.deepEqual(await trespasses(page, seen), clean);
    await again.page.close();
    await page.close();
  });

  // The same inputs and results, each language writing its own separator: a link sent to a
  // relative whose browser speaks another language opens with the numbers it was sent with.
  for (const [from, to] of [['hu-HU', 'en-US'], ['en-US', 'hu-HU']]) {
    test(`a link written under ${from} opens under ${to} with the same inputs and results`, async () => {
      const local = (text, locale) => (locale === 'hu-HU' ? text : text.replaceAll(',', '.'));
      const { page } = await openPage(browser, { locale: from });
      await calculate(page, { Text1: local('555,55', from), Text2: local('12,5', from), Text3: '92' });
      const written = await shows(page);
      assert.equal(written.hash, '#yield=555.55&area=12.5&gas=92&electric=100&oil=70&coal=60');
      const opened = await openLink(written.hash.slice(1), { locale: to });
      const there = await shows(opened.page);
      const pointed = (texts) => texts.map((text) => text.replaceAll(',', '.'));
      assert.deepEqual(pointed(there.fields), pointed(written.fields));
      assert.deepEqual(there.fields.slice(0, 2), [local('555,55', to), local('12,5', to)]);
      assert.deepEqual(pointed(there.results), pointed(written.results));
      assert.deepEqual(there.results.slice(0, 2), ['2', '25']);
      assert.equal(there.hash, written.hash);
      await opened.page.close();
      await page.close();
    });
  }

  test('a text an address cannot hold as it is is percent-encoded and comes back as it was typed', async () => {
    const { page } = await openPage(browser, { locale: 'en-US' });
    await calculate(page, { Text2: '1.5', Text3: ' +90 ' });
    const first = await shows(page);
    assert.equal(first.hash, '#yield=600&area=1.5&gas=%20%2B90%20&electric=100&oil=70&coal=60');
    const again = await openLink(first.hash.slice(1), { locale: 'en-US' });
    assert.deepEqual(await shows(again.page), { ...first, focus: 'Command1' });
    await again.page.close();
    await page.close();
  });

  test('a rejected value leaves the link as it was; calculations add nothing to the history', async () => {
    const { page } = await openPage(browser);
    const entries = await page.evaluate(() => window.history.length);
    await calculate(page, { Text2: '2' });
    const link = (await shows(page)).hash;
    await calculate(page, { Text2: '3' });
    await calculate(page, { Text2: '4' });
    assert.equal((await shows(page)).hash, link.replace('area=2', 'area=4'));
    await setField(page, 'Text3', 'abc');
    await page.click('#Command1');
    assert.equal((await waitForBox(page)).text, 'Adjon meg számot!');
    await pressOk(page);
    await settled(page);
    assert.equal((await shows(page)).hash, link.replace('area=2', 'area=4'));
    assert.equal(await page.evaluate(() => window.history.length), entries);
    await page.close();
  });

  test('a link too long to send is not written: the address names nothing', async () => {
    const { page } = await openPage(browser);
    await calculate(page, { Text2: '2' });
    await page.$eval('#Text1', (e) => { e.value = `1,${'0'.repeat(3000)}`; });
    await page.click('#Command1');
    await settled(page);
    const shown = await shows(page);
    assert.equal(shown.hash, '');
    assert.equal(shown.results[0], '0,0036');
    await page.close();
  });

  test('Restart starts afresh with an address that names nothing', async () => {
    const { page } = await openPage(browser);
    await calculate(page, { Text2: '2' });
    await altKey(page, 'K');
    await page.keyboard.press('Enter');
    await page.waitForFunction(() => !document.getElementById('Form1').hidden
      && document.getElementById('Form1').getAttribute('aria-busy') !== 'true');
    await checkStartUp(page, comma);
    assert.equal((await shows(page)).hash, '');
    await page.close();
  });
});

describe('opening a link', () => {
  test('the texts it names go into their fields, the others keep theirs, and are calculated as a click does', async () => {
    const { page: typed } = await openPage(browser);
    await calculate(typed, { Text2: '2,5', Text4: '90' });
    const expected = await shows(typed);
    await typed.close();

    // With the comma, as links were written before the fixed form: it can mean only 2.5.
    for (const link of ['electric=90&area=2,5', 'electric=90&area=2.5']) {
      const { page, seen } = await openLink(link);
      assert.deepEqual(await shows(page), expected);
      assert.deepEqual(await trespasses(page, seen), clean);
      await page.close();
    }
  });

  test('an older link with a comma opens under en-US as the number it stood for', async () => {
    const { page, seen } = await openLink('area=2,5', { locale: 'en-US' });
    const shown = await shows(page);
    assert.equal(shown.fields[1], '2.5');
    assert.equal(shown.results[1], '5.4');
    assert.equal(shown.hash, '#yield=600&area=2.5&gas=80&electric=100&oil=70&coal=60');
    assert.deepEqual(await trespasses(page, seen), clean);
    await page.close();
  });

  test('bad values show their boxes in field order, each field reset after its own; the link is left as given', async () => {
    const table = comma.cases.find((c) => c.name.startsWith('letters in Text3 and 100 in Text6'));
    const { page, seen } = await openLink('coal=100&gas=abc');
    const boxes = [];
    while (await openBox(page)) {
      const box = await openBox(page);
      boxes.push({ message: box.text, fields: await texts(page, ['Text3', 'Text6']) });
      await pressOk(page);
      await settled(page);
    }
    assert.deepEqual(boxes, [
      { message: table.boxes[0].message, fields: ['abc', '100'] },
      { message: table.boxes[1].message, fields: ['80', '100'] },
    ]);
    const shown = await shows(page);
    assert.deepEqual({ fields: shown.fields, focus: shown.focus, hash: shown.hash },
      { fields: comma.startFields.map(([, text]) => text), focus: 'Command1', hash: '#coal=100&gas=abc' });
    assert.deepEqual(await trespasses(page, seen), clean);
    await page.close();
  });

  test('the start-up results are painted before the model is ready; the link is applied once it is', async () => {
    const { page, seen } = await openPage(browser, {
      url: `${pageUrl}#area=2`,
      beforeLoad: () => {
        const compile = WebAssembly.compileStreaming;
        const held = new Promise((resolve) => { window.releaseModel = resolve; });
        WebAssembly.compileStreaming = (...args) => held.then(() => compile.apply(WebAssembly, args));
      },
    });
    await page.waitForSelector('html[data-ready]');
    assert.deepEqual(await texts(page, ['Text2', 'Label39']), ['1', '2,16']);
    assert.equal(await page.$eval('#Form1', (e) => e.getAttribute('aria-busy')), 'true');
    await page.evaluate(() => window.releaseModel());
    await settled(page);
    assert.deepEqual(await texts(page, ['Text2', 'Label39']), ['2', '4,32']);
    assert.deepEqual(seen.errors, []);
    await page.close();
  });

  const ignored = [
    ['bad percent-encoding', 'gas=%zz'],
    ['a percent sign without its digits', 'gas=8%'],
    ['bytes that are not UTF-8', 'gas=%FF'],
    ['an unknown name', 'area=2&colour=red'],
    ['a name given twice', 'gas=90&gas=91'],
    ['a part without "="', 'area=2&gas'],
    ['a megabyte', `gas=${'9'.repeat(1 << 20)}`],
  ];
  for (const [name, fragment] of ignored) {
    test(`ignored, the page starting as usual: ${name}`, async () => {
      const { page, seen } = await openLink(fragment);
      await checkStartUp(page, comma);
      assert.equal(await openBox(page), null);
      assert.equal(await page.evaluate(() => window.location.hash.length), fragment.length + 1);
      assert.deepEqual(await trespasses(page, seen), clean);
      await page.close();
    });
  }

  const markup = [
    ['a script element', 'gas=<script>window.hacked=1</script>', 'Text3', '<script>window.hacked=1</script>', '80'],
    ['an image that runs a script when it fails', 'oil="><img src=x onerror=window.hacked=1>', 'Text5',
      '"><img src=x onerror=window.hacked=1>', '70'],
  ];
  for (const [name, fragment, field, text, reset] of markup) {
    test(`shown as text, never run: ${name}`, async () => {
      const { page, seen } = await openLink(fragment);
      const box = await openBox(page);
      assert.equal(box?.text, 'Adjon meg számot!');
      assert.deepEqual(await texts(page, [field]), [text]);
      await pressOk(page);
      await settled(page);
      assert.deepEqual(await texts(page, [field]), [reset]);
      assert.deepEqual(await trespasses(page, seen), clean);
      await page.close();
    });
  }

  test('a fragment changed while the page is open is applied once, without a loop with the page\'s own writes', async () => {
    const { page, seen } = await openPage(browser);
    const entries = await page.evaluate(() => window.history.length);
    await page.evaluate(() => {
      window.writes = 0;
      window.changes = 0;
      const replace = window.history.replaceState.bind(window.history);
      window.history.replaceState = (...args) => { ++window.writes; return replace(...args); };
      window.addEventListener('hashchange', () => { ++window.changes; });
      window.location.hash = 'area=3';
    });
    await page.waitForFunction(() => document.getElementById('Text2').value === '3'
      && document.getElementById('Form1').getAttribute('aria-busy') !== 'true');
    // Two more frames and tasks: time for a loop to show itself.
    for (let i = 0; i < 2; ++i) await page.evaluate(() => new Promise((resolve) => { requestAnimationFrame(() => setTimeout(resolve, 0)); }));
    assert.deepEqual(await page.evaluate(() => ({
      writes: window.writes, changes: window.changes, hash: window.location.hash, entries: window.history.length,
    })), { writes: 1, changes: 1, hash: '#yield=600&area=3&gas=80&electric=100&oil=70&coal=60', entries: entries + 1 });
    assert.deepEqual((await shows(page)).results.slice(0, 2), ['2,16', '6,48']);
    assert.deepEqual(seen.errors, []);
    await page.close();
  });
});

describe('copying the link', () => {
  const watchCopies = (page) => page.evaluate(() => {
    window.copied = null;
    document.addEventListener('copy', (event) => { window.copied = event.clipboardData.getData('text/plain'); });
  });

  test('Ctrl+Shift+L copies the address and says so', async () => {
    const { page } = await openPage(browser);
    await calculate(page, { Text2: '2' });
    await watchCopies(page);
    await pressChord(page, 'Ctrl+Shift+L');
    await page.waitForFunction(() => window.copied !== null);
    const note = await page.$eval('#LinkCopied', (e) => ({ role: e.getAttribute('role'), text: e.textContent, shown: e.getBoundingClientRect().height > 0 }));
    assert.deepEqual({ copied: await page.evaluate(() => window.copied), note },
      { copied: `${pageUrl}#yield=600&area=2&gas=80&electric=100&oil=70&coal=60`, note: { role: 'status', text: 'A hivatkozás a vágólapra került.', shown: true } });
    await page.close();
  });

  test('on a phone, "Hivatkozás másolása" under the buttons copies it', async () => {
    const { page } = await openPage(browser, { viewport: { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true } });
    await calculate(page, { Text2: '2' });
    await watchCopies(page);
    assert.equal(await page.$eval('#CopyLink', (e) => e.textContent), 'Hivatkozás másolása');
    await page.tap('#CopyLink');
    await page.waitForFunction(() => window.copied !== null);
    assert.equal(await page.evaluate(() => window.copied), `${pageUrl}#yield=600&area=2&gas=80&electric=100&oil=70&coal=60`);
    await page.close();
  });
});
