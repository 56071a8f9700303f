// Writes a picture of the page as a Hungarian user first sees it, beside the desktop window's
// docs/window.png: node screenshot.mjs OUTPUT.png
// [dark|box|phone|landscape|large|rejected|2x|dialog|dialog-phone].
// "phone" is the whole one-column page at 390 px, as a phone at device scale 2 draws it
// (docs/phone.png); "landscape" the screen of a phone on its side, 844 x 390; "large" the
// screen of the 390 px phone whose reader asked for 32 px text; "rejected" that phone's screen
// when Számítás, tapped at the foot of the page, finds "4.5" in the collector's yield. The
// report's dialog opened by Ctrl+P and filled in, at the window's width and on a phone: dialog,
// dialog-phone. What the page prints, as a PDF: node screenshot.mjs OUTPUT.pdf print (at
// start-up) or print-rejected (after a calculation with a rejected field: 4,5 m², "abc" for the
// gas efficiency).
import { writeFileSync } from 'node:fs';
import { launch, openPage, setField } from './browser.mjs';

const [output, variant] = process.argv.slice(2);
if (!output) {
  throw new Error('usage: node screenshot.mjs OUTPUT.png [dark|box|phone|landscape|large|rejected|2x|dialog|dialog-phone] | OUTPUT.pdf print|print-rejected');
}
const phone = (width, height) => ({ width, height, deviceScaleFactor: 2, isMobile: true, hasTouch: true });
const viewports = {
  phone: phone(390, 844), landscape: phone(844, 390), large: phone(390, 844), rejected: phone(390, 844),
  'dialog-phone': phone(390, 844),
};
const browser = await launch({ textSize: variant === 'large' ? 32 : undefined });
try {
  const viewport = viewports[variant] ?? { width: 492, height: 584, deviceScaleFactor: variant === '2x' ? 2 : 1 };
  const { page } = await openPage(browser, { viewport, scheme: variant === 'dark' ? 'dark' : 'light' });
  if (variant === 'box') {
    await setField(page, 'Text3', 'abc');
    await page.click('#Command1');
    await page.waitForFunction(() => document.getElementById('Warning').open);
  }
  if (variant === 'rejected') {
    await page.$eval('#Text1', (e) => { e.value = '4.5'; });
    await page.$eval('#Command1', (e) => e.scrollIntoView({ block: 'end' }));
    await page.tap('#Command1');
    await page.waitForFunction(() => document.getElementById('Warning').open);
  }
  if (variant === 'print-rejected') {
    await setField(page, 'Text2', '4,5');
    await setField(page, 'Text3', 'abc');
    await page.click('#Command1');
    await page.waitForFunction(() => document.getElementById('Warning').open);
    await page.click('#WarningOk');
    await page.waitForFunction(() => document.getElementById('Form1').getAttribute('aria-busy') !== 'true');
  }
  if (variant === 'dialog' || variant === 'dialog-phone') {
    await page.keyboard.down('Control');
    await page.keyboard.press('KeyP');
    await page.keyboard.up('Control');
    await page.waitForFunction(() => document.getElementById('ClientDialog').open);
    for (const [id, text] of [['report-client', 'Kovács Anna'], ['report-site', '2040 Budaörs, Szabadság út 12.'],
      ['report-prepared-by', 'Szabó Péter, Napfény Energetika Kft.'], ['report-note', 'Az ajánlat 30 napig érvényes.\nTelepítés: 2027 tavasza.']]) {
      await page.focus(`#${id}`);
      await page.keyboard.type(text);
    }
    await page.focus('#report-client');
    await page.screenshot({ path: output });
  } else if (variant === 'print' || variant === 'print-rejected') {
    // Printed, as chromium's "save as PDF" writes it.
    writeFileSync(output, await page.pdf({ format: 'A4', preferCSSPageSize: true }));
  } else if (variant === 'phone') {
    await page.screenshot({ path: output, fullPage: true });
  } else if (viewports[variant]) {
    await page.screenshot({ path: output });
  } else {
    const form = await page.$(variant === 'box' || variant === 'dark' ? 'body' : '#Form1');
    await form.screenshot({ path: output });
  }
} finally {
  await browser.close();
}
