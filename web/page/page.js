// Corvane's page: the main window, its dialogs and the build driver, over the generator
// compiled to WebAssembly and run in a Web Worker.
'use strict';
(() => {
  const $ = (root, name) => root.querySelector(`[data-name="${name}"]`);
  const frmSql = document.getElementById('frmSql');
  const frmOptions = document.getElementById('frmOptions');
  const frmVar = document.getElementById('frmVar');
  const frmSplash = document.getElementById('frmSplash');
  const frmBrowse = document.getElementById('frmBrowse');
  const msgBox = document.getElementById('msgBox');
  const txtSql = $(frmSql, 'txtSql');
  const txtVBA = $(frmSql, 'txtVBA');
  const lblStatus = $(frmSql, 'lblStatus');

  // ---- The build worker ------------------------------------------------------------

  const pageStarted = performance.now();
  let worker = null;
  let workerReady = null;
  let nextId = 1;
  const pending = new Map();

  function startWorker() {
    const source = self.CORVANE_MODULE_SOURCE + '\n' + self.CORVANE_WORKER_SOURCE;
    const url = URL.createObjectURL(new Blob([source], { type: 'text/javascript' }));
    worker = new Worker(url);
    URL.revokeObjectURL(url);
    workerReady = new Promise((resolve) => {
      worker.addEventListener('message', (event) => {
        if (event.data.ready) resolve(performance.now() - pageStarted);
      });
    });
    worker.addEventListener('message', (event) => {
      const { id, result } = event.data;
      if (!pending.has(id)) return;
      pending.get(id)(result);
      pending.delete(id);
      if (result.outcome === 'Crashed') startWorker();
    });
    return workerReady;
  }

  // One build: resolves to {outcome, text, messages}; outcome "Question" adds the
  // snippet of the variable dialog to answer before building again with one more answer.
  function build(sql, options, answers) {
    return new Promise((resolve) => {
      const id = nextId++;
      pending.set(id, resolve);
      worker.postMessage({ id, sql: String(sql), options: options || {}, answers: answers || [] });
    });
  }

  // ---- Captions and access keys ------------------------------------------------------

  // "&x" marks the access key; the letter is underlined and the control remembered.
  function renderCaptions(root) {
    for (const element of root.querySelectorAll('[data-caption]')) {
      const caption = element.dataset.caption;
      element.textContent = '';
      const at = caption.indexOf('&');
      if (at < 0 || at + 1 >= caption.length) {
        element.append(caption.replace('&', ''));
        continue;
      }
      const key = document.createElement('u');
      key.textContent = caption[at + 1];
      element.append(caption.slice(0, at), key, caption.slice(at + 2));
      const control = element.closest('label[data-name]') || element;
      control.dataset.key = caption[at + 1].toLowerCase();
    }
  }
  renderCaptions(document);

  function setCaption(element, caption) {
    element.dataset.caption = caption;
    delete element.dataset.key;
    renderCaptions(element.parentElement);
  }

  // The window whose access keys answer: the open modal box, else the window with the focus.
  function activeWindow() {
    const modal = [msgBox, frmBrowse, frmVar].find((w) => !w.hidden);
    if (modal) return modal;
    const focused = document.activeElement && document.activeElement.closest('.window');
    return focused && !focused.hidden ? focused : frmSql;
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

  // ---- Modal boxes -------------------------------------------------------------------

  const modalStack = [];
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
  function highlightButton(window, button) {
    for (const b of buttonsOf(window)) b.classList.remove('lit');
    button.classList.add('lit');
    button.focus();
    showTip(window, button.dataset.tag);
  }
  let hoverSuppressed = false;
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
  const client = frmSql.querySelector('.client');
  wireHover(frmSql, (t) => t === client || t === txtSql || t === txtVBA, () => !hoverSuppressed);
  const optionsClient = frmOptions.querySelector('.client');
  const resetFrames = new Set(['Frame1', 'Frame2', 'Frame3', 'Frame4', 'Frame5', 'Frame6', 'Frame7', 'Frame8']);
  wireHover(frmOptions, (t) => t === optionsClient || resetFrames.has(t.dataset.name), () => true);
  const varClient = frmVar.querySelector('.client');
  wireHover(frmVar, (t) => t === varClient, () => true);
  const chkVarInsert = $(frmOptions, 'chkVarInsert');
  chkVarInsert.dataset.tag =
    'QBE Criteria: "aaaa" for text, "1111" for numeric, "11/11/11" for date,"yyyy" for boolean';
  chkVarInsert.addEventListener('mousemove', () => showTip(frmOptions, chkVarInsert.dataset.tag));

  // The input box selects its whole text whenever it receives the focus.
  function selectAllOnFocus(box) {
    box.addEventListener('focus', () => {
      if (box.value !== '') box.setSelectionRange(0, box.value.length);
    });
  }
  selectAllOnFocus(txtSql);

  // ---- The output: the exact text built, CR LF line ends included --------------------

  // A text box's value holds LF line ends only, so the exact text is kept beside it.
  let outputText = '';
  function setOutput(text) {
    outputText = text;
    txtVBA.value = text;
  }
  txtVBA.addEventListener('input', () => {
    outputText = txtVBA.value.replace(/\r?\n/g, '\r\n');
  });
  // Line breaks typed or pasted into the SQL box reach the generator as CR LF.
  const sqlText = () => txtSql.value.replace(/\r?\n/g, '\r\n');

  // ---- The options dialog ------------------------------------------------------------

  const control = (name) => $(frmOptions, name);
  const box = (name) => control(name).querySelector('input');
  const committed = { procedureName: '', recordsetName: '', recordsetType: '', databasePath: '' };
  let optionsShownBefore = false;

  const wrapperKinds = ['None', 'Procedure', 'Function'];
  function selectedValue(name) {
    const checked = frmOptions.querySelector(`input[name="${name}"]:checked`);
    return checked ? checked.value : null;
  }

  // The options as the dialog holds them, with the committed names.
  function currentOptions() {
    const wrapper = selectedValue('wrapper');
    return {
      procedureKind: wrapper === null ? 'None' : wrapperKinds[Number(wrapper)],
      procedureName: committed.procedureName,
      errorChecking: box('chkErr').checked,
      lineFeed: box('chkVBCRLF').checked,
      extraSpace: box('chkConcat').checked,
      sqlVariable: control('txtString').value,
      dataLibrary: selectedValue('library') || 'None',
      hostKind: selectedValue('host') || 'None',
      connectDatabase: box('chkConnect').checked,
      databasePath: committed.databasePath,
      openRecordset: box('chkOpenRecordset').checked,
      recordsetName: committed.recordsetName,
      recordsetType: committed.recordsetType,
      loopRecords: box('chkLoop').checked,
      addNew: box('chkAddNew').checked,
      edit: box('chkEdit').checked,
      execute: box('chkExecute').checked,
      insertVariables: box('chkVarInsert').checked,
      dimVariables: box('chkVarDim').checked,
      chooseVariableNames: box('chkVarName').checked,
    };
  }

  function resetOptionsDialog() {
    for (const input of frmOptions.querySelectorAll('input[type=radio], input[type=checkbox]')) input.checked = false;
    box('chkVarInsert').checked = true;
    control('txtString').value = 'sSQL';
    control('txtProcFunction').value = '';
    control('txtRecSetName').value = '';
    control('txtRecSetName').disabled = true;
    control('listRecSetType').replaceChildren();
    resetButtons(frmOptions);
    optionsShownBefore = false;
  }
  resetOptionsDialog();

  function showOptions() {
    frmOptions.hidden = false;
    if (!optionsShownBefore) optionsShownBefore = true;
    frmOptions.querySelector('input:not([disabled])').focus();
  }
  function hideOptions() {
    frmOptions.hidden = true;
  }
  // The close box discards the dialog: the next showing starts afresh.
  $(frmOptions, 'frmOptionsClose').addEventListener('click', () => {
    hideOptions();
    resetOptionsDialog();
  });
  // Enter moves on to the next control instead of reaching the focused one.
  frmOptions.addEventListener('keydown', (event) => {
    if (event.key !== 'Enter' || event.altKey || event.ctrlKey) return;
    event.preventDefault();
    const focusable = [...frmOptions.querySelectorAll('input, select, button:not([tabindex="-1"])')]
      .filter((c) => !c.disabled && c.offsetParent !== null);
    const at = focusable.indexOf(document.activeElement);
    focusable[(at + 1) % focusable.length].focus();
  });
  for (const name of ['txtProcFunction', 'txtRecSetName']) selectAllOnFocus(control(name));

  function commitNames() {
    if (control('txtProcFunction').value !== '') committed.procedureName = control('txtProcFunction').value;
    if (control('txtRecSetName').value !== '') committed.recordsetName = control('txtRecSetName').value;
    const list = control('listRecSetType');
    if (list.selectedIndex >= 0) committed.recordsetType = list.value;
  }

  $(frmOptions, 'cmd(0)').addEventListener('click', async () => {
    resetButtons(frmOptions);
    commitNames();
    await pressBuild();
    hideOptions();
  });
  $(frmOptions, 'cmd(1)').addEventListener('click', () => hideOptions());
  $(frmOptions, 'cmd(2)').addEventListener('click', async () => {
    box('chkConnect').checked = true;
    committed.databasePath = '';
    committed.databasePath = await askDatabaseFile();
  });

  // The file chooser of Browse: resolves to the path typed, or "" when cancelled.
  function askDatabaseFile() {
    return new Promise((resolve) => {
      const name = $(frmBrowse, 'txtFileName');
      name.value = '';
      const finish = (path) => {
        open.removeEventListener('click', onOpen);
        cancel.removeEventListener('click', onCancel);
        frmBrowse.removeEventListener('keydown', onKey);
        closeModal(frmBrowse);
        resolve(path);
      };
      const open = $(frmBrowse, 'cmdOpen');
      const cancel = $(frmBrowse, 'cmdCancel');
      const onOpen = () => finish(name.value);
      const onCancel = () => finish('');
      const onKey = (event) => {
        if (event.key === 'Escape') onCancel();
      };
      open.addEventListener('click', onOpen);
      cancel.addEventListener('click', onCancel);
      frmBrowse.addEventListener('keydown', onKey);
      openModal(frmBrowse, name);
    });
  }

  // ---- The variable dialog -----------------------------------------------------------

  const txtVar = $(frmVar, 'txtVar');
  // The type option stays as the user left it for the rest of one build.
  function resetVariableDialog() {
    frmVar.querySelector('input[value="String"]').checked = true;
  }
  for (const option of frmVar.querySelectorAll('input[name=vartype]')) {
    option.addEventListener('click', () => txtVar.focus());
  }
  frmVar.addEventListener('keydown', (event) => {
    if (event.key === 'Escape') event.preventDefault();  // Esc does not cancel
  });

  // Shows the dialog with the snippet; resolves to {name, typeName} on OK or Cancel.
  function askVariable(snippet) {
    return new Promise((resolve) => {
      resetButtons(frmVar);
      $(frmVar, 'lblField').textContent = snippet;
      txtVar.value = '';
      const ok = $(frmVar, 'cmd(0)');
      const cancel = $(frmVar, 'cmd(1)');
      const typeName = () => frmVar.querySelector('input[name=vartype]:checked').value;
      const finish = (name) => {
        ok.removeEventListener('click', onOk);
        cancel.removeEventListener('click', onCancel);
        closeModal(frmVar);
        resolve({ name, typeName: typeName() });
      };
      const onOk = () => {
        resetButtons(frmVar);
        finish(txtVar.value);
      };
      const onCancel = () => {
        resetButtons(frmVar);
        finish('Var');
      };
      ok.addEventListener('click', onOk);
      cancel.addEventListener('click', onCancel);
      openModal(frmVar, txtVar);
    });
  }

  // ---- The build driver --------------------------------------------------------------

  let building = Promise.resolve();
  // Runs one build from the page's boxes and options, asking the variable dialog as the
  // generator reaches each variable; resolves when the output box has its text.
  function pressBuild() {
    hoverSuppressed = false;
    lblStatus.hidden = true;
    building = building.then(async () => {
      resetVariableDialog();
      const sql = sqlText();
      const options = currentOptions();
      const answers = [];
      for (;;) {
        const result = await build(sql, options, answers);
        if (result.outcome === 'Question') {
          answers.push(await askVariable(result.snippet));
          continue;
        }
        for (const message of result.messages) await showError(message);
        setOutput(result.text);
        break;
      }
      txtVBA.focus();
    });
    return building;
  }

  // ---- The main window ---------------------------------------------------------------

  const toolbar = (i) => $(frmSql, `cmd(${i})`);
  function openHelp() {
    window.open('help.html', 'CorvaneHelp');
  }
  async function copyOutput() {
    txtVBA.focus();
    txtVBA.setSelectionRange(0, txtVBA.value.length);
    lblStatus.textContent = 'IN CLIPBOARD';
    lblStatus.hidden = false;
    hoverSuppressed = true;
    if (outputText === '') return;
    try {
      await navigator.clipboard.writeText(outputText);
    } catch {
      // Without the Clipboard API's permission, the copy command still carries the text.
      const put = (event) => {
        event.clipboardData.setData('text/plain', outputText);
        event.preventDefault();
      };
      document.addEventListener('copy', put, { once: true });
      document.execCommand('copy');
    }
  }
  const actions = [
    () => {
      lblStatus.hidden = true;
      showOptions();
    },
    copyOutput,
    () => {
      lblStatus.hidden = true;
      txtSql.value = '';
      setOutput('');
      txtSql.focus();
    },
    pressBuild,
    openHelp,
    () => window.close(),
  ];
  actions.forEach((action, i) => {
    toolbar(i).addEventListener('click', () => {
      hoverSuppressed = false;
      action();
    });
  });

  const helpMenu = frmSql.querySelector('.dropdown-list');
  $(frmSql, 'Options').addEventListener('click', showOptions);
  $(frmSql, 'Help').addEventListener('click', () => {
    helpMenu.hidden = !helpMenu.hidden;
    if (!helpMenu.hidden) helpMenu.querySelector('button').focus();
  });
  helpMenu.addEventListener('keydown', (event) => {
    if (event.key === 'Escape') {
      helpMenu.hidden = true;
      $(frmSql, 'Help').focus();
    }
  });
  document.addEventListener('click', (event) => {
    if (!event.target.closest('.dropdown')) helpMenu.hidden = true;
  });
  $(frmSql, 'mnuIndex').addEventListener('click', () => {
    helpMenu.hidden = true;
    openHelp();
  });
  $(frmSql, 'mnuAbout').addEventListener('click', () => {
    helpMenu.hidden = true;
    frmSplash.hidden = false;
    $(frmSplash, 'cmdOK').focus();
  });
  $(frmSplash, 'cmdOK').addEventListener('click', () => {
    frmSplash.hidden = true;
  });

  // ---- The scripting interface -------------------------------------------------------

  const ready = startWorker().then((ms) => {
    window.corvane.readyMs = ms;
    document.body.dataset.ready = 'true';
    return ms;
  });
  window.corvane = {
    ready,
    readyMs: null,
    // build(sql, options, answers): options named as GenerationOptions fields, answers
    // [{name, typeName}] for the variable dialogs in order; resolves to
    // {outcome, text, messages} (outcome "Question" with a snippet when answers run out).
    build: (sql, options, answers) => ready.then(() => build(sql, options, answers)),
    outputText: () => outputText,
    currentOptions,
  };
  txtSql.focus();
})();
