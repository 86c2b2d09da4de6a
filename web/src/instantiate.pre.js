// The module's code is embedded as base64 (-sSINGLE_FILE). emscripten's own loader would
// first fetch() that data: URL, which a strict Content-Security-Policy refuses (connect-src
// names no data:); compiling the embedded bytes directly needs only 'wasm-unsafe-eval'.
Module['instantiateWasm'] = function (imports, receiveInstance) {
  WebAssembly.instantiate(getBinary(wasmBinaryFile), imports).then(function (output) {
    receiveInstance(output['instance'], output['module']);
  }, abort);
  return {};
};
