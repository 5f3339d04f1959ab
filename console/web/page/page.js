'use strict';
// The page around the program: the grid of 80 x 25 cells it paints, the key
// bytes it is handed, the bell, downloads and the line shown after a quit.
// The program reaches this through Module.page.
var Module = (function () {
  const COLS = 80;
  const ROWS = 25;
  const LINE_HEIGHT = 1.2; // of a cell, in em; as #screen span in the style
  const screenEl = document.getElementById('screen');
  const frameEl = document.getElementById('frame');
  const cursorEl = document.getElementById('cursor');
  const endedEl = document.getElementById('ended');
  const typingEl = document.getElementById('typing');
  const touchKeysEl = document.getElementById('touch-keys');
  const coarse = matchMedia('(pointer: coarse)');
  const state = document.body.dataset;

  // Each row is a few spans, one for each run of cells in one attribute; a
  // character beyond ASCII has a span of one cell's width of its own, so
  // that a font that lacks it cannot shift the row. A row's text is its
  // characters up to the last that is not a blank, as a terminal's selection
  // gives it; blank cells after that show only their background, as empty
  // spans of their width.
  const rowEls = [];
  const glyphs = [];
  const attrs = [];
  const dirtyRows = new Set();
  const CLASSES = [];
  for (let attr = 0; attr < 256; ++attr) CLASSES.push('f' + (attr & 15) + ' b' + ((attr >> 4) & 7));

  function buildGrid() {
    for (let row = 0; row < ROWS; ++row) {
      const rowEl = document.createElement('span');
      screenEl.appendChild(rowEl);
      if (row < ROWS - 1) screenEl.appendChild(document.createTextNode('\n'));
      rowEls.push(rowEl);
      glyphs.push(new Array(COLS).fill(32));
      attrs.push(new Array(COLS).fill(7));
    }
  }

  function paintCell(row, column, glyph, attr) {
    glyphs[row][column] = glyph;
    attrs[row][column] = attr;
    dirtyRows.add(row);
  }

  function span(className, text) {
    const el = document.createElement('span');
    el.className = className;
    el.textContent = text;
    return el;
  }

  // Empty cells of one background, `count` wide.
  function blanks(attr, count) {
    const el = span('blank b' + ((attr >> 4) & 7), '');
    el.style.width = count + 'ch';
    return el;
  }

  function showRow(row) {
    const rowGlyphs = glyphs[row];
    const rowAttrs = attrs[row];
    let last = COLS - 1;
    while (last >= 0 && rowGlyphs[last] === 32) --last;
    const nodes = [];
    let text = '';
    const flush = (attr) => {
      if (text !== '') nodes.push(span(CLASSES[attr], text));
      text = '';
    };
    for (let column = 0; column <= last; ++column) {
      const attr = rowAttrs[column];
      if (column > 0 && attr !== rowAttrs[column - 1]) flush(rowAttrs[column - 1]);
      if (rowGlyphs[column] < 0x80) {
        text += String.fromCharCode(rowGlyphs[column]);
      } else {
        flush(attr);
        nodes.push(span('glyph ' + CLASSES[attr], String.fromCodePoint(rowGlyphs[column])));
      }
    }
    if (last >= 0) flush(rowAttrs[last]);
    // The blanks after the text, up to the last one with a background.
    let end = COLS - 1;
    while (end > last && (rowAttrs[end] & 0x70) === 0) --end;
    for (let column = last + 1; column <= end;) {
      let next = column + 1;
      while (next <= end && (rowAttrs[next] & 0x70) === (rowAttrs[column] & 0x70)) ++next;
      nodes.push(blanks(rowAttrs[column], next - column));
      column = next;
    }
    rowEls[row].replaceChildren(...nodes);
  }

  // Ends a paint: the rows' texts, then the cursor, a block over the PC's
  // scan lines start to end of the cell's 8.
  function paintCursor(x, y, start, end) {
    for (const row of dirtyRows) showRow(row);
    dirtyRows.clear();
    if (start & 0x20) {
      cursorEl.hidden = true;
      return;
    }
    const first = Math.min(start & 7, end & 7);
    const lines = Math.max(end & 7, first) - first + 1;
    cursorEl.hidden = false;
    cursorEl.style.left = (x - 1) + 'ch';
    cursorEl.style.top = ((y - 1) + first / 8) * LINE_HEIGHT + 'em';
    cursorEl.style.height = (lines / 8) * LINE_HEIGHT + 'em';
    // Where the grid is taller than the window, as on a phone held sideways,
    // the page scrolls to where the cursor is, as a terminal does.
    if (coarse.matches) cursorEl.scrollIntoView({ block: 'nearest', inline: 'nearest' });
  }

  // The grid fills the window's width; where a mouse points, it also fits
  // the window's height, so that the whole screen is seen at once.
  function fit() {
    const probe = document.createElement('pre');
    probe.className = 'cells';
    probe.style.cssText = 'position:absolute;visibility:hidden;font-size:100px;width:auto';
    probe.textContent = '0000000000';
    frameEl.appendChild(probe);
    const cellWidth = probe.getBoundingClientRect().width / 1000;
    probe.remove();
    let size = document.documentElement.clientWidth / (COLS * cellWidth);
    if (matchMedia('(pointer: fine)').matches) size = Math.min(size, window.innerHeight / (ROWS * LINE_HEIGHT));
    frameEl.style.fontSize = Math.floor(size * 100) / 100 + 'px';
    // What scrolls into view is kept clear of the keys at the window's foot.
    document.documentElement.style.scrollPaddingBottom = touchKeysEl.offsetHeight + 'px';
  }

  // Sound is allowed only once the user has pressed something.
  let audio = null;
  function allowSound() {
    if (audio !== null || typeof AudioContext !== 'function') return;
    audio = new AudioContext();
  }

  function ring() {
    state.bells = Number(state.bells || 0) + 1;
    frameEl.classList.remove('bell');
    void frameEl.offsetWidth; // restarts the flash
    frameEl.classList.add('bell');
    if (audio === null) return;
    const tone = audio.createOscillator();
    const level = audio.createGain();
    tone.type = 'square';
    tone.frequency.value = 800;
    level.gain.value = 0.05;
    tone.connect(level).connect(audio.destination);
    tone.start();
    tone.stop(audio.currentTime + 0.12);
  }

  function download(name, bytes) {
    const url = URL.createObjectURL(new Blob([bytes], { type: 'application/octet-stream' }));
    const link = document.createElement('a');
    link.href = url;
    link.download = name;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(url), 60000);
  }

  let ended = false;
  function showEnded(on) {
    ended = on;
    endedEl.hidden = !on;
  }

  // Key bytes, in chunks as they came, each with the time it came.
  const chunks = [];
  let wake = null;

  function send(bytes) {
    chunks.push({ bytes, time: performance.now() });
    if (wake !== null) wake();
  }

  function takeChunk(room) {
    if (chunks.length === 0) return null;
    const chunk = chunks[0];
    if (chunk.bytes.length <= room) return chunks.shift();
    const part = { bytes: chunk.bytes.subarray(0, room), time: chunk.time };
    chunk.bytes = chunk.bytes.subarray(room);
    return part;
  }

  // Resolves once key bytes are held or after timeoutMs (-1: never). While
  // the program idles, the page says so (and how many such waits began).
  function waitForBytes(timeoutMs, idle) {
    return new Promise((resolve) => {
      if (chunks.length > 0) return resolve();
      let timer = null;
      wake = () => {
        wake = null;
        if (timer !== null) clearTimeout(timer);
        state.idle = 'no';
        resolve();
      };
      if (timeoutMs >= 0) timer = setTimeout(wake, timeoutMs);
      if (idle) {
        state.waits = Number(state.waits || 0) + 1;
        state.idle = 'yes';
      }
    });
  }

  const encoder = new TextEncoder();
  // A text's bytes as a terminal sends them: characters in UTF-8, the
  // escape and control bytes as they are.
  function sendText(text) {
    send(encoder.encode(text));
  }

  // The bytes a terminal sends for the keys that are not characters.
  const NAMED = {
    Enter: '\r', Backspace: '\x7f', Tab: '\t', Escape: '\x1b',
    ArrowUp: '\x1b[A', ArrowDown: '\x1b[B', ArrowRight: '\x1b[C', ArrowLeft: '\x1b[D',
    Home: '\x1b[H', End: '\x1b[F', Insert: '\x1b[2~', Delete: '\x1b[3~', PageUp: '\x1b[5~', PageDown: '\x1b[6~',
    F1: '\x1bOP', F2: '\x1bOQ', F3: '\x1bOR', F4: '\x1bOS', F5: '\x1b[15~', F6: '\x1b[17~', F7: '\x1b[18~',
    F8: '\x1b[19~', F9: '\x1b[20~', F10: '\x1b[21~', F11: '\x1b[23~', F12: '\x1b[24~',
  };

  // The key's own character for Alt: the letter or digit on the key, not
  // what the layout's Alt or Option makes of it.
  function baseCharacter(e) {
    const letter = /^Key([A-Z])$/.exec(e.code);
    if (letter) return letter[1].toLowerCase();
    const digit = /^Digit([0-9])$/.exec(e.code);
    if (digit) return digit[1];
    return e.key;
  }

  // What a terminal sends for a key event, as text; null for a key it sends
  // nothing for, or one the browser keeps (paste, and copy of a selection).
  function keyText(e) {
    if (e.isComposing || e.metaKey) return null;
    if (e.key === 'Tab' && e.shiftKey) return '\x1b[Z';
    if (Object.prototype.hasOwnProperty.call(NAMED, e.key)) return NAMED[e.key];
    if ([...e.key].length !== 1) return null;
    const altGraph = e.ctrlKey && e.altKey;
    if (e.ctrlKey && !altGraph) {
      const upper = e.key.toUpperCase();
      if (upper === 'V') return null;
      if (upper === 'C' && !document.getSelection().isCollapsed) return null;
      if (e.key === ' ' || e.key === '@' || e.key === '2') return '\0';
      const code = upper.charCodeAt(0);
      return code >= 0x40 && code <= 0x5f ? String.fromCharCode(code & 0x1f) : null;
    }
    if (e.altKey && !altGraph) return '\x1b' + baseCharacter(e);
    return e.key;
  }

  function isModifier(key) {
    return ['Shift', 'Control', 'Alt', 'AltGraph', 'Meta', 'CapsLock', 'NumLock', 'OS'].includes(key);
  }

  document.addEventListener('keydown', (e) => {
    allowSound();
    if (ended) {
      if (isModifier(e.key)) return;
      e.preventDefault();
      send(new Uint8Array(0));
      return;
    }
    const text = keyText(e);
    if (text === null) return;
    e.preventDefault();
    sendText(text);
  });

  // A phone's keyboard types into the hidden field: what it types is sent
  // and the field is emptied again.
  typingEl.addEventListener('input', (e) => {
    if (e.isComposing) return sendComposition(typingEl.value);
    if (e.inputType === 'insertLineBreak') sendText('\r');
    else if (e.inputType === 'deleteContentBackward') sendText('\x7f');
    else if (e.data) sendText(e.data);
    typingEl.value = '';
  });

  // A phone's keyboard may compose a word in the field before it commits
  // it. Each change is sent as it comes, a character taken back as
  // Backspace, so that the calculator has every key at once.
  let composed = [];
  function sendComposition(text) {
    const now = [...text];
    let same = 0;
    while (same < composed.length && same < now.length && composed[same] === now[same]) ++same;
    const change = '\x7f'.repeat(composed.length - same) + now.slice(same).join('');
    composed = now;
    if (change !== '') sendText(change);
  }

  typingEl.addEventListener('compositionend', (e) => {
    sendComposition(e.data || '');
    composed = [];
    typingEl.value = '';
  });

  // Pasted text is typed, each line ending as Enter.
  document.addEventListener('paste', (e) => {
    const text = e.clipboardData.getData('text/plain');
    e.preventDefault();
    if (text) sendText(text.replace(/\r\n?|\n/g, '\r'));
  });

  // A tap on the grid brings up a phone's keyboard; after a quit, a tap or
  // a click starts the calculator again.
  frameEl.addEventListener('click', (e) => {
    allowSound();
    if (ended) send(new Uint8Array(0));
    if (e.pointerType === 'touch' || e.pointerType === 'pen') typingEl.focus();
  });

  for (const button of touchKeysEl.querySelectorAll('button')) {
    // The phone's keyboard stays up while these are pressed.
    button.addEventListener('pointerdown', (e) => e.preventDefault());
    button.addEventListener('click', () => {
      allowSound();
      const key = button.dataset.key;
      sendText(Object.prototype.hasOwnProperty.call(NAMED, key) ? NAMED[key] : key);
    });
  }

  fit();
  buildGrid();
  window.addEventListener('resize', fit);

  // What the program holds, for a look from outside (the tests): the 4,000
  // bytes of the screen's cells and the cursor.
  window.nuldev = {
    model() {
      const at = Module._nuldev_model();
      const view = new DataView(HEAPU8.buffer);
      return {
        cells: Array.from(HEAPU8.subarray(at, at + COLS * ROWS * 2)),
        x: view.getInt32(at + COLS * ROWS * 2, true),
        y: view.getInt32(at + COLS * ROWS * 2 + 4, true),
      };
    },
  };

  return {
    page: { paintCell, paintCursor, ring, download, showEnded, takeChunk, waitForBytes },
    print: () => {},
    printErr: (text) => console.error(text),
  };
})();
