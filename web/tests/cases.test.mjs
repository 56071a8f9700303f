// The table of cases both faces share (form/tests/cases.json), played on the page in Debian's
// chromium, once in a language that writes numbers with a comma and once with a point.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import { launch, openPage, pageUrl } from './browser.mjs';
import {
  checkCase, checkFonts, checkStartUp, loadTable, playCase, resultIds, walkFocusChain,
} from './cases.mjs';

let browser;
before(async () => { browser = await launch(); });
after(async () => { await browser?.close(); });

// What a screen reader is told: role and name of every node.
async function accessibleNodes(page, root) {
  const nodes = [];
  const walk = (node) => { nodes.push(node); node.children?.forEach(walk); };
  walk(await page.accessibility.snapshot({ interestingOnly: false, root }));
  return nodes;
}

// The model's roles as the page's accessibility tree names them; a page has no window of its
// own, so Form1 is the page's main landmark.
const axRoles = { window: 'main', group: 'group', image: 'image', textbox: 'textbox', button: 'button',
  separator: 'separator' };

for (const [locale, separator] of [['hu-HU', ','], ['en-US', '.']]) {
  const table = loadTable(separator);

  describe(`${locale} (${separator})`, () => {
    test('start-up: fields, results, focus and tooltips; nothing fetched, no error', async () => {
      const { page, seen } = await openPage(browser, { locale });
      await checkStartUp(page, table);
      assert.deepEqual(seen.requests.filter((url) => url !== pageUrl && !url.startsWith('data:')), []);
      assert.deepEqual(seen.errors, []);
      await page.close();
    });

    test('the focus chain: Tab goes round, Shift+Tab goes back', async () => {
      const { page } = await openPage(browser, { locale });
      await walkFocusChain(page, table);
      await page.close();
    });

    test('roles, spoken names, faces and Form1\'s own texts', async () => {
      const { page } = await openPage(browser, { locale });
      for (const [id, role] of Object.entries(table.roles)) {
        const [node] = await accessibleNodes(page, await page.$(`#${id}`));
        assert.equal(node.role, axRoles[role], id);
      }
      const everything = await accessibleNodes(page);
      for (const [id, said] of Object.entries(table.spoken)) {
        if (resultIds.includes(id)) {
          // A result is heard as its name and value in one text.
          assert.ok(everything.some((node) => node.name === said), `"${said}" is not heard`);
        } else {
          const [node] = await accessibleNodes(page, await page.$(`#${id}`));
          assert.equal(node.name, said, id);
        }
      }
      await checkFonts(page, table);
      assert.deepEqual(await page.evaluate(() => ({
        caption: document.title,
        label: document.getElementById('Form1').getAttribute('aria-label'),
        warningTitle: document.getElementById('WarningTitle').textContent,
        ok: document.getElementById('WarningOk').textContent,
        endedNote: document.querySelector('#Ended p').textContent,
        restart: document.getElementById('Restart').textContent,
      })), { ...table.texts, label: table.texts.caption });
      await page.close();
    });

    for (const c of table.cases) {
      test(c.name, async () => {
        const { page, seen } = await openPage(browser, { locale });
        const shown = await playCase(page, c);
        await checkCase(page, c, shown, table);
        assert.deepEqual(seen.errors, []);
        await page.close();
      });
    }
  });
}
