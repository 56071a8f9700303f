// The report's dialog on the page, in Debian's chromium: whom the report is for, asked by the
// model's print chord (Ctrl+P) and the column's print button before the browser's print, filled
// by the keyboard alone, remembered as the window remembers it, long and hostile texts kept
// inside it as text, and an accessibility audit with it open. The browser's print is replaced
// by one that records what would be printed (recordPrints); print.test.mjs prints it for real.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { after, before, describe, test } from 'node:test';
import { altKey, launch, openPage, recordPrints, setField } from './browser.mjs';
import { pressChord } from './cases.mjs';

const labels = ['Ügyfél', 'Helyszín', 'Készítette', 'Megjegyzés'];
const boxes = ['report-client', 'report-site', 'report-prepared-by', 'report-note'];
const desktop = { width: 1280, height: 800 };
const phone = { width: 320, height: 568, deviceScaleFactor: 2, isMobile: true, hasTouch: true };

// A page that may keep nothing, as a browser makes some pages.
function denyStorage() {
  Object.defineProperty(window, 'localStorage', {
    get() { throw new DOMException('no storage here', 'SecurityError'); },
  });
}

let browser;
before(async () => { browser = await launch(); });
after(async () => { await browser?.close(); });

// A tab with its prints recorded, with nothing remembered from another test.
async function open({ viewport, noStorage = false } = {}) {
  const opened = await openPage(browser, {
    viewport, beforeLoad: noStorage ? `(${recordPrints})(); (${denyStorage})();` : recordPrints,
  });
  if (!noStorage) await opened.page.evaluate(() => window.localStorage.clear());
  return opened;
}

const idle = (page) => page.waitForFunction(
  () => document.getElementById('Form1').getAttribute('aria-busy') !== 'true'
    || document.getElementById('ClientDialog').open,
);

async function ctrlP(page) {
  await pressChord(page, 'Ctrl+P');
  await page.waitForFunction(() => document.getElementById('ClientDialog').open);
}

const dialog = (page) => page.evaluate((ids) => ({
  open: document.getElementById('ClientDialog').open,
  focus: document.activeElement.id,
  values: ids.map((id) => document.getElementById(id).value),
}), boxes);

const printed = (page) => page.evaluate(() => window.printed);

async function typeInto(page, texts) {
  for (const [i, text] of texts.entries()) {
    if (text === null) continue;
    await page.$eval(`#${boxes[i]}`, (e, value) => { e.value = value; }, text);
  }
}

async function closedBy(page, how) {
  if (how === 'Tovább') await page.click('#ClientContinue');
  else if (how === 'Mégse') await page.click('#ClientCancel');
  else await page.keyboard.press(how);
  await page.waitForFunction(() => !document.getElementById('ClientDialog').open);
  await idle(page);
}

describe('the dialog', () => {
  test('Ctrl+P asks whom the report is for: the model\'s title, labels, keys and names, the focus in the first box', async () => {
    const { page, seen } = await open();
    await page.evaluate(() => {
      window.addEventListener('keydown', (event) => {
        if (event.code === 'KeyP') window.printKey = { prevented: event.defaultPrevented };
      });
    });
    await ctrlP(page);
    assert.deepEqual(await page.evaluate(() => window.printKey), { prevented: true });
    const look = await page.evaluate(() => {
      const d = document.getElementById('ClientDialog');
      return {
        title: document.getElementById(d.getAttribute('aria-labelledby')).textContent,
        labels: [...d.querySelectorAll('label')].map((l) => [l.textContent, l.querySelector('u').textContent]),
        buttons: [...d.querySelectorAll('button')].map((b) => b.textContent),
        keys: [...d.querySelectorAll('[aria-keyshortcuts]')].map((e) => [e.id, e.getAttribute('aria-keyshortcuts')]),
        note: [document.getElementById('report-note').tagName, document.getElementById('report-note').rows],
      };
    });
    assert.deepEqual(look, {
      title: 'A jelentés adatai',
      labels: [['Ügyfél:', 'g'], ['Helyszín:', 'H'], ['Készítette:', 'K'], ['Megjegyzés:', 'M']],
      buttons: ['Tovább', 'Mégse'],
      keys: [['report-client', 'Alt+G'], ['report-site', 'Alt+H'], ['report-prepared-by', 'Alt+K'],
        ['report-note', 'Alt+M'], ['ClientContinue', 'Alt+T']],
      note: ['TEXTAREA', 4],
    });
    // What a screen reader meets: a modal dialog named by its title, each box by its label.
    const handle = await page.$('#ClientDialog');
    const tree = await page.accessibility.snapshot({ root: handle });
    assert.equal(tree.role, 'dialog');
    assert.equal(tree.name, 'A jelentés adatai');
    assert.equal(tree.modal, true);
    const named = (node) => [...(node.role === 'textbox' ? [node.name] : []), ...(node.children ?? []).flatMap(named)];
    assert.deepEqual(named(tree), labels);
    assert.deepEqual(await dialog(page), { open: true, focus: 'report-client', values: ['', '', '', ''] });
    assert.deepEqual(seen.errors, []);
    await page.close();
  });

  test('the keyboard alone: the boxes in order, Tab round, Alt and a label\'s letter, Enter goes on but in the note', async () => {
    const { page, seen } = await open();
    const before = await page.evaluate(() => document.activeElement.id);
    await ctrlP(page);
    await page.keyboard.type('Kovács Anna');
    await page.keyboard.press('Tab');
    await page.keyboard.type('Budaörs');
    await altKey(page, 'M');  // Alt+M: the note
    await page.keyboard.type('egy');
    await page.keyboard.press('Enter');  // a new line, not the end
    await page.keyboard.type('kettő');
    await altKey(page, 'K');  // Alt+K here is Készítette, not Kilépés
    await page.keyboard.type('Szabó Péter');
    assert.deepEqual(await dialog(page), {
      open: true, focus: 'report-prepared-by', values: ['Kovács Anna', 'Budaörs', 'Szabó Péter', 'egy\nkettő'],
    });
    const order = [];
    for (let i = 0; i < 5; ++i) {
      await page.keyboard.press('Tab');
      order.push(await page.evaluate(() => document.activeElement.id));
    }
    assert.deepEqual(order, ['report-note', 'ClientContinue', 'ClientCancel', 'report-client', 'report-site']);
    await pressChord(page, 'Shift+Tab');
    await pressChord(page, 'Shift+Tab');
    assert.equal(await page.evaluate(() => document.activeElement.id), 'ClientCancel');
    await altKey(page, 'G');
    assert.equal(await page.evaluate(() => document.activeElement.id), 'report-client');
    await closedBy(page, 'Enter');  // in a one-line box: Tovább
    const [print, ...more] = await printed(page);
    assert.deepEqual(more, []);
    assert.equal(print.title, 'Napkollektoros megtakarítás – Kovács Anna');
    for (const line of ['Ügyfél\tKovács Anna', 'Helyszín\tBudaörs', 'Készítette\tSzabó Péter', 'Megjegyzés\tegy\nkettő']) {
      assert.ok(print.text.includes(line), `${line} in\n${print.text}`);
    }
    // Back where it was, the page's title its own again, and Form1 as it was.
    assert.equal(await page.evaluate(() => document.activeElement.id), before);
    assert.equal(await page.title(), 'Velmora - Tarquen');
    assert.equal(await page.$eval('#Form1', (e) => e.hidden), false);
    assert.deepEqual(seen.errors, []);
    await page.close();
  });

  test('Escape and Mégse print nothing and forget what was typed; Tovább, Alt+T and Ctrl+P print it', async () => {
    const { page } = await open();
    for (const how of ['Escape', 'Mégse']) {
      await ctrlP(page);
      await typeInto(page, [how, null, null, null]);
      await closedBy(page, how);
      assert.deepEqual(await printed(page), [], how);
    }
    const goOn = {
      Tovább: () => page.click('#ClientContinue'),
      'Alt+T': () => altKey(page, 'T'),
      'Ctrl+P': () => pressChord(page, 'Ctrl+P'),
    };
    for (const [how, press] of Object.entries(goOn)) {
      await ctrlP(page);
      assert.deepEqual((await dialog(page)).values[0], Object.keys(goOn).indexOf(how) === 0 ? '' : 'x', how);
      await typeInto(page, ['x', null, null, how]);
      await press();
      await page.waitForFunction(() => !document.getElementById('ClientDialog').open);
      await idle(page);
      const prints = await printed(page);
      assert.equal(prints.length, Object.keys(goOn).indexOf(how) + 1, how);
      assert.ok(prints.at(-1).text.includes(`Megjegyzés\t${how}`), how);
    }
    await page.close();
  });
});

describe('what is remembered', () => {
  test('for the next print and the next visit; a new calculation clears the client and the site; the browser\'s own print prints them', async () => {
    const given = ['Kovács Anna', 'Budaörs', 'Szabó Péter', 'Telepítés: tavasszal'];
    const { page } = await open();
    await ctrlP(page);
    await typeInto(page, given);
    await closedBy(page, 'Tovább');

    const { page: again } = await openPage(browser, { beforeLoad: recordPrints });
    await ctrlP(again);
    assert.deepEqual((await dialog(again)).values, given);
    await closedBy(again, 'Escape');
    // The browser's own print (its menu): what the dialog offers, without asking.
    await again.evaluate(() => window.print());
    const [own] = await printed(again);
    assert.equal(own.title, 'Napkollektoros megtakarítás – Kovács Anna');
    assert.ok(own.text.includes('Helyszín\tBudaörs'), own.text);

    await setField(again, 'Text2', '2');
    await again.click('#Command1');
    await idle(again);
    await ctrlP(again);
    assert.deepEqual((await dialog(again)).values, ['', '', 'Szabó Péter', 'Telepítés: tavasszal']);
    await closedBy(again, 'Escape');
    await again.evaluate(() => window.print());
    const [, afterNew] = await printed(again);
    assert.equal(afterNew.title, 'Napkollektoros megtakarítás – Velmora - Tarquen');
    assert.ok(!afterNew.text.includes('Kovács Anna') && afterNew.text.includes('Készítette\tSzabó Péter'), afterNew.text);
    await page.close();
    await again.close();
  });

  test('where the page may keep nothing, while it is open', async () => {
    const { page, seen } = await open({ noStorage: true });
    assert.equal(await page.evaluate(() => {
      try {
        return typeof window.localStorage;
      } catch (error) {
        return error.name;
      }
    }), 'SecurityError');
    await ctrlP(page);
    await typeInto(page, ['Kovács Anna', null, null, null]);
    await closedBy(page, 'Tovább');
    await ctrlP(page);
    assert.deepEqual((await dialog(page)).values, ['Kovács Anna', '', '', '']);
    await closedBy(page, 'Escape');
    assert.deepEqual(seen.errors, []);
    await page.close();
  });
});

describe('long and hostile texts', () => {
  const hostile = [
    'W'.repeat(300),
    '<img src=x onerror="window.hacked=1"><script>window.hacked=2</script>',
    'שלום עולם مرحبا 12 & "Szabó" <Társa>',
    `1 ${'M'.repeat(300)}\n\n2 <i>x</i>\n3\n4 שלום\n5\n6`,
  ];
  for (const [name, viewport] of [['1280 px', desktop], ['320 px', phone]]) {
    test(`${name}: they stay inside the dialog and the screen, as text, and print as text`, async () => {
      const { page, seen } = await open({ viewport });
      if (viewport === phone) await page.tap('#Print');
      else await pressChord(page, 'Ctrl+P');
      await page.waitForFunction(() => document.getElementById('ClientDialog').open);
      await typeInto(page, hostile);
      const fit = await page.evaluate(() => {
        const d = document.getElementById('ClientDialog').getBoundingClientRect();
        const inside = (e) => {
          const r = e.getBoundingClientRect();
          return r.left >= d.left && r.right <= d.right + 0.5 && r.top >= d.top && r.bottom <= d.bottom + 0.5;
        };
        return {
          inScreen: d.left >= 0 && d.right <= window.innerWidth && d.top >= 0 && d.bottom <= window.innerHeight,
          outside: [...document.querySelectorAll('#ClientDialog *')].filter((e) => !inside(e)).map((e) => e.id || e.tagName),
          sideways: document.documentElement.scrollWidth > document.documentElement.clientWidth,
          made: document.querySelectorAll('#ClientDialog img, #ClientDialog script, #ClientDialog i').length,
        };
      });
      assert.deepEqual(fit, { inScreen: true, outside: [], sideways: false, made: 0 });
      await closedBy(page, 'Tovább');
      const [print] = await printed(page);
      // Cut by the model to its cells, the markup as text; nothing of it ran or was made.
      assert.ok(print.text.includes('Helyszín\t<img src=x onerror="window.hacked=1"><script>'), print.text);
      assert.ok(print.text.includes(`${'W'.repeat(30)}`) && !print.text.includes('W'.repeat(50)), print.text);
      assert.ok(print.text.includes('2 <i>x</i>'), print.text);
      assert.deepEqual(await page.evaluate(() => [window.hacked ?? null,
        document.querySelectorAll('#Report img, #Report script, #Report i').length]), [null, 0]);
      assert.deepEqual(seen.errors, []);
      await page.close();
    });
  }
});

describe('in the column', () => {
  test('its print button, under the link\'s, a finger\'s size, asks the same and prints', async () => {
    const { page, seen } = await open({ viewport: phone });
    const button = await page.$eval('#Print', (e) => {
      const r = e.getBoundingClientRect();
      const link = document.getElementById('CopyLink').getBoundingClientRect();
      return { text: e.textContent, width: r.width, height: r.height, below: r.top >= link.bottom, keys: e.getAttribute('aria-keyshortcuts') };
    });
    assert.equal(button.text, 'Nyomtatás…');
    assert.equal(button.keys, 'Control+P');
    assert.ok(button.width >= 44 && button.height >= 44 && button.below, JSON.stringify(button));
    await page.tap('#Print');
    await page.waitForFunction(() => document.getElementById('ClientDialog').open);
    const targets = await page.$$eval('#ClientDialog input, #ClientDialog textarea, #ClientDialog button',
      (list) => list.map((e) => [e.id, e.getBoundingClientRect().height, parseFloat(getComputedStyle(e).fontSize)]));
    for (const [id, height, font] of targets) assert.ok(height >= 44 && font >= 16, `${id}: ${height} px, ${font} px text`);
    await typeInto(page, ['Kovács Anna', null, null, null]);
    await page.tap('#ClientContinue');
    await page.waitForFunction(() => !document.getElementById('ClientDialog').open);
    await idle(page);
    assert.equal((await printed(page))[0].title, 'Napkollektoros megtakarítás – Kovács Anna');
    assert.equal(await page.evaluate(() => document.activeElement.id), 'Print');
    assert.deepEqual(seen.errors, []);
    await page.close();
  });

  test('at the window\'s width the page has no print button', async () => {
    const { page } = await open({ viewport: desktop });
    assert.equal(await page.$eval('#Print', (e) => e.getClientRects().length), 0);
    await page.close();
  });
});

describe('accessibility audit with the dialog open, WCAG 2.2 A and AA with the target sizes', () => {
  const require = createRequire(import.meta.url);
  const axeSource = readFileSync(require.resolve('axe-core/axe.min.js'), 'utf8');
  const tags = ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa', 'wcag22aa'];
  for (const [name, viewport] of [['320 px', phone], ['1280 px', desktop]]) {
    test(`${name}: no violation`, async () => {
      const { page } = await open({ viewport });
      await ctrlP(page);
      await typeInto(page, ['Kovács Anna', 'Budaörs', '', 'egy\nkettő']);
      await page.evaluate(axeSource);
      const violations = await page.evaluate(async (runOnly) => {
        const result = await window.axe.run(document, { runOnly });
        return result.violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target).join(', ')}`);
      }, tags);
      assert.deepEqual(violations, []);
      await page.close();
    });
  }
});
