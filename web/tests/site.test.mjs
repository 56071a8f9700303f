// The folder the build writes to serve the page (TARQUEN_SITE): served from 127.0.0.1 by a small
// server in this test, the page is installable (Chromium's own check), its service worker keeps
// it, and reloaded with the network gone it still computes, in chromium and in firefox-esr. The
// single file keeps none of this: it names no manifest and no worker.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { readFile } from 'node:fs/promises';
import { createServer } from 'node:http';
import { extname, join, normalize } from 'node:path';
import { after, before, describe, test } from 'node:test';
import { launch, pagePath } from './browser.mjs';

const folder = process.env.TARQUEN_SITE;
if (!folder) throw new Error('TARQUEN_SITE must name the built folder that serves the page');

const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.webmanifest': 'application/manifest+json', '.png': 'image/png',
};

// Serves the folder on a free port of 127.0.0.1, recording each request, until stopped.
async function serve() {
  const requests = [];
  const server = createServer(async (request, response) => {
    requests.push(request.url);
    const path = new URL(request.url, 'http://127.0.0.1').pathname;
    const file = normalize(join(folder, path.endsWith('/') ? `${path}index.html` : path));
    try {
      if (!file.startsWith(normalize(folder))) throw new Error('outside the folder');
      const body = await readFile(file);
      response.writeHead(200, { 'Content-Type': types[extname(file)] ?? 'application/octet-stream' });
      response.end(body);
    } catch {
      response.writeHead(404);
      response.end();
    }
  });
  await new Promise((resolve) => { server.listen(0, '127.0.0.1', resolve); });
  return {
    url: `http://127.0.0.1:${server.address().port}/`,
    requests,
    stop: () => new Promise((resolve) => {
      server.close(resolve);
      server.closeAllConnections();
    }),
  };
}

// Opens the served page and waits until its service worker is active and controls it.
async function openServed(browser, url) {
  const page = await browser.newPage();
  const errors = [];
  page.on('pageerror', (error) => errors.push(String(error)));
  page.on('console', (message) => {
    if (message.type() === 'error' || message.type() === 'warn') errors.push(message.text());
  });
  await page.setViewport({ width: 390, height: 844 });
  await page.goto(url);
  await page.waitForSelector('html[data-ready]');
  await page.waitForFunction(async () => (await navigator.serviceWorker.ready).active.state === 'activated'
    && navigator.serviceWorker.controller !== null);
  return { page, errors };
}

// A number as the page writes it under the browser's language: "4,32" or "4.32".
const written = (page, value) => page.evaluate((number) => number.toLocaleString(), value);

// Reloaded, the page computes: the area 2 gives 4.32 GJ a year.
async function computes(page) {
  await page.reload();
  await page.waitForSelector('html[data-ready]');
  await page.$eval('#Text2', (e) => { e.value = '2'; });
  await page.click('#Command1');
  await page.waitForFunction(() => document.getElementById('Form1').getAttribute('aria-busy') !== 'true');
  assert.equal(await page.$eval('#Label39', (e) => e.textContent), await written(page, 4.32));
}

// A PNG's width and height, from its header.
const pngSize = (file) => {
  const bytes = readFileSync(join(folder, file));
  assert.equal(bytes.toString('latin1', 1, 4), 'PNG', file);
  return [bytes.readUInt32BE(16), bytes.readUInt32BE(20)];
};

describe('the served folder', () => {
  test('its manifest names the program, its icons at 192 and 512 px, a standalone start at the folder', () => {
    const manifest = JSON.parse(readFileSync(join(folder, 'manifest.webmanifest'), 'utf8'));
    assert.deepEqual({
      name: manifest.name, short: manifest.short_name, start: manifest.start_url, scope: manifest.scope,
      display: manifest.display, theme: manifest.theme_color, lang: manifest.lang,
    }, {
      name: 'Velmora - Tarquen', short: 'Tarquen', start: './', scope: './', display: 'standalone', theme: '#ffc20d', lang: 'hu',
    });
    assert.deepEqual(manifest.icons.map((icon) => [icon.src, icon.sizes, icon.type, pngSize(icon.src).join('x')]), [
      ['icon-192.png', '192x192', 'image/png', '192x192'],
      ['icon-512.png', '512x512', 'image/png', '512x512'],
    ]);
  });

  test('the single file names neither manifest nor worker, and loads nothing but its own data', () => {
    const single = readFileSync(pagePath, 'utf8');
    const served = readFileSync(join(folder, 'index.html'), 'utf8');
    for (const [text, expected] of [[single, false], [served, true]]) {
      assert.equal(/<link rel="manifest"/.test(text), expected);
      assert.equal(/<meta name="service-worker"/.test(text), expected);
      assert.equal(/manifest-src 'self'/.test(text), expected);
      assert.equal(/worker-src blob: 'self'/.test(text), expected);
    }
    // Apart from what it names in its head and may load, the served page is the single file.
    const strip = (text) => text.replace(/<link rel="(manifest|icon|apple-touch-icon)"[^>]*>\n|<meta name="service-worker"[^>]*>\n/g, '')
      .replace(/; manifest-src 'self'| 'self'/g, '');
    assert.equal(strip(served), strip(single));
  });
});

describe('chromium', () => {
  let browser;
  before(async () => { browser = await launch(); });
  after(async () => { await browser?.close(); });

  test('installable: Chromium\'s own check finds nothing missing', async () => {
    const site = await serve();
    try {
      const { page, errors } = await openServed(browser, site.url);
      const session = await page.createCDPSession();
      const { installabilityErrors } = await session.send('Page.getInstallabilityErrors');
      assert.deepEqual(installabilityErrors, []);
      const manifest = await session.send('Page.getAppManifest');
      assert.equal(manifest.errors.length, 0, JSON.stringify(manifest.errors));
      assert.deepEqual(errors, []);
      await page.close();
    } finally {
      await site.stop();
    }
  });

  test('served once, it opens offline and computes, asking the network for nothing', async () => {
    const site = await serve();
    const { page, errors } = await openServed(browser, site.url);
    const session = await page.createCDPSession();
    await session.send('Network.enable');
    await session.send('Network.emulateNetworkConditions', { offline: true, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
    await site.stop();
    site.requests.length = 0;
    await computes(page);
    // A link opened offline is the same page.
    await page.goto(`${site.url}#area=3`);
    await page.waitForSelector('html[data-ready]');
    await page.waitForFunction((total) => document.getElementById('Label39').textContent === total, {}, await written(page, 6.48));
    assert.deepEqual(site.requests, []);
    assert.deepEqual(errors, []);
    await page.close();
  });
});

describe('firefox', () => {
  let browser;
  before(async () => { browser = await launch({ firefox: true }); });
  after(async () => { await browser?.close(); });

  // WebDriver BiDi has no network conditions and no installability check: the server is stopped.
  test('served once, it opens with the server gone and computes', async () => {
    const site = await serve();
    const { page, errors } = await openServed(browser, site.url);
    await site.stop();
    site.requests.length = 0;
    await computes(page);
    assert.deepEqual(site.requests, []);
    assert.deepEqual(errors, []);
    await page.close();
  });
});
