'use strict';
// The page in a real browser: Debian's Chromium, headless, driven by
// playwright-core. Each key script, typed as browser key events, must leave
// the model, cursor, bells and captures that the same keys leave on the
// in-memory console, and the grid must show that model.
//
// NULDEV_PAGE: the page; NULDEV_SCREENS: the in-memory console's screens for
// key_scripts.json; CHROMIUM: the browser (default /usr/bin/chromium).
const { describe, test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const http = require('node:http');
const path = require('node:path');
const { pathToFileURL } = require('node:url');
const { chromium } = require('playwright-core');

const PAGE = process.env.NULDEV_PAGE;
const SCRIPTS = JSON.parse(fs.readFileSync(path.join(__dirname, 'key_scripts.json'), 'utf8'));
const SCREENS = JSON.parse(fs.readFileSync(process.env.NULDEV_SCREENS, 'utf8'));
// Generous: the machine may be busy with other builds.
const DEADLINE_MS = 30000;

function expected(name) {
  const screen = SCREENS.find((s) => s.name === name);
  assert.ok(screen, `no in-memory screen for "${name}"`);
  return screen;
}

let browser;
let server;
let servedUrl;

before(async () => {
  browser = await chromium.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    args: ['--disable-background-networking', '--disable-component-update', '--disable-sync',
      '--no-first-run', '--disable-gpu'],
  });
  const html = fs.readFileSync(PAGE);
  server = http.createServer((request, response) => {
    if (request.url !== '/nuldev.html') {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, { 'Content-Type': 'text/html; charset=utf-8' }).end(html);
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  servedUrl = `http://127.0.0.1:${server.address().port}/nuldev.html`;
});

after(async () => {
  await browser?.close();
  server?.close();
});

const fileUrl = () => pathToFileURL(path.resolve(PAGE)).href;

// A fresh page at `url`, once the program waits for its first key. What it
// asks of the network, and every error it reports, is kept.
async function openPage(url, options = {}) {
  const context = await browser.newContext({ acceptDownloads: true, ...options });
  const page = await context.newPage();
  page.requests = [];
  page.problems = [];
  page.downloads = [];
  page.on('request', (request) => page.requests.push(request.url()));
  page.on('console', (message) => {
    if (message.type() === 'error' || message.type() === 'warning') page.problems.push(message.text());
  });
  page.on('pageerror', (error) => page.problems.push(error.message));
  page.on('download', (download) => page.downloads.push(download));
  await page.goto(url);
  await waitIdle(page, 0);
  return page;
}

async function waits(page) {
  return page.evaluate(() => Number(document.body.dataset.waits || 0));
}

// Waits until the program has begun more than `after` waits for a key and
// waits for one now, with no key bytes left in the page.
async function waitIdle(page, after) {
  await page.waitForFunction(
    (n) => document.body.dataset.idle === 'yes' && Number(document.body.dataset.waits) > n,
    after, { timeout: DEADLINE_MS });
}

// Presses one key of a script (or each character of {"text"}, or pastes
// {"paste"}) and waits until the program has taken it.
async function press(page, key) {
  if (typeof key === 'object' && key.text !== undefined) {
    for (const c of key.text) await press(page, c);
    return;
  }
  const before = await waits(page);
  if (typeof key === 'object') {
    await page.evaluate((text) => {
      const data = new DataTransfer();
      data.setData('text/plain', text.replace(/\r/g, '\n'));
      document.dispatchEvent(new ClipboardEvent('paste', { clipboardData: data, bubbles: true }));
    }, key.paste);
  } else if ([...key].length === 1 && key.codePointAt(0) > 0x7f) {
    // A character that playwright's keyboard has no key for, as a keyboard
    // whose layout has it gives it.
    await page.evaluate((c) => document.dispatchEvent(new KeyboardEvent('keydown', { key: c, bubbles: true })), key);
  } else {
    await page.keyboard.press(key);
  }
  await waitIdle(page, before);
}

async function shown(page) {
  return page.evaluate(() => {
    const model = window.nuldev.model();
    const grid = document.getElementById('screen');
    // Each cell's colours as the grid's spans paint them: "f7 b0" where a
    // character stands, only "b0" where an empty span of blanks or nothing
    // at all does.
    const classes = [];
    for (const row of grid.children) {
      const cells = [];
      for (const run of row.children) {
        const colours = run.className.replace(/^(glyph|blank) /, '');
        const width = run.classList.contains('blank') ? parseInt(run.style.width, 10) : [...run.textContent].length;
        for (let i = 0; i < width; ++i) cells.push(colours);
      }
      while (cells.length < 80) cells.push('b0');
      classes.push(...cells);
    }
    // The cell the cursor's block stands in, from where it is drawn.
    const cursor = document.getElementById('cursor');
    const box = grid.getBoundingClientRect();
    const at = cursor.getBoundingClientRect();
    const drawnCursor = cursor.hidden ? null : {
      x: Math.floor((at.left + at.width / 2 - box.left) / (box.width / 80)) + 1,
      y: Math.floor((at.top + at.height / 2 - box.top) / (box.height / 25)) + 1,
    };
    return {
      ...model,
      drawnCursor,
      text: grid.innerText,
      classes,
      bells: Number(document.body.dataset.bells || 0),
      ended: !document.getElementById('ended').hidden,
    };
  });
}

// The page shows what the in-memory console holds: every byte of the
// model, the cursor, the rows' text and each cell's colours.
function assertSameScreen(actual, want) {
  assert.deepEqual(actual.cells, want.cells, 'the model\'s 4,000 bytes');
  assert.deepEqual([actual.x, actual.y], [want.x, want.y], 'the cursor');
  assert.deepEqual(actual.drawnCursor, want.cursor_shown ? { x: want.x, y: want.y } : null, 'the cursor drawn');
  assert.equal(actual.text, want.text, 'the grid\'s text');
  const rows = want.text.split('\n');
  const classes = [];
  for (let i = 0; i < want.cells.length / 2; ++i) {
    const attr = want.cells[2 * i + 1];
    const hasText = i % 80 < [...rows[Math.floor(i / 80)]].length;
    classes.push(hasText ? `f${attr & 15} b${(attr >> 4) & 7}` : `b${(attr >> 4) & 7}`);
  }
  assert.deepEqual(actual.classes, classes, 'the cells\' colours');
}

async function runScript(page, script) {
  for (const key of script.keys) await press(page, key);
  const want = expected(script.name);
  const actual = await shown(page);
  assertSameScreen(actual, want);
  assert.equal(actual.bells, want.bells, 'bells');
  assert.equal(actual.ended, want.ended, 'the line that says the calculator has ended');
  await assertCaptures(page, script, want);
}

// Each capture the in-memory console saved is a download of the same bytes,
// named by the last part of the name typed.
async function assertCaptures(page, script, want) {
  const names = Object.keys(want.captures);
  assert.equal(page.downloads.length, names.length, 'downloads');
  for (const [i, name] of names.entries()) {
    const download = page.downloads[i];
    assert.equal(download.suggestedFilename(), script.download);
    const bytes = fs.readFileSync(await download.path());
    assert.deepEqual(Array.from(bytes), want.captures[name], `the bytes of ${name}`);
  }
}

function assertOffline(page, url) {
  const elsewhere = page.requests.filter((r) => r !== url && !r.startsWith('data:'));
  assert.deepEqual(elsewhere, [], 'requests beyond the page');
  assert.deepEqual(page.problems, [], 'errors and warnings in the console');
}

describe('key scripts on the page served on 127.0.0.1', () => {
  for (const script of SCRIPTS) {
    test(script.name, async () => {
      const page = await openPage(servedUrl);
      try {
        await runScript(page, script);
        assertOffline(page, servedUrl);
      } finally {
        await page.context().close();
      }
    });
  }
});

describe('the page opened from disk', () => {
  const FROM_DISK = ['start-up screen', 'Dev 75 kHz, the bench example', 'help paged by PgDn, Down and Enter',
    'Save Scrn of the 10 kHz screen to a path', 'any key after a quit starts again'];
  for (const name of FROM_DISK) {
    test(name, async () => {
      const url = fileUrl();
      const page = await openPage(url);
      try {
        await runScript(page, SCRIPTS.find((s) => s.name === name));
        assertOffline(page, url);
      } finally {
        await page.context().close();
      }
    });
  }
});

describe('the page on its own terms', () => {
  test('declares that it loads nothing and evaluates no text', async () => {
    const page = await openPage(servedUrl);
    try {
      const policy = await page.getAttribute('meta[http-equiv="Content-Security-Policy"]', 'content');
      assert.match(policy, /default-src 'none'/);
      assert.doesNotMatch(policy, /'unsafe-eval'|'unsafe-inline'|\*|https?:/);
      // A script put into the page and a string handed to a timer: the
      // policy refuses both.
      await page.evaluate(() => {
        window.violations = [];
        document.addEventListener('securitypolicyviolation', (e) => window.violations.push(e.violatedDirective));
        const script = document.createElement('script');
        script.textContent = 'document.body.dataset.injected = "ran"';
        document.body.appendChild(script);
        setTimeout('document.body.dataset.evaluated = "ran"', 0);
      });
      await page.waitForFunction(() => window.violations.length >= 2, null, { timeout: DEADLINE_MS });
      const ran = await page.evaluate(() => [document.body.dataset.injected, document.body.dataset.evaluated]);
      assert.deepEqual(ran, [undefined, undefined]);
      assert.deepEqual(await page.evaluate(() => window.violations), ['script-src-elem', 'script-src']);
    } finally {
      await page.context().close();
    }
  });

  test('a name with no last part cannot be saved, as on the terminal', async () => {
    const page = await openPage(servedUrl);
    try {
      for (const key of ['d', '1', '0', 'Enter', 's']) await press(page, key);
      for (const c of 'DATA/') await press(page, c);
      const before = await waits(page);
      await page.keyboard.press('Enter');
      await page.waitForFunction(() => document.getElementById('screen').innerText.split('\n')[24]
        .startsWith('!! CANNOT SAVE TO: DATA/'), null, { timeout: DEADLINE_MS });
      await waitIdle(page, before);
      const after = await shown(page);
      assert.equal(after.bells, 1);
      assert.equal(page.downloads.length, 0);
      assertSameScreen(after, expected('Dev that is not a number in full changes nothing'));
    } finally {
      await page.context().close();
    }
  });

  test('a screenshot of the start-up page shows the frame, the grid across the window', async () => {
    const page = await openPage(servedUrl, { viewport: { width: 1280, height: 800 } });
    try {
      const box = await page.locator('#screen').boundingBox();
      assert.ok(box.width > 1200 && box.width <= 1280, `the grid is ${box.width} px wide`);
      const png = await page.screenshot();
      const light = await brightCells(png, box);
      // Row 25 is the reverse-video prompt; the frame's borders run down
      // columns 1 and 78; row 2 is blank.
      const rows = (y) => light[y - 1].map((v) => (v ? '#' : '.')).join('');
      assert.equal(rows(25).slice(0, 79), '#'.repeat(79), 'the prompt row in reverse video');
      assert.equal(rows(2), '.'.repeat(80), 'the blank row');
      for (let y = 4; y <= 23; ++y) {
        assert.equal(light[y - 1][0], true, `the left border in row ${y}`);
        assert.equal(light[y - 1][77], true, `the right border in row ${y}`);
        assert.equal(light[y - 1][79], false, `column 80 in row ${y}`);
      }
    } finally {
      await page.context().close();
    }
  });
});

// For each cell of the grid in a screenshot: whether it has lit pixels. The
// picture is read by a canvas in a page of its own.
async function brightCells(png, box) {
  const reader = await browser.newPage();
  try {
    return await reader.evaluate(async ({ data, box }) => {
      const image = new Image();
      image.src = 'data:image/png;base64,' + data;
      await image.decode();
      const canvas = document.createElement('canvas');
      canvas.width = image.width;
      canvas.height = image.height;
      const context = canvas.getContext('2d');
      context.drawImage(image, 0, 0);
      const cellW = box.width / 80;
      const cellH = box.height / 25;
      const cells = [];
      for (let row = 0; row < 25; ++row) {
        const line = [];
        for (let column = 0; column < 80; ++column) {
          const x = Math.floor(box.x + column * cellW);
          const y = Math.floor(box.y + row * cellH);
          const { data: pixels } = context.getImageData(x, y, Math.max(1, Math.floor(cellW)), Math.max(1, Math.floor(cellH)));
          let lit = 0;
          for (let i = 0; i < pixels.length; i += 4) if (pixels[i] + pixels[i + 1] + pixels[i + 2] > 300) ++lit;
          line.push(lit > 0);
        }
        cells.push(line);
      }
      return cells;
    }, { data: png.toString('base64'), box });
  } finally {
    await reader.close();
  }
}

describe('touch screens', () => {
  const PHONE = { viewport: { width: 915, height: 412 }, hasTouch: true, isMobile: true };

  async function tap(page, label) {
    const before = await waits(page);
    await page.getByRole('button', { name: label, exact: true }).tap();
    await waitIdle(page, before);
  }

  async function typeOnPhone(page, text) {
    for (const c of text) {
      const before = await waits(page);
      await page.keyboard.insertText(c);
      await waitIdle(page, before);
    }
  }

  test('the on-screen keys and the phone\'s keyboard run the calculator', async () => {
    const page = await openPage(servedUrl, PHONE);
    try {
      assert.ok(await page.locator('#touch-keys').isVisible(), 'the on-screen keys show');
      const box = await page.locator('#screen').boundingBox();
      assert.ok(box.width > 880 && box.width <= 915, `80 columns across the phone: ${box.width} px`);
      await page.locator('#screen').tap();
      assert.equal(await page.evaluate(() => document.activeElement.id), 'typing', 'a tap brings up the keyboard');
      await tap(page, 'D');
      await typeOnPhone(page, '75');
      await tap(page, 'Enter');
      assertSameScreen(await shown(page), expected('Dev 75 kHz, the bench example'));
      assert.equal(await page.evaluate(() => document.activeElement.id), 'typing', 'the keyboard stays up');

      await tap(page, 'I');
      await tap(page, 'PgDn');
      await tap(page, 'Down');
      await tap(page, 'Enter');
      let text = (await shown(page)).text;
      assert.match(text.split('\n')[24], /^\[SCRN# 4 of 4\]/);
      await tap(page, 'Home');
      await tap(page, 'End');
      await tap(page, 'PgUp');
      await tap(page, 'Up');
      text = (await shown(page)).text;
      assert.match(text.split('\n')[24], /^\[SCRN# 2 of 4\]/);
      await tap(page, 'Esc');

      await tap(page, 'M');
      await typeOnPhone(page, '123');
      await tap(page, 'Bksp');
      await tap(page, 'Enter');
      await tap(page, 'Q');
      await typeOnPhone(page, 'y');
      assert.equal((await shown(page)).ended, true);
      const before = await waits(page);
      await page.locator('#screen').tap();
      await waitIdle(page, before);
      assertSameScreen(await shown(page), expected('start-up screen'));
    } finally {
      await page.context().close();
    }
  });

  test('the grid scrolls to the cursor, above the on-screen keys, as the phone opens the page', async () => {
    const page = await openPage(fileUrl(), PHONE);
    try {
      const { cursor, keys, height } = await page.evaluate(() => ({
        cursor: document.getElementById('cursor').getBoundingClientRect().toJSON(),
        keys: document.getElementById('touch-keys').getBoundingClientRect().toJSON(),
        height: window.innerHeight,
      }));
      assert.ok(keys.bottom <= height + 1 && keys.top >= 0, `the keys in the window: ${JSON.stringify(keys)}`);
      assert.ok(cursor.top >= 0 && cursor.bottom <= keys.top + 1, `the cursor above the keys: ${JSON.stringify(cursor)}`);
    } finally {
      await page.context().close();
    }
  });

  // Each state of the word the keyboard composes, until it commits it.
  test('a word the phone\'s keyboard composes reaches the entry a key at a time', async () => {
    const page = await openPage(servedUrl, PHONE);
    try {
      await page.locator('#screen').tap();
      await tap(page, 'D');
      const ime = await page.context().newCDPSession(page);
      const entry = async () => (await shown(page)).text.split('\n')[24].replace(/^.*Modulation: */, '');
      for (const [composing, want] of [['7', '7'], ['75', '75'], ['759', '759'], ['75', '75']]) {
        const before = await waits(page);
        await ime.send('Input.imeSetComposition', { text: composing, selectionStart: composing.length, selectionEnd: composing.length });
        await waitIdle(page, before);
        assert.equal(await entry(), want, `while composing "${composing}"`);
      }
      await ime.send('Input.insertText', { text: '75' });
      assert.equal(await entry(), '75', 'the committed word is not typed again');
      await tap(page, 'Enter');
      assertSameScreen(await shown(page), expected('Dev 75 kHz, the bench example'));
    } finally {
      await page.context().close();
    }
  });
});
