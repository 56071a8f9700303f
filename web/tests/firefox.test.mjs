// The table of cases again in Debian's firefox-esr, driven through WebDriver BiDi. Firefox
// keeps the language of its build (en-US): numbers are written with a point.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { launch, openPage, pageUrl } from './browser.mjs';
import { checkCase, checkFonts, checkStartUp, loadTable, playCase, walkFocusChain } from './cases.mjs';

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
