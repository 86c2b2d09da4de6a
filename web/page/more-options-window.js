// The More Options window (modeless): a view of the page's Session, which holds the
// window's state. Every change is stored in it at once, so every build reads the settings
// as the controls show them; Apply and Cancel go to it.
'use strict';
window.CorvaneMoreOptionsWindow = (rules, readOthers, pressBuild) => {
  const { $, raiseWindow, showError, resetButtons, wireHover, selectAllOnFocus, focusControl, unpairedCharacter,
    onEscape } = window.CorvaneForms;
  const frmMoreOptions = document.getElementById('frmMoreOptions');
  const client = frmMoreOptions.querySelector('.client');
  const control = (name) => $(frmMoreOptions, name);
  const lists = ['cboParameters', 'cboProvider', 'cboCodePage', 'cboWildcards'];
  const choices = rules.moreOptionsChoices();

  for (const name of lists) {
    control(name).replaceChildren(...choices[name].map((c) => new Option(c.caption, c.value)));
  }
  control('txtModuleName').placeholder = choices.defaultModuleName;
  const localeSafe = control('chkLocaleSafe').querySelector('input');
  const references = control('chkReferences').querySelector('input');

  // The module name's box as the rules can take it: a text that is not Unicode text is
  // neither handed on nor drawn over (it is never altered).
  const moduleName = control('txtModuleName');
  const moduleNameTaken = () => unpairedCharacter(moduleName.value) === 0;
  function showState(state, fresh = false) {
    for (const name of lists) control(name).value = state[name];
    localeSafe.checked = state.chkLocaleSafe;
    references.checked = state.chkReferences;
    if (moduleName.value !== state.txtModuleName && (fresh || moduleNameTaken())) {
      moduleName.value = state.txtModuleName;
    }
  }
  // The module name box's text as a refusal when the rules cannot take it; else null.
  function invalidTextRefusal() {
    if (!rules.sessionMoreOptionsLoaded()) return null;
    const at = unpairedCharacter(moduleName.value);
    return at > 0 ? { message: rules.invalidTextMessage('txtModuleName', at), focus: 'txtModuleName' } : null;
  }
  function readControls() {
    if (!rules.sessionMoreOptionsLoaded()) return;
    const state = rules.sessionMoreOptionsState();
    for (const name of lists) state[name] = control(name).value;
    state.chkLocaleSafe = localeSafe.checked;
    state.chkReferences = references.checked;
    if (moduleNameTaken()) state.txtModuleName = moduleName.value;
    rules.sessionMoreOptionsInput(state);
  }
  frmMoreOptions.addEventListener('input', readControls);
  frmMoreOptions.addEventListener('change', readControls);

  // Counts the showings: an Apply's build that ends after the window was shown again
  // leaves it shown.
  let showings = 0;
  function show() {
    ++showings;
    resetButtons(frmMoreOptions);
    const fresh = !rules.sessionMoreOptionsLoaded();
    showState(rules.sessionMoreOptionsState(), fresh);
    const wasHidden = frmMoreOptions.hidden;
    frmMoreOptions.hidden = false;
    raiseWindow(frmMoreOptions);
    if (wasHidden) control('cboParameters').focus();
  }
  const hide = () => { frmMoreOptions.hidden = true; };
  $(frmMoreOptions, 'frmMoreOptionsClose').addEventListener('click', () => {
    hide();
    rules.sessionCloseMoreOptions();
  });

  async function pressButton(index) {
    resetButtons(frmMoreOptions);
    readOthers();
    readControls();
    const invalid = invalidTextRefusal();
    if (invalid) {
      await showError(invalid.message);
      focusControl(frmMoreOptions, invalid.focus);
      return;
    }
    const outcome = rules.sessionPressMoreOptionsButton(index);
    showState(outcome.state);
    if (outcome.refusal) {
      await showError(outcome.refusal.message);
      focusControl(frmMoreOptions, outcome.refusal.focus);
      return;
    }
    const shownAt = showings;
    if (outcome.next === 'BuildThenHide') await pressBuild();
    if (showings === shownAt) hide();
  }
  [0, 1].forEach((i) => control(`cmd(${i})`).addEventListener('click', () => pressButton(i)));
  onEscape(frmMoreOptions, () => pressButton(1));

  wireHover(frmMoreOptions, (t) => t === client, () => true);
  selectAllOnFocus(control('txtModuleName'));
  // Enter moves on to the next control, as in the options dialog; on a button it
  // presses the button.
  frmMoreOptions.addEventListener('keydown', (event) => {
    if (event.key !== 'Enter' || event.altKey || event.ctrlKey) return;
    if (document.activeElement.classList.contains('picture-button')) return;
    event.preventDefault();
    const focusable = [...frmMoreOptions.querySelectorAll('input, select, button:not([tabindex="-1"])')]
      .filter((c) => !c.disabled && c.offsetParent !== null);
    const at = focusable.indexOf(document.activeElement);
    focusable[(at + 1) % focusable.length].focus();
  });

  return { show, readControls, invalidTextRefusal };
};
