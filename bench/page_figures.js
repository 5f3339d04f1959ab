'use strict';
// The page's figures in headless Chromium: navigation to the first SELECT
// prompt on the screen, against a static page of the same size; a key event
// to its cells on the screen; the page's size. Prints a table in the form of
// bench/run's.
// Usage: node bench/page_figures.js PAGE [RUNS]   (playwright-core on NODE_PATH)
const fs = require('node:fs');
const http = require('node:http');
const zlib = require('node:zlib');
const { chromium } = require('playwright-core');

const PAGE = process.argv[2];
const RUNS = Number(process.argv[3] || 51);
const KEY_ROUNDS = 40;
const DEADLINE_MS = 30000;
const FRAME_MS = 1000 / 60;

// In every page before its own scripts: the time of the first frame after
// the awaited text is in the grid (or, on the static page, in its <pre>),
// and for each key event the time of the first frame after the grid changed.
const PROBE = `(() => {
  window.__shown = null;
  window.__keys = [];
  let key = null;
  const frameAfter = (record) => requestAnimationFrame(() => record(performance.now()));
  const screenText = () => {
    const grid = document.getElementById('screen');
    return grid ? grid.innerText : '';
  };
  const observer = new MutationObserver(() => {
    if (window.__shown === null && /(^|\\n)SELECT: /.test(screenText())) {
      window.__shown = -1;
      frameAfter((t) => { window.__shown = t; });
    }
    if (key !== null) {
      const pressed = key;
      key = null;
      pressed.inPage = performance.now() - pressed.at;
      requestAnimationFrame((frame) => {
        pressed.firstFrame = frame === pressed.nextFrame;
        window.__keys.push(pressed);
      });
    }
  });
  observer.observe(document, { subtree: true, childList: true, characterData: true, attributes: true });
  // The key's event, and the first frame that begins after it.
  document.addEventListener('keydown', (e) => {
    const pressed = { name: e.key, at: e.timeStamp, nextFrame: null };
    requestAnimationFrame((frame) => { pressed.nextFrame = frame; });
    key = pressed;
  }, true);
})();`;

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

function percentile(values, p) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.floor(sorted.length * p))];
}

// A page of the same number of bytes that shows the start-up screen's text
// and runs nothing: the screen in a <pre>, the rest a comment.
function staticPage(size, screenText) {
  const head = '<!doctype html><html><head><meta charset="utf-8"><title>static</title></head><body><pre id="screen">';
  const tail = '</pre><!--';
  const end = '--></body></html>';
  const text = screenText.replace(/&/g, '&amp;').replace(/</g, '&lt;');
  const fill = Math.max(0, size - Buffer.byteLength(head + text + tail + end));
  const filler = Buffer.alloc(fill, 'A').toString();
  return head + text + tail + filler + end;
}

async function timeToShown(browser, url) {
  const context = await browser.newContext();
  const page = await context.newPage();
  await page.addInitScript(PROBE);
  await page.goto(url);
  await page.waitForFunction(() => window.__shown > 0, null, { timeout: DEADLINE_MS });
  const ms = await page.evaluate(() => window.__shown);
  await context.close();
  return ms;
}

async function startupText(browser, url) {
  const page = await browser.newPage();
  await page.goto(url);
  await waitIdle(page, 0);
  const text = await page.evaluate(() => document.getElementById('screen').innerText);
  await page.close();
  return text;
}

async function waitIdle(page, after) {
  await page.waitForFunction(
    (n) => document.body.dataset.idle === 'yes' && Number(document.body.dataset.waits) > n,
    after, { timeout: DEADLINE_MS });
}

// Each round: D, two digits, Enter (a table worked out and painted), so
// that every key changes cells.
async function keyTimes(browser, url) {
  const context = await browser.newContext();
  const page = await context.newPage();
  await page.addInitScript(PROBE);
  await page.goto(url);
  await waitIdle(page, 0);
  const keys = [];
  for (let round = 0; round < KEY_ROUNDS; ++round) {
    const dev = String(10 + (round % 80));
    keys.push('d', ...dev, 'Enter');
  }
  for (const key of keys) {
    const before = await page.evaluate(() => Number(document.body.dataset.waits));
    await page.keyboard.press(key);
    await waitIdle(page, before);
  }
  await page.waitForFunction((n) => window.__keys.length >= n, keys.length, { timeout: DEADLINE_MS });
  const times = await page.evaluate(() => window.__keys);
  await context.close();
  return times;
}

// The WebAssembly written into the page, as bytes.
function wasmOf(html) {
  const inline = /data:application\/octet-stream;base64,([A-Za-z0-9+/=]+)/.exec(html.toString('latin1'));
  return inline === null ? Buffer.alloc(0) : Buffer.from(inline[1], 'base64');
}

async function main() {
  const html = fs.readFileSync(PAGE);
  const gzipped = zlib.gzipSync(html, { level: 9 }).length;
  const wasm = wasmOf(html);
  let fixed = null;
  const server = http.createServer((request, response) => {
    const body = request.url === '/nuldev.html' ? html : request.url === '/static.html' ? fixed : null;
    if (body === null) return response.writeHead(404).end();
    response.writeHead(200, { 'Content-Type': 'text/html; charset=utf-8', 'Cache-Control': 'no-store' }).end(body);
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  const base = `http://127.0.0.1:${server.address().port}`;
  const browser = await chromium.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    args: ['--disable-background-networking', '--disable-component-update', '--disable-sync',
      '--no-first-run', '--disable-gpu'],
  });
  try {
    fixed = Buffer.from(staticPage(html.length, await startupText(browser, `${base}/nuldev.html`)));
    // Taking turns, so that both see the same load; the first of each is a warm-up.
    const page = [];
    const floor = [];
    for (let run = 0; run <= RUNS; ++run) {
      const p = await timeToShown(browser, `${base}/nuldev.html`);
      const f = await timeToShown(browser, `${base}/static.html`);
      if (run > 0) page.push(p), floor.push(f);
    }
    const keys = await keyTimes(browser, `${base}/nuldev.html`);
    const echo = keys.filter((k) => k.name !== 'Enter');
    const table = keys.filter((k) => k.name === 'Enter');
    const shownRatio = median(page) / median(floor);
    const met = (ok) => (ok ? 'yes' : '**no**');
    const ms = (v) => v.toFixed(1) + ' ms';
    const inFirstFrame = (list) => list.filter((k) => k.firstFrame).length;
    const keyRow = (what, list) => {
      const times = list.map((k) => k.inPage);
      console.log(`| Page: ${what} to its cells in the page, median / 95th percentile | ${ms(median(times))} / ` +
        `${ms(percentile(times, 0.95))} | - | - | <= 16.7 ms | ${met(percentile(times, 0.95) <= FRAME_MS)} |`);
      console.log(`| Page: ${what} painted in the first frame after it | ${inFirstFrame(list)} of ${list.length} | - | - | ` +
        `all | ${met(inFirstFrame(list) === list.length)} |`);
    };
    console.log('');
    console.log('| Figure | Measured | Floor | Ratio | Target | Met |');
    console.log('|---|---:|---:|---:|---|---|');
    console.log(`| Page: navigation to the first prompt on the screen | ${ms(median(page))} | ${ms(median(floor))} | ` +
      `${shownRatio.toFixed(2)}x | <= 2x | ${met(shownRatio <= 2)} |`);
    keyRow('a key (D or a digit)', echo);
    keyRow('Enter of a Dev (the whole table)', table);
    console.log(`| Page: nuldev.html, gzip -9 | ${(gzipped / 1024).toFixed(1)} kB | - | - | < 150 kB | ` +
      `${met(gzipped < 150 * 1024)} |`);
    console.log(`| Page: its WebAssembly, bytes / gzip -9 | ${(wasm.length / 1024).toFixed(1)} kB / ` +
      `${(zlib.gzipSync(wasm, { level: 9 }).length / 1024).toFixed(1)} kB | - | - | (in the page) | - |`);
    console.log('');
    console.log(`- Page: headless Chromium ${browser.version()}, served on 127.0.0.1; a time to the screen ends at the first ` +
      `animation frame after the cells are in the page; a key's time is from its event until its cells are in the ` +
      `page, and it is painted in the first frame if the frame after its cells is the first to begin after the event. First prompt: median of ${RUNS} loads each, taking ` +
      `turns with the floor, a static page of the same ${html.length} bytes showing the start-up screen's ` +
      `text. Keys: ${echo.length} keys and ${table.length} Enters of Dev entries, each from its key event ` +
      `(bench/page_figure.sh)`);
  } finally {
    await browser.close();
    server.close();
  }
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
