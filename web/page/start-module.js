// Starts the rules model's module on the page's main thread. Its loader is text that
// corvane-worker.js holds (the worker is made from the same text); it runs as a script
// of a blob: URL, since the page's Content-Security-Policy allows no eval.
'use strict';
window.CorvaneStartModule = () => new Promise((resolve, reject) => {
  const url = URL.createObjectURL(new Blob([self.CORVANE_MODULE_SOURCE], { type: 'text/javascript' }));
  const script = document.createElement('script');
  script.src = url;
  script.addEventListener('load', () => {
    URL.revokeObjectURL(url);
    script.remove();
    resolve(window.CorvaneModule());
  });
  script.addEventListener('error', () => {
    URL.revokeObjectURL(url);
    reject(new Error('the module\'s loader could not run'));
  });
  document.head.append(script);
});
