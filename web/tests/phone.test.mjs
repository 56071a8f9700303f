// The page on a phone, in Debian's chromium: wherever the window does not fit at a readable
// size, the same elements in one column, each target big enough for a finger and each text at
// the reader's size; where it fits, the window.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { after, before, describe, test } from 'node:test';
import {
  assertOwnFace, drawnWith, launch, openPage, pageUrl, pressOk, setField, texts, waitForBox,
} from './browser.mjs';
import { checkCase, fieldIds, loadTable, playCase, pressChord, resultIds } from './cases.mjs';
import {
  audit, checkEnter, checkExit, checkRejected, checkSizes, screens, settled, showsColumn,
} from './column.mjs';

const comma = loadTable(',');
// The one box that names no field.
const cannotCompute = 'A számítás a megadott adatokkal nem végezhető el!';
const phone = (width, height, deviceScaleFactor) => ({
  name: `${width} x ${height}`, viewport: { width, height, deviceScaleFactor, isMobile: true, hasTouch: true },
});
const phones = [phone(320, 568, 2), phone(360, 640, 3), phone(390, 844, 3)];
const desktop = { width: 1280, height: 800 };

// Each carrier's block in the model's order: its name, its efficiency field and its results
// for carbon dioxide, nitrogen oxides and sulphur dioxide; and the window's labels heading the
// efficiency's column and each pollutant's, whose texts a block repeats beside its values.
const blocks = [
  ['Label5', 'Text3', ['Label11', 'Label16', 'Label21']],
  ['Label6', 'Text4', ['Label12', 'Label17', 'Label22']],
  ['Label7', 'Text5', ['Label13', 'Label18', 'Label23']],
  ['Label8', 'Text6', ['Label14', 'Label19', 'Label24']],
];
const efficiencyHeading = ['Label9', 'Label25'];
const pollutantHeadings = [['Label10', 'Label30'], ['Label15', 'Label31'], ['Label20', 'Label32']];

let browser;
// A browser whose reader asked for larger text, started when a test needs it.
const larger = new Map();
const browserFor = async (textSize) => {
  if (!textSize) return browser;
  if (!larger.has(textSize)) larger.set(textSize, await launch({ textSize }));
  return larger.get(textSize);
};
before(async () => { browser = await launch(); });
after(async () => {
  await browser?.close();
  for (const other of larger.values()) await other.close();
});

// Every element of Form1 that is drawn and holds no other control, with its box, its font size
// and whether its text is wider or taller than its box.
const drawnControls = (page) => page.evaluate(() => [...document.querySelectorAll('#Form1 .c')]
  .filter((e) => e.getClientRects().length > 0 && !e.querySelector('.c'))
  .map((e) => {
    const box = e.getBoundingClientRect();
    const style = getComputedStyle(e);
    return {
      id: e.id, tag: e.tagName, left: box.left, right: box.right, top: box.top, bottom: box.bottom,
      width: box.width, height: box.height, fontSize: parseFloat(style.fontSize),
      inputMode: e.inputMode, cut: e.tagName !== 'INPUT' && (e.scrollWidth > e.clientWidth || e.scrollHeight > e.clientHeight),
    };
  }));

const middle = (box) => (box.top + box.bottom) / 2;

for (const { name, viewport } of phones) {
  describe(`a phone, ${name} at ${viewport.deviceScaleFactor}x`, () => {
    test('every text box and button is at least 44 x 44 px, a field\'s text at least 16 px, with the numeric keyboard', async () => {
      const { page } = await openPage(browser, { viewport });
      const drawn = await drawnControls(page);
      const targets = drawn.filter((c) => c.tag === 'INPUT' || c.tag === 'BUTTON');
      assert.deepEqual(targets.map((c) => c.id).sort(), [...fieldIds, 'Command1', 'Command2', 'CopyLink', 'Print', 'Batch'].sort());
      for (const c of targets) {
        assert.ok(c.width >= 44 && c.height >= 44, `${c.id} is ${c.width} x ${c.height}`);
        if (c.tag === 'INPUT') {
          assert.ok(c.fontSize >= 16, `${c.id}'s text is ${c.fontSize} px`);
          assert.equal(c.inputMode, 'decimal', c.id);
        }
      }
      await page.close();
    });

    test('the warning box\'s OK and the ended note\'s Restart are as big, the box\'s text as legible', async () => {
      const { page } = await openPage(browser, { viewport });
      const size = (selector) => page.$eval(selector, (e) => {
        const box = e.getBoundingClientRect();
        return { width: box.width, height: box.height, right: box.right, fontSize: parseFloat(getComputedStyle(e).fontSize) };
      });
      await setField(page, 'Text3', 'abc');
      await page.tap('#Command1');
      await waitForBox(page);
      for (const selector of ['#WarningOk', '#WarningText']) {
        const shown = await size(selector);
        assert.ok(shown.fontSize >= 16 && shown.right <= viewport.width, `${selector}: ${JSON.stringify(shown)}`);
      }
      const ok = await size('#WarningOk');
      assert.ok(ok.width >= 44 && ok.height >= 44, `OK is ${ok.width} x ${ok.height}`);
      await pressOk(page);
      await settled(page);
      await page.tap('#Command2');
      await page.waitForFunction(() => !document.getElementById('Ended').hidden);
      const restart = await size('#Restart');
      assert.ok(restart.width >= 44 && restart.height >= 44, `Restart is ${restart.width} x ${restart.height}`);
      await page.close();
    });

    test('nothing is cut, nothing overlaps, nothing scrolls sideways', async () => {
      const { page } = await openPage(browser, { viewport });
      // Long texts and results drawn smaller as well as the start-up ones.
      for (const [id, text] of [['Text1', '1499,99'], ['Text2', '999,9999'], ['Text3', '0,0001']]) await setField(page, id, text);
      await page.click('#Command1');
      await settled(page);
      for (const shown of [await drawnControls(page)]) {
        const scroll = await page.evaluate(() => [document.documentElement.scrollWidth, document.documentElement.clientWidth]);
        assert.ok(scroll[0] <= scroll[1], `the page is ${scroll[0]} px wide in ${scroll[1]}`);
        for (const c of shown) {
          assert.ok(c.left >= 0 && c.right <= viewport.width, `${c.id} spans ${c.left}..${c.right}`);
          assert.equal(c.cut, false, `${c.id}'s text does not fit its box`);
        }
        for (const [i, a] of shown.entries()) {
          for (const b of shown.slice(i + 1)) {
            const apart = a.right <= b.left + 0.5 || b.right <= a.left + 0.5 || a.bottom <= b.top + 0.5 || b.bottom <= a.top + 0.5;
            assert.ok(apart, `${a.id} and ${b.id} overlap`);
          }
        }
      }
      await page.close();
    });

    test('it opens at its top, as a link does, though the focus starts further down', async () => {
      for (const url of [undefined, `${pageUrl}#area=2`]) {
        const { page } = await openPage(browser, { viewport, url });
        await page.waitForSelector('html[data-ready]');
        await settled(page);
        assert.deepEqual(await page.evaluate(() => [window.scrollY, document.activeElement.id, document.getElementById('Text2').value]),
          url ? [0, 'Command1', '2'] : [0, comma.startFocus, '1']);
        await page.close();
      }
    });

    test('one column: the collector\'s inputs and results, a block per carrier, the buttons, the footer', async () => {
      const { page } = await openPage(browser, { viewport });
      const layout = await page.evaluate(() => {
        const all = {};
        for (const e of document.querySelectorAll('#Form1 [id], #Form1')) {
          const box = e.getBoundingClientRect();
          all[e.id] = { top: box.top, bottom: box.bottom, left: box.left, right: box.right,
            shown: e.getClientRects().length > 0, text: e.textContent };
        }
        return all;
      });
      const order = ['Picture3', 'Picture2', 'Picture1', 'Command1', 'CopyLink', 'Print', 'Batch', 'Label26', 'Label33'];
      for (let i = 1; i < order.length; ++i) {
        assert.ok(layout[order[i - 1]].bottom <= layout[order[i]].top, `${order[i - 1]} above ${order[i]}`);
      }
      assert.ok(Math.abs(layout.Command1.top - layout.Command2.top) < 1 && layout.Command1.right <= layout.Command2.left,
        'Számítás and Kilépés side by side');
      // The collector's panel: each label above its value, the value's unit beside it.
      for (const [label, value, unit] of [['Label1', 'Text1', 'Picture6'], [null, 'Label3', 'Picture7'],
        ['Label4', 'Text2', 'Picture5'], ['Label38', 'Label39', 'Picture4']]) {
        if (label) assert.ok(layout[label].bottom <= layout[value].top, `${label} above ${value}`);
        assert.ok(layout[value].right <= layout[unit].left && Math.abs(middle(layout[value]) - middle(layout[unit])) < 4,
          `${unit} beside ${value}`);
      }
      // The results panel: a block per carrier, each value between its column's texts.
      let previous = layout.Label28;
      for (const [carrier, field, results] of blocks) {
        assert.ok(previous.bottom <= layout[carrier].top, `${carrier} below what comes before it`);
        previous = layout[carrier];
        for (const [value, [heading, unit]] of [[field, efficiencyHeading], ...results.map((r, i) => [r, pollutantHeadings[i]])]) {
          const [named, united] = [layout[`${value}Name`], layout[`${value}Unit`]];
          assert.deepEqual([named.text, united.text], [layout[heading].text, layout[unit].text], value);
          assert.ok(previous.bottom <= layout[value].top, `${value} below what comes before it`);
          assert.ok(named.right <= layout[value].left && layout[value].right <= united.left, `${value} between its texts`);
          assert.ok(Math.abs(middle(named) - middle(layout[value])) < 4 && Math.abs(middle(united) - middle(layout[value])) < 4,
            `${value} on one line with its texts`);
          previous = layout[value];
        }
      }
      // The window's table headings and upright rule are not shown: each block repeats them.
      for (const id of ['Label37', ...efficiencyHeading, ...pollutantHeadings.flat(), 'Line1_0']) {
        assert.equal(layout[id].shown, false, id);
      }
      await page.close();
    });

    test('the banner is scaled to the column, its version text below it at the reader\'s size', async () => {
      const { page } = await openPage(browser, { viewport });
      const banner = await page.evaluate(() => {
        const box = (id) => document.getElementById(id).getBoundingClientRect();
        const [picture, version] = [box('Picture3'), box('Label36')];
        const image = getComputedStyle(document.getElementById('Picture3'), '::before').height;
        return { width: picture.width, image: parseFloat(image), below: version.top - picture.top,
          inside: version.bottom <= picture.bottom + 0.5, fontSize: parseFloat(getComputedStyle(document.getElementById('Label36')).fontSize) };
      });
      const scale = banner.width / 430;
      assert.ok(scale > 0.6 && scale <= 1, `scale ${scale}`);
      assert.ok(Math.abs(banner.image - 73 * scale) < 1, `the image is ${banner.image} px tall`);
      assert.ok(banner.below >= banner.image - 0.5 && banner.inside, 'the version text under the image, inside the banner');
      assert.equal(banner.fontSize, 12);
      await page.close();
    });
  });
}

describe('the phone layout', () => {
  const viewport = phones[2].viewport;

  test('Tab visits the window\'s focus chain, the page\'s own buttons and the footer\'s link after Kilépés, and goes round', async () => {
    const { page } = await openPage(browser, { viewport });
    const focused = () => page.evaluate(() => document.activeElement.id);
    const order = [await focused()];
    const chain = [...comma.focusChain];
    chain.splice(chain.indexOf('Command2') + 1, 0, 'CopyLink', 'Print', 'Batch', 'SiteLink');
    for (let i = 0; i < chain.length; ++i) {
      await pressChord(page, 'Tab');
      order.push(await focused());
    }
    assert.deepEqual(order, [...chain, chain[0]]);
    for (const expected of [chain.at(-1), chain.at(-2)]) {
      await pressChord(page, 'Shift+Tab');
      assert.equal(await focused(), expected);
    }
    await page.close();
  });

  test('a result too wide for its cell is drawn smaller, never below the smallest size, with a tooltip', async () => {
    const { page } = await openPage(browser, { viewport });
    const cells = () => page.evaluate((ids) => ids.map((id) => {
      const e = document.getElementById(id);
      return { id, text: e.textContent, title: e.title, size: parseFloat(getComputedStyle(e).fontSize), fits: e.scrollWidth <= e.clientWidth };
    }), resultIds);
    // The column draws results at 16 px; the start-up ones fit.
    assert.deepEqual((await cells()).filter((cell) => cell.size !== 16 || cell.title), []);
    for (const [id, text] of [['Text1', '1499,99'], ['Text2', '999,9999'], ['Text3', '0,0001']]) await setField(page, id, text);
    await page.tap('#Command1');
    await settled(page);
    const shown = await cells();
    const shrunk = shown.filter((cell) => cell.size < 16);
    assert.ok(shrunk.some((cell) => cell.id === 'Label11'), `no result is shrunk: ${JSON.stringify(shown)}`);
    for (const cell of shown) {
      assert.ok(cell.fits, `${cell.id} is cut`);
      assert.ok(cell.size >= comma.sizes.smallestResultPixelSize, cell.id);
      assert.equal(cell.title, cell.size < 16 ? cell.text : '', `${cell.id}'s tooltip`);
    }
    await page.close();
  });

  test('on a screen that holds the window with a mouse, it is the window, its results fitted to its cells', async () => {
    const { page } = await openPage(browser, { viewport });
    for (const [id, text] of [['Text1', '1499,99'], ['Text2', '999,9999'], ['Text3', '0,0001']]) await setField(page, id, text);
    await page.tap('#Command1');
    await settled(page);
    const look = async () => page.evaluate((ids) => {
      const box = document.getElementById('Form1').getBoundingClientRect();
      return { size: [box.width, box.height], cut: ids.filter((id) => {
        const e = document.getElementById(id);
        return e.scrollWidth > e.clientWidth;
      }), link: document.getElementById('CopyLink').getClientRects().length };
    }, resultIds);
    // Reading the style applies the new width at once; the page hears of the change of layout
    // in the next frame's update, so the look is taken after that frame.
    const turned = async (display) => {
      await page.waitForFunction((want) => getComputedStyle(document.getElementById('Form1')).display === want, {}, display);
      await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve, 0))));
    };
    await page.setViewport({ width: 1280, height: 800 });
    await turned('block');
    assert.deepEqual(await look(), { size: [492, 584], cut: [], link: 0 });
    await page.setViewport(viewport);
    await turned('grid');
    const column = await look();
    assert.deepEqual({ cut: column.cut, link: column.link }, { cut: [], link: 1 });
    await page.close();
  });

  test('the column\'s texts, its own buttons and the link\'s note are drawn in their own faces', async () => {
    const { page } = await openPage(browser, { viewport });
    await page.evaluate(() => {
      window.copied = null;
      document.addEventListener('copy', (event) => { window.copied = event.clipboardData.getData('text/plain'); });
    });
    await page.tap('#CopyLink');
    await page.waitForFunction(() => document.getElementById('LinkCopied').textContent !== '');
    const extras = await page.$$eval('#Form1 .phone, #LinkCopied', (all) => all.map((e) => `#${e.id}`));
    assert.equal(extras.length, 4 * 4 * 2 + 4);
    assertOwnFace(await drawnWith(page, extras));
    await page.close();
  });

  test('every case of the table plays in the column as in the window (hu-HU), the focus in the last rejected field', async () => {
    // Enter in a field is the window's there (it starts nothing); the column's moves on, below.
    const windowsEnter = (c) => c.steps.some((step) => step.kind === 'key' && step.chord === 'Enter');
    for (const c of comma.cases.filter((entry) => !windowsEnter(entry))) {
      const { page, seen } = await openPage(browser, { viewport });
      const shown = await playCase(page, c);
      // Where the window's focus ends on Számítás after a rejected field, the column's ends in
      // the field, which each box marked.
      const rejected = shown.marked.filter((id) => id !== null);
      const focus = c.focus === 'Command1' && rejected.length ? rejected.at(-1) : c.focus;
      shown.boxes.forEach((box, i) => {
        assert.equal(shown.marked[i] !== null, box.message !== cannotCompute, `${c.name}: box ${i} marks a field`);
      });
      await checkCase(page, { ...c, focus }, shown, comma);
      assert.deepEqual(seen.errors, [], c.name);
      await page.close();
    }
  });
});

// Wherever the window does not fit at a readable size: a phone either way up, zoomed to 200 %, a
// desktop at 400 %, larger text. Each screen's smallest figures are reported as diagnostics.
for (const { name, viewport, textSize } of screens) {
  describe(`the column at ${name}`, () => {
    const open = async (options = {}) => openPage(await browserFor(textSize), { viewport, ...options });

    test('is shown, every label, unit, value and button whole and at the reader\'s size, targets a finger hits', async (t) => {
      const { page, seen } = await open();
      assert.equal(await showsColumn(page), true);
      const figures = await checkSizes(page);
      t.diagnostic(`${name}: ${JSON.stringify(figures)}`);
      assert.deepEqual(seen.errors, []);
      await page.close();
    });

    test('a rejected field is brought into view and marked with its box, and has the focus after OK', async (t) => {
      for (const rejected of [
        { field: 'Text1', label: 'Label1', text: '4.5', reset: '600' },
        { field: 'Text6', label: 'Label8', text: 'x', reset: '60' },
      ]) {
        const { page } = await open();
        const { boxClearOfTheField } = await checkRejected(page, viewport, rejected);
        if (!boxClearOfTheField) t.diagnostic(`${name}: the screen is too short for ${rejected.field} and its box together`);
        assert.deepEqual(await texts(page, resultIds), comma.startResults.map(([, text]) => text), 'the results are the reset text\'s');
        await page.close();
      }
    });

    test('Enter moves down the fields and calculates in the last; the collector\'s results come into view', async () => {
      const { page } = await open();
      await checkEnter(page, viewport, { gas: '90', said: 'Gáz, szén-dioxid, t/év: 0,134' });
      await page.close();
    });

    test('Kilépés ends the program as the window does', async () => {
      const { page } = await open();
      await checkExit(page, viewport, {});
      await page.close();
    });

    test('axe: no WCAG 2.2 A or AA violation, with and without the box', async () => {
      const { page } = await open();
      await audit(page);
      await setField(page, 'Text5', '100');
      await page.$eval('#Command1', (e) => e.click());
      await waitForBox(page);
      await audit(page);
      await pressOk(page);
      await page.close();
    });
  });
}

describe('which arrangement a screen gets', () => {
  test('the window only where it fits at a readable size with a mouse; the column elsewhere', async () => {
    const rows = [
      ['desktop 1280 x 800', { width: 1280, height: 800 }, false],
      ['exactly the window, 492 x 584', { width: 492, height: 584 }, false],
      ['a pixel narrower', { width: 491, height: 800 }, true],
      ['a pixel shorter', { width: 1280, height: 583 }, true],
      ['a tablet on its side, 1024 x 768, touch', { width: 1024, height: 768, isMobile: true, hasTouch: true }, true],
      ['a phone on its side, 844 x 390, touch', { width: 844, height: 390, isMobile: true, hasTouch: true }, true],
    ];
    for (const [row, viewport, column] of rows) {
      const { page } = await openPage(browser, { viewport });
      assert.equal(await showsColumn(page), column, row);
      await page.close();
    }
    for (const [row, viewport, column] of [['1280 x 800 with 32 px text', { width: 1280, height: 800 }, true],
      ['1920 x 1200 with 32 px text', { width: 1920, height: 1200 }, false]]) {
      const { page } = await openPage(await browserFor(32), { viewport });
      assert.equal(await showsColumn(page), column, row);
      await page.close();
    }
  });

  test('turned from portrait to landscape and back, a phone keeps the inputs, results, focus and the link\'s button', async () => {
    const portrait = phones[2].viewport;
    const { page } = await openPage(browser, { viewport: portrait });
    await setField(page, 'Text2', '2,5');
    await page.tap('#Command1');
    await settled(page);
    await page.focus('#CopyLink');
    const look = () => page.evaluate((fields, results) => ({
      fields: fields.map((id) => document.getElementById(id).value),
      results: results.map((id) => document.getElementById(id).textContent),
      focus: document.activeElement.id,
      link: document.getElementById('CopyLink').getClientRects().length > 0,
      column: window.matchMedia(document.getElementById('Form1').dataset.phone).matches,
    }), fieldIds, resultIds);
    const before = await look();
    assert.deepEqual([before.fields[1], before.results[1], before.focus, before.link, before.column], ['2,5', '5,4', 'CopyLink', true, true]);
    for (const viewport of [{ ...portrait, width: 844, height: 390 }, portrait]) {
      await page.setViewport(viewport);
      await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve, 0))));
      assert.deepEqual(await look(), before, `${viewport.width} x ${viewport.height}`);
    }
    await page.close();
  });
});

describe('the link, the footer and a browser without scripts', () => {
  const viewport = phones[2].viewport;
  // A share sheet that records what it was given and answers as told (window.shareAnswers).
  const withShareSheet = () => {
    window.shared = [];
    window.shareAnswers = [];
    navigator.share = (data) => {
      window.shared.push(data);
      const answer = window.shareAnswers.shift();
      return answer ? Promise.reject(new DOMException('', answer)) : Promise.resolve();
    };
  };

  test('with a share sheet the link\'s button shares the link ("Megosztás…"), and copies it where the sheet fails', async () => {
    const { page } = await openPage(browser, { viewport, beforeLoad: withShareSheet });
    assert.deepEqual(await page.$eval('#CopyLink', (e) => [e.textContent, e.dataset.command, e.hasAttribute('aria-keyshortcuts')]),
      ['Megosztás…', 'ShareLink', false]);
    assertOwnFace(await drawnWith(page, ['#CopyLink']));
    await setField(page, 'Text2', '2');
    await page.tap('#Command1');
    await settled(page);
    await page.evaluate(() => {
      window.copied = [];
      document.addEventListener('copy', (event) => { window.copied.push(event.clipboardData.getData('text/plain')); });
    });
    const link = await page.evaluate(() => window.location.href);
    await page.tap('#CopyLink');
    await page.waitForFunction(() => window.shared.length === 1);
    // The user closes the sheet: nothing is copied. The sheet fails: the link is copied.
    await page.evaluate(() => { window.shareAnswers.push('AbortError', 'NotAllowedError'); });
    await page.tap('#CopyLink');
    await page.tap('#CopyLink');
    await page.waitForFunction(() => window.copied.length === 1);
    const done = await page.evaluate(() => ({ shared: window.shared.map((data) => data.url), copied: window.copied }));
    assert.deepEqual(done, { shared: [link, link, link], copied: [link] });
    assert.ok(link.endsWith('#yield=600&area=2&gas=80&electric=100&oil=70&coal=60'), link);
    // The chord still copies, sheet or not.
    await pressChord(page, 'Ctrl+Shift+L');
    await page.waitForFunction(() => window.copied.length === 2);
    assert.equal(await page.evaluate(() => window.shared.length), 3);
    await page.close();
  });

  test('without a share sheet the button copies the link, as Ctrl+Shift+L does', async () => {
    const { page } = await openPage(browser, { viewport });
    assert.deepEqual(await page.$eval('#CopyLink', (e) => [e.textContent, e.dataset.command, e.getAttribute('aria-keyshortcuts')]),
      ['Hivatkozás másolása', 'CopyLink', 'Control+Shift+L']);
    await page.close();
  });

  test('the footer\'s web address opens the maker\'s site in a new tab, at both widths', async () => {
    for (const shown of [viewport, desktop]) {
      const { page } = await openPage(browser, { viewport: shown });
      assert.deepEqual(await page.$eval('#Label33 a', (e) => ({ id: e.id, href: e.href, target: e.target, rel: e.rel, text: e.textContent })),
        { id: 'SiteLink', href: 'https://www.velmora.hu/', target: '_blank', rel: 'noopener', text: 'www.velmora.hu' });
      await page.close();
    }
  });

  test('with scripts off the page says in Hungarian what it needs, where it was blank', async () => {
    const page = await browser.newPage();
    await page.setJavaScriptEnabled(false);
    await page.setViewport(viewport);
    await page.goto(pageUrl);
    const note = await page.evaluate(() => {
      const e = document.getElementById('NoScript');
      const box = e?.getBoundingClientRect();
      return e ? { text: e.textContent, shown: box.width > 0 && box.height > 0 && box.right <= window.innerWidth } : null;
    });
    assert.deepEqual(note, { text: 'A kalkulátor JavaScript nélkül nem működik. Engedélyezze a JavaScriptet a böngészőben, majd töltse be újra az oldalt.', shown: true });
    await page.close();
  });
});

describe('accessibility audit, WCAG 2.2 A and AA with the target sizes', () => {
  const require = createRequire(import.meta.url);
  const axeSource = readFileSync(require.resolve('axe-core/axe.min.js'), 'utf8');
  const tags = ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa', 'wcag22aa'];
  for (const [name, viewport] of [['320 px', phones[0].viewport], ['390 px', phones[2].viewport], ['1280 px', desktop]]) {
    for (const withBox of [false, true]) {
      test(`${name}: no violation${withBox ? ' with the warning box open' : ''}`, async () => {
        const { page } = await openPage(browser, { viewport });
        if (withBox) {
          await setField(page, 'Text5', '100');
          await page.click('#Command1');
          await waitForBox(page);
        }
        await page.evaluate(axeSource);
        const audit = await page.evaluate(async (runOnly) => {
          const result = await window.axe.run(document, { runOnly });
          return {
            violations: result.violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target).join(', ')}`),
            targetSizeChecked: [...result.passes, ...result.incomplete].some((rule) => rule.id === 'target-size'),
          };
        }, tags);
        assert.deepEqual(audit.violations, []);
        assert.ok(audit.targetSizeChecked, 'the target-size rule ran');
        if (withBox) await pressOk(page);
        await page.close();
      });
    }
  }
});

describe('the desktop', () => {
  test('at 1280 x 800 Form1 is the window: 492 x 584, unscaled, the column\'s extras not drawn', async () => {
    const { page } = await openPage(browser, { viewport: desktop });
    const look = await page.evaluate(() => {
      const box = document.getElementById('Form1').getBoundingClientRect();
      return { size: [box.width, box.height], transform: document.getElementById('Form1').style.transform,
        extras: [...document.querySelectorAll('#Form1 .phone')].filter((e) => e.getClientRects().length > 0).map((e) => e.id) };
    });
    assert.deepEqual(look, { size: [492, 584], transform: '', extras: [] });
    assert.deepEqual(await texts(page, ['Text3']), ['80']);
    await page.close();
  });
});
