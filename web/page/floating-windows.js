// The page's floating windows behave as windows: each opens inside the viewport (in its
// middle the first time; a modeless one where it was left afterwards), moves by its
// title bar, scrolls its controls when the viewport is smaller than it (at 200 % zoom or
// 800 x 600 its title bar and close box stay in sight), and gives the focus back to
// what opened it.
'use strict';
(() => {
  const windows = [...document.querySelectorAll('.window.floating')];
  // How much of a window dragged aside stays in the viewport, so it can be taken back.
  const kKeptInSight = 40;

  const clamp = (value, low, high) => Math.min(Math.max(value, low), Math.max(low, high));
  function moveTo(window, left, top) {
    window.style.left = `${Math.round(left)}px`;
    window.style.top = `${Math.round(top)}px`;
  }
  // Wholly inside the viewport when it fits; else its title bar's left end in sight.
  function keepInside(window) {
    const box = window.getBoundingClientRect();
    moveTo(window, clamp(box.left, 0, innerWidth - box.width), clamp(box.top, 0, innerHeight - box.height));
  }
  // A modal box is asked anew each time: it opens in the middle.
  function place(window) {
    if (window.dataset.placed !== 'true' || window.classList.contains('modal')) {
      window.dataset.placed = 'true';
      const box = window.getBoundingClientRect();
      moveTo(window, (innerWidth - box.width) / 2, (innerHeight - box.height) / 2);
    }
    keepInside(window);
  }

  // ---- Moving by the title bar -------------------------------------------------------

  for (const window of windows) {
    const titlebar = window.querySelector('.titlebar');
    titlebar.addEventListener('pointerdown', (event) => {
      if (event.button !== 0 || event.target.closest('button')) return;
      event.preventDefault();  // no text selection while dragging
      const box = window.getBoundingClientRect();
      const grip = { x: event.clientX - box.left, y: event.clientY - box.top };
      titlebar.setPointerCapture(event.pointerId);
      const drag = (move) => {
        const height = titlebar.getBoundingClientRect().height;
        moveTo(window, clamp(move.clientX - grip.x, kKeptInSight - box.width, innerWidth - kKeptInSight),
          clamp(move.clientY - grip.y, 0, innerHeight - height));
      };
      const drop = () => {
        titlebar.removeEventListener('pointermove', drag);
        titlebar.removeEventListener('pointerup', drop);
        titlebar.removeEventListener('pointercancel', drop);
      };
      titlebar.addEventListener('pointermove', drag);
      titlebar.addEventListener('pointerup', drop);
      titlebar.addEventListener('pointercancel', drop);
    });
  }

  // ---- Giving the focus back ---------------------------------------------------------

  // The control that had the focus before it first went into the window since it was
  // shown: it gets the focus back when the window hides with the focus inside it.
  const openers = new Map();
  document.addEventListener('focusin', (event) => {
    const window = event.target.closest('.window.floating');
    const from = event.relatedTarget;
    if (window && from && !window.contains(from) && !openers.has(window)) openers.set(window, from);
  });
  // A menu's entry is hidden once chosen: its menu's title takes the focus instead.
  function stillThere(control) {
    if (!control || !control.isConnected) return null;
    if (!control.closest('[hidden]')) return control;
    const menu = control.closest('.dropdown');
    return menu && !menu.closest('[hidden]') ? menu.querySelector('.menu') : null;
  }
  function giveFocusBack(window) {
    const opener = stillThere(openers.get(window));
    openers.delete(window);
    const focused = document.activeElement;
    const lost = !focused || focused === document.body || window.contains(focused);
    if (lost && opener) opener.focus();
  }

  // ---- Shown and hidden --------------------------------------------------------------

  const watcher = new MutationObserver((changes) => {
    for (const { target: window } of changes) {
      if (window.hidden) giveFocusBack(window);
      else place(window);
    }
  });
  for (const window of windows) {
    watcher.observe(window, { attributes: true, attributeFilter: ['hidden'] });
    if (!window.hidden) place(window);
  }
  window.addEventListener('resize', () => {
    for (const w of windows) if (!w.hidden) keepInside(w);
  });
})();
