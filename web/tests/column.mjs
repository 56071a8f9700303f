// What the column must do wherever it is shown, as checks either browser runs: the screens a
// phone shows it on (both ways up, zoomed, with larger text), the sizes a finger and an eye
// need, every label whole, a rejected field in view, Enter, Kilépés and the audit.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { openBox, pressOk, waitForBox } from './browser.mjs';
import { fieldIds, resultIds } from './cases.mjs';

const touch = (width, height, deviceScaleFactor) => ({ width, height, deviceScaleFactor, isMobile: true, hasTouch: true });

// The screens the column is shown on. `textSize`: the reader's default text size, where it is
// not the browsers' 16 px. The 200 % phone is 360 x 780 zoomed, the 400 % desktop 1280 x 800.
export const screens = [
  { name: '360 x 780 portrait', viewport: touch(360, 780, 3) },
  { name: '390 x 844 portrait', viewport: touch(390, 844, 3) },
  { name: '844 x 390 landscape', viewport: touch(844, 390, 3) },
  { name: '780 x 360 landscape', viewport: touch(780, 360, 3) },
  { name: '360 x 780 at 200 % (180 CSS px)', viewport: touch(180, 390, 6) },
  { name: '1280 x 800 at 400 % (320 x 200 CSS px)', viewport: { width: 320, height: 200, deviceScaleFactor: 4 } },
  { name: '390 x 844 with 32 px text', viewport: touch(390, 844, 3), textSize: 32 },
  { name: '1280 x 800 with 32 px text', viewport: { width: 1280, height: 800 }, textSize: 32 },
];

// Each carrier's block: its name, its efficiency field, its three results; every value of a block
// has its column's name and unit beside it ("Text3Name", "Text3Unit").
const blocks = [
  ['Label5', 'Text3', 'Label11', 'Label16', 'Label21'],
  ['Label6', 'Text4', 'Label12', 'Label17', 'Label22'],
  ['Label7', 'Text5', 'Label13', 'Label18', 'Label23'],
  ['Label8', 'Text6', 'Label14', 'Label19', 'Label24'],
];
// Everything the column shows that holds a text or an image: none may vanish or be cut.
export const shownInColumn = [
  'Label36', 'Label35', 'Label1', 'Text1', 'Picture6', 'Label3', 'Picture7', 'Label4', 'Text2', 'Picture5',
  'Label38', 'Label39', 'Picture4', 'Label28',
  ...blocks.flatMap(([carrier, ...values]) => [carrier, ...values.flatMap((v) => [`${v}Name`, v, `${v}Unit`])]),
  'Command1', 'Command2', 'CopyLink', 'Print', 'Batch', 'Label26', 'Label33', 'SiteLink',
];
const targets = [...fieldIds, 'Command1', 'Command2', 'CopyLink', 'Print', 'Batch'];

// Taps where the screen is a touch screen and the browser can tap; clicks elsewhere.
export async function press(page, selector, viewport, { firefox = false } = {}) {
  if (viewport.hasTouch && !firefox) await page.tap(selector);
  else await page.click(selector);
}

export const settled = (page) => page.waitForFunction(() => document.getElementById('Warning').open
  || document.getElementById('Form1').getAttribute('aria-busy') !== 'true');

// Whether the page shows the column (the style sheet's arrangement, as the page asks it).
export const showsColumn = (page) => page.evaluate(() => window.matchMedia(document.getElementById('Form1').dataset.phone).matches);

// The sizes of what the column shows, measured on the page: each element's box, its text size,
// whether its text fits its box; the reader's text size; whether the page scrolls sideways.
export const measure = (page, ids) => page.evaluate((list) => {
  const rem = parseFloat(getComputedStyle(document.documentElement).fontSize);
  const elements = list.map((id) => {
    const e = document.getElementById(id);
    const box = e.getBoundingClientRect();
    const style = getComputedStyle(e);
    const image = e.getAttribute('role') === 'img';
    return {
      id, tag: e.tagName, left: box.left, right: box.right, top: box.top + window.scrollY, bottom: box.bottom + window.scrollY,
      width: box.width, height: box.height, fontSize: parseFloat(style.fontSize), image,
      // A text wider or taller than its box is cut; a field scrolls its text, as any text box does.
      // (An inline element, the footer's link, has no box of its own to be cut by: its label has.)
      cut: e.tagName !== 'INPUT' && !image && style.display !== 'inline'
        && (e.scrollWidth > e.clientWidth + 1 || e.scrollHeight > e.clientHeight + 1),
      imageSize: image ? style.backgroundSize : '',
    };
  });
  return {
    rem, elements,
    width: window.innerWidth,
    page: [document.documentElement.scrollWidth, document.documentElement.clientWidth],
  };
}, ids);

// Every label, unit, value and button the column shows is drawn whole inside the screen's
// width, at the reader's text size or near it; targets a finger hits; nothing scrolls sideways.
// Returns the smallest figures, for the report.
export async function checkSizes(page) {
  const shown = await measure(page, shownInColumn);
  const { rem } = shown;
  assert.ok(shown.page[0] <= shown.page[1], `the page is ${shown.page[0]} px wide in ${shown.page[1]}`);
  for (const e of shown.elements) {
    assert.ok(e.width > 0 && e.height > 0, `${e.id} has vanished (${e.width} x ${e.height})`);
    assert.ok(e.left >= 0 && e.right <= shown.width + 0.5, `${e.id} spans ${e.left}..${e.right} of ${shown.width}`);
    assert.equal(e.cut, false, `${e.id}'s text does not fit its box`);
    // Labels and units at least three quarters of the reader's size (the banner's version text;
    // the rest are larger); what is typed, shown as a result or pressed at least the reader's
    // size, and never under 16 px, so a phone does not zoom into a field it focuses.
    if (!e.image) assert.ok(e.fontSize >= 0.75 * rem - 0.01, `${e.id}'s text is ${e.fontSize} px, the reader's ${rem} px`);
  }
  const byId = Object.fromEntries(shown.elements.map((e) => [e.id, e]));
  for (const id of targets) {
    const e = byId[id];
    assert.ok(e.width >= 44 && e.height >= 44, `${id} is ${e.width} x ${e.height}`);
    assert.ok(e.fontSize >= Math.max(16, rem) - 0.01, `${id}'s text is ${e.fontSize} px`);
  }
  for (const id of resultIds) assert.ok(byId[id].fontSize >= rem - 0.01, `${id} is drawn at ${byId[id].fontSize} px`);
  // A unit's picture grows with the reader's text as its neighbours do.
  for (const id of ['Picture4', 'Picture5', 'Picture6', 'Picture7']) {
    assert.ok(byId[id].height >= rem, `${id} is ${byId[id].height} px tall beside ${rem} px text`);
  }
  const labels = shown.elements.filter((e) => e.tag === 'DIV' && !e.image && !resultIds.includes(e.id));
  const pick = (list, key) => Math.min(...list.map((e) => e[key]));
  return {
    rem,
    smallestTarget: [pick(targets.map((id) => byId[id]), 'width'), pick(targets.map((id) => byId[id]), 'height')],
    fieldText: pick(fieldIds.map((id) => byId[id]), 'fontSize'),
    smallestLabelText: pick(labels, 'fontSize'),
    smallestLabelTextBesideTheBanner: pick(labels.filter((e) => e.id !== 'Label36'), 'fontSize'),
  };
}

const rect = (page, ids) => page.evaluate((list) => {
  const boxes = list.map((id) => document.getElementById(id).getBoundingClientRect());
  return { top: Math.min(...boxes.map((b) => b.top)), bottom: Math.max(...boxes.map((b) => b.bottom)),
    left: Math.min(...boxes.map((b) => b.left)), right: Math.max(...boxes.map((b) => b.right)), height: window.innerHeight, width: window.innerWidth };
}, ids);
const inView = (r) => r.top >= 0 && r.bottom <= r.height && r.left >= 0 && r.right <= r.width;
const apart = (a, b) => a.bottom <= b.top || b.bottom <= a.top || a.right <= b.left || b.right <= a.left;

// A rejected field, the user at the buttons: its box shows the field and its label in view and
// marked, clear of the box where the screen holds both; after OK the field has the focus, in
// view, with its reset text. `field` is rejected with `text`; `label` names it in the column.
export async function checkRejected(page, viewport, { field, label, text, reset, firefox = false }) {
  await page.$eval(`#${field}`, (e, value) => { e.value = value; }, text);
  await page.$eval('#Command1', (e) => e.scrollIntoView({ block: 'end' }));
  await press(page, '#Command1', viewport, { firefox });
  const box = await waitForBox(page);
  assert.equal(box.text.length > 0, true);
  const marked = await page.evaluate(() => [...document.querySelectorAll('.marked')].map((e) => e.id));
  assert.deepEqual(marked.sort(), [label, field].sort(), 'the field and its label are marked');
  assert.equal(await page.$eval(`#${field}`, (e) => e.getAttribute('aria-invalid')), 'true');
  const shown = await rect(page, [label, field]);
  assert.ok(inView(shown), `${label} and ${field} are out of view: ${JSON.stringify(shown)}`);
  const dialog = await rect(page, ['Warning']);
  const room = dialog.bottom - dialog.top + shown.bottom - shown.top + 16 <= shown.height;
  if (room) assert.ok(apart(dialog, shown), `the box covers ${field}: ${JSON.stringify({ dialog, shown })}`);
  await pressOk(page);
  await settled(page);
  assert.equal(await openBox(page), null);
  const after = await page.evaluate((id) => ({
    focus: document.activeElement.id, value: document.getElementById(id).value,
    marked: document.querySelectorAll('.marked, [aria-invalid]').length,
  }), field);
  assert.deepEqual(after, { focus: field, value: reset, marked: 0 });
  assert.ok(inView(await rect(page, [field])), `${field} is out of view after OK`);
  return { boxClearOfTheField: room };
}

// Enter moves down the column's fields and calculates in the last; the phone's keyboard labels
// its Enter key so. After the calculation the collector's results are in view and what changed
// is said in the live region. `gas` is typed into the gas efficiency on the way, and `said` is
// what a screen reader then hears of the gas's carbon dioxide.
export async function checkEnter(page, viewport, { gas, said, firefox = false }) {
  assert.deepEqual(await page.evaluate((ids) => ids.map((id) => document.getElementById(id).enterKeyHint), fieldIds),
    ['next', 'next', 'next', 'next', 'next', 'go']);
  await press(page, '#Text1', viewport, { firefox });
  const visited = [await page.evaluate(() => document.activeElement.id)];
  for (let i = 1; i < fieldIds.length; ++i) {
    if (visited.at(-1) === 'Text3') {
      await page.$eval('#Text3', (e, value) => { e.value = value; }, gas);
    }
    await page.keyboard.press('Enter');
    visited.push(await page.evaluate(() => document.activeElement.id));
  }
  assert.deepEqual(visited, fieldIds);
  await page.keyboard.press('Enter');
  await settled(page);
  assert.equal(await openBox(page), null);
  const done = await page.evaluate(() => ({
    focus: document.activeElement.id,
    said: document.getElementById('LinkCopied').textContent,
    drawn: document.getElementById('LinkCopied').getBoundingClientRect().width,
  }));
  assert.equal(done.focus, 'Command1');
  assert.ok(done.said.includes(said), `the live region says "${done.said}"`);
  assert.ok(done.drawn <= 1, 'what the live region says of a calculation is not drawn');
  const results = await rect(page, ['Label3', 'Label39']);
  assert.ok(inView(results), `the collector's results are out of view: ${JSON.stringify(results)}`);
}

// Kilépés in the column ends the program as in the window: Form1 goes, the note and
// Újraindítás stay, in view and big enough.
export async function checkExit(page, viewport, { firefox = false }) {
  await page.$eval('#Command2', (e) => e.scrollIntoView({ block: 'center' }));
  await press(page, '#Command2', viewport, { firefox });
  await page.waitForFunction(() => !document.getElementById('Ended').hidden);
  const ended = await page.evaluate(() => {
    const restart = document.getElementById('Restart').getBoundingClientRect();
    return {
      form: document.getElementById('Form1').getClientRects().length,
      focus: document.activeElement.id,
      restart: [restart.width >= 44, restart.height >= 44, restart.top >= 0 && restart.bottom <= window.innerHeight],
    };
  });
  assert.deepEqual(ended, { form: 0, focus: 'Restart', restart: [true, true, true] });
}

const require = createRequire(import.meta.url);
const axeSource = readFileSync(require.resolve('axe-core/axe.min.js'), 'utf8');

// axe-core's WCAG 2.2 A and AA rules on the page as it stands; the target-size rule must run.
export async function audit(page) {
  await page.evaluate(axeSource);
  const result = await page.evaluate(async () => {
    const run = await window.axe.run(document, { runOnly: ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa', 'wcag22aa'] });
    return {
      violations: run.violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target).join(', ')}`),
      targetSizeChecked: [...run.passes, ...run.incomplete].some((rule) => rule.id === 'target-size'),
    };
  });
  assert.deepEqual(result.violations, []);
  assert.ok(result.targetSizeChecked, 'the target-size rule ran');
}
