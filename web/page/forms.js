// What the page's windows share: captions with access keys, modal boxes and the
// "Error" message box, the buttons' hover tips, and moving the focus to a control.
'use strict';
window.CorvaneForms = (() => {
  const $ = (root, name) => root.querySelector(`[data-name="${name}"]`);
  const msgBox = document.getElementById('msgBox');
  const modalStack = [];

  // ---- Captions and access keys ------------------------------------------------------

  // "&x" marks the access key; the letter is underlined and the control remembered.
  function renderCaptions(root) {
    for (const element of root.querySelectorAll('[data-caption]')) {
      const caption = element.dataset.caption;
      // One inline run, so that a flex label does not space its pieces apart.
      const text = document.createElement('span');
      element.replaceChildren(text);
      const at = caption.indexOf('&');
      if (at < 0 || at + 1 >= caption.length) {
        text.append(caption.replace('&', ''));
        continue;
      }
      const key = document.createElement('u');
      key.textContent = caption[at + 1];
      text.append(caption.slice(0, at), key, caption.slice(at + 2));
      const control = element.closest('label[data-name]') || element;
      control.dataset.key = caption[at + 1].toLowerCase();
    }
  }
  renderCaptions(document);

  // Enter in a dialog's box presses its default button; the form around it is never
  // sent anywhere (that would load the page again and lose what was typed).
  document.addEventListener('submit', (event) => event.preventDefault());

  function setCaption(element, caption) {
    element.dataset.caption = caption;
    delete element.dataset.key;
    renderCaptions(element.parentElement);
  }

  // The window whose access keys answer: the top modal box, else the window with the focus.
  function activeWindow() {
    if (modalStack.length > 0) return modalStack[modalStack.length - 1].box;
    const focused = document.activeElement && document.activeElement.closest('.window');
    return focused && !focused.hidden ? focused : document.getElementById('frmSql');
  }

  // Alt+letter acts on the active window's control for that letter, as the desktop does:
  // a box's caption moves the focus to the box, a check box toggles, an option is selected.
  function accessKey(event) {
    if (!event.altKey || event.ctrlKey || event.metaKey || event.key.length !== 1) return;
    const window = activeWindow();
    const key = event.key.toLowerCase();
    const control = [...window.querySelectorAll('[data-key]')].find(
      (c) => c.dataset.key === key && !c.closest('[hidden]') && c.offsetParent !== null);
    if (!control) return;
    event.preventDefault();
    if (control.tagName === 'LABEL' && control.htmlFor) {
      document.getElementById(control.htmlFor).focus();
    } else if (control.tagName === 'LABEL') {
      const input = control.querySelector('input');
      if (!input.disabled) {
        input.focus();
        input.click();
      }
    } else if (control.tagName === 'INPUT') {
      control.focus();
    } else {
      control.click();
    }
  }
  document.addEventListener('keydown', accessKey);

  // ---- Modeless windows ---------------------------------------------------------------

  // The modeless windows share the middle of the page: the one shown or used last is on
  // top (below the modal boxes).
  const stacking = [];
  function raiseWindow(window) {
    const at = stacking.indexOf(window);
    if (at >= 0) stacking.splice(at, 1);
    stacking.push(window);
    stacking.forEach((w, i) => { w.style.zIndex = String(10 + i); });
  }
  for (const window of document.querySelectorAll('.window.floating:not(.modal)')) {
    window.addEventListener('pointerdown', () => raiseWindow(window), true);
    window.addEventListener('focusin', () => raiseWindow(window));
  }

  // ---- Modal boxes -------------------------------------------------------------------

  function openModal(box, focusTarget) {
    const previous = document.activeElement;
    modalStack.push({ box, previous });
    for (const w of document.querySelectorAll('.window')) w.inert = w !== box;
    box.hidden = false;
    (focusTarget || box).focus();
  }
  function closeModal(box) {
    const at = modalStack.findIndex((m) => m.box === box);
    if (at < 0) return;
    const [{ previous }] = modalStack.splice(at, 1);
    box.hidden = true;
    const top = modalStack[modalStack.length - 1];
    for (const w of document.querySelectorAll('.window')) w.inert = top ? w !== top.box : false;
    if (previous && previous.isConnected) previous.focus();
  }

  // The page's message box: title "Error", the stop icon and one OK button.
  let messageQueue = Promise.resolve();
  function showError(message) {
    messageQueue = messageQueue.then(() => new Promise((resolve) => {
      $(msgBox, 'msgText').textContent = message;
      const ok = $(msgBox, 'msgOK');
      const done = () => {
        ok.removeEventListener('click', done);
        msgBox.removeEventListener('keydown', onKey);
        closeModal(msgBox);
        resolve();
      };
      const onKey = (event) => {
        if (event.key === 'Escape' || event.key === 'Enter') {
          event.preventDefault();
          done();
        }
      };
      ok.addEventListener('click', done);
      msgBox.addEventListener('keydown', onKey);
      openModal(msgBox, ok);
    }));
    return messageQueue;
  }

  // ---- Hover tips (the button under the pointer turns white and shows its tag) -------

  function buttonsOf(window) {
    return [...window.querySelectorAll('.picture-button[data-tag]')];
  }
  function resetButtons(window) {
    for (const b of buttonsOf(window)) b.classList.remove('lit');
    $(window, 'lblTip').hidden = true;
  }
  function showTip(window, tag) {
    const tip = $(window, 'lblTip');
    tip.hidden = false;
    tip.textContent = ' ' + tag;
  }
  // The pointer only lights the button and shows its tip: the keyboard's focus stays
  // where it is, so a Space typed after it never presses the button under the pointer.
  function highlightButton(window, button) {
    for (const b of buttonsOf(window)) b.classList.remove('lit');
    button.classList.add('lit');
    showTip(window, button.dataset.tag);
  }
  function wireHover(window, resetOver, canHighlight) {
    for (const button of buttonsOf(window)) {
      button.addEventListener('mousemove', () => {
        if (canHighlight()) highlightButton(window, button);
      });
    }
    window.addEventListener('mousemove', (event) => {
      if (resetOver(event.target)) resetButtons(window);
    });
  }
  // A text box that selects its whole text whenever it receives the focus.
  function selectAllOnFocus(box) {
    box.addEventListener('focus', () => {
      if (box.value !== '') box.setSelectionRange(0, box.value.length);
    });
  }

  // Moves the focus to the window's control of that name; its text becomes selected.
  function focusControl(window, name) {
    const target = name ? $(window, name) : null;
    if (!target) return;  // the control is in another window
    if (document.activeElement === target && target.value !== '') {
      target.setSelectionRange(0, target.value.length);
    }
    target.focus();
  }

  // Moves the focus to the control of that name in whichever modeless window shows it
  // (a refused build names a box of the options dialog or of More Options).
  function focusShownControl(name) {
    if (!name) return;
    for (const window of document.querySelectorAll('.window.floating:not(.modal)')) {
      if (!window.hidden && $(window, name)) {
        focusControl(window, name);
        return;
      }
    }
  }

  // A pause that lets the page handle input and paint between slices of long work (a
  // message is not throttled the way a nested timer is).
  const pauseChannel = new MessageChannel();
  const resumes = [];
  pauseChannel.port1.onmessage = () => resumes.shift()();
  const pause = () => new Promise((resume) => {
    resumes.push(resume);
    pauseChannel.port2.postMessage(null);
  });

  return {
    $, setCaption, raiseWindow, openModal, closeModal, modalOpen: () => modalStack.length > 0, showError,
    resetButtons, showTip, highlightButton, wireHover, selectAllOnFocus, focusControl, focusShownControl,
    pause,
  };
})();
