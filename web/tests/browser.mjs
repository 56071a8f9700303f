// Starts Debian's chromium for the page's tests and benchmark, and opens the page with a
// chosen browser language. No browser is downloaded: puppeteer-core drives /usr/bin/chromium.
import { mkdirSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';
import assert from 'node:assert/strict';
import puppeteer from 'puppeteer-core';

export const pagePath = process.env.TARQUEN_PAGE;
if (!pagePath) throw new Error('TARQUEN_PAGE must name the built tarquen.html');
export const pageUrl = pathToFileURL(pagePath).href;

// The names the page gives its cuts of faces whose licences reserve their own names for the
// unmodified fonts, as the build says them (TARQUEN_PAGE_FAMILIES="Liberation Sans=Tarquen
// Sans,..."): pageFamily() is the family a face of the table of cases is drawn in on the page.
export const pageFamilies = new Map((process.env.TARQUEN_PAGE_FAMILIES ?? '').split(',')
  .filter(Boolean).map((entry) => entry.split('=')));
export const pageFamily = (family) => pageFamilies.get(family) ?? family;

// Chromium through the DevTools protocol, or with { firefox: true } Debian's firefox-esr through
// WebDriver BiDi. `textSize`: the reader's default text size in CSS pixels, set in the profile as
// a reader sets it in the browser's settings (16 unless given); `prefs`:
// more preferences for firefox's profile.
export async function launch({ firefox = false, textSize, prefs } = {}) {
  const profile = mkdtempSync(join(tmpdir(), 'tarquen-browser-'));
  if (textSize && !firefox) {
    mkdirSync(join(profile, 'Default'));
    writeFileSync(join(profile, 'Default', 'Preferences'),
      JSON.stringify({ webkit: { webprefs: { default_font_size: textSize } } }));
  }
  const browser = firefox
    ? await puppeteer.launch({
      browser: 'firefox',
      executablePath: process.env.FIREFOX ?? '/usr/bin/firefox-esr',
      headless: true,
      userDataDir: profile,
      // Hungarian text is of the Central European group, the rest of the page's of the Western.
      extraPrefsFirefox: {
        ...prefs,
        ...(textSize ? { 'font.size.variable.x-central-euro': textSize, 'font.size.variable.x-western': textSize } : {}),
      },
    })
    : await puppeteer.launch({
      executablePath: process.env.CHROMIUM ?? '/usr/bin/chromium',
      headless: true,
      args: ['--headless', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
        '--disable-background-networking', '--disable-component-update', '--disable-sync',
        `--user-data-dir=${profile}`],
    });
  browser.tarquenFirefox = firefox;
  const close = browser.close.bind(browser);
  browser.close = async () => {
    await close();
    rmSync(profile, { recursive: true, force: true, maxRetries: 5 });
  };
  return browser;
}

// A new tab in the given language (its number format and navigator.language), with every
// request, script error and console error recorded, loaded until the start-up results show.
// `beforeLoad` runs in the tab before the page's own scripts.
export async function openPage(browser, { locale = 'hu-HU', url = pageUrl, viewport, scheme, beforeLoad } = {}) {
  const page = await browser.newPage();
  const seen = { requests: [], errors: [] };
  page.on('request', (request) => seen.requests.push(request.url()));
  page.on('pageerror', (error) => seen.errors.push(String(error)));
  page.on('console', (message) => {
    if (message.type() === 'error') seen.errors.push(message.text());
  });
  if (!browser.tarquenFirefox) {
    // Firefox keeps the language of its build (en-US here): it has no such override.
    const session = await page.createCDPSession();
    await session.send('Emulation.setLocaleOverride', { locale });
    await page.evaluateOnNewDocument((language) => {
      Object.defineProperty(navigator, 'language', { get: () => language });
    }, locale);
    if (scheme) await page.emulateMediaFeatures([{ name: 'prefers-color-scheme', value: scheme }]);
  }
  if (beforeLoad) await page.evaluateOnNewDocument(beforeLoad);
  await page.setViewport(viewport ?? { width: 520, height: 640 });
  await page.goto(url);
  if (url === pageUrl) await page.waitForSelector('html[data-ready]');
  return { page, seen };
}

export const texts = (page, ids) => page.evaluate(
  (list) => list.map((id) => {
    const e = document.getElementById(id);
    return e.tagName === 'INPUT' ? e.value : e.textContent;
  }),
  ids,
);

// Replaces a field's text as a user would: select all, then type (or paste, for long texts).
export async function setField(page, id, text) {
  if (text.length > 200) {
    await page.$eval(`#${id}`, (e, value) => { e.value = value; }, text);
    return;
  }
  await page.click(`#${id}`, { clickCount: 3 });
  await page.keyboard.press('Backspace');
  if (text) await page.keyboard.type(text);
}

export async function altKey(page, letter) {
  await page.keyboard.down('Alt');
  await page.keyboard.press(`Key${letter}`);
  await page.keyboard.up('Alt');
}

// The open warning box: title, text, role and what has the focus; null when none is open.
export const openBox = (page) => page.evaluate(() => {
  const box = document.getElementById('Warning');
  if (!box.open) return null;
  return {
    title: document.getElementById(box.getAttribute('aria-labelledby')).textContent,
    text: document.getElementById(box.getAttribute('aria-describedby')).textContent,
    role: box.getAttribute('role'),
    focus: document.activeElement.id,
  };
});

export async function waitForBox(page) {
  await page.waitForFunction(() => document.getElementById('Warning').open);
  return openBox(page);
}

// Closes the open box with Enter on its OK button; returns once that box has closed (the next
// box may already be open by then).
export async function pressOk(page) {
  await page.evaluate(() => {
    window.boxClosed = new Promise((resolve) => {
      document.getElementById('Warning').addEventListener('close', resolve, { once: true });
    });
  });
  await page.keyboard.press('Enter');
  await page.evaluate(() => window.boxClosed);
}

// The fonts chromium drew an element's text with, and the families its style names.
export async function drawnWith(page, selectors) {
  const session = await page.createCDPSession();
  await session.send('DOM.enable');
  await session.send('CSS.enable');
  const { root } = await session.send('DOM.getDocument', { depth: -1, pierce: true });
  const drawn = [];
  for (const selector of selectors) {
    const { nodeId } = await session.send('DOM.querySelector', { nodeId: root.nodeId, selector });
    const { fonts } = await session.send('CSS.getPlatformFontsForNode', { nodeId });
    const families = await page.$eval(selector, (e) => getComputedStyle(e).fontFamily.split(',')
      .map((family) => family.trim().replace(/^"|"$/g, '')));
    drawn.push({ selector, fonts, families });
  }
  await session.detach();
  return drawn;
}

// Every character of the text is drawn by one font, one of the element's own families: a
// character the embedded subset lacks would be drawn by another font.
export function assertOwnFace(drawn) {
  for (const { selector, fonts, families } of drawn) {
    const names = fonts.map((font) => `${font.familyName}${font.isCustomFont ? ' (embedded)' : ''}`);
    assert.equal(fonts.length, 1, `${selector} is drawn with ${names.join(' and ')}`);
    assert.ok(families.includes(fonts[0].familyName), `${selector} is drawn with ${names[0]}, not ${families.join(', ')}`);
  }
}

// For openPage's beforeLoad: what the page sends to the browser's print is recorded in
// window.printed instead of printed, as a browser prints: "beforeprint", then the report as
// printed (its title, its text laid out with its cells apart by tabs), then "afterprint".
export function recordPrints() {
  window.printed = [];
  window.print = () => {
    window.dispatchEvent(new Event('beforeprint'));
    const report = document.getElementById('Report');
    report.style.display = 'block';
    window.printed.push({ title: document.title, text: report.innerText });
    report.style.display = '';
    window.dispatchEvent(new Event('afterprint'));
  };
}
