// The build worker: runs the generator's builds off the page's main thread, one at a
// time, in the order they were asked for. The module's loader (CorvaneModule) is put in
// front of this text when the worker is made.
'use strict';
const moduleReady = CorvaneModule();
const encoder = new TextEncoder();

// Thrown when the module's heap has no room for the SQL text.
class NoRoomForSql extends Error {}

// Writes `sql` as UTF-8 straight onto the module's heap (no copy of the text in
// between); returns [address, byte length]. The caller frees the block. Most SQL is
// ASCII, so the first block allows a little over one byte a UTF-16 unit; a text that
// does not fit has the rest written into a block with the most it can need (three
// bytes a unit).
function copyIn(corvane, sql) {
  let capacity = sql.length + (sql.length >> 3) + 1;
  let address = corvane._malloc(capacity);
  if (!address) throw new NoRoomForSql();
  let { read, written } = encoder.encodeInto(sql, corvane.HEAPU8.subarray(address, address + capacity));
  if (read < sql.length) {
    capacity = written + (sql.length - read) * 3 + 1;
    const moved = corvane._realloc(address, capacity);
    if (!moved) {
      corvane._free(address);
      throw new NoRoomForSql();
    }
    address = moved;
    // encodeInto stops before a character that does not fit, never inside one.
    written += encoder.encodeInto(sql.substring(read),
      corvane.HEAPU8.subarray(address + written, address + capacity)).written;
  }
  return [address, written];
}

// Hands a result's text on: textBytes views the generated UTF-8 text on the heap until
// the next build; its copy goes to the page, which decodes it (a string would be copied
// twice on the way).
function handedOver(result) {
  result.textBytes = result.textBytes.slice();
  return result;
}

// Starts build `build` and feeds it `answers`: {outcome, textBytes, messages, ...} with
// the generated text as UTF-8, or outcome "Question" when the answers run out (with
// `keep` the build then waits for its answers). The result carries the time each stage
// took (ms), for measurements.
function start(corvane, { build, sql, options, answers, keep }) {
  const started = performance.now();
  let address;
  let length;
  try {
    [address, length] = copyIn(corvane, sql);
  } catch (error) {
    if (!(error instanceof NoRoomForSql)) throw error;
    return {
      outcome: 'Failed', textBytes: new Uint8Array(0),
      messages: [`Out of memory while handing over an SQL text of ${sql.length} characters.`],
    };
  }
  const copied = performance.now();
  // The build owns the SQL's block from here on, and frees it when it ends.
  const result = corvane.buildStart(build, address, length, options, answers, Boolean(keep));
  const built = performance.now();
  handedOver(result);
  result.stagesMs = { copyIn: copied - started, generator: built - copied, copyOut: performance.now() - built };
  return result;
}

// Answers the question build `build` waits on: its next question, its result, or
// outcome "NameRefused" (with `checked`, a name the procedure cannot declare).
function answer(corvane, { build, answer: given, checked }) {
  return handedOver(corvane.buildAnswer(build, given, Boolean(checked)));
}

self.onmessage = async (event) => {
  const { id } = event.data;
  const corvane = await moduleReady;
  const started = performance.now();
  let result;
  try {
    result = event.data.answer ? answer(corvane, event.data) : start(corvane, event.data);
  } catch (error) {
    // Only an abort of the module itself lands here; the page makes a new worker.
    result = { outcome: 'Crashed', textBytes: new Uint8Array(0), messages: [String(error && error.message || error)] };
  }
  result.buildMs = performance.now() - started;
  self.postMessage({ id, result }, [result.textBytes.buffer]);
};
// A new module starts on code compiled for a quick start; the engine compiles the
// functions that run a while again, optimised, in the background. A few builds of a
// small query as soon as the module is ready get the generator's hot paths there
// before the first build the page asks for (which would otherwise run two to four
// times slower).
const kWarmUpSql = 'SELECT [Orders].[OrderID], Orders.Amount, "Text" AS Label\r\n' +
  "FROM Orders -- comment\r\nWHERE Amount > 10 AND Name = 'x';\r\n";
function warmUp(corvane) {
  const sql = kWarmUpSql.repeat(1000);
  for (let i = 0; i < 5; ++i) start(corvane, { build: -1 - i, sql, options: {}, answers: [] });
}

self.postMessage({ id: 0, loaded: true });
moduleReady.then((corvane) => {
  self.postMessage({ id: 0, ready: true });
  warmUp(corvane);
}, (error) => {
  self.postMessage({ id: 0, failed: String(error && error.message || error) });
});
