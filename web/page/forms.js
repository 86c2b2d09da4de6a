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

  // The window clicked last: a click on a window's background leaves the focus on no
  // control, but the window is the active one.
  let pointedWindow = null;
  document.addEventListener('pointerdown', (event) => {
    pointedWindow = event.target.closest ? event.target.closest('.window') : null;
  }, true);

  // The window whose access keys answer: the top modal box, else the window with the
  // focus, else the window clicked last.
  function activeWindow() {
    if (modalStack.length > 0) return modalStack[modalStack.length - 1].box;
    const focused = document.activeElement;
    const window = focused && focused !== document.body ? focused.closest('.window') : pointedWindow;
    return window && !window.hidden ? window : document.getElementById('frmSql');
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

  // What lies under a modal box takes neither the pointer nor the focus. `inert` on a
  // window would do both, but Chromium lays a text box's whole text out again when
  // `inert` changes on the box or on what holds it (seconds for 16 MiB): the text boxes
  // and what holds them stay as they are, out of the tab order, a cover under the modal
  // box takes the pointer, and the focus that reaches a text box goes back to the box.
  const kTextBoxes = 'textarea, .big-output';
  const cover = document.createElement('div');
  cover.className = 'modal-cover';
  cover.hidden = true;
  // A press on it leaves the focus where it is.
  cover.addEventListener('mousedown', (event) => event.preventDefault());
  document.body.append(cover);
  function putUnder(element, under) {
    for (const child of element.children) {
      if (child.matches(kTextBoxes)) {
        if (under && !('tabIndexOver' in child.dataset)) {
          child.dataset.tabIndexOver = child.getAttribute('tabindex') ?? '';
          child.tabIndex = -1;
        } else if (!under && 'tabIndexOver' in child.dataset) {
          const before = child.dataset.tabIndexOver;
          delete child.dataset.tabIndexOver;
          if (before === '') child.removeAttribute('tabindex');
          else child.setAttribute('tabindex', before);
        }
      } else if (child.querySelector(kTextBoxes)) {
        putUnder(child, under);
      } else if (child.inert !== under) {
        child.inert = under;
      }
    }
  }
  function showModalTop() {
    const top = modalStack[modalStack.length - 1];
    for (const w of document.querySelectorAll('.window')) {
      const under = top !== undefined && w !== top.box;
      if (w.querySelector(kTextBoxes)) putUnder(w, under);
      else if (w.inert !== under) w.inert = under;
    }
    cover.hidden = top === undefined;
  }
  document.addEventListener('focusin', (event) => {
    const top = modalStack[modalStack.length - 1];
    if (top && !top.box.contains(event.target)) (top.focusTarget || top.box).focus();
  });
  function openModal(box, focusTarget) {
    const previous = document.activeElement;
    modalStack.push({ box, previous, focusTarget });
    showModalTop();
    box.hidden = false;
    (focusTarget || box).focus();
  }
  function closeModal(box) {
    const at = modalStack.findIndex((m) => m.box === box);
    if (at < 0) return;
    const [{ previous }] = modalStack.splice(at, 1);
    box.hidden = true;
    showModalTop();
    if (previous && previous.isConnected) previous.focus();
  }

  // Tab and Shift+Tab go round the top modal box's controls and never leave it. An
  // option group is one stop, its selected option.
  const focusables = (box) => [...box.querySelectorAll('input, select, textarea, button')]
    .filter((c) => !c.disabled && c.tabIndex >= 0 && !c.closest('[hidden]') && c.offsetParent !== null &&
      !(c.type === 'radio' && !c.checked));
  document.addEventListener('keydown', (event) => {
    if (event.key !== 'Tab' || event.altKey || event.ctrlKey || modalStack.length === 0) return;
    const controls = focusables(modalStack[modalStack.length - 1].box);
    if (controls.length === 0) return;
    const at = controls.indexOf(document.activeElement);
    const last = controls.length - 1;
    if (at >= 0 && at !== (event.shiftKey ? 0 : last)) return;
    event.preventDefault();
    controls[event.shiftKey ? last : 0].focus();
  });

  // Esc presses a window's Cancel or close button, where the window has one: each
  // window says what that is (the variable dialog has none).
  const escapeActions = new Map();
  function onEscape(window, action) {
    escapeActions.set(window, action);
  }
  document.addEventListener('keydown', (event) => {
    if (event.key !== 'Escape' || event.defaultPrevented) return;
    const window = activeWindow();
    const action = escapeActions.get(window);
    if (!action || window.hidden) return;
    event.preventDefault();
    action();
  });

  // The page's message box, one at a time in the order asked: the refusals' "Error" box
  // with the stop icon and OK, and questions with Yes and No. Enter presses the focused
  // button, Esc the box's escape button. Resolves to the name of the button pressed.
  const msgTitle = $(msgBox, 'msgTitle');
  const errorTitle = msgTitle.textContent;
  const msgIcon = $(msgBox, 'msgIcon');
  const icons = { stop: ['stop.svg', 'Stop'], question: ['question.svg', 'Question'] };
  let messageQueue = Promise.resolve();
  function messageBox(title, icon, message, buttons, defaultButton, escapeButton) {
    messageQueue = messageQueue.then(() => new Promise((resolve) => {
      msgTitle.textContent = title;
      [msgIcon.src, msgIcon.alt] = icons[icon];
      $(msgBox, 'msgText').textContent = message;
      for (const button of msgBox.querySelectorAll('.buttons button')) {
        button.hidden = !buttons.includes(button.dataset.name);
      }
      const done = (name) => {
        msgBox.removeEventListener('click', onClick);
        msgBox.removeEventListener('keydown', onKey);
        closeModal(msgBox);
        resolve(name);
      };
      const onClick = (event) => {
        const button = event.target.closest('button');
        if (button && buttons.includes(button.dataset.name)) done(button.dataset.name);
      };
      const onKey = (event) => {
        if (event.key !== 'Escape' && event.key !== 'Enter') return;
        event.preventDefault();
        const focused = document.activeElement && document.activeElement.dataset.name;
        if (event.key === 'Escape') done(escapeButton);
        else done(buttons.includes(focused) ? focused : defaultButton);
      };
      msgBox.addEventListener('click', onClick);
      msgBox.addEventListener('keydown', onKey);
      openModal(msgBox, $(msgBox, defaultButton));
    }));
    return messageQueue;
  }
  const showError = (message) => messageBox(errorTitle, 'stop', message, ['msgOK'], 'msgOK', 'msgOK')
    .then(() => undefined);
  // A question with Yes and No, No the default and Esc's: resolves to whether Yes was pressed.
  const askYesNo = (title, message) =>
    messageBox(title, 'question', message, ['msgYes', 'msgNo'], 'msgNo', 'msgNo').then((name) => name === 'msgYes');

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
  // Whether the focus is moving by the keyboard's Tab or an access key: only then does a
  // box select its whole text. A click places the caret, and coming back to the page
  // (another window, another tab) leaves the selection as it was, so the next key typed
  // or pasted never replaces the whole text.
  let keyboardMove = false;
  document.addEventListener('keydown', (event) => {
    keyboardMove = event.key === 'Tab' || (event.altKey && event.key.length === 1);
  }, true);
  for (const type of ['keyup', 'pointerdown']) {
    document.addEventListener(type, () => { keyboardMove = false; }, true);
  }
  const isTextBox = (e) => e.tagName === 'TEXTAREA' || (e.tagName === 'INPUT' && e.type === 'text');
  const selectWhole = (box) => {
    if (box.value !== '') box.setSelectionRange(0, box.value.length);
  };

  // A text box that selects its whole text when the keyboard moves the focus into it
  // (and when a rule gives it the focus).
  const selectingBoxes = new WeakSet();
  function selectAllOnFocus(box) {
    selectingBoxes.add(box);
    box.addEventListener('focus', () => {
      if (keyboardMove) selectWhole(box);
    });
  }

  // Moves the focus to the window's control of that name; its text becomes selected.
  function focusControl(window, name) {
    const target = name ? $(window, name) : null;
    if (!target) return;  // the control is in another window
    const had = document.activeElement === target;
    target.focus();
    if (isTextBox(target) && (had || selectingBoxes.has(target))) selectWhole(target);
  }

  // ---- Text the rules can take -------------------------------------------------------

  // A box's text reaches the rules model as UTF-8, which cannot hold a surrogate without
  // its partner: the character (from 1) of the first such, or 0 when the text is whole.
  const unpaired = /[\uD800-\uDBFF](?![\uDC00-\uDFFF])|(?<![\uD800-\uDBFF])[\uDC00-\uDFFF]/;
  function unpairedCharacter(text) {
    if (text.isWellFormed()) return 0;
    const at = text.search(unpaired);
    let characters = 1;
    for (let i = 0; i < at; ++i, ++characters) {
      if (text.charCodeAt(i) >= 0xD800 && text.charCodeAt(i) <= 0xDBFF) ++i;
    }
    return characters;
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
    $, setCaption, raiseWindow, openModal, closeModal, modalOpen: () => modalStack.length > 0, showError, askYesNo,
    resetButtons, showTip, highlightButton, wireHover, selectAllOnFocus, focusControl, focusShownControl,
    pause, unpairedCharacter, onEscape, activeWindow,
  };
})();
