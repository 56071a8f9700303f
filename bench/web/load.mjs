// The page's speed in Debian's chromium, reported and never judged:
//   - navigation to painted start-up results, against a page holding one label (the floor),
//     the two loaded in turn in fresh tabs, so both see the same machine load;
//   - navigation to the first click served: "Számítás" clicked as soon as the page says it is
//     ready, to its painted results;
//   - navigation to an address whose fragment names the inputs (#area=2), to the painted
//     results of its calculation;
//   - the file's size, raw and compressed, and per part (bench/web/parts.mjs);
//   - a click on "Számítás" with a megabyte in a field, to the painted results or the box
//     (five times each).
// Usage: TARQUEN_PAGE=build-web/web/tarquen.html node bench/web/load.mjs [rounds=20]
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';
import { brotliCompressSync, constants, gzipSync } from 'node:zlib';
import { launch, openPage, pagePath, pageUrl } from '../../web/tests/browser.mjs';
import { partsTable } from './parts.mjs';

const rounds = Number(process.argv[2] ?? 20);
const work = mkdtempSync(join(tmpdir(), 'tarquen-bench-'));
const floorPath = join(work, 'floor.html');
writeFileSync(floorPath, '<!DOCTYPE html><html lang="hu"><meta charset="utf-8"><title>Floor</title>' +
  '<div id="Label3">2,16</div><script>document.documentElement.dataset.ready = "";</script></html>');
const floorUrl = pathToFileURL(floorPath).href;

// Milliseconds from the start of navigation to the first frame after the page said it was ready.
async function loadTime(browser, url) {
  const page = await browser.newPage();
  await page.evaluateOnNewDocument(() => {
    window.paintedAt = new Promise((resolve) => {
      new MutationObserver((_, observer) => {
        if (!document.documentElement.hasAttribute('data-ready')) return;
        observer.disconnect();
        requestAnimationFrame(() => setTimeout(() => resolve(performance.now()), 0));
      }).observe(document, { attributes: true, subtree: true, attributeFilter: ['data-ready'] });
    });
  });
  await page.goto(url);
  const ms = await page.evaluate(() => window.paintedAt);
  await page.close();
  return ms;
}

// Milliseconds from the start of navigation to the first frame showing the results of a click
// on "Számítás" made the moment the page said it was ready.
async function firstClickTime(browser) {
  const page = await browser.newPage();
  await page.evaluateOnNewDocument(() => {
    window.servedAt = new Promise((resolve) => {
      new MutationObserver((_, observer) => {
        if (!document.documentElement.hasAttribute('data-ready')) return;
        observer.disconnect();
        const form = document.getElementById('Form1');
        new MutationObserver((__, busy) => {
          if (form.getAttribute('aria-busy') === 'true') return;
          busy.disconnect();
          requestAnimationFrame(() => setTimeout(() => resolve(performance.now()), 0));
        }).observe(form, { attributes: true, attributeFilter: ['aria-busy'] });
        document.getElementById('Command1').click();
      }).observe(document, { attributes: true, subtree: true, attributeFilter: ['data-ready'] });
    });
  });
  await page.goto(pageUrl);
  const ms = await page.evaluate(() => window.servedAt);
  await page.close();
  return ms;
}

// Milliseconds from the start of navigation to an address with a link to the first frame
// showing the results the link's texts come to.
async function linkTime(browser) {
  const page = await browser.newPage();
  await page.evaluateOnNewDocument(() => {
    window.servedAt = new Promise((resolve) => {
      new MutationObserver((_, observer) => {
        const form = document.getElementById('Form1');
        if (!form || form.getAttribute('aria-busy') !== 'true') return;
        observer.disconnect();
        new MutationObserver((__, busy) => {
          if (form.getAttribute('aria-busy') === 'true') return;
          busy.disconnect();
          requestAnimationFrame(() => setTimeout(() => resolve(performance.now()), 0));
        }).observe(form, { attributes: true, attributeFilter: ['aria-busy'] });
      }).observe(document, { attributes: true, subtree: true, attributeFilter: ['aria-busy'] });
    });
  });
  await page.goto(`${pageUrl}#area=2`);
  const ms = await page.evaluate(() => window.servedAt);
  if (!/^4[,.]32$/.test(await page.$eval('#Label39', (e) => e.textContent))) throw new Error('the link was not applied');
  await page.close();
  return ms;
}

// Milliseconds from the click to the first frame showing its outcome, and which it was: the
// results, or a warning box.
async function clickTime(browser, text) {
  const { page } = await openPage(browser, { locale: 'hu-HU' });
  // A click with the start-up texts first, so the model is ready and the one measured is the
  // megabyte's.
  await page.click('#Command1');
  await page.waitForFunction(() => document.getElementById('Form1').getAttribute('aria-busy') !== 'true');
  return page.evaluate((value) => new Promise((resolve) => {
    document.getElementById('Text1').value = value;
    const box = document.getElementById('Warning');
    const start = performance.now();
    let outcome = null;
    const done = (what) => {
      if (outcome) return;
      outcome = what;
      requestAnimationFrame(() => setTimeout(() => resolve({ ms: performance.now() - start, outcome }), 0));
    };
    new MutationObserver(() => done('results'))
      .observe(document.getElementById('Label3'), { childList: true, characterData: true, subtree: true });
    new MutationObserver(() => { if (box.open) done('box'); }).observe(box, { attributes: true });
    document.getElementById('Command1').click();
  }), text).finally(() => page.close());
}

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const mid = sorted.length >> 1;
  return sorted.length % 2 ? sorted[mid] : (sorted[mid - 1] + sorted[mid]) / 2;
};

const browser = await launch();
try {
  await loadTime(browser, floorUrl);  // warm the browser up once, unmeasured
  await loadTime(browser, pageUrl);
  const floor = [];
  const full = [];
  for (let i = 0; i < rounds; ++i) {
    if (i % 2 === 0) {
      floor.push(await loadTime(browser, floorUrl));
      full.push(await loadTime(browser, pageUrl));
    } else {
      full.push(await loadTime(browser, pageUrl));
      floor.push(await loadTime(browser, floorUrl));
    }
  }
  const served = [];
  for (let i = 0; i < rounds; ++i) served.push(await firstClickTime(browser));
  const linked = [];
  for (let i = 0; i < rounds; ++i) linked.push(await linkTime(browser));
  const bytes = readFileSync(pagePath);
  const gzip = gzipSync(bytes, { level: 9 }).length;
  const brotli = brotliCompressSync(bytes, { params: { [constants.BROTLI_PARAM_QUALITY]: 11 } }).length;
  // A megabyte the check accepts (one, with a million zero decimals) and one it rejects, each
  // clicked in five fresh tabs.
  const clicks = async (text) => {
    const runs = [];
    for (let i = 0; i < 5; ++i) runs.push(await clickTime(browser, text));
    return { ms: runs.map((run) => run.ms), outcome: [...new Set(runs.map((run) => run.outcome))].join(', ') };
  };
  const accepted = await clicks(`1,${'0'.repeat(1 << 20)}`);
  const rejected = await clicks('9'.repeat(1 << 20));

  const f = (ms) => ms.toFixed(1);
  console.log(`load to painted results, median of ${rounds} interleaved rounds:`);
  console.log(`  page ${f(median(full))} ms, one-label floor ${f(median(floor))} ms, ` +
    `ratio ${(median(full) / median(floor)).toFixed(2)}`);
  console.log(`  page min ${f(Math.min(...full))} / max ${f(Math.max(...full))} ms; ` +
    `floor min ${f(Math.min(...floor))} / max ${f(Math.max(...floor))} ms`);
  console.log(`navigation to the first click served (clicked at ready), median of ${rounds}: ` +
    `${f(median(served))} ms (min ${f(Math.min(...served))} / max ${f(Math.max(...served))})`);
  console.log(`navigation with a link (#area=2) to its painted results, median of ${rounds}: ` +
    `${f(median(linked))} ms (min ${f(Math.min(...linked))} / max ${f(Math.max(...linked))})`);
  console.log(`size: ${bytes.length} bytes, gzip -9 ${gzip} bytes, brotli 11 ${brotli} bytes`);
  console.log(partsTable(bytes.toString('utf8')).replace(/^/gm, '  '));
  const spread = (ms) => `${f(median(ms))} ms (min ${f(Math.min(...ms))} / max ${f(Math.max(...ms))})`;
  console.log('click on "Számítás" with a megabyte in Text1 (hu-HU), median of 5:');
  console.log(`  1,000…0 (accepted): ${spread(accepted.ms)} to painted ${accepted.outcome}`);
  console.log(`  99…9 (out of range): ${spread(rejected.ms)} to painted ${rejected.outcome}`);
} finally {
  await browser.close();
  rmSync(work, { recursive: true, force: true });
}
