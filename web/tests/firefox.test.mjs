// The table of cases again in Debian's firefox-esr, driven through WebDriver BiDi, with the
// column, the link and the report's dialog. Firefox keeps the language of its build (en-US):
// numbers are written with a point.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { altKey, launch, openPage, pageUrl, recordPrints } from './browser.mjs';
import { checkCase, checkFonts, checkStartUp, loadTable, playCase, pressChord, walkFocusChain } from './cases.mjs';

const firefox = { firefox: true };
const table = loadTable('.');

let browser;
before(async () => { browser = await launch(firefox); });
after(async () => { await browser?.close(); });

test('firefox: start-up as the table says, nothing fetched, no error', async () => {
  const { page, seen } = await openPage(browser, { locale: 'en-US' });
  await checkStartUp(page, table);
  await checkFonts(page, table);
  assert.deepEqual(seen.requests.filter((url) => url !== pageUrl && !url.startsWith('data:')), []);
  assert.deepEqual(seen.errors, []);
  await page.close();
});

test('firefox: the focus chain goes round', async () => {
  const { page } = await openPage(browser, { locale: 'en-US' });
  await walkFocusChain(page, table, firefox);
  await page.close();
});

for (const c of table.cases) {
  test(`firefox: ${c.name}`, async () => {
    const { page, seen } = await openPage(browser, { locale: 'en-US' });
    const shown = await playCase(page, c, firefox);
    await checkCase(page, c, shown, table);
    assert.deepEqual(seen.errors, []);
    await page.close();
  });
}

const settled = (page) => page.waitForFunction(() => document.getElementById('Warning').open
  || document.getElementById('Form1').getAttribute('aria-busy') !== 'true');
const shows = (page) => page.evaluate(() => ({
  fields: [...document.querySelectorAll('[data-field]')].map((e) => e.value),
  results: [...document.querySelectorAll('[data-result]')].map((e) => e.textContent),
  hash: window.location.hash,
}));

test('firefox: the link carries the inputs to a new tab; a script in a fragment is shown as text', async () => {
  const { page, seen } = await openPage(browser, { locale: 'en-US' });
  await page.$eval('#Text2', (e) => { e.value = '2.5'; });
  await page.click('#Command1');
  await settled(page);
  const first = await shows(page);
  assert.equal(first.hash, '#yield=600&area=2.5&gas=80&electric=100&oil=70&coal=60');

  const { page: again, seen: seenAgain } = await openPage(browser, { locale: 'en-US', url: `${pageUrl}${first.hash}` });
  await again.waitForSelector('html[data-ready]');
  await settled(again);
  assert.deepEqual(await shows(again), first);

  const { page: hostile, seen: seenHostile } = await openPage(browser, {
    locale: 'en-US', url: `${pageUrl}#gas=<script>window.hacked=1</script>`,
  });
  await hostile.waitForSelector('html[data-ready]');
  await settled(hostile);
  assert.deepEqual(await hostile.evaluate(() => ({
    box: document.getElementById('Warning').open, text3: document.getElementById('Text3').value, ran: window.hacked ?? null,
  })), { box: true, text3: '<script>window.hacked=1</script>', ran: null });
  assert.deepEqual([...seen.errors, ...seenAgain.errors, ...seenHostile.errors], []);
  for (const tab of [page, again, hostile]) await tab.close();
});

test('firefox: at 390 px one column, its text boxes and buttons at least 44 x 44 px, field text 16 px', async () => {
  const { page, seen } = await openPage(browser, { locale: 'en-US', viewport: { width: 390, height: 844 } });
  const targets = await page.evaluate(() => [...document.querySelectorAll('#Form1 input, #Form1 button')]
    .filter((e) => e.getClientRects().length > 0)
    .map((e) => {
      const box = e.getBoundingClientRect();
      return { id: e.id, width: box.width, height: box.height, right: box.right, font: parseFloat(getComputedStyle(e).fontSize), input: e.tagName === 'INPUT' };
    }));
  assert.equal(targets.length, 11);
  for (const t of targets) {
    assert.ok(t.width >= 44 && t.height >= 44 && t.right <= 390, `${t.id}: ${JSON.stringify(t)}`);
    if (t.input) assert.ok(t.font >= 16, t.id);
  }
  assert.ok(await page.evaluate(() => document.documentElement.scrollWidth <= document.documentElement.clientWidth));
  assert.deepEqual(seen.errors, []);
  await page.close();
});

// The report's dialog, as dialog.test.mjs has it in chromium; the browser's print recorded.
const dialogOpen = (page, open = true) => page.waitForFunction(
  (wanted) => document.getElementById('ClientDialog').open === wanted, {}, open,
);
const boxValues = (page) => page.$$eval('[data-client-text]', (list) => list.map((e) => e.value));

test('firefox: Ctrl+P asks whom the report is for, the keyboard fills it, the report prints it and remembers it', async () => {
  const { page, seen } = await openPage(browser, { locale: 'en-US', beforeLoad: recordPrints });
  await page.evaluate(() => window.localStorage.clear());
  await pressChord(page, 'Ctrl+P', firefox);
  await dialogOpen(page);
  assert.equal(await page.evaluate(() => document.activeElement.id), 'report-client');
  await page.keyboard.type('Kovács Anna');
  await page.keyboard.press('Tab');
  await page.keyboard.type('Budaörs');
  await altKey(page, 'M');
  await page.keyboard.type('egy');
  await page.keyboard.press('Enter');
  await page.keyboard.type('kettő');
  await altKey(page, 'K');  // Készítette, not Kilépés
  await page.keyboard.type('<b>Szabó</b> & שלום');
  assert.deepEqual(await boxValues(page), ['Kovács Anna', 'Budaörs', '<b>Szabó</b> & שלום', 'egy\nkettő']);
  await page.keyboard.press('Enter');
  await dialogOpen(page, false);
  await page.waitForFunction(() => window.printed.length === 1);
  const [print] = await page.evaluate(() => window.printed);
  assert.equal(print.title, 'Napkollektoros megtakarítás – Kovács Anna');
  for (const line of ['Ügyfél\tKovács Anna', 'Készítette\t<b>Szabó</b> & שלום', 'Megjegyzés\tegy\nkettő']) {
    assert.ok(print.text.includes(line), `${line} in\n${print.text}`);
  }
  assert.equal(await page.$$eval('#Report b', (list) => list.filter((b) => b.textContent === 'Szabó').length), 0);
  assert.equal(await page.$eval('#Form1', (e) => e.hidden), false);

  const { page: again, seen: seenAgain } = await openPage(browser, { locale: 'en-US', beforeLoad: recordPrints });
  await pressChord(again, 'Ctrl+P', firefox);
  await dialogOpen(again);
  assert.deepEqual(await boxValues(again), ['Kovács Anna', 'Budaörs', '<b>Szabó</b> & שלום', 'egy\nkettő']);
  await again.keyboard.press('Escape');
  await dialogOpen(again, false);
  assert.deepEqual(await again.evaluate(() => window.printed), []);
  await again.evaluate(() => window.localStorage.clear());
  assert.deepEqual([...seen.errors, ...seenAgain.errors], []);
  for (const tab of [page, again]) await tab.close();
});

test('firefox: at 390 px the column\'s print button asks, long texts stay inside the dialog', async () => {
  const { page, seen } = await openPage(browser, { locale: 'en-US', viewport: { width: 390, height: 844 }, beforeLoad: recordPrints });
  await page.evaluate(() => window.localStorage.clear());
  await page.click('#Print');
  await dialogOpen(page);
  await page.$$eval('[data-client-text]', (list) => list.forEach((e, i) => {
    e.value = i === 3 ? `${'M'.repeat(300)}\n<i>x</i>` : `${'W'.repeat(300)} <img src=x onerror="window.hacked=1">`;
  }));
  const fit = await page.evaluate(() => {
    const d = document.getElementById('ClientDialog').getBoundingClientRect();
    return {
      inScreen: d.left >= 0 && d.right <= window.innerWidth && d.top >= 0 && d.bottom <= window.innerHeight,
      outside: [...document.querySelectorAll('#ClientDialog *')].filter((e) => {
        const r = e.getBoundingClientRect();
        return r.left < d.left || r.right > d.right + 0.5 || r.top < d.top || r.bottom > d.bottom + 0.5;
      }).map((e) => e.id || e.tagName),
      sideways: document.documentElement.scrollWidth > document.documentElement.clientWidth,
    };
  });
  assert.deepEqual(fit, { inScreen: true, outside: [], sideways: false });
  await page.click('#ClientContinue');
  await dialogOpen(page, false);
  await page.waitForFunction(() => window.printed.length === 1);
  const [print] = await page.evaluate(() => window.printed);
  assert.ok(print.text.includes('<i>x</i>'), print.text);
  assert.equal(await page.evaluate(() => window.hacked ?? null), null);
  await page.evaluate(() => window.localStorage.clear());
  assert.deepEqual(seen.errors, []);
  await page.close();
});
