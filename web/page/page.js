// Corvane's page: the main window and the build driver, over the generator compiled to
// WebAssembly (run in the build worker) and the rules model (run here, for the dialogs).
'use strict';
(() => {
  const { $, showError, wireHover, selectAllOnFocus } = window.CorvaneForms;
  const frmSql = document.getElementById('frmSql');
  const frmSplash = document.getElementById('frmSplash');
  const txtSql = $(frmSql, 'txtSql');
  const txtVBA = $(frmSql, 'txtVBA');
  const lblStatus = $(frmSql, 'lblStatus');

  // The main window's hover: none after a Copy until the next toolbar click.
  let hoverSuppressed = false;
  const client = frmSql.querySelector('.client');
  wireHover(frmSql, (t) => t === client || t === txtSql || t === txtVBA, () => !hoverSuppressed);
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

  // The module runs here as well as in the worker: the dialogs' rules answer at once.
  const rulesReady = (0, eval)(self.CORVANE_MODULE_SOURCE + '\n;CorvaneModule')();
  let optionsDialog = null;
  let variableDialog = null;
  const showOptions = () => optionsDialog.show();

  // ---- The build driver --------------------------------------------------------------

  let building = Promise.resolve();
  // Runs one build from the page's boxes and options, asking the variable dialog as the
  // generator reaches each variable; resolves when the output box has its text.
  function pressBuild() {
    hoverSuppressed = false;
    lblStatus.hidden = true;
    building = building.then(() => ready).then(async () => {
      variableDialog.startBuild();
      const sql = sqlText();
      const options = optionsDialog.currentOptions();
      const answers = [];
      let result = await window.CorvaneWorker.build(sql, options, answers);
      for (;;) {
        if (result.outcome === 'Question') {
          result = await variableDialog.ask(result.snippet, async (answer, checked) => {
            const next = await window.CorvaneWorker.build(sql, options, [...answers, answer], checked);
            if (next.outcome === 'NameRefused') return { refusal: next.messages[0] };
            answers.push(answer);
            return { result: next };
          });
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
    window.CorvaneWorker.terminate();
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

  const ready = Promise.all([window.CorvaneWorker.start(), rulesReady]).then(([ms, rules]) => {
    optionsDialog = window.CorvaneOptionsDialog(rules, pressBuild);
    variableDialog = window.CorvaneVariableDialog(rules);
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
    build: (sql, options, answers) => ready.then(() => window.CorvaneWorker.build(sql, options, answers)),
    outputText: () => outputText,
    // Resolves when every build asked for so far (with its dialogs) has ended.
    idle: () => building,
    currentOptions: () => optionsDialog.currentOptions(),
  };
  txtSql.focus();
})();
