// A table file computed off the page's thread by the model's engine (web/batch_api.cpp). The
// page starts this script as a worker from a Blob that holds the model's script before it, and
// hands it the model's compiled WebAssembly, the file, the regional separator and the texts of
// the results on show. The file is read as a stream and each chunk fed to the engine; each
// answer becomes a part of a Blob, which the browser may keep out of the worker's memory, so
// neither the table nor its results are ever whole here; the results go back only once whole.
// Messages back: {kind: 'progress', read, text}, {kind: 'done', blob, output, text} and
// {kind: 'failed', text} (text null: the page's own text for a run that stopped). The page ends
// the worker to cancel it.
'use strict';

onmessage = async ({ data: { wasm, file, separator, shown } }) => {
  const failed = (text) => postMessage({ kind: 'failed', text });
  const module = await TarquenCalc({
    instantiateWasm(imports, receive) {
      WebAssembly.instantiate(wasm, imports).then((instance) => receive(instance, wasm), () => failed(null));
      return {};
    },
  });
  const encoder = new TextEncoder();
  const decoder = new TextDecoder();

  // A call of the model with texts or bytes, each written into its memory behind an array of
  // (pointer, length) pairs, as the page's calls are; `read` takes the answer's bytes.
  const call = (name, read, ...args) => {
    const sizes = args.map((arg) => (typeof arg === 'string' ? 3 * arg.length : arg.length));
    const pairs = 8 * args.length;
    const at = module._tarquen_alloc(sizes.reduce((sum, size) => sum + size, pairs));
    try {
      let next = at + pairs;
      args.forEach((arg, i) => {
        let written = arg.length;
        if (typeof arg === 'string') ({ written } = encoder.encodeInto(arg, module.HEAPU8.subarray(next, next + sizes[i])));
        else module.HEAPU8.set(arg, next);
        module.HEAPU32.set([next, written], (at >> 2) + 2 * i);
        next += written;
      });
      const answer = module[`_tarquen_${name}`](at) >> 2;
      const [data, size] = module.HEAPU32.subarray(answer, answer + 2);
      return read(module.HEAPU8.subarray(data, data + size));
    } finally {
      module._tarquen_free(at);
    }
  };
  const json = (name, ...args) => call(name, (bytes) => JSON.parse(decoder.decode(bytes)), ...args);
  const bytes = (name, ...args) => call(name, (answer) => answer.slice(), ...args);

  const started = json('batchStart', file.name, String(file.size), separator, ...shown);
  if (!started) return failed(null);

  // The results so far: a Blob, and the parts not yet put into it.
  let results = new Blob([]);
  let parts = [];
  let held = 0;
  const keep = (part) => {
    if (part.length === 0) return;
    parts.push(part);
    held += part.length;
    if (held < (8 << 20)) return;
    results = new Blob([results, ...parts]);
    parts = [];
    held = 0;
  };

  const largest = 1 << 20;  // bytes handed to the model at once
  let lastShown = 0;
  let read = 0;
  const reader = file.stream().getReader();
  for (;;) {
    let chunk;
    try {
      chunk = await reader.read();
    } catch {
      return failed(json('batchReadFailed', file.name));
    }
    if (chunk.done) break;
    for (let at = 0; at < chunk.value.length; at += largest) {
      keep(bytes('batchFeed', chunk.value.subarray(at, at + largest)));
    }
    read += chunk.value.length;
    const now = performance.now();
    if (now - lastShown >= 100) {
      lastShown = now;
      const state = json('batchProgress');
      if (!state) return failed(null);
      // A header that cannot be used: the rest of the file is not read.
      if (state.problem !== null) break;
      postMessage({ kind: 'progress', read, text: state.text });
    }
  }
  keep(bytes('batchFinish'));
  const ended = json('batchEnd');
  if (!ended) return failed(null);
  if (ended.problem !== null) return failed(ended.text);
  // The type a browser knows the file's extension by; it names the file as offered.
  const types = { csv: 'text/csv', tsv: 'text/tab-separated-values', txt: 'text/plain' };
  const type = types[started.output.split('.').pop().toLowerCase()] ?? '';
  return postMessage({ kind: 'done', blob: new Blob([results, ...parts], { type }), output: started.output, text: ended.text });
};
