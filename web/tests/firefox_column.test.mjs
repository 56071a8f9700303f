// The column again in Debian's firefox-esr, through WebDriver BiDi, on the same screens as in
// chromium (column.mjs): sizes, every label whole, a rejected field in view, Enter, Kilépés and
// the audit. BiDi emulates no touch screen: firefox takes each screen for one with a mouse, so
// the column shows there because the window does not fit it. Firefox keeps the language of its
// build (en-US): numbers are written with a point.
import assert from 'node:assert/strict';
import { after, describe, test } from 'node:test';
import { launch, openPage, pressOk, texts, waitForBox } from './browser.mjs';
import { loadTable, resultIds } from './cases.mjs';
import {
  audit, checkEnter, checkExit, checkRejected, checkSizes, screens, showsColumn,
} from './column.mjs';

const point = loadTable('.');
const firefox = true;
const browsers = new Map();
const browserFor = async (textSize) => {
  if (!browsers.has(textSize)) browsers.set(textSize, await launch({ firefox, textSize }));
  return browsers.get(textSize);
};
after(async () => {
  for (const browser of browsers.values()) await browser.close();
});

for (const { name, viewport, textSize } of screens) {
  describe(`firefox: the column at ${name}`, () => {
    const open = async () => openPage(await browserFor(textSize), { locale: 'en-US', viewport });

    test('is shown, every label, unit, value and button whole and at the reader\'s size, targets a finger hits', async (t) => {
      const { page, seen } = await open();
      assert.equal(await showsColumn(page), true);
      t.diagnostic(`${name}: ${JSON.stringify(await checkSizes(page))}`);
      assert.deepEqual(seen.errors, []);
      await page.close();
    });

    test('a rejected field is brought into view and marked with its box, and has the focus after OK', async () => {
      for (const rejected of [
        { field: 'Text1', label: 'Label1', text: '4,5', reset: '600' },
        { field: 'Text6', label: 'Label8', text: 'x', reset: '60' },
      ]) {
        const { page } = await open();
        await checkRejected(page, viewport, { ...rejected, firefox });
        assert.deepEqual(await texts(page, resultIds), point.startResults.map(([, text]) => text));
        await page.close();
      }
    });

    test('Enter moves down the fields and calculates in the last; the collector\'s results come into view', async () => {
      const { page } = await open();
      await checkEnter(page, viewport, { gas: '90', said: 'Gáz, szén-dioxid, t/év: 0.134', firefox });
      await page.close();
    });

    test('Kilépés ends the program as the window does', async () => {
      const { page } = await open();
      await checkExit(page, viewport, { firefox });
      await page.close();
    });

    test('axe: no WCAG 2.2 A or AA violation, with and without the box', async () => {
      const { page } = await open();
      await audit(page);
      await page.$eval('#Text5', (e) => { e.value = '100'; });
      await page.$eval('#Command1', (e) => e.click());
      await waitForBox(page);
      await audit(page);
      await pressOk(page);
      await page.close();
    });
  });
}
