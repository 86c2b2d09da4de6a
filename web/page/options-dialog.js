// The options dialog (modeless): a view of the page's Session (the module's), which holds
// the dialog's state and the committed values. Every event goes to it and the controls
// are redrawn from the state it returns.
'use strict';
window.CorvaneOptionsDialog = (rules, pressBuild) => {
  const { $, raiseWindow, setCaption, openModal, closeModal, modalOpen, showError, resetButtons, showTip,
    wireHover, selectAllOnFocus, focusControl, unpairedCharacter, onEscape } = window.CorvaneForms;
  const frmOptions = document.getElementById('frmOptions');
  const frmBrowse = document.getElementById('frmBrowse');

  const optionsClient = frmOptions.querySelector('.client');
  const resetFrames = new Set(['Frame1', 'Frame2', 'Frame3', 'Frame4', 'Frame5', 'Frame6', 'Frame7', 'Frame8']);
  wireHover(frmOptions, (t) => t === optionsClient || resetFrames.has(t.dataset.name), () => true);
  const chkVarInsert = $(frmOptions, 'chkVarInsert');
  chkVarInsert.addEventListener('mousemove', () => showTip(frmOptions, chkVarInsert.dataset.tag));

  const control = (name) => $(frmOptions, name);
  const box = (name) => control(name).querySelector('input');
  const wrapperNames = ['Exclude', 'Procedure', 'Function'];
  const libraryNames = ['ADO', 'DAO'];
  const hostNames = ['VisualBasic', 'Access'];
  const plainChecks = ['chkErr', 'chkVBCRLF', 'chkConcat', 'chkVarInsert', 'chkVarDim', 'chkVarName',
    'chkConnect', 'chkOpenRecordset', 'chkLoop', 'chkAddNew', 'chkEdit', 'chkExecute'];

  // A box's text the rules could not take stays as typed until the dialog starts afresh.
  const mayRedraw = (element, fresh) => fresh || unpairedCharacter(element.value) === 0;
  function showTextBox(element, state, fresh) {
    if (element.value !== state.text && mayRedraw(element, fresh)) element.value = state.text;
    element.disabled = !state.enabled;
    element.style.background = state.colour === 'White' ? 'rgb(255, 255, 255)' : 'rgb(192, 192, 192)';
  }

  function showOptionsState(s, fresh = false) {
    wrapperNames.forEach((name, i) => { box(`Option1(${i})`).checked = s.option1 === name; });
    libraryNames.forEach((name, i) => { box(`OptDatabase(${i})`).checked = s.optDatabase === name; });
    hostNames.forEach((name, i) => { box(`OptVBAccess(${i})`).checked = s.optVBAccess === name; });
    for (const name of plainChecks) box(name).checked = s[name];
    const label = control('lblProcFunction');
    if (label.dataset.caption !== s.lblProcFunction) setCaption(label, s.lblProcFunction);
    showTextBox(control('txtProcFunction'), s.txtProcFunction, fresh);
    showTextBox(control('txtRecSetName'), s.txtRecSetName, fresh);
    const prefix = control('txtString');
    if (prefix.value !== s.txtString && mayRedraw(prefix, fresh)) prefix.value = s.txtString;
    const list = control('listRecSetType');
    const entries = s.listRecSetType.entries;
    if ([...list.options].map((o) => o.text).join('\n') !== entries.join('\n') || list.options.length !== entries.length) {
      list.replaceChildren(...entries.map((entry) => new Option(entry, entry)));
    }
    list.selectedIndex = s.listRecSetType.selected;
    list.disabled = !s.listRecSetType.enabled;
  }

  // The name boxes' texts as the rules can take them: a box whose text is not Unicode
  // text keeps the state's last text, and is not drawn over (its text is never altered).
  const nameBoxes = ['txtProcFunction', 'txtRecSetName', 'txtString'];
  const takenText = (name, last) => {
    const typed = control(name).value;
    return unpairedCharacter(typed) === 0 ? typed : last;
  };
  // The first name box whose text the rules cannot take, as a refusal; else null.
  function invalidTextRefusal() {
    if (!rules.sessionOptionsLoaded()) return null;
    for (const name of nameBoxes) {
      const at = unpairedCharacter(control(name).value);
      if (at > 0) return { message: rules.invalidTextMessage(name, at), focus: name };
    }
    return null;
  }

  // What the user changed without a rule (typing, keyboard toggles) goes into the state.
  function readOptionsControls() {
    if (!rules.sessionOptionsLoaded()) return;
    const s = rules.sessionOptionsState();
    for (const name of plainChecks) s[name] = box(name).checked;
    s.txtProcFunction.text = takenText('txtProcFunction', s.txtProcFunction.text);
    s.txtRecSetName.text = takenText('txtRecSetName', s.txtRecSetName.text);
    s.txtString = takenText('txtString', s.txtString);
    const host = hostNames.findIndex((name, i) => box(`OptVBAccess(${i})`).checked);
    s.optVBAccess = host < 0 ? 'None' : hostNames[host];
    rules.sessionOptionsInput(s);
  }

  function optionsStep(step) {
    showOptionsState(step.state);
    focusControl(frmOptions, step.focus);
  }
  function optionsEvent(event, argument) {
    readOptionsControls();
    optionsStep(rules.sessionOptionsEvent(event, argument));
  }

  function ensureOptionsForm() {
    if (!rules.sessionOptionsLoaded()) {
      resetButtons(frmOptions);
      showOptionsState(rules.sessionOptionsState(), true);
    }
  }

  function activateOptions() {
    readOptionsControls();
    optionsStep(rules.sessionOptionsActivate());
  }
  // Counts the showings, so that an Apply's build that ends after the user showed the
  // dialog again leaves it shown.
  let showings = 0;
  function showOptions() {
    ++showings;
    ensureOptionsForm();
    const wasHidden = frmOptions.hidden;
    frmOptions.hidden = false;
    raiseWindow(frmOptions);
    if (wasHidden) frmOptions.querySelector('input:not([disabled])').focus();
    activateOptions();
  }
  // Coming back to the dialog from another window activates it again.
  frmOptions.addEventListener('focusin', (event) => {
    if (!event.relatedTarget || !frmOptions.contains(event.relatedTarget)) {
      if (rules.sessionOptionsLoaded() && !frmOptions.hidden && !modalOpen()) activateOptions();
    }
  });
  function hideOptions() {
    frmOptions.hidden = true;
  }
  $(frmOptions, 'frmOptionsClose').addEventListener('click', () => {
    hideOptions();
    rules.sessionCloseOptions();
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
    const invalid = invalidTextRefusal();
    if (invalid) {
      await showError(invalid.message);
      focusControl(frmOptions, invalid.focus);
      return;
    }
    const outcome = rules.sessionPressOptionsButton(index);
    showOptionsState(outcome.state);
    if (outcome.refusal) {
      await showError(outcome.refusal.message);
      focusControl(frmOptions, outcome.refusal.focus);
    } else if (outcome.next === 'BuildThenHide') {
      const shownAt = showings;
      await pressBuild();
      if (showings === shownAt) hideOptions();
    } else if (outcome.next === 'Hide') {
      hideOptions();
    } else if (outcome.next === 'AskForDatabaseFile') {
      rules.sessionDatabaseFileChosen(await askDatabaseFile(outcome.filter));
    }
  }
  [0, 1, 2].forEach((i) => $(frmOptions, `cmd(${i})`).addEventListener('click', () => pressOptionsButton(i)));
  onEscape(frmOptions, () => pressOptionsButton(1));

  // The session reads the controls' state as they stand: what was typed goes in first.
  function readControls() {
    ensureOptionsForm();
    readOptionsControls();
  }

  // The file chooser of Browse: resolves to the path typed, or "" when cancelled.
  function askDatabaseFile(filter) {
    return new Promise((resolve) => {
      const name = $(frmBrowse, 'txtFileName');
      const open = $(frmBrowse, 'cmdOpen');
      const cancel = $(frmBrowse, 'cmdCancel');
      name.value = '';
      // The files the chosen provider opens (the filter's description).
      $(frmBrowse, 'lblFilter').textContent = filter.split('|')[0];
      const finish = (path) => {
        open.removeEventListener('click', onOpen);
        cancel.removeEventListener('click', onCancel);
        frmBrowse.removeEventListener('keydown', onKey);
        closeModal(frmBrowse);
        resolve(path);
      };
      const onOpen = async () => {
        const at = unpairedCharacter(name.value);
        if (at === 0) {
          finish(name.value);
          return;
        }
        await showError(rules.invalidTextMessage('txtFileName', at));
        name.focus();
      };
      const onCancel = () => finish('');
      const onKey = (event) => {
        if (event.key !== 'Escape') return;
        event.preventDefault();
        onCancel();
      };
      open.addEventListener('click', onOpen);
      cancel.addEventListener('click', onCancel);
      frmBrowse.addEventListener('keydown', onKey);
      openModal(frmBrowse, name);
    });
  }

  return { show: showOptions, readControls, invalidTextRefusal };
};
