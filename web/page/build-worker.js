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

  // The generated text arrives as UTF-8 bytes (transferred, not copied) and is decoded
  // here once: a string posted from the worker would be copied on both sides.
  const decoder = new TextDecoder();
  function receive(result) {
    const decodeStarted = performance.now();
    result.text = decoder.decode(result.textBytes);
    delete result.textBytes;
    result.stagesMs = { ...result.stagesMs, decode: performance.now() - decodeStarted };
    return result;
  }

  function startWorker() {
    const source = self.CORVANE_MODULE_SOURCE + '\n' + self.CORVANE_WORKER_SOURCE;
    const url = URL.createObjectURL(new Blob([source], { type: 'text/javascript' }));
    worker = new Worker(url);
    URL.revokeObjectURL(url);
    workerReady = new Promise((resolve) => {
      worker.addEventListener('message', (event) => {
        if (event.data.ready) resolve(performance.now());
      });
    });
    worker.addEventListener('message', (event) => {
      const { id, result } = event.data;
      if (!pending.has(id)) return;
      pending.get(id)(receive(result));
      pending.delete(id);
      if (result.outcome === 'Crashed') startWorker();
    });
    return workerReady;
  }

  // One build: resolves to {outcome, text, messages}; outcome "Question" adds the
  // snippet of the variable dialog to answer before building again with one more answer.
  // With checkLastAnswer, the last answer is checked against the names the procedure
  // declares so far: outcome "NameRefused" carries the message.
  function build(sql, options, answers, checkLastAnswer = false) {
    return new Promise((resolve) => {
      const id = nextId++;
      pending.set(id, resolve);
      worker.postMessage({
        id, sql: String(sql), options: options || {}, answers: answers || [], checkLastAnswer,
      });
    });
  }

  return {
    // Starts the worker; resolves to the page's time (ms) when its module is ready.
    start: startWorker,
    build,
    terminate: () => worker.terminate(),
  };
})();
