// Form1 in the page. The form model (TarquenCalc, from calc_api.cpp) decides what every command
// comes to and answers with its steps in order; this script does each step as a browser does
// it, and keeps only what a browser makes different: the modal box, the focus going round
// with Tab, a result fitted into its cell, the keypad's decimal key, paste and copy through the
// clipboard, the address, print, which arrangement the style sheet shows, scrolling a control
// into view, the share sheet, the service worker of a served page, and loading the model itself.
//
// The start-up results need no WebAssembly: the markup writer ran the model's load step at
// build time for the comma and the point, so the page plays that outcome as soon as its faces
// are ready and compiles the model in the background once it is on screen. A command given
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
  const smallestResult = Number(form.dataset.smallestResult);
  // The style sheet shows the window where it fits at a readable size and the column elsewhere
  // (the markup writer's query, from the model's rule); the model's answers follow it.
  const column = window.matchMedia(form.dataset.phone);
  const arrangement = () => (column.matches ? 'Column' : 'Window');
  // What the model decided at build time: the command of each key chord, the load step's
  // outcome by decimal separator, where Tab and Enter go in each arrangement, what the link
  // button becomes with a share sheet, the printed report's markup and dates.
  const decided = JSON.parse(byId('Decided').textContent);
  let calc = null;
  let model = null;  // the model's module, once asked for
  let queue = Promise.resolve();
  let pending = 0;

  // The decimal separator of the browser's language, as the regional setting the model reads;
  // read afresh for every command.
  function regional() {
    const part = new Intl.NumberFormat().formatToParts(1.5).find((p) => p.type === 'decimal');
    return part ? part.value : '';
  }
  const startUp = decided.startUp[regional()];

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
      click: (typed, separator, shown) => call('click', ...typed, separator, shown),
      exit: () => call('exit'),
      restart: (separator) => call('restart', separator),
      followLink: (fragment, separator, shown) => call('followLink', fragment, separator, shown),
      copy: () => call('copy'),
      reportValues: (client, separator) => call('reportValues', ...client, separator),
      clientTexts: (remembered, inputs) => call('clientTexts', ...remembered, ...inputs),
      usableSeparator: (separator) => call('usableSeparator', separator),
      singleLine: (typed) => call('singleLine', typed),
      shown: () => call('shown'),
    };
  }

  // The model, compiled and started once, when first asked for (after the whole page has been
  // read: its script and WebAssembly come after this script). Its script is run only then, so
  // reading the page costs no compiling of it. It runs the load step at once: the outcome the
  // page shows first, which the markup writer's start-up outcome may already have shown.
  let loaded = null;
  let compiled = null;  // the model's WebAssembly, which a table's worker runs too
  function Model() {
    model ??= new Promise((resolve) => {
      if (document.readyState === 'loading') document.addEventListener('DOMContentLoaded', resolve, { once: true });
      else resolve();
    }).then(() => {
      const script = document.createElement('script');
      script.textContent = byId('CalcScript').textContent;
      document.head.append(script);
      return Compile();
    }).then((wasm) => {
      compiled = wasm;
      return TarquenCalc({
        instantiateWasm(imports, receive) {
          WebAssembly.instantiate(wasm, imports).then((instance) => receive(instance, wasm), console.error);
          return {};
        },
      });
    }).then((module) => {
      calc = Calls(module);
      loaded = calc.load(regional());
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

  // The controls a show step marked for the box that follows it (a rejected field and its label).
  let marked = [];

  // The modal box; resolves once it is closed (OK, Enter, Space or Escape), with the focus
  // given back where it was and the marks gone. Over marked controls it stands in the half of
  // the screen they leave free (phone.css places it there).
  function ShowWarning(message) {
    byId('WarningText').textContent = message;
    const back = document.activeElement;
    box.classList.remove('high', 'low');
    if (marked.length) {
      const shown = marked.map((e) => e.getBoundingClientRect());
      const middle = (Math.min(...shown.map((b) => b.top)) + Math.max(...shown.map((b) => b.bottom))) / 2;
      box.classList.add(middle > window.innerHeight / 2 ? 'high' : 'low');
    }
    return new Promise((resolve) => {
      box.addEventListener('close', () => {
        for (const e of marked) {
          e.classList.remove('marked');
          e.removeAttribute('aria-invalid');
        }
        marked = [];
        screenBox.style.paddingBottom = '';
        if (back instanceof HTMLElement) back.focus();
        resolve();
      }, { once: true });
      box.showModal();
      byId('WarningOk').focus();
    });
  }

  // Brings controls into view together where they are not all on the screen: the first at its
  // top, below a margin of half a line. Controls marked for a box go to the top even when on the
  // screen, so the box has the rest of it; near the foot of the page, room is made below Form1
  // until the box is closed.
  const screenBox = byId('Screen');
  function BringIntoView(elements, toTop) {
    const shown = elements.map((e) => e.getBoundingClientRect());
    const top = Math.min(...shown.map((b) => b.top));
    const bottom = Math.max(...shown.map((b) => b.bottom));
    if (!toTop && top >= 0 && bottom <= window.innerHeight) return;
    const margin = parseFloat(getComputedStyle(document.documentElement).fontSize) / 2;
    const scroll = window.scrollY + top - margin;
    const room = scroll - (document.documentElement.scrollHeight - window.innerHeight);
    if (toTop && room > 0) screenBox.style.paddingBottom = `${room}px`;
    window.scrollTo({ top: scroll, behavior: 'instant' });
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

  // Each kind of step as the page does it. The focus moves without scrolling: a page that
  // starts (or opens a link) on a phone shows its top, and a button just clicked is on the
  // screen already.
  const steps = {
    begin() {
      ended.hidden = true;
      form.hidden = false;
    },
    fill({ texts }) {
      fields.forEach((field, i) => SetText(field, texts[i]));
    },
    focus({ target }) {
      byId(target).focus({ preventScroll: true });
    },
    box({ message }) {
      return ShowWarning(message);
    },
    reset({ field, text }) {
      SetText(byId(field), text);
    },
    results({ texts, spoken }) {
      results.forEach((label, i) => {
        label.textContent = texts[i];
        byId(`${label.id}Spoken`).textContent = spoken[i];
      });
      FitCaptions();
    },
    toolTips({ texts }) {
      for (const [id, tip] of Object.entries(texts)) byId(id).title = tip;
    },
    // The entry is replaced, so calculating adds nothing to the history; replacing it fires no
    // hashchange.
    link({ fragment }) {
      const address = new URL(window.location.href);
      address.hash = fragment;
      window.history.replaceState(window.history.state, '', address.href);
    },
    // A page cannot close its tab: the window goes away and the page says so.
    end() {
      form.hidden = true;
      ended.hidden = false;
    },
    show({ controls, marked: marking }) {
      const elements = controls.map(byId);
      BringIntoView(elements, marking);
      if (!marking) return;
      marked = elements;
      for (const e of elements) {
        e.classList.add('marked');
        if (e.tagName === 'INPUT') e.setAttribute('aria-invalid', 'true');
      }
    },
    // Said, unseen, by the live region that also says the link is copied.
    announce({ text }) {
      clearTimeout(noteTimer);
      copiedNote.classList.add('unseen');
      copiedNote.textContent = text;
    },
  };

  async function Play(outcome) {
    for (const step of outcome?.steps ?? []) await steps[step.kind](step);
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

  // The address as it stands: the link of the last calculation that passed its checks.
  const copiedNote = byId('LinkCopied');
  let noteTimer = 0;
  function CopyLink() {
    return ToClipboard(window.location.href).then((copied) => {
      if (!copied) return;
      copiedNote.classList.remove('unseen');
      copiedNote.textContent = copiedNote.dataset.note;
      clearTimeout(noteTimer);
      noteTimer = setTimeout(() => { copiedNote.textContent = ''; }, 4000);
    });
  }

  // The phone's share sheet with the link; where it fails, though not where the user closed it,
  // the link goes to the clipboard instead.
  function ShareLink() {
    if (typeof navigator.share !== 'function') return CopyLink();
    return navigator.share({ title: document.title, url: window.location.href })
      .catch((error) => (error?.name === 'AbortError' ? undefined : CopyLink()));
  }

  // The address's fragment as the window's command line.
  const FollowLink = () => Play(calc.followLink(window.location.hash.slice(1), regional(), arrangement()));

  // What each command does. Print (Ctrl+P, the column's button) asks whom the report is for and
  // then hands over to the browser's own print, with its dialog and "save as PDF"; the report
  // is written as printing begins, whatever began it (below).
  const commands = {
    Calculate: () => Play(calc.click(fields.map((field) => field.value), regional(), arrangement())),
    Exit: () => Play(calc.exit()),
    Restart: () => Play(calc.restart(regional())),
    Copy: () => ToClipboard(calc.copy()),
    CopyLink,
    ShareLink,
    Print: () => PrintReport(),
  };

  for (const field of fields) {
    field.addEventListener('blur', () => ShowStart(field));
    field.addEventListener('keydown', (event) => {
      // Enter as the model has it in the arrangement on show: to the next field, or a command.
      if (event.key === 'Enter' && !event.isComposing && !event.shiftKey && !event.ctrlKey && !event.altKey && !event.metaKey) {
        const enter = decided.enter[arrangement()][field.id];
        if (!enter) return;
        event.preventDefault();
        // Scrolled at once, not as a browser may glide to a focused field, so a calculation
        // started right after brings its results into view undisturbed.
        if (enter.next) {
          byId(enter.next).focus({ preventScroll: true });
          BringIntoView([byId(enter.next)], false);
        } else {
          run(commands[enter.command]);
        }
        return;
      }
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

  for (const button of document.querySelectorAll('button[data-command]')) {
    button.addEventListener('click', () => run(commands[button.dataset.command]));
  }
  byId('WarningOk').addEventListener('click', () => box.close());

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
    if (box.open || clientDialog.open || form.hidden || form.classList.contains('loading')) return;
    if (event.key === 'Tab' && !event.ctrlKey && !event.altKey) {
      form.classList.add('keys');
      // The focus goes round within the window, as in a dialog, where the model says.
      const tab = decided.tab[arrangement()];
      const direction = event.shiftKey ? 'previous' : 'next';
      const active = document.activeElement;
      const target = form.contains(active) ? tab[direction][active.id] : tab.into[direction];
      if (target) {
        event.preventDefault();
        byId(target).focus();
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
  // model's texts for the results on show, its client texts' block and its chart; the
  // document is titled as the report is while it prints. Before the model is ready the results
  // on show are the start-up results, whose texts the markup writer wrote. It is dated the day
  // it is printed, with the model's text for the month. Its client texts are those the report's
  // dialog would offer (below); before the model is ready it has none.
  const report = byId('Report');
  let pageTitle = null;
  window.addEventListener('beforeprint', () => {
    const filled = calc ? calc.reportValues(OfferedClientTexts().texts, regional()) : startUp?.reportValues;
    if (!filled) return;
    report.innerHTML = decided.report;
    for (const slot of report.querySelectorAll('[data-value]')) slot.textContent = filled.values[slot.dataset.value];
    report.querySelector('[data-client]').innerHTML = filled.client;
    report.querySelector('[data-chart]').innerHTML = filled.chart;
    const today = new Date();
    const date = decided.dates[today.getMonth()].replace('{year}', today.getFullYear()).replace('{day}', today.getDate());
    for (const slot of report.querySelectorAll('[data-date]')) slot.textContent = date;
    pageTitle ??= document.title;
    document.title = filled.title;
  });
  window.addEventListener('afterprint', () => {
    if (pageTitle === null) return;
    document.title = pageTitle;
    pageTitle = null;
  });

  // ---- The report's dialog (form/report.h): who the report is for, asked by Print before the
  // browser's print. Its texts are remembered for the next print and the next visit, with the
  // inputs they were given for, in the browser's storage where the page may use it (else while
  // the page is open); the model decides which of them the next report is offered (a new
  // calculation clears the client and the site). The browser's own print (its menu, Ctrl+P
  // while a box is open) prints what the dialog would offer.
  const clientDialog = byId('ClientDialog');
  const clientBoxes = [...clientDialog.querySelectorAll('[data-client-text]')];
  const storageKey = 'tarquen.report';
  let rememberedHere = null;

  function Remembered() {
    let stored = rememberedHere;
    try {
      stored = JSON.parse(window.localStorage.getItem(storageKey)) ?? stored;
    } catch {
      // No storage, or what it holds is not ours: what this page was given, if anything.
    }
    const list = (value, length) => Array.from({ length }, (_, i) => (Array.isArray(value) && typeof value[i] === 'string' ? value[i] : ''));
    return { texts: list(stored?.texts, clientBoxes.length), inputs: list(stored?.inputs, fields.length) };
  }

  function Remember(remembered) {
    rememberedHere = remembered;
    try {
      window.localStorage.setItem(storageKey, JSON.stringify(remembered));
    } catch {
      // Not kept beyond this page.
    }
  }

  // The texts offered for the results on show, and the inputs to remember new ones with.
  function OfferedClientTexts() {
    const { texts, inputs } = Remembered();
    return calc.clientTexts(texts, inputs);
  }

  // Resolves with the texts given once the dialog is closed by its continue button, null by
  // its cancel button or Escape; the focus goes back where it was.
  function AskClientTexts() {
    const offered = OfferedClientTexts();
    clientBoxes.forEach((textBox, i) => { textBox.value = offered.texts[i]; });
    const back = document.activeElement;
    return new Promise((resolve) => {
      clientDialog.addEventListener('close', () => {
        if (back instanceof HTMLElement) back.focus({ preventScroll: true });
        const given = clientDialog.returnValue === 'continue';
        resolve(given ? { texts: clientBoxes.map((textBox) => textBox.value), inputs: offered.inputs } : null);
      }, { once: true });
      clientDialog.returnValue = '';
      clientDialog.showModal();
      clientBoxes[0].focus();
    });
  }

  async function PrintReport() {
    const given = await AskClientTexts();
    if (!given) return;
    Remember(given);
    window.print();
  }

  const goOn = () => clientDialog.close('continue');
  byId('ClientContinue').addEventListener('click', goOn);
  byId('ClientCancel').addEventListener('click', () => clientDialog.close());
  // The dialog's keys: Enter in a one-line box and the print chord go on, Alt and a label's
  // letter reaches its box (Alt+T goes on), Tab goes round; Escape is the dialog's own cancel.
  // A key taken here goes no further: the page's own chords do not reach Form1 under the dialog.
  clientDialog.addEventListener('keydown', (event) => {
    const chord = Chord(event);
    const onLine = event.key === 'Enter' && event.target instanceof HTMLInputElement && !event.altKey && !event.ctrlKey;
    const target = chord.startsWith('Alt+') ? clientDialog.querySelector(`[aria-keyshortcuts="${chord}"]`) : null;
    if (onLine || decided.commands[chord] === 'Print' || target) {
      event.preventDefault();
      event.stopPropagation();
      if (target && !(target instanceof HTMLButtonElement)) target.focus();
      else goOn();
      return;
    }
    if (event.key === 'Tab' && !event.ctrlKey && !event.altKey) {
      const stops = [...clientBoxes, byId('ClientContinue'), byId('ClientCancel')];
      const [first, last] = event.shiftKey ? [stops.at(-1), stops[0]] : [stops[0], stops.at(-1)];
      if (document.activeElement === last) {
        event.preventDefault();
        first.focus();
      }
    }
  });

  // ---- Tables: a table file computed by the model's engine off the page's thread
  // (form/batch_file.h, web/batch_worker.js). A file chosen with the file chooser (Ctrl+O, the
  // model's chord, or the column's button: the page has no menus) or dropped on the page runs
  // in a worker started from the model's own script and WebAssembly, under a box with the
  // model's progress text and a bar; its cancel button or Escape ends the worker. Only once the
  // results are whole does the box offer them, as a download under the model's name; closing
  // the box drops them. The cells are read and the results written with the browser's
  // separator, as typed texts are, and the fields a table lacks take the texts of the results
  // on show.
  function Tables() {
    const chooser = byId('BatchFile');
    const runBox = byId('BatchBox');
    const text = byId('BatchText');
    const bar = byId('BatchProgress');
    const [save, close, cancel] = ['BatchSave', 'BatchClose', 'BatchCancel'].map(byId);
    let workerUrl = null;
    let worker = null;
    let results = null;  // the results offered: their object URL and name
    let back = null;

    const Idle = () => !runBox.open && !box.open && !clientDialog.open && !form.hidden && !form.classList.contains('loading');
    function Stop() {
      worker?.terminate();
      worker = null;
      if (results) URL.revokeObjectURL(results.url);
      results = null;
    }
    // The box's buttons for a run going on, or one that has ended (with results to save or not).
    function Buttons(ended, saved) {
      cancel.hidden = ended;
      close.hidden = !ended;
      save.hidden = !saved;
      (saved ? save : ended ? close : cancel).focus();
    }
    function Ended(message) {
      worker?.terminate();
      worker = null;
      text.textContent = message ?? runBox.dataset.stopped;
      Buttons(true, results !== null);
    }
    function Answer({ data }) {
      if (data.kind === 'progress') {
        bar.value = data.read;
        text.textContent = data.text;
      } else if (data.kind === 'done') {
        bar.value = bar.max;
        results = { url: URL.createObjectURL(data.blob), name: data.output };
        Ended(data.text);
      } else {
        Ended(data.text);
      }
    }
    function Start(file) {
      if (!Idle()) return;
      back = document.activeElement;
      text.textContent = file.name;
      bar.max = Math.max(file.size, 1);
      bar.value = 0;
      runBox.showModal();
      Buttons(false, false);
      // The texts on show and the compiled WebAssembly are the model's: once it is ready.
      run(() => {
        if (!runBox.open || worker) return;
        workerUrl ??= URL.createObjectURL(new Blob([byId('CalcScript').textContent, ';\n', byId('BatchWorker').textContent],
          { type: 'text/javascript' }));
        try {
          worker = new Worker(workerUrl);
        } catch {
          Ended(null);
          return;
        }
        worker.onmessage = Answer;
        worker.onerror = () => Ended(null);
        worker.postMessage({ wasm: compiled, file, separator: regional(), shown: calc.shown() });
      });
    }

    runBox.addEventListener('close', () => {
      Stop();
      if (back instanceof HTMLElement) back.focus({ preventScroll: true });
    });
    // Keys in the box are the box's: Tab goes round its buttons, not Form1's chain.
    runBox.addEventListener('keydown', (event) => event.stopPropagation());
    cancel.addEventListener('click', () => runBox.close());
    close.addEventListener('click', () => runBox.close());
    save.addEventListener('click', () => {
      const link = document.createElement('a');
      link.href = results.url;
      link.download = results.name;
      link.click();
    });
    chooser.addEventListener('change', () => {
      const [file] = chooser.files;
      chooser.value = '';
      if (file) Start(file);
    });
    // The file chooser opens only in the user's own event, so the chord and the button open it
    // at once rather than after the commands before them.
    const Choose = () => {
      if (Idle()) chooser.click();
    };
    byId('Batch').addEventListener('click', Choose);
    document.addEventListener('keydown', (event) => {
      if (decided.commands[Chord(event)] !== 'Batch' || event.metaKey) return;
      event.preventDefault();
      Choose();
    });
    // A file dropped anywhere on the page is taken (the first, if several); dropped elsewhere
    // the browser would leave the page to show it.
    const carriesFiles = (event) => event.dataTransfer?.types.includes('Files');
    document.addEventListener('dragover', (event) => {
      if (!carriesFiles(event)) return;
      event.preventDefault();
      event.dataTransfer.dropEffect = Idle() ? 'copy' : 'none';
    });
    document.addEventListener('drop', (event) => {
      if (!carriesFiles(event)) return;
      event.preventDefault();
      const [file] = event.dataTransfer.files;
      if (file) Start(file);
    });
  }
  Tables();
  // ---- End of tables.

  // A window whose scroll bar leaves less than Form1's width is scaled down to fit, never cut.
  function Fit() {
    const scale = column.matches ? 1 : Math.min(1, document.documentElement.clientWidth / form.offsetWidth);
    form.style.transform = scale < 1 ? `scale(${scale})` : '';
    screenBox.style.width = column.matches ? '' : `${form.offsetWidth * scale}px`;
    screenBox.style.height = column.matches ? '' : `${form.offsetHeight * scale}px`;
  }
  // The results' cells change size with the layout, which follows the screen's width.
  window.addEventListener('resize', () => {
    if (form.classList.contains('loading')) return;
    Fit();
    FitCaptions();
  });
  column.addEventListener('change', () => {
    Arrange();
    if (form.classList.contains('loading')) return;
    Fit();
    FitCaptions();
  });

  // The label a phone's keyboard shows on its Enter key in each field, as Enter acts there.
  function Arrange() {
    const enter = decided.enter[arrangement()];
    for (const field of fields) {
      const hint = enter[field.id]?.hint;
      if (hint) field.enterKeyHint = hint;
      else field.removeAttribute('enterkeyhint');
    }
  }
  Arrange();

  // Where the browser has a share sheet (a phone), the link button hands the link to it; the
  // chord still copies it.
  const linkButton = byId('CopyLink');
  if (typeof navigator.share === 'function') {
    linkButton.textContent = decided.share.text;
    linkButton.dataset.command = decided.share.command;
    linkButton.removeAttribute('aria-keyshortcuts');
  }

  // Served from its folder over HTTP(S), the page registers the service worker its head names,
  // which keeps it for use offline; opened from disk it names none.
  const worker = document.querySelector('meta[name="service-worker"]')?.content;
  if (worker && 'serviceWorker' in navigator && /^https?:$/.test(window.location.protocol)) {
    window.addEventListener('load', () => {
      navigator.serviceWorker.register(worker).catch((error) => console.warn(error));
    }, { once: true });
  }
  // A fragment changed while the page is open is applied as one it was opened with.
  window.addEventListener('hashchange', () => run(FollowLink));

  // The stored captions ("Label11") stay hidden until the load step's results have replaced
  // them, and the results are measured in their cells once the embedded faces are ready. With
  // the results written at build time this happens as soon as the faces are, so Form1's first
  // frame shows every text; the model is compiled after that frame.
  const faces = Promise.allSettled([...document.fonts].map((face) => face.load()));
  const ready = () => {
    document.documentElement.dataset.ready = '';
  };
  // Opened with a fragment, the page starts as usual and then follows it, which needs the
  // model: Form1 is busy from the start.
  const linked = window.location.hash.length > 1;
  if (startUp) {
    const painted = faces.then(() => {
      form.classList.remove('loading');
      return Play(startUp.outcome);
    }).then(() => {
      Fit();
      ready();
      return new Promise((resolve) => { requestAnimationFrame(() => setTimeout(resolve, 0)); });
    });
    if (linked) {
      queue = painted;
      run(FollowLink);
    } else {
      painted.then(Model);
    }
  } else {
    run(() => faces.then(() => {
      form.classList.remove('loading');
      Fit();
      return Play(loaded);
    })).then(ready);
    if (linked) run(FollowLink);
  }
})();
