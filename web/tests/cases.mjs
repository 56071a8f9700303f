// The table of cases both faces must agree on (form/tests/cases.json), read for one decimal
// separator as the model's test reads it (form/tests/case_table.cpp), and played on the page
// in a real browser: each step as a user's input, each box as the page shows it.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { pageFamily, pressOk, texts } from './browser.mjs';

const file = new URL('../../form/tests/cases.json', import.meta.url);
const source = JSON.parse(readFileSync(file, 'utf8'));

export const fieldIds = ['Text1', 'Text2', 'Text3', 'Text4', 'Text5', 'Text6'];
export const resultIds = ['Label3', 'Label39', 'Label11', 'Label12', 'Label13', 'Label14', 'Label16',
  'Label17', 'Label18', 'Label19', 'Label21', 'Label22', 'Label23', 'Label24'];

// The table for runs whose decimal separator is `separator`: every comma in a text becomes it,
// and the cases meant for another separator are left out.
export function loadTable(separator) {
  // A string, or a list of strings and {repeat, count} runs.
  const text = (value) => {
    const parts = typeof value === 'string' ? [value] : value;
    return parts.map((part) => (typeof part === 'string' ? part : part.repeat.repeat(part.count)))
      .join('').replaceAll(',', separator);
  };
  // "startUp", a list in the order of `names`, or an object of some of them: [[name, text]].
  const named = (value, names, startUp) => {
    if (value === 'startUp') return startUp;
    if (Array.isArray(value)) {
      assert.equal(value.length, names.length);
      return names.map((name, i) => [name, text(value[i])]);
    }
    return Object.entries(value).map(([name, t]) => [name, text(t)]);
  };
  const copied = (rows) => rows.map(([heading, value, unit]) => [heading, text(value), unit]);
  const without = (object, key) => Object.fromEntries(Object.entries(object).filter(([k]) => k !== key));

  const startUp = source.startUp;
  const table = {
    startFields: named(startUp.fields, fieldIds, []),
    startResults: named(startUp.results, resultIds, []),
    startFocus: startUp.focus,
    startCopied: copied(startUp.copied),
    focusChain: source.focusChain,
    roles: source.roles,
    spoken: Object.fromEntries(Object.entries(source.spoken)
      .map(([name, said]) => [name, Array.isArray(said) ? said[0] + text(said[1]) : said])),
    fonts: without(source.fonts, 'about'),
    texts: without(source.texts, 'about'),
    sizes: without(source.sizes, 'about'),
    toolTips: Object.fromEntries(Object.entries(source.toolTips).map(([name, tip]) => [name, text(tip)])),
  };
  table.cases = source.cases
    .filter((entry) => entry.separator === undefined || entry.separator === separator)
    .map((entry) => ({
      name: entry.name,
      steps: entry.steps.map((step) => {
        if ('type' in step) return { kind: 'type', text: text(step.type), into: step.into };
        if ('paste' in step) return { kind: 'paste', text: text(step.paste), into: step.into };
        if ('click' in step) return { kind: 'click', target: step.click };
        if ('key' in step) return { kind: 'key', chord: step.key };
        if ('keyAsBoxCloses' in step) return { kind: 'keyAsBoxCloses', chord: step.keyAsBoxCloses };
        throw new Error(`unknown step ${JSON.stringify(step)}`);
      }),
      boxes: entry.boxes?.map((box) => ({
        message: box.message,
        while: Object.entries(box.while ?? {}).map(([name, t]) => [name, text(t)]),
      })) ?? null,
      fields: entry.fields === undefined ? [] : named(entry.fields, fieldIds, table.startFields),
      results: entry.results === undefined ? [] : named(entry.results, resultIds, table.startResults),
      focus: entry.focus ?? null,
      ended: entry.ended ?? false,
      copied: entry.copied === undefined ? null
        : entry.copied === 'startUp' ? table.startCopied : copied(entry.copied),
    }));
  return table;
}

const focused = (page) => page.evaluate(() => window.document.activeElement?.id ?? '');

// The steps a case's keys name, as the browser's key names. The keypad's decimal key is sent as
// the key a US layout gives it ("." with NumLock on, Delete with it off), so only the page can
// make it type another separator.
const keyNames = { Enter: 'Enter', Tab: 'Tab', Home: 'Home' };
export async function pressChord(page, chord, { firefox = false } = {}) {
  if (chord === 'KP_Decimal' || chord === 'KP_Delete') {
    if (firefox) {
      // WebDriver's keypad Decimal and keypad Delete (the same key with NumLock off).
      await page.keyboard.press(chord === 'KP_Decimal' ? 'NumpadDecimal' : '\uE05D');
      return;
    }
    const session = await page.createCDPSession();
    const event = chord === 'KP_Decimal'
      ? { key: '.', code: 'NumpadDecimal', windowsVirtualKeyCode: 110, text: '.', unmodifiedText: '.' }
      : { key: 'Delete', code: 'NumpadDecimal', windowsVirtualKeyCode: 46 };
    const common = { ...event, location: 3, isKeypad: true };
    await session.send('Input.dispatchKeyEvent', { ...common, type: event.text ? 'keyDown' : 'rawKeyDown' });
    await session.send('Input.dispatchKeyEvent', { ...common, type: 'keyUp' });
    await session.detach();
    return;
  }
  const parts = chord.split('+');
  const key = parts.pop();
  const modifiers = parts.map((m) => ({ Alt: 'Alt', Ctrl: 'Control', Shift: 'Shift' })[m]);
  for (const modifier of modifiers) await page.keyboard.down(modifier);
  await page.keyboard.press(keyNames[key] ?? `Key${key}`);
  for (const modifier of modifiers.reverse()) await page.keyboard.up(modifier);
}

// Enter on the open box's OK and a letter chord ("Alt+K") right behind it: every key event is
// sent before the first has been handled, so the chord reaches the page while the box is
// closing and the click it belongs to is still being shown.
async function pressAsBoxCloses(page, chord, { firefox = false } = {}) {
  if (firefox) {
    await Promise.all([page.keyboard.press('Enter'), pressChord(page, chord, { firefox })]);
    return;
  }
  const held = { Alt: ['Alt', 'AltLeft', 18, 1], Ctrl: ['Control', 'ControlLeft', 17, 2], Shift: ['Shift', 'ShiftLeft', 16, 8] };
  const parts = chord.split('+');
  const letter = parts.pop();
  let modifiers = 0;
  const events = [
    { type: 'keyDown', key: 'Enter', code: 'Enter', windowsVirtualKeyCode: 13, text: '\r' },
    { type: 'keyUp', key: 'Enter', code: 'Enter', windowsVirtualKeyCode: 13 },
  ];
  for (const name of parts) {
    const [key, code, windowsVirtualKeyCode, bit] = held[name];
    modifiers |= bit;
    events.push({ type: 'rawKeyDown', key, code, windowsVirtualKeyCode, modifiers });
  }
  const key = parts.includes('Shift') ? letter : letter.toLowerCase();
  const letterKey = { key, code: `Key${letter}`, windowsVirtualKeyCode: letter.charCodeAt(0), modifiers };
  events.push({ ...letterKey, type: 'rawKeyDown' }, { ...letterKey, type: 'keyUp' });
  for (const name of parts.reverse()) {
    const [k, code, windowsVirtualKeyCode, bit] = held[name];
    modifiers &= ~bit;
    events.push({ type: 'keyUp', key: k, code, windowsVirtualKeyCode, modifiers });
  }
  const session = await page.createCDPSession();
  await Promise.all(events.map((event) => session.send('Input.dispatchKeyEvent', event)));
  await session.detach();
}

// Puts `text` on the clipboard through the page's own copy, then pastes it with Ctrl+V into
// the focused field: the browser's paste reads the clipboard and fires a trusted paste event.
async function paste(page, text, { firefox }) {
  const copiedIt = await page.evaluate((t) => {
    const put = (event) => {
      event.clipboardData.setData('text/plain', t);
      event.preventDefault();
    };
    window.document.addEventListener('copy', put, { once: true, capture: true });
    const done = window.document.execCommand('copy');
    window.copied = null;
    return done;
  }, text);
  assert.ok(copiedIt, 'the text could not be put on the clipboard');
  await page.keyboard.down('Control');
  await page.keyboard.press('KeyV', firefox ? {} : { commands: ['Paste'] });
  await page.keyboard.up('Control');
}

// Puts the focus in a field with a click, selects its text and types (or pastes) over it.
// A text a keyboard cannot type (a NUL, or longer than a typist would) is set directly.
async function enter(page, step, options) {
  if (step.into) {
    await page.click(`#${step.into}`);
    if (step.text.length > 200 || step.text.includes('\0')) {
      await page.$eval(`#${step.into}`, (e, value) => { e.value = value; }, step.text);
      return;
    }
    await page.keyboard.down('Control');
    await page.keyboard.press('KeyA', options.firefox ? {} : { commands: ['selectAll'] });
    await page.keyboard.up('Control');
    if (!step.text) await page.keyboard.press('Backspace');
  }
  if (step.kind === 'paste') await paste(page, step.text, options);
  else if (step.text) await page.keyboard.type(step.text);
}

// What an open box shows: its title and message, and the texts of the `watched` controls.
const boxShows = (page, watched) => page.evaluate((ids) => {
  const box = window.document.getElementById('Warning');
  if (!box.open) return null;
  const text = (id) => window.document.getElementById(id).textContent;
  return {
    title: text(box.getAttribute('aria-labelledby')),
    message: text(box.getAttribute('aria-describedby')),
    shows: ids.map((id) => {
      const e = window.document.getElementById(id);
      return [id, e.tagName === 'INPUT' ? e.value : e.textContent];
    }),
  };
}, watched);

// Waits until a box is open or Form1 has finished every command.
const settled = (page) => page.waitForFunction(() => window.document.getElementById('Warning').open
  || window.document.getElementById('Form1').getAttribute('aria-busy') !== 'true');

// Plays a case on a loaded page and returns what the page showed, in the table's terms.
export async function playCase(page, c, { firefox = false } = {}) {
  const options = { firefox };
  const watched = [...new Set((c.boxes ?? []).flatMap((box) => box.while.map(([name]) => name)))];
  const boxes = [];
  // The field each box marked, where the column marks one (null where the box names none).
  const marked = [];
  await page.evaluate(() => {
    window.copied = null;
    window.document.addEventListener('copy', (event) => { window.copied = event.clipboardData.getData('text/plain'); });
  });
  for (const [i, step] of c.steps.entries()) {
    switch (step.kind) {
      case 'type':
      case 'paste':
        await enter(page, step, options);
        break;
      case 'click':
        await page.click(`#${step.target}`);
        break;
      case 'key':
        await pressChord(page, step.chord, options);
        break;
      case 'keyAsBoxCloses':
        await pressAsBoxCloses(page, step.chord, options);
        break;
    }
    // Every box the step brings, in order, each closed with its OK; the last one is left open
    // when the next step closes it itself.
    const leaveOpen = c.steps[i + 1]?.kind === 'keyAsBoxCloses';
    for (;;) {
      await settled(page);
      const box = await boxShows(page, watched);
      if (box === null) break;
      boxes.push(box);
      marked.push(await page.evaluate(() => window.document.querySelector('input[aria-invalid="true"]')?.id ?? null));
      if (leaveOpen) break;
      await pressOk(page);
    }
  }
  const state = await page.evaluate(() => ({
    formHidden: window.document.getElementById('Form1').hidden,
    noteShown: !window.document.getElementById('Ended').hidden,
    copied: window.copied,
  }));
  return { boxes, marked, ...state };
}

// Checks what the page showed against the case.
export async function checkCase(page, c, seen, table) {
  if (c.boxes !== null) {
    assert.deepEqual(seen.boxes, c.boxes.map((box) => ({
      title: table.texts.warningTitle, message: box.message, shows: box.while,
    })), 'the boxes, in order');
  }
  const fields = c.fields.map(([id]) => id);
  assert.deepEqual(await texts(page, fields), c.fields.map(([, text]) => text), 'fields');
  const results = c.results.map(([id]) => id);
  assert.deepEqual(await texts(page, results), c.results.map(([, text]) => text), 'results');
  if (c.focus !== null) assert.equal(await focused(page), c.focus, 'focus');
  assert.deepEqual({ formHidden: seen.formHidden, noteShown: seen.noteShown },
    { formHidden: c.ended, noteShown: c.ended }, 'ended');
  if (c.copied !== null) {
    assert.equal(seen.copied, c.copied.map((row) => `${row.join('\t')}\n`).join(''), 'copied');
  }
}

// The focus at load, then Tab through the chain and round, then Shift+Tab back.
export async function walkFocusChain(page, table, options) {
  const order = [await focused(page)];
  for (let i = 0; i < table.focusChain.length; ++i) {
    await pressChord(page, 'Tab', options);
    order.push(await focused(page));
  }
  assert.deepEqual(order, [...table.focusChain, table.focusChain[0]]);
  await pressChord(page, 'Shift+Tab', options);
  assert.equal(await focused(page), table.focusChain.at(-1));
}

// The start-up texts, results, focus and tooltips as the table gives them.
export async function checkStartUp(page, table) {
  assert.deepEqual(await texts(page, fieldIds), table.startFields.map(([, text]) => text));
  assert.deepEqual(await texts(page, resultIds), table.startResults.map(([, text]) => text));
  assert.equal(await focused(page), table.startFocus);
  const tips = Object.keys(table.toolTips);
  assert.deepEqual(await page.evaluate((ids) => ids.map((id) => window.document.getElementById(id).title), tips),
    Object.values(table.toolTips));
  assert.deepEqual(await page.evaluate(() => [...window.document.querySelectorAll('#Form1 [title]')]
    .filter((e) => e.tagName !== 'INPUT').map((e) => e.id).sort()), tips.sort(), 'no other tooltip');
}

// The faces of the table's controls as the browser computes them.
export async function checkFonts(page, table) {
  const familiesOfFace = new Map();
  for (const [id, [family, pixelSize, bold, italic]] of Object.entries(table.fonts)) {
    const style = await page.$eval(`#${id}`, (e) => {
      const s = getComputedStyle(e);
      return { families: s.fontFamily, size: s.fontSize, weight: s.fontWeight, style: s.fontStyle };
    });
    const families = style.families.split(',').map((f) => f.trim().replace(/^"|"$/g, ''));
    assert.ok(families.includes(pageFamily(family)),
      `${id} is drawn in ${style.families}, not ${pageFamily(family)}`);
    assert.deepEqual({ size: style.size, weight: style.weight, style: style.style }, {
      size: `${pixelSize}px`, weight: bold ? '700' : '400', style: italic ? 'italic' : 'normal',
    }, id);
    // Controls of one face are drawn alike: no control's own rule outranks its face.
    const face = JSON.stringify([family, pixelSize, bold, italic]);
    if (!familiesOfFace.has(face)) familiesOfFace.set(face, [id, style.families]);
    const [first, families0] = familiesOfFace.get(face);
    assert.equal(style.families, families0, `${id} and ${first} have one face`);
  }
}
