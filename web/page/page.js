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

  // ---- The windows' rules: the rules model, compiled with the generator ---------------

  // The module runs here as well as in the worker: the dialogs' rules answer at once.
  const rulesReady = (0, eval)(self.CORVANE_MODULE_SOURCE + '\n;CorvaneModule')();
  let rules = null;

  function focusControl(window, name) {
    if (!name) return;
    const target = $(window, name);
    if (document.activeElement === target && target.value !== '') {
      target.setSelectionRange(0, target.value.length);
    }
    target.focus();
  }

  // ---- The options dialog: a view of the model's state -------------------------------

  const control = (name) => $(frmOptions, name);
  const box = (name) => control(name).querySelector('input');
  const wrapperNames = ['Exclude', 'Procedure', 'Function'];
  const libraryNames = ['ADO', 'DAO'];
  const hostNames = ['VisualBasic', 'Access'];
  const plainChecks = ['chkErr', 'chkVBCRLF', 'chkConcat', 'chkVarInsert', 'chkVarDim', 'chkVarName',
    'chkConnect', 'chkOpenRecordset', 'chkLoop', 'chkAddNew', 'chkEdit', 'chkExecute'];
  let optionsState = null;  // null while the dialog does not exist
  let committed = null;

  function showTextBox(element, state) {
    if (element.value !== state.text) element.value = state.text;
    element.disabled = !state.enabled;
    element.style.background = state.colour === 'White' ? 'rgb(255, 255, 255)' : 'rgb(192, 192, 192)';
  }

  function showOptionsState() {
    const s = optionsState;
    wrapperNames.forEach((name, i) => { box(`Option1(${i})`).checked = s.option1 === name; });
    libraryNames.forEach((name, i) => { box(`OptDatabase(${i})`).checked = s.optDatabase === name; });
    hostNames.forEach((name, i) => { box(`OptVBAccess(${i})`).checked = s.optVBAccess === name; });
    for (const name of plainChecks) box(name).checked = s[name];
    const label = control('lblProcFunction');
    if (label.dataset.caption !== s.lblProcFunction) setCaption(label, s.lblProcFunction);
    showTextBox(control('txtProcFunction'), s.txtProcFunction);
    showTextBox(control('txtRecSetName'), s.txtRecSetName);
    if (control('txtString').value !== s.txtString) control('txtString').value = s.txtString;
    const list = control('listRecSetType');
    const entries = s.listRecSetType.entries;
    if ([...list.options].map((o) => o.text).join('\n') !== entries.join('\n') || list.options.length !== entries.length) {
      list.replaceChildren(...entries.map((entry) => new Option(entry, entry)));
    }
    list.selectedIndex = s.listRecSetType.selected;
    list.disabled = !s.listRecSetType.enabled;
  }

  // What the user changed without a rule (typing, keyboard toggles) goes into the state.
  function readOptionsControls() {
    const s = optionsState;
    for (const name of plainChecks) s[name] = box(name).checked;
    s.txtProcFunction.text = control('txtProcFunction').value;
    s.txtRecSetName.text = control('txtRecSetName').value;
    s.txtString = control('txtString').value;
    const host = hostNames.findIndex((name, i) => box(`OptVBAccess(${i})`).checked);
    s.optVBAccess = host < 0 ? 'None' : hostNames[host];
  }

  function optionsStep(step) {
    optionsState = step.state;
    showOptionsState();
    focusControl(frmOptions, step.focus);
  }
  function optionsEvent(event, argument) {
    readOptionsControls();
    optionsStep(rules.optionsEvent(optionsState, event, argument));
  }

  function ensureOptionsForm() {
    if (optionsState === null) {
      optionsState = rules.optionsStart();
      resetButtons(frmOptions);
      showOptionsState();
    }
  }

  function activateOptions() {
    readOptionsControls();
    optionsStep(rules.optionsActivate(optionsState));
  }
  function showOptions() {
    ensureOptionsForm();
    const wasHidden = frmOptions.hidden;
    frmOptions.hidden = false;
    if (wasHidden) frmOptions.querySelector('input:not([disabled])').focus();
    activateOptions();
  }
  // Coming back to the dialog from another window activates it again.
  frmOptions.addEventListener('focusin', (event) => {
    if (!event.relatedTarget || !frmOptions.contains(event.relatedTarget)) {
      if (optionsState !== null && !frmOptions.hidden && modalStack.length === 0) activateOptions();
    }
  });
  function hideOptions() {
    frmOptions.hidden = true;
  }
  // The close box discards the dialog: the next showing starts afresh.
  $(frmOptions, 'frmOptionsClose').addEventListener('click', () => {
    hideOptions();
    optionsState = null;
  });

  // A mouse click has a click count; a keyboard toggle or an access key has none.
  const byPointer = (event) => event.detail > 0;
  wrapperNames.forEach((name, i) => {
    box(`Option1(${i})`).addEventListener('change', () => optionsEvent('ClickWrapperOption', name));
  });
  libraryNames.forEach((name, i) => {
    box(`OptDatabase(${i})`).addEventListener('change', () => optionsEvent('ClickLibraryOption', name));
  });
  for (const [name, event] of [['chkOpenRecordset', 'ReleaseOpenRecordset'], ['chkExecute', 'ReleaseExecute'],
    ['chkAddNew', 'ReleaseAddNew'], ['chkEdit', 'ReleaseEdit']]) {
    box(name).addEventListener('click', (e) => {
      if (byPointer(e)) optionsEvent(event, box(name).checked);
      else readOptionsControls();
    });
  }
  box('chkAddNew').addEventListener('blur', () => optionsEvent('LeaveAddNew'));
  box('chkEdit').addEventListener('blur', () => optionsEvent('LeaveEdit'));
  control('listRecSetType').addEventListener('change', () => {
    optionsEvent('ClickRecordsetType', control('listRecSetType').selectedIndex);
  });
  box('chkVarInsert').addEventListener('change', () => optionsEvent('ClickInsertVariables', box('chkVarInsert').checked));
  frmOptions.addEventListener('input', () => readOptionsControls());
  frmOptions.addEventListener('change', () => readOptionsControls());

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

  async function pressOptionsButton(index) {
    resetButtons(frmOptions);
    readOptionsControls();
    const outcome = rules.optionsPressButton(optionsState, committed, index);
    optionsState = outcome.state;
    committed = outcome.committed;
    showOptionsState();
    if (outcome.refusal) {
      await showError(outcome.refusal.message);
      focusControl(frmOptions, outcome.refusal.focus);
    } else if (outcome.next === 'BuildThenHide') {
      await pressBuild();
      hideOptions();
    } else if (outcome.next === 'Hide') {
      hideOptions();
    } else if (outcome.next === 'AskForDatabaseFile') {
      committed = rules.databaseFileChosen(committed, await askDatabaseFile());
    }
  }
  [0, 1, 2].forEach((i) => $(frmOptions, `cmd(${i})`).addEventListener('click', () => pressOptionsButton(i)));

  // Every setting of a build, as the rules model reads them.
  function currentOptions() {
    ensureOptionsForm();
    readOptionsControls();
    return rules.buildOptions(optionsState, committed);
  }

  // The file chooser of Browse: resolves to the path typed, or "" when cancelled.
  function askDatabaseFile() {
    return new Promise((resolve) => {
      const name = $(frmBrowse, 'txtFileName');
      const open = $(frmBrowse, 'cmdOpen');
      const cancel = $(frmBrowse, 'cmdCancel');
      name.value = '';
      const finish = (path) => {
        open.removeEventListener('click', onOpen);
        cancel.removeEventListener('click', onCancel);
        frmBrowse.removeEventListener('keydown', onKey);
        closeModal(frmBrowse);
        resolve(path);
      };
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

  // ---- The variable dialog: a view of the model's state ------------------------------

  const txtVar = $(frmVar, 'txtVar');
  const typeOptions = [...frmVar.querySelectorAll('input[name=vartype]')];
  let variableState = null;  // one per build
  function showVariableState() {
    if (txtVar.value !== variableState.txtVar) txtVar.value = variableState.txtVar;
    $(frmVar, 'lblField').textContent = variableState.lblField;
    typeOptions.forEach((option, i) => { option.checked = i === variableState.selectedType; });
  }
  function variableStep(step) {
    variableState = step.state;
    showVariableState();
    focusControl(frmVar, step.focus);
    return step;
  }
  typeOptions.forEach((option, i) => {
    option.addEventListener('change', () => {
      variableState.txtVar = txtVar.value;
      variableStep(rules.variableClickType(variableState, i));
    });
  });
  frmVar.addEventListener('keydown', (event) => {
    if (event.key === 'Escape') event.preventDefault();  // Esc does not cancel
  });

  // Shows the dialog for one occurrence; resolves to the answer of OK or Cancel.
  function askVariable(snippet) {
    return new Promise((resolve) => {
      const ok = $(frmVar, 'cmd(0)');
      const cancel = $(frmVar, 'cmd(1)');
      const press = async (rule) => {
        resetButtons(frmVar);
        variableState.txtVar = txtVar.value;
        const step = variableStep(rule(variableState));
        if (step.refusal) {
          await showError(step.refusal.message);
          focusControl(frmVar, step.refusal.focus);
          return;
        }
        ok.removeEventListener('click', onOk);
        cancel.removeEventListener('click', onCancel);
        closeModal(frmVar);
        resolve(step.answer);
      };
      const onOk = () => press(rules.variablePressOk);
      const onCancel = () => press(rules.variablePressCancel);
      ok.addEventListener('click', onOk);
      cancel.addEventListener('click', onCancel);
      resetButtons(frmVar);
      openModal(frmVar, txtVar);
      variableStep(rules.variableShow(variableState, snippet));
    });
  }

  // ---- The build driver --------------------------------------------------------------

  let building = Promise.resolve();
  // Runs one build from the page's boxes and options, asking the variable dialog as the
  // generator reaches each variable; resolves when the output box has its text.
  function pressBuild() {
    hoverSuppressed = false;
    lblStatus.hidden = true;
    building = building.then(() => ready).then(async () => {
      variableState = rules.variableStart();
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
  // Close ends the program: a page opened by a script closes; any other page cannot be
  // closed by its script, so every window goes and a line says how to start again.
  function closeProgram() {
    window.close();
    for (const w of document.querySelectorAll('.window')) w.hidden = true;
    worker.terminate();
    document.getElementById('closed').hidden = false;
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
    closeProgram,
  ];
  actions.forEach((action, i) => {
    toolbar(i).addEventListener('click', () => {
      hoverSuppressed = false;
      ready.then(action);
    });
  });

  const helpMenu = frmSql.querySelector('.dropdown-list');
  $(frmSql, 'Options').addEventListener('click', () => ready.then(showOptions));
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

  const ready = Promise.all([startWorker(), rulesReady]).then(([ms, module]) => {
    rules = module;
    committed = rules.committedStart();
    window.corvane.readyMs = performance.now();
    window.corvane.workerReadyMs = ms;
    document.body.dataset.ready = 'true';
    return window.corvane.readyMs;
  });
  window.corvane = {
    ready,
    readyMs: null,
    // build(sql, options, answers): options named as GenerationOptions fields, answers
    // [{name, typeName}] for the variable dialogs in order; resolves to
    // {outcome, text, messages} (outcome "Question" with a snippet when answers run out).
    build: (sql, options, answers) => ready.then(() => build(sql, options, answers)),
    outputText: () => outputText,
    // Resolves when every build asked for so far (with its dialogs) has ended.
    idle: () => building,
    currentOptions,
  };
  txtSql.focus();
})();
