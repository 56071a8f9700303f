// What the page does beyond the table of cases (cases.test.mjs): what only a page has or
// does differently from the window, in Debian's chromium driven by puppeteer-core.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { after, before, describe, test } from 'node:test';
import {
  altKey, assertOwnFace, drawnWith, launch, openBox, openPage, pageUrl, pressOk, setField, texts, waitForBox,
} from './browser.mjs';
import { checkStartUp, loadTable, pressChord, resultIds } from './cases.mjs';

const comma = loadTable(',');

// An image decoded by the page's browser: its size and its RGBA pixels, as a string to compare
// or, with `asArray`, as numbers.
const decoded = (page, url, asArray = false) => page.evaluate(async (source, array) => {
  const image = new Image();
  image.src = source;
  await image.decode();
  const canvas = document.createElement('canvas');
  [canvas.width, canvas.height] = [image.naturalWidth, image.naturalHeight];
  const context = canvas.getContext('2d');
  context.drawImage(image, 0, 0);
  const data = context.getImageData(0, 0, canvas.width, canvas.height).data;
  return { size: [canvas.width, canvas.height], pixels: array ? [...data] : data.join(',') };
}, url, asArray);

let browser;
before(async () => { browser = await launch(); });
after(async () => { await browser?.close(); });

describe('start-up', () => {
  test('another language with a comma (de-DE) starts as the table says, nothing fetched', async () => {
    const { page, seen } = await openPage(browser, { locale: 'de-DE' });
    await checkStartUp(page, comma);
    assert.deepEqual(seen.requests.filter((url) => url !== pageUrl && !url.startsWith('data:')), []);
    assert.deepEqual(seen.errors, []);
    await page.close();
  });

  test('a language whose separator has no start-up results in the page (ar-EG, U+066B) starts once the model has computed them', async () => {
    const { page, seen } = await openPage(browser, { locale: 'ar-EG' });
    await checkStartUp(page, loadTable('\u066b'));
    assert.deepEqual(seen.errors, []);
    await page.close();
  });

  test('a paste, a click and keys given before the model is ready wait for it, in order', async () => {
    // The model's compilation is held until the test lets it go.
    const { page, seen } = await openPage(browser, {
      beforeLoad: () => {
        const compile = WebAssembly.compileStreaming;
        const held = new Promise((resolve) => { window.releaseModel = resolve; });
        WebAssembly.compileStreaming = (...args) => held.then(() => compile.apply(WebAssembly, args));
      },
    });
    await checkStartUp(page, comma);
    await page.evaluate(() => {
      window.copied = null;
      document.addEventListener('copy', (event) => { window.copied = event.clipboardData.getData('text/plain'); });
    });
    await page.click('#Text1', { clickCount: 3 });
    await page.evaluate(() => {
      const data = new DataTransfer();
      data.setData('text/plain', '700\r\n');
      document.getElementById('Text1').dispatchEvent(new ClipboardEvent('paste', { clipboardData: data, bubbles: true, cancelable: true }));
    });
    await setField(page, 'Text2', '2');
    await page.click('#Command1');
    await pressChord(page, 'Ctrl+Shift+C');
    await altKey(page, 'K');
    const waiting = await page.evaluate(() => ({
      busy: document.getElementById('Form1').getAttribute('aria-busy'),
      text1: document.getElementById('Text1').value,
      label39: document.getElementById('Label39').textContent,
      hidden: document.getElementById('Form1').hidden,
      copied: window.copied,
    }));
    assert.deepEqual(waiting, { busy: 'true', text1: '600', label39: '2,16', hidden: false, copied: null });

    await page.evaluate(() => window.releaseModel());
    await page.waitForFunction(() => document.getElementById('Form1').getAttribute('aria-busy') !== 'true');
    const served = await page.evaluate(() => ({
      text1: document.getElementById('Text1').value,
      results: ['Label3', 'Label39'].map((id) => document.getElementById(id).textContent),
      spoken: document.getElementById('Label39Spoken').textContent,
      hidden: document.getElementById('Form1').hidden,
      copied: window.copied.split('\n').slice(1, 9).map((row) => row.split('\t')[1]),
    }));
    assert.deepEqual(served, {
      text1: '700', results: ['2,52', '5,04'], spoken: `${comma.spoken.Label39.split(': ')[0]}: 5,04`, hidden: true,
      copied: ['700', '2', '80', '100', '70', '60', '2,52', '5,04'],
    });
    assert.deepEqual(seen.errors, []);
    await page.close();
  });

  test('the window is 492 x 584 CSS pixels and keeps its colours under a dark scheme', async () => {
    const { page } = await openPage(browser, { scheme: 'dark' });
    const look = await page.evaluate(() => {
      const style = (id) => getComputedStyle(document.getElementById(id));
      const box = document.getElementById('Form1').getBoundingClientRect();
      return {
        size: [box.width, box.height],
        panel: style('Picture1').backgroundColor,
        field: style('Text3').backgroundColor,
        ink: style('Label11').color,
        footer: style('Label26').color,
      };
    });
    assert.deepEqual(look, {
      size: [492, 584],
      panel: 'rgb(255, 255, 128)',
      field: 'rgb(255, 255, 255)',
      ink: 'rgb(0, 0, 0)',
      footer: 'rgb(128, 0, 0)',
    });
    await page.close();
  });

  test('every image is its art/ drawing pixel for pixel, at 1x and at 2x', async () => {
    const { page } = await openPage(browser);
    const images = await page.evaluate(() => [...document.querySelectorAll('#Form1 [data-image]')].map((e) => ({
      name: e.dataset.image,
      urls: [...getComputedStyle(e).backgroundImage.matchAll(/url\("([^"]+)"\)/g)].map((m) => m[1]),
    })));
    assert.deepEqual(images.map((image) => image.name).sort(),
      ['banner', 'unit_gj_ev', 'unit_gj_m2_ev', 'unit_kwh_m2_ev', 'unit_m2']);
    for (const { name, urls } of images) {
      assert.equal(urls.length, 2, `${name}: a 1x and a 2x drawing`);
      for (const [i, file] of [`${name}.gif`, `${name}@2x.gif`].entries()) {
        const art = `data:image/gif;base64,${readFileSync(new URL(`../../art/${file}`, import.meta.url)).toString('base64')}`;
        const [shown, drawn] = await Promise.all([decoded(page, urls[i]), decoded(page, art)]);
        assert.deepEqual(shown.size, drawn.size, file);
        assert.ok(shown.pixels === drawn.pixels, `${file}: the page's pixels differ`);
      }
    }
    await page.close();
  });

  test('Form1\'s ground has art/background.jpg\'s colours, its lighter line one window pixel wide', async () => {
    const art = `data:image/jpeg;base64,${readFileSync(new URL('../../art/background.jpg', import.meta.url)).toString('base64')}`;
    for (const deviceScaleFactor of [1, 2]) {
      const { page } = await openPage(browser, { viewport: { width: 520, height: 640, deviceScaleFactor } });
      const drawn = await page.evaluate(async (url) => {
        const image = new Image();
        image.src = url;
        await image.decode();
        const canvas = document.createElement('canvas');
        [canvas.width, canvas.height] = [image.width, image.height];
        const context = canvas.getContext('2d');
        context.drawImage(image, 0, 0);
        const at = (x, y) => [...context.getImageData(x, y, 1, 1).data.slice(0, 3)];
        return { ground: at(image.width >> 1, image.height >> 1), edge: at(image.width >> 1, 0) };
      }, art);
      // Left of the banner and above the input panel nothing covers the ground: a strip of 12 x 12
      // window pixels at Form1's top left corner.
      const left = await page.$eval('#Form1', (e) => e.getBoundingClientRect().left);
      const shot = await page.screenshot({ clip: { x: left, y: 0, width: 12, height: 12 }, encoding: 'base64' });
      const { size, pixels } = await decoded(page, `data:image/png;base64,${shot}`, true);
      const line = deviceScaleFactor;
      for (let y = 0; y < size[1]; ++y) {
        for (let x = 0; x < size[0]; ++x) {
          const expected = x < line || y < line ? drawn.edge : drawn.ground;
          assert.deepEqual(pixels.slice(4 * (y * size[0] + x), 4 * (y * size[0] + x) + 3), expected,
            `pixel ${x},${y} at scale ${deviceScaleFactor}`);
        }
      }
      await page.close();
    }
  });

  test('at the window\'s size it is docs/web.png, pixel for pixel', async () => {
    // The picture in the README, drawn by screenshot.mjs: the column's rules and the page's own
    // additions (the footer's link) leave the window as it was drawn.
    const { page } = await openPage(browser, { viewport: { width: 492, height: 584 } });
    const shot = await (await page.$('#Form1')).screenshot({ encoding: 'base64' });
    const drawn = `data:image/png;base64,${readFileSync(new URL('../../docs/web.png', import.meta.url)).toString('base64')}`;
    const [shown, expected] = await Promise.all([decoded(page, `data:image/png;base64,${shot}`), decoded(page, drawn)]);
    assert.deepEqual(shown.size, expected.size);
    assert.ok(shown.pixels === expected.pixels, 'the window differs from docs/web.png');
    await page.close();
  });

  test('at the window\'s width it is the window, unscaled; a pixel narrower it is one column (phone.test.mjs)', async () => {
    for (const [width, expected] of [[492, { size: [492, 584], display: 'block', transform: '' }],
      [491, { size: [491, null], display: 'grid', transform: '' }]]) {
      const { page } = await openPage(browser, { viewport: { width, height: 640 } });
      const shown = await page.evaluate(() => {
        const form = document.getElementById('Form1');
        const box = form.getBoundingClientRect();
        return { size: [box.width, box.height], display: getComputedStyle(form).display, transform: form.style.transform };
      });
      if (expected.size[1] === null) expected.size[1] = shown.size[1];
      assert.deepEqual(shown, expected, `${width} px`);
      await page.close();
    }
  });
});

describe('the embedded faces', () => {
  test('every text at start-up, typed Hungarian text, the dashes and the boxes are drawn in their own face', async () => {
    const { page } = await openPage(browser);
    const drawnTexts = await page.$$eval('#Form1 .c', (all) => all
      .filter((e) => e.getClientRects().length > 0)
      .filter((e) => [...e.childNodes].some((node) => node.nodeType === Node.TEXT_NODE && node.textContent.trim()))
      .map((e) => `#${e.id}`));
    for (const id of ['Label1', 'Label11', 'Label26', 'Label36', 'Command1']) assert.ok(drawnTexts.includes(`#${id}`), id);
    assertOwnFace(await drawnWith(page, drawnTexts));

    const typed = 'Árvíztűrő tükörfúrógép ÁRVÍZTŰRŐ TÜKÖRFÚRÓGÉP 0123456789,.+-';
    for (const id of ['Text1', 'Text2', 'Text3', 'Text4', 'Text5']) await page.$eval(`#${id}`, (e, t) => { e.value = t; }, typed);
    assertOwnFace(await drawnWith(page, ['#Text1', '#Text2', '#Text3', '#Text4', '#Text5']));

    // A rejected text's box, then a calculation that cannot be carried out: dashes and its box.
    await page.$eval('#Text1', (e) => { e.value = '2000'; });
    await page.$eval('#Text6', (e) => { e.value = `0,${'0'.repeat(323)}5`; });
    for (const id of ['Text2', 'Text3', 'Text4', 'Text5']) await page.$eval(`#${id}`, (e) => { e.value = e.defaultValue; });
    await page.click('#Command1');
    await waitForBox(page);
    assertOwnFace(await drawnWith(page, ['#WarningTitle', '#WarningText', '#WarningOk']));
    await pressOk(page);
    const box = await waitForBox(page);
    assert.equal(box.text, 'A számítás a megadott adatokkal nem végezhető el!');
    assertOwnFace(await drawnWith(page, ['#WarningText', ...resultIds.map((id) => `#${id}`)]));
    await pressOk(page);

    await altKey(page, 'K');
    assertOwnFace(await drawnWith(page, ['#Ended p', '#Restart']));
    await page.close();
  });
});

describe('the warning box', () => {
  test('is an alert dialog holding the focus, no narrower than the model says', async () => {
    const { page } = await openPage(browser);
    await setField(page, 'Text3', 'abc');
    await altKey(page, 'S');
    const box = await waitForBox(page);
    assert.deepEqual({ role: box.role, focus: box.focus, title: box.title },
      { role: 'alertdialog', focus: 'WarningOk', title: comma.texts.warningTitle });
    const width = await page.$eval('#Warning', (e) => ({
      minimum: getComputedStyle(e).minWidth, drawn: e.getBoundingClientRect().width,
    }));
    assert.equal(width.minimum, `${comma.sizes.warningMinimumWidth}px`);
    assert.ok(width.drawn >= comma.sizes.warningMinimumWidth);
    await pressOk(page);
    await page.close();
  });

  test('Escape closes it as OK does: the field is reset and the focus comes back', async () => {
    const { page } = await openPage(browser);
    await setField(page, 'Text3', 'abc');
    await altKey(page, 'S');
    await waitForBox(page);
    await page.keyboard.press('Escape');
    await page.waitForFunction(() => document.getElementById('Form1').getAttribute('aria-busy') !== 'true');
    assert.equal(await openBox(page), null);
    assert.deepEqual(await texts(page, ['Text3']), ['80']);
    assert.equal(await page.evaluate(() => document.activeElement.id), 'Command1');
    await page.close();
  });
});

describe('results and fields', () => {
  test('a result too wide for its cell is drawn smaller, never below the smallest size, with a tooltip', async () => {
    const { page } = await openPage(browser);
    for (const [id, text] of [['Text1', '1499,99'], ['Text2', '999,9999']]) await setField(page, id, text);
    await page.click('#Command1');
    await page.waitForFunction(() => document.getElementById('Form1').getAttribute('aria-busy') !== 'true');
    const cells = await page.evaluate((ids) => ids.map((id) => {
      const e = document.getElementById(id);
      return { id, text: e.textContent, title: e.title, size: parseFloat(getComputedStyle(e).fontSize),
        fits: e.scrollWidth <= e.clientWidth };
    }), resultIds);
    const shrunk = cells.filter((cell) => cell.size < 11);
    assert.ok(shrunk.some((cell) => cell.id === 'Label39'), `5399,9995 is not shrunk: ${JSON.stringify(cells)}`);
    for (const cell of cells) {
      assert.ok(cell.fits, `${cell.id} is cut`);
      assert.ok(cell.size >= comma.sizes.smallestResultPixelSize, cell.id);
      assert.equal(cell.title, cell.size < 11 ? cell.text : '', `${cell.id}'s tooltip`);
    }
    await page.close();
  });

  test('a value longer than its box shows its beginning away from the focus, all of it as a tooltip', async () => {
    const { page } = await openPage(browser);
    const long = `600${'0'.repeat(40)}`;
    await setField(page, 'Text2', long);
    await page.keyboard.press('Tab');
    const field = await page.$eval('#Text2', (e) => ({ scrolled: e.scrollLeft, title: e.title }));
    assert.deepEqual(field, { scrolled: 0, title: long });
    await page.close();
  });
});

describe('the program ended', () => {
  test('Restart starts afresh: start-up texts and results, the focus on the first control', async () => {
    const { page } = await openPage(browser);
    await setField(page, 'Text2', '5');
    await page.click('#Command1');
    await altKey(page, 'K');
    assert.equal(await page.evaluate(() => document.activeElement.id), 'Restart');
    await page.keyboard.press('Enter');
    await page.waitForFunction(() => !document.getElementById('Form1').hidden
      && document.getElementById('Form1').getAttribute('aria-busy') !== 'true');
    await checkStartUp(page, comma);
    assert.ok(await page.$eval('#Ended', (e) => e.hidden));
    await page.close();
  });
});

describe('accessibility audit', () => {
  const require = createRequire(import.meta.url);
  const axeSource = readFileSync(require.resolve('axe-core/axe.min.js'), 'utf8');
  for (const withBox of [false, true]) {
    test(`WCAG 2 A and AA: no violation${withBox ? ' with the warning box open' : ''}`, async () => {
      const { page } = await openPage(browser);
      if (withBox) {
        await setField(page, 'Text5', '100');
        await page.click('#Command1');
        await waitForBox(page);
      }
      await page.evaluate(axeSource);
      const violations = await page.evaluate(async () => {
        const result = await window.axe.run(document, { runOnly: ['wcag2a', 'wcag2aa'] });
        return result.violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target).join(', ')}`);
      });
      assert.deepEqual(violations, []);
      await page.close();
    });
  }
});
