// The build worker: runs the generator's builds off the page's main thread, one at a
// time, in the order they were asked for. The module's loader (CorvaneModule) is put in
// front of this text when the worker is made.
'use strict';
const moduleReady = CorvaneModule();
const encoder = new TextEncoder();
const decoder = new TextDecoder();

self.onmessage = async (event) => {
  const { id, sql, options, answers, checkLastAnswer } = event.data;
  const corvane = await moduleReady;
  const started = performance.now();
  let result;
  try {
    // The text goes onto the module's heap as UTF-8 bytes and comes back the same way.
    const bytes = encoder.encode(sql);
    const address = corvane._malloc(bytes.length + 1);
    try {
      corvane.HEAPU8.set(bytes, address);
      result = corvane.buildBytes(address, bytes.length, options, answers, Boolean(checkLastAnswer));
    } finally {
      corvane._free(address);
    }
    result.text = decoder.decode(result.textBytes);
    delete result.textBytes;
  } catch (error) {
    // Only an abort of the module itself lands here; the page makes a new worker.
    result = { outcome: 'Crashed', text: '', messages: [String(error && error.message || error)] };
  }
  result.buildMs = performance.now() - started;
  self.postMessage({ id, result });
};
self.postMessage({ id: 0, loaded: true });
moduleReady.then(() => self.postMessage({ id: 0, ready: true }));
