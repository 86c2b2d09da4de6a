// Corvane's page: the main window and the build driver, over the generator compiled to
// WebAssembly (run in the build worker) and the rules model with the page's one Session
// (run here, for the windows).
'use strict';
(() => {
  const { $, showError, askYesNo, selectAllOnFocus, unpairedCharacter, onEscape } = window.CorvaneForms;
  const frmSql = document.getElementById('frmSql');
  const frmSplash = document.getElementById('frmSplash');
  const txtSql = $(frmSql, 'txtSql');
  const txtVBA = $(frmSql, 'txtVBA');
  const lblStatus = $(frmSql, 'lblStatus');
  // A text too long for the output box goes into a view in its place.
  const bigView = window.CorvaneBigOutputView.create(txtVBA);
  const outputBox = () => (bigView.shown() ? bigView.element : txtVBA);

  // The main window's state is the page's Session's: the status line, the lit button and
  // its tip, the hover suppression after a Copy, whether the output was edited.
  const lblTip = $(frmSql, 'lblTip');
  const toolbar = (i) => $(frmSql, `cmd(${i})`);
  function showMain(state) {
    lblStatus.textContent = state.lblStatus;
    lblStatus.hidden = !state.lblStatusShown;
    for (let i = 0; i < 6; i++) toolbar(i).classList.toggle('lit', state.litButton === i);
    lblTip.textContent = state.lblTip;
    lblTip.hidden = !state.lblTipShown;
  }
  const client = frmSql.querySelector('.client');
  for (let i = 0; i < 6; i++) {
    toolbar(i).addEventListener('mousemove', () => {
      if (rules) showMain(rules.sessionMainPointerOverButton(i));
    });
  }
  frmSql.addEventListener('mousemove', (event) => {
    const t = event.target;
    if (rules && (t === client || t === txtSql || t === txtVBA || bigView.element.contains(t))) {
      showMain(rules.sessionMainPointerOverBackground());
    }
  });
  selectAllOnFocus(txtSql);

  // ---- The output: the exact text built, CR LF line ends included --------------------

  // A text box's value holds LF line ends only, so the exact text is kept beside it.
  // Resolves when the text is shown (a long text's view has indexed all its lines).
  let outputText = '';
  // The output that Clear took away, for Ctrl+Z in the emptied box to bring back (the
  // browser keeps one undo history for all of a page's boxes, so the output box's own
  // would take back the query's Clear first; and a long output's view is no text box).
  let cleared = null;
  async function setOutput(text) {
    outputText = text;
    cleared = null;
    if (rules) showMain(rules.sessionMainReplaceOutput());
    if (window.CorvaneBigOutputView.fitsTextBox(text)) {
      bigView.hide();
      if (txtVBA.value !== text) txtVBA.value = text;  // an equal text keeps the box's undo
      txtVBA.hidden = false;
      return;
    }
    const hadFocus = document.activeElement === txtVBA;
    txtVBA.value = '';
    txtVBA.hidden = true;
    const shown = bigView.show(text);
    if (hadFocus) bigView.element.focus();
    await shown;
  }
  txtVBA.addEventListener('input', () => {
    outputText = txtVBA.value.replace(/\r?\n/g, '\r\n');
    cleared = null;
    showMain(rules.sessionMainEditOutput());
  });
  txtVBA.addEventListener('keydown', (event) => {
    const undo = (event.ctrlKey || event.metaKey) && !event.shiftKey && !event.altKey && event.key.toLowerCase() === 'z';
    if (!undo || cleared === null || txtVBA.value !== '') return;
    event.preventDefault();
    const { text, edited } = cleared;
    setOutput(text);
    if (edited) showMain(rules.sessionMainEditOutput());
  });
  // Line breaks typed or pasted into the SQL box reach the generator as CR LF.
  const sqlText = () => txtSql.value.replace(/\r?\n/g, '\r\n');

  // The module runs here as well as in the worker: the dialogs' rules answer at once.
  const rulesReady = window.CorvaneStartModule();
  let rules = null;
  let optionsDialog = null;
  let variableDialog = null;
  let moreOptionsWindow = null;
  let codeToSqlWindow = null;
  const showOptions = () => optionsDialog.show();
  // Every setting of a build, as the session reads them once what was typed is in.
  function currentOptions() {
    optionsDialog.readControls();
    moreOptionsWindow.readControls();
    return rules.sessionReadOptions();
  }

  // ---- The build driver --------------------------------------------------------------

  // The first box whose text the rules cannot take (not Unicode text), as a refusal.
  function invalidTextRefusal() {
    const at = unpairedCharacter(txtSql.value);
    if (at > 0) return { message: rules.invalidTextMessage('txtSql', at), focus: 'txtSql' };
    return optionsDialog.invalidTextRefusal() || moreOptionsWindow.invalidTextRefusal();
  }
  async function refuseText(refusal) {
    await showError(refusal.message);
    if (refusal.focus === 'txtSql') txtSql.focus();
    else window.CorvaneForms.focusShownControl(refusal.focus);
  }

  let building = Promise.resolve();
  let buildUnderWay = false;
  // Counts the Clears: a build's result that arrives after one is dropped, so that it never
  // fills the boxes the user emptied after pressing Build.
  let clears = 0;
  // Runs one build from the page's boxes and options, asking the variable dialog as the
  // generator reaches each variable; resolves when the output box has its text. The
  // build waits in the worker while a dialog is shown. A press while a build is under
  // way (the second click of a double click) joins it: builds never overlap, and each
  // question is asked once.
  function pressBuild() {
    if (buildUnderWay) return building;
    buildUnderWay = true;
    const clearsAtPress = clears;
    building = building.then(() => ready).then(() => runBuild(clearsAtPress))
      .finally(() => { buildUnderWay = false; });
    return building;
  }
  async function runBuild(clearsAtPress) {
    const invalid = invalidTextRefusal();
    if (invalid) {
      await refuseText(invalid);
      return;
    }
    variableDialog.startBuild();
    const sql = sqlText();
    const options = currentOptions();
    let result = await window.CorvaneWorker.build(sql, options, [], true);
    while (result.outcome === 'Question') {
      const number = result.build;
      result = await variableDialog.ask(result.snippet, result.suggested, async (answer, checked) => {
        const next = await window.CorvaneWorker.answer(number, answer, checked);
        if (next.outcome === 'NameRefused') return { refusal: next.messages[0] };
        return { result: next };
      });
    }
    if (result.outcome === 'Refused') {
      // Nothing is built: the output stays as it was.
      await showError(result.messages[0]);
      window.CorvaneForms.focusShownControl(result.focus);
      return;
    }
    if (clears !== clearsAtPress) return;
    for (const message of result.messages) await showError(message);
    const shown = setOutput(result.text);
    outputBox().focus();  // a build that was not refused
    await shown;
  }

  // ---- Save as Module ----------------------------------------------------------------

  // The module file is made first, so a refusal comes before anything is offered; the
  // browser then offers the file as a download under the suggested name.
  async function saveModule() {
    if (await outputRefused()) return;
    const plan = rules.planModuleSave(outputText, currentOptions());
    if (plan.refusal !== null) {
      await showError(plan.refusal);
      return;
    }
    const url = URL.createObjectURL(new Blob([plan.bytes], { type: 'application/octet-stream' }));
    const link = document.createElement('a');
    link.href = url;
    link.download = plan.suggestedName;
    document.body.append(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(url), 60000);
  }

  // ---- The main window ---------------------------------------------------------------

  function openHelp() {
    window.open('help.html', 'CorvaneHelp');
  }
  // F1 opens Corvane's help wherever the focus is, not the browser's.
  document.addEventListener('keydown', (event) => {
    if (event.key !== 'F1' || event.altKey || event.ctrlKey || event.shiftKey) return;
    event.preventDefault();
    openHelp();
  });
  // The output box's text as typed into it goes on only as Unicode text.
  async function outputRefused() {
    if (bigView.shown()) return false;  // a built text, which is Unicode text
    const at = unpairedCharacter(txtVBA.value);
    if (at === 0) return false;
    await showError(rules.invalidTextMessage('txtVBA', at));
    outputBox().focus();
    return true;
  }
  async function copyOutput() {
    if (bigView.shown()) bigView.selectAll();
    else txtVBA.setSelectionRange(0, txtVBA.value.length);
    if (outputText === '' || await outputRefused()) return;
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
  // The query goes as one edit of the browser's own, so Ctrl+Z in the box brings it back;
  // the output is kept for Ctrl+Z in its box.
  function clearBoxes() {
    ++clears;
    const output = outputText === '' ? null : { text: outputText, edited: rules.sessionMainState().outputEdited };
    txtSql.focus();
    if (txtSql.value !== '') {
      txtSql.setSelectionRange(0, txtSql.value.length);
      document.execCommand('delete');
    }
    setOutput('');
    cleared = output;
  }
  // Whether ending now would drop typed work (the question is asked first).
  const asksBeforeQuitting = () => rules.sessionMainAsksBeforeQuitting(txtSql.value === '', outputText === '');
  // Close ends the program, once typed work may go: a page opened by a script closes; any
  // other page cannot be closed by its script, so every window goes and a line says how
  // to start again.
  async function closeProgram() {
    if (asksBeforeQuitting()) {
      const question = rules.sessionMainQuitQuestion();
      if (!(await askYesNo(question.title, question.text))) return;
    }
    ended = true;
    window.close();
    for (const w of document.querySelectorAll('.window')) w.hidden = true;
    window.CorvaneWorker.terminate();
    document.getElementById('closed').hidden = false;
  }
  const actions = {
    ShowOptions: showOptions, CopyAll: copyOutput, ClearUndoably: clearBoxes, Build: pressBuild,
    ShowHelp: openHelp, End: closeProgram,
  };
  const focusOf = { txtSql: () => txtSql, txtVBA: outputBox };
  // A toolbar button: the model says what follows; the pointer on it lights it.
  async function pressToolbar(i) {
    const pointerOn = toolbar(i).matches(':hover');
    const step = rules.sessionMainPressButton(i, outputText === '', pointerOn);
    showMain(step.state);
    // Copy selects in the output box, which has the focus first; the others move it after.
    if (step.action === 'CopyAll') focusOf.txtVBA().focus();
    const done = await actions[step.action]();
    if (step.action === 'ClearUndoably') focusOf.txtSql().focus();
    return done;
  }
  for (let i = 0; i < 6; i++) toolbar(i).addEventListener('click', () => ready.then(() => pressToolbar(i)));
  // The options dialog's and More Options' Apply press Build as the user would.
  const pressBuildButton = () => pressToolbar(3).then(() => building);

  // ---- The menus: File, Options, Help ----------------------------------------------

  const menus = [...frmSql.querySelectorAll('.dropdown')];
  const listOf = (menu) => menu.querySelector('.dropdown-list');
  const closeMenus = () => { for (const menu of menus) listOf(menu).hidden = true; };
  for (const menu of menus) {
    const list = listOf(menu);
    const entries = [...list.querySelectorAll('button')];
    menu.querySelector('.menu').addEventListener('click', () => {
      const open = list.hidden;
      closeMenus();
      list.hidden = !open;
      if (open) entries[0].focus();
    });
    // In a dropped-down menu the arrows move, an entry's letter chooses it and Esc
    // closes the menu.
    list.addEventListener('keydown', (event) => {
      const at = entries.indexOf(document.activeElement);
      if (event.key === 'Escape') {
        list.hidden = true;
        menu.querySelector('.menu').focus();
      } else if (event.key === 'ArrowDown' || event.key === 'ArrowUp') {
        const step = event.key === 'ArrowDown' ? 1 : entries.length - 1;
        entries[(at + step) % entries.length].focus();
      } else if (event.key.length === 1 && !event.altKey && !event.ctrlKey) {
        const entry = entries.find((e) => e.dataset.key === event.key.toLowerCase());
        if (entry) entry.click();
      } else {
        return;
      }
      event.preventDefault();
    });
    // Choosing an entry closes the menu first.
    for (const entry of entries) entry.addEventListener('click', () => { list.hidden = true; }, true);
  }
  document.addEventListener('click', (event) => {
    if (!event.target.closest('.dropdown')) closeMenus();
  });
  $(frmSql, 'mnuSaveModule').addEventListener('click', () => ready.then(saveModule));
  $(frmSql, 'mnuCodeToSql').addEventListener('click', () => ready.then(() => codeToSqlWindow.show()));
  $(frmSql, 'Options').addEventListener('click', () => ready.then(showOptions));
  $(frmSql, 'mnuMoreOptions').addEventListener('click', () => ready.then(() => moreOptionsWindow.show()));
  $(frmSql, 'mnuIndex').addEventListener('click', openHelp);
  $(frmSql, 'mnuAbout').addEventListener('click', () => {
    frmSplash.hidden = false;
    $(frmSplash, 'cmdOK').focus();
  });
  $(frmSplash, 'cmdOK').addEventListener('click', () => {
    frmSplash.hidden = true;
  });
  onEscape(frmSplash, () => $(frmSplash, 'cmdOK').click());

  // Leaving the page (reload, closing the tab, another address) with work in the boxes
  // asks first; once the program has ended, the user has chosen to let it go.
  let ended = false;
  window.addEventListener('beforeunload', (event) => {
    if (ended || rules === null || !asksBeforeQuitting()) return;
    event.preventDefault();
    event.returnValue = '';
  });

  // ---- The scripting interface -------------------------------------------------------

  const ready = Promise.all([window.CorvaneWorker.start(), rulesReady]).then(([ms, module]) => {
    rules = module;
    showMain(rules.sessionMainState());
    optionsDialog = window.CorvaneOptionsDialog(rules, pressBuildButton);
    moreOptionsWindow = window.CorvaneMoreOptionsWindow(rules, () => optionsDialog.readControls(),
      pressBuildButton);
    variableDialog = window.CorvaneVariableDialog(rules);
    codeToSqlWindow = window.CorvaneCodeToSqlWindow(rules, currentOptions);
    window.corvane.readyMs = performance.now();
    window.corvane.workerReadyMs = ms;
    document.body.dataset.ready = 'true';
    return window.corvane.readyMs;
  });
  // A browser or host that does not let the module run (no WebAssembly, a stricter
  // Content-Security-Policy) leaves the windows dead: say so instead.
  ready.catch((error) => {
    for (const w of document.querySelectorAll('.window')) w.inert = true;
    const note = document.getElementById('startFailed');
    $(note, 'lblStartError').textContent = String(error && error.message || error);
    note.hidden = false;
  });
  window.corvane = {
    ready,
    readyMs: null,
    // build(sql, options, answers): options named as GenerationOptions fields, answers
    // [{name, typeName}] for the variable dialogs in order; resolves to
    // {outcome, text, messages} (outcome "Question" with a snippet when answers run out).
    build: (sql, options, answers) => ready.then(() => {
      const at = unpairedCharacter(String(sql));
      if (at > 0) return { outcome: 'Refused', text: '', messages: [rules.invalidTextMessage('txtSql', at)] };
      return window.CorvaneWorker.build(sql, options, answers);
    }),
    outputText: () => outputText,
    // Resolves when every build asked for so far (with its dialogs) has ended.
    idle: () => building,
    currentOptions,
    // toSql(code): the SQL the VBA code builds, {ok, sql, message, line, column}.
    toSql: (code) => ready.then(() => rules.toSql(String(code))),
    // module(code, name, options): the .bas file Save as Module writes for `code` with
    // the module name and options (GenerationOptions fields): {ok, bytes, suggestedName}
    // or {ok: false, message}.
    module: (code, name, options) => ready.then(() => {
      const plan = rules.planModuleSave(String(code), { ...(options || {}), moduleName: String(name || '') });
      return plan.refusal !== null ? { ok: false, message: plan.refusal }
        : { ok: true, bytes: plan.bytes, suggestedName: plan.suggestedName };
    }),
  };
  txtSql.focus();
})();
