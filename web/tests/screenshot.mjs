// Writes a picture of the page as a Hungarian user first sees it, beside the desktop window's
// docs/window.png: node screenshot.mjs OUTPUT.png [dark|box|phone|2x]. "phone" is the whole
// one-column page at 390 px, as a phone at device scale 2 draws it (docs/phone.png). What the
// page prints at start-up, as a PDF: node screenshot.mjs OUTPUT.pdf print; and after a
// calculation with a rejected field (4,5 m², "abc" for the gas efficiency): ... rejected. The
// report's dialog opened by Ctrl+P and filled in, at the window's width and on a phone:
// node screenshot.mjs OUTPUT.png dialog|dialog-phone
import { writeFileSync } from 'node:fs';
import { launch, openPage, setField } from './browser.mjs';

const [output, variant] = process.argv.slice(2);
if (!output) throw new Error('usage: node screenshot.mjs OUTPUT.png [dark|box|phone|2x|dialog|dialog-phone] | OUTPUT.pdf print|rejected');
const browser = await launch();
try {
  const phone = variant === 'phone' || variant === 'dialog-phone';
  const viewport = phone ? { width: 390, height: 844, deviceScaleFactor: 2, isMobile: true, hasTouch: true }
    : { width: 492, height: 584, deviceScaleFactor: variant === '2x' ? 2 : 1 };
  const { page } = await openPage(browser, { viewport, scheme: variant === 'dark' ? 'dark' : 'light' });
  if (variant === 'box') {
    await setField(page, 'Text3', 'abc');
    await page.click('#Command1');
    await page.waitForFunction(() => document.getElementById('Warning').open);
  }
  if (variant === 'rejected') {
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
  } else if (variant === 'print' || variant === 'rejected') {
    // Printed, as chromium's "save as PDF" writes it.
    writeFileSync(output, await page.pdf({ format: 'A4', preferCSSPageSize: true }));
  } else if (variant === 'phone') {
    await page.screenshot({ path: output, fullPage: true });
  } else {
    const form = await page.$(variant === 'box' || variant === 'dark' ? 'body' : '#Form1');
    await form.screenshot({ path: output });
  }
} finally {
  await browser.close();
}
