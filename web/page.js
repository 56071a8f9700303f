// Form1 in the page. The form model (TarquenCalc, from calc_api.cpp) decides what a command
// comes to; this script plays its outcome and keeps only what a browser makes different: the
// modal box, the focus going round with Tab, a result fitted into its cell, the note once the
// program has ended, the keypad's decimal key, paste and copy through the clipboard, and the
// address, whose fragment carries the inputs of the last calculation.
//
// The start-up results need no WebAssembly: the markup writer ran the model's load step at
// build time for the comma and the point, so the page shows them as soon as its faces are
// ready and compiles the model in the background once they are on screen. A command given
// before the model is ready waits for it. Under any other separator the page shows Form1
// once the model has computed its results.
'use strict';

(() => {
  const byId = (id) => document.getElementById(id);
  const form = byId('Form1');
  const box = byId('Warning');
  const ended = byId('Ended');
  // The fields and the results in the model's order, as the markup numbers them.
  const inOrder = (attribute) => {
    const list = [];
    for (const e of form.querySelectorAll(`[${attribute}]`)) list[Number(e.getAttribute(attribute))] = e;
    return list;
  };
  const fields = inOrder('data-field');
  const results = inOrder('data-result');
  const tipped = [...form.querySelectorAll('[data-tip]')];
  const focusChain = [...form.querySelectorAll('[tabindex]')].sort((a, b) => a.tabIndex - b.tabIndex);
  const smallestResult = Number(form.dataset.smallestResult);
  // What the model decided at build time: the command of each key chord, and the load step's
  // outcome by decimal separator.
  const decided = JSON.parse(byId('Decided').textContent);
  let calc = null;
  let model = null;  // the model's module, once asked for
  let shown = null;  // the outcome whose results are on show
  let queue = Promise.resolve();
  let pending = 0;

  // The decimal separator of the browser's language, as the regional setting the model reads;
  // read afresh for every command.
  function regional() {
    const part = new Intl.NumberFormat().formatToParts(1.5).find((p) => p.type === 'decimal');
    return part ? part.value : '';
  }

  // The model's WebAssembly, deflated and in base64 in the page: inflated as it is read and
  // compiled as it arrives, off the page's thread.
  function Compile() {
    const source = byId('CalcWasm').textContent;
    return fetch(`data:application/octet-stream;base64,${source}`).then((response) => WebAssembly.compileStreaming(
      new Response(response.body.pipeThrough(new DecompressionStream('deflate-raw')),
        { headers: { 'Content-Type': 'application/wasm' } })));
  }

  // The model's calls (calc_api.cpp): each text passed is written into the module's memory as
  // UTF-8 (at most three bytes per UTF-16 unit) behind an array of (pointer, length) pairs,
  // and each call answers with one JSON value.
  function Calls(module) {
    const encoder = new TextEncoder();
    const decoder = new TextDecoder();
    const call = (name, ...texts) => {
      const pairs = 8 * texts.length;
      const at = module._tarquen_alloc(texts.reduce((size, text) => size + 3 * text.length, pairs));
      try {
        let next = at + pairs;
        texts.forEach((text, i) => {
          const { written } = encoder.encodeInto(text, module.HEAPU8.subarray(next, next + 3 * text.length));
          module.HEAPU32.set([next, written], (at >> 2) + 2 * i);
          next += written;
        });
        const answer = module[`_tarquen_${name}`](at) >> 2;
        const [data, size] = module.HEAPU32.subarray(answer, answer + 2);
        return JSON.parse(decoder.decode(module.HEAPU8.subarray(data, data + size)));
      } finally {
        module._tarquen_free(at);
      }
    };
    return {
      load: (separator) => call('load', separator),
      click: (typed, separator) => call('click', ...typed, separator),
      resultsTable: (calculated, shown) => call('resultsTable', ...calculated, ...shown),
      usableSeparator: (separator) => call('usableSeparator', separator),
      toolTip: (element, separator) => call('toolTip', element, separator),
      spokenResult: (element, shown) => call('spokenResult', element, shown),
      singleLine: (typed) => call('singleLine', typed),
      reportValues: (calculated, shown, separator) => call('reportValues', ...calculated, ...shown, separator),
      linkFragment: (calculated, separator) => call('linkFragment', ...calculated, separator),
      readLinkFragment: (fragment, separator) => call('readLinkFragment', fragment, separator),
    };
  }

  // The model, compiled and started once, when first asked for (after the whole page has been
  // read: its script and WebAssembly come after this script). Its script is run only then, so
  // reading the page costs no compiling of it.
  function Model() {
    model ??= new Promise((resolve) => {
      if (document.readyState === 'loading') document.addEventListener('DOMContentLoaded', resolve, { once: true });
      else resolve();
    }).then(() => {
      const script = document.createElement('script');
      script.textContent = byId('CalcScript').textContent;
      document.head.append(script);
      return Compile();
    }).then((wasm) => TarquenCalc({
      instantiateWasm(imports, receive) {
        WebAssembly.instantiate(wasm, imports).then((instance) => receive(instance, wasm), console.error);
        return {};
      },
    })).then((module) => {
      calc = Calls(module);
    });
    return model;
  }

  // Commands run one after another, each once the model is ready: a key pressed while a click
  // is still being shown waits for it, as the window's event queue makes it wait, and so does
  // a click made while the model is still being compiled. Form1 is busy meanwhile.
  function run(command) {
    ++pending;
    form.setAttribute('aria-busy', 'true');
    queue = queue.then(Model).then(command).catch((error) => console.error(error)).finally(() => {
      if (--pending === 0) form.removeAttribute('aria-busy');
    });
    return queue;
  }

  // The modal box; resolves once it is closed (OK, Enter, Space or Escape), with the focus
  // given back where it was.
  function ShowWarning(message) {
    byId('WarningText').textContent = message;
    const back = document.activeElement;
    return new Promise((resolve) => {
      box.addEventListener('close', () => {
        if (back instanceof HTMLElement) back.focus();
        resolve();
      }, { once: true });
      box.showModal();
      byId('WarningOk').focus();
    });
  }

  // A text longer than its box shows its beginning away from the focus, and all of it in the
  // box's tooltip.
  function ShowStart(field) {
    field.scrollLeft = 0;
    if (field.scrollWidth > field.clientWidth) field.title = field.value;
    else field.removeAttribute('title');
  }

  function SetText(field, text) {
    field.value = text;
    ShowStart(field);
  }

  // Draws the results in their cells without cutting them: a text too wide is drawn smaller,
  // down to the model's smallest size, and its tooltip repeats it in full. Every cell is
  // written before any is measured, so all are laid out once.
  function SetCaptions(texts, spoken) {
    results.forEach((label, i) => {
      label.textContent = texts[i];
      byId(`${label.id}Spoken`).textContent = spoken[i];
    });
    FitCaptions();
  }

  function FitCaptions() {
    for (const label of results) label.style.fontSize = '';
    const wide = results.filter((label) => label.scrollWidth > label.clientWidth);
    for (const label of results) {
      if (!wide.includes(label)) label.removeAttribute('title');
    }
    for (const label of wide) {
      let size = parseFloat(getComputedStyle(label).fontSize);
      while (size > smallestResult && label.scrollWidth > label.clientWidth) {
        size -= 1;
        label.style.fontSize = `${size}px`;
      }
      label.title = label.textContent;
    }
  }

  // An outcome as the model's Play shows it: each rejection's box, then its field's reset; the
  // results; the failure's box. The focus is moved first, so the boxes give it back there. It
  // scrolls nothing: a page that starts (or opens a link) on a phone shows its top, and a
  // button just clicked is on the screen already.
  async function Play(outcome) {
    byId(outcome.focus).focus({ preventScroll: true });
    for (const rejection of outcome.rejections) {
      await ShowWarning(rejection.message);
      SetText(byId(rejection.field), rejection.reset);
    }
    SetCaptions(outcome.results, outcome.results.map((text, i) => calc.spokenResult(results[i].id, text)));
    shown = outcome;
    if (outcome.failure) await ShowWarning(outcome.failure);
  }

  // After a calculation whose checks passed, the address's fragment carries its inputs; the
  // entry is replaced, so calculating adds nothing to the history. A link too long to send
  // carries none. Replacing it fires no hashchange.
  function WriteLink(outcome) {
    if (outcome.rejections.length) return;
    const address = new URL(window.location.href);
    address.hash = calc.linkFragment(outcome.calculated, regional());
    window.history.replaceState(window.history.state, '', address.href);
  }

  function Calculate() {
    const outcome = calc.click(fields.map((field) => field.value), regional());
    WriteLink(outcome);
    return Play(outcome);
  }

  // The address's fragment as the window's command line: the texts it names go into their
  // fields, the others get their start-up texts, and they are calculated as a click does. A
  // fragment the model does not read changes nothing.
  function ApplyLink() {
    const texts = calc.readLinkFragment(window.location.hash.slice(1), regional());
    if (!texts || form.hidden) return undefined;
    fields.forEach((field, i) => SetText(field, texts[i] ?? field.defaultValue));
    return Calculate();
  }

  // A page cannot close its tab: the window goes away and the page says so.
  function Exit() {
    form.hidden = true;
    ended.hidden = false;
    byId('Restart').focus();
  }

  // Resolves true once the text is on the clipboard.
  function ToClipboard(text) {
    const put = (event) => {
      event.clipboardData.setData('text/plain', text);
      event.preventDefault();
    };
    document.addEventListener('copy', put, { once: true, capture: true });
    if (document.execCommand('copy')) return Promise.resolve(true);
    document.removeEventListener('copy', put, { capture: true });
    if (!navigator.clipboard) return Promise.resolve(false);
    return navigator.clipboard.writeText(text).then(() => true, () => false);
  }

  function Copy() {
    ToClipboard(calc.resultsTable(shown.calculated, results.map((label) => label.textContent)));
  }

  // The address as it stands: the link of the last calculation that passed its checks.
  const copiedNote = byId('LinkCopied');
  let noteTimer = 0;
  function CopyLink() {
    return ToClipboard(window.location.href).then((copied) => {
      if (!copied) return;
      copiedNote.textContent = copiedNote.dataset.note;
      clearTimeout(noteTimer);
      noteTimer = setTimeout(() => { copiedNote.textContent = ''; }, 4000);
    });
  }

  // Starting (again) is a fresh start: the start-up texts and their results.
  function Load() {
    fields.forEach((field) => SetText(field, field.defaultValue));
    for (const label of tipped) label.title = calc.toolTip(label.id, regional());
    return Play(calc.load(regional()));
  }

  // The load step's outcome as the markup writer had the model compute it (it shows no box):
  // the fields already hold their start-up texts.
  function ShowStartUp({ outcome, spoken, toolTips }) {
    byId(outcome.focus).focus({ preventScroll: true });
    fields.forEach(ShowStart);
    for (const label of tipped) label.title = toolTips[label.id];
    SetCaptions(outcome.results, spoken);
    shown = outcome;
  }

  // Ctrl+P is not among them: it is the browser's own print, with its dialog and "save as PDF",
  // and the report is written as printing begins (below).
  const commands = { Calculate, Exit, Copy, CopyLink };
  const startUp = decided.startUp[regional()];

  for (const field of fields) {
    field.addEventListener('blur', () => ShowStart(field));
    field.addEventListener('keydown', (event) => {
      // The keypad's decimal key types the separator the calculation reads, whatever the
      // keyboard layout prints on it; with NumLock off it is Delete, and deletes.
      const types = [...event.key].length === 1;
      if (event.code !== 'NumpadDecimal' || !types || event.ctrlKey || event.altKey || event.metaKey) return;
      event.preventDefault();
      const usable = calc ? calc.usableSeparator(regional()) : startUp.separator;
      field.setRangeText(usable, field.selectionStart, field.selectionEnd, 'end');
    });
    field.addEventListener('paste', (event) => {
      const text = event.clipboardData?.getData('text/plain');
      if (!text) return;
      event.preventDefault();
      // Pasted before the model is ready, the text goes in once it is.
      const insert = () => {
        const line = calc.singleLine(text);
        if (document.activeElement !== field || !document.execCommand('insertText', false, line)) {
          field.setRangeText(line, field.selectionStart, field.selectionEnd, 'end');
        }
      };
      if (calc) insert();
      else run(insert);
    });
  }

  byId('Command1').addEventListener('click', () => run(Calculate));
  byId('Command2').addEventListener('click', () => run(Exit));
  byId('CopyLink').addEventListener('click', () => run(CopyLink));
  byId('WarningOk').addEventListener('click', () => box.close());
  byId('Restart').addEventListener('click', () => {
    ended.hidden = true;
    form.hidden = false;
    // A fresh start names no inputs in the address.
    const address = new URL(window.location.href);
    address.hash = '';
    window.history.replaceState(window.history.state, '', address.href);
    run(Load);
  });

  // A browser names a letter key by the character it types ("s", or "S" with Shift); the
  // model's chords name the letter in upper case after their modifiers.
  function Chord(event) {
    let letter = event.key;
    if (letter.length !== 1) return '';
    if (letter >= 'a' && letter <= 'z') letter = letter.toUpperCase();
    if (letter < 'A' || letter > 'Z') return '';
    return `${event.ctrlKey ? 'Ctrl+' : ''}${event.altKey ? 'Alt+' : ''}${event.shiftKey ? 'Shift+' : ''}${letter}`;
  }

  // A picture box shows the focus once a key has moved it, not at start-up or after a click.
  document.addEventListener('mousedown', () => form.classList.remove('keys'));
  document.addEventListener('keydown', (event) => {
    if (box.open || form.hidden || form.classList.contains('loading')) return;
    if (event.key === 'Tab' && !event.ctrlKey && !event.altKey) {
      form.classList.add('keys');
      // The focus goes round within the window, as in a dialog, among the controls shown.
      const shownChain = focusChain.filter((e) => e.getClientRects().length > 0);
      const first = shownChain[0];
      const last = shownChain[shownChain.length - 1];
      const outside = !form.contains(document.activeElement);
      const target = event.shiftKey
        ? (document.activeElement === first || outside ? last : null)
        : (document.activeElement === last || outside ? first : null);
      if (target) {
        event.preventDefault();
        target.focus();
      }
      return;
    }
    if (event.metaKey) return;
    const command = commands[decided.commands[Chord(event)]];
    if (command) {
      event.preventDefault();
      run(command);
    }
  });

  // Printed, the page is the report of the results on show (form/report.h), as the window
  // prints it: page.css shows it in Form1's place. It is written as printing begins, whatever
  // began it (Ctrl+P, the browser's menu, a script): the markup writer's markup with the
  // model's texts for the results on show, from the texts they stand for, as the copy is.
  // Before the model is ready the results on show are the start-up results, whose texts the
  // markup writer wrote. It is dated the day it is printed, with the model's text for the month.
  const report = byId('Report');
  window.addEventListener('beforeprint', () => {
    const values = calc && shown ? calc.reportValues(shown.calculated, shown.results, regional()) : startUp?.reportValues;
    if (!values) return;
    report.innerHTML = decided.report;
    for (const slot of report.querySelectorAll('[data-value]')) slot.textContent = values[slot.dataset.value];
    const today = new Date();
    byId('ReportDate').textContent = decided.dates[today.getMonth()]
      .replace('{year}', today.getFullYear()).replace('{day}', today.getDate());
  });

  // Narrower than the window (a phone), the style sheet lays Form1 out in one column. A window
  // whose scroll bar leaves less than Form1's width is scaled down to fit, never cut.
  const screenBox = byId('Screen');
  const column = window.matchMedia(form.dataset.phone);
  function Fit() {
    const scale = column.matches ? 1 : Math.min(1, document.documentElement.clientWidth / form.offsetWidth);
    form.style.transform = scale < 1 ? `scale(${scale})` : '';
    screenBox.style.width = column.matches ? '' : `${form.offsetWidth * scale}px`;
    screenBox.style.height = column.matches ? '' : `${form.offsetHeight * scale}px`;
  }
  window.addEventListener('resize', Fit);
  // The results' cells change size with the layout.
  column.addEventListener('change', () => {
    if (form.classList.contains('loading')) return;
    Fit();
    FitCaptions();
  });
  // A fragment changed while the page is open is applied as one it was opened with.
  window.addEventListener('hashchange', () => run(ApplyLink));

  // The stored captions ("Label11") stay hidden until the load step's results have replaced
  // them, and the results are measured in their cells once the embedded faces are ready. With
  // the results written at build time this happens as soon as the faces are, so Form1's first
  // frame shows every text; the model is compiled after that frame.
  const faces = Promise.allSettled([...document.fonts].map((face) => face.load()));
  const ready = () => {
    document.documentElement.dataset.ready = '';
  };
  // Opened with a fragment, the page starts as usual and then applies it, which needs the
  // model: Form1 is busy from the start.
  const linked = window.location.hash.length > 1;
  if (startUp) {
    const painted = faces.then(() => {
      form.classList.remove('loading');
      ShowStartUp(startUp);
      Fit();
      ready();
      return new Promise((resolve) => { requestAnimationFrame(() => setTimeout(resolve, 0)); });
    });
    if (linked) {
      queue = painted;
      run(ApplyLink);
    } else {
      painted.then(Model);
    }
  } else {
    run(() => faces.then(() => {
      form.classList.remove('loading');
      Fit();
      return Load();
    })).then(ready);
    if (linked) run(ApplyLink);
  }
})();
