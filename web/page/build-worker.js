// The page's build worker: the generator runs off the main thread, so the page keeps
// answering while a large query builds. The worker is made from the module's loader and
// the worker's code, which corvane-worker.js holds as text (a page opened from disk
// cannot fetch a worker script).
'use strict';
window.CorvaneWorker = (() => {
  let worker = null;
  let workerReady = null;
  let nextId = 1;
  const pending = new Map();

  // The generated text arrives as UTF-8 bytes, transferred rather than copied (a string
  // posted from the worker would be copied on both sides), and is decoded here. A large
  // text is decoded a slice at a time, so that the page answers in between; the slices'
  // strings are joined without a copy (the engine keeps them as one string made of
  // parts, and makes it one piece when its characters are first read one by one).
  const kDecodeSlice = 4 << 20;
  const { pause } = window.CorvaneForms;
  async function decodeText(bytes) {
    const decoder = new TextDecoder();
    if (bytes.length <= kDecodeSlice) return decoder.decode(bytes);
    let text = '';
    for (let at = 0; at < bytes.length; at += kDecodeSlice) {
      // A character split between two slices is decoded with the second.
      text += decoder.decode(bytes.subarray(at, at + kDecodeSlice), { stream: true });
      await pause();
    }
    return text + decoder.decode();
  }
  // Results are handed on in the order the builds were asked for.
  let decoding = Promise.resolve();
  function receive(result) {
    decoding = decoding.then(async () => {
      const decodeStarted = performance.now();
      result.text = await decodeText(result.textBytes);
      delete result.textBytes;
      result.stagesMs = { ...result.stagesMs, decode: performance.now() - decodeStarted };
      return result;
    });
    return decoding;
  }

  function startWorker() {
    const source = self.CORVANE_MODULE_SOURCE + '\n' + self.CORVANE_WORKER_SOURCE;
    const url = URL.createObjectURL(new Blob([source], { type: 'text/javascript' }));
    workerReady = new Promise((resolve, reject) => {
      worker = new Worker(url);
      URL.revokeObjectURL(url);
      worker.addEventListener('message', (event) => {
        if (event.data.ready) resolve(performance.now());
        if (event.data.failed) reject(new Error(event.data.failed));
      });
      // A worker the host does not let run never says it is ready.
      worker.addEventListener('error', (event) => {
        reject(new Error(event.message || 'the build worker could not run'));
      });
    });
    worker.addEventListener('message', async (event) => {
      const { id, result } = event.data;
      if (!pending.has(id)) return;
      const resolve = pending.get(id);
      pending.delete(id);
      resolve(await receive(result));
      if (result.outcome === 'Crashed') startWorker();
    });
    return workerReady;
  }

  function post(message) {
    return new Promise((resolve) => {
      const id = nextId++;
      pending.set(id, resolve);
      worker.postMessage({ id, ...message });
    });
  }
  let nextBuild = 1;
  // One build: resolves to {outcome, text, messages}, given `answers` for its questions
  // in order; outcome "Question" adds the snippet of the variable dialog to ask next.
  // With `keep` such a build waits for the answer (answer below); without, it has ended.
  function build(sql, options, answers, keep = false) {
    const number = nextBuild++;
    return post({
      build: number, sql: String(sql), options: options || {}, answers: answers || [], keep,
    }).then((result) => ({ ...result, build: number }));
  }
  // Answers the question kept build `number` asked: resolves to its next question or its
  // result. With `checked`, the answer is checked against the names the procedure
  // declares so far: outcome "NameRefused" carries the message, and the question stays.
  function answer(number, given, checked = false) {
    return post({ build: number, answer: given, checked })
      .then((result) => ({ ...result, build: number }));
  }

  return {
    // Starts the worker; resolves to the page's time (ms) when its module is ready.
    start: startWorker,
    build,
    answer,
    terminate: () => worker.terminate(),
  };
})();
