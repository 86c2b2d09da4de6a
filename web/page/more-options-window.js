// The More Options window (modeless): a view of the page's Session, which holds the
// window's state. Every change is stored in it at once, so every build reads the settings
// as the controls show them; Apply and Cancel go to it.
'use strict';
window.CorvaneMoreOptionsWindow = (rules, readOthers, pressBuild) => {
  const { $, raiseWindow, showError, resetButtons, wireHover, selectAllOnFocus, focusControl } = window.CorvaneForms;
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

  function showState(state) {
    for (const name of lists) control(name).value = state[name];
    localeSafe.checked = state.chkLocaleSafe;
    if (control('txtModuleName').value !== state.txtModuleName) {
      control('txtModuleName').value = state.txtModuleName;
    }
  }
  function readControls() {
    if (!rules.sessionMoreOptionsLoaded()) return;
    const state = rules.sessionMoreOptionsState();
    for (const name of lists) state[name] = control(name).value;
    state.chkLocaleSafe = localeSafe.checked;
    state.txtModuleName = control('txtModuleName').value;
    rules.sessionMoreOptionsInput(state);
  }
  frmMoreOptions.addEventListener('input', readControls);
  frmMoreOptions.addEventListener('change', readControls);

  function show() {
    resetButtons(frmMoreOptions);
    showState(rules.sessionMoreOptionsState());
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
    const outcome = rules.sessionPressMoreOptionsButton(index);
    showState(outcome.state);
    if (outcome.refusal) {
      await showError(outcome.refusal.message);
      focusControl(frmMoreOptions, outcome.refusal.focus);
      return;
    }
    if (outcome.next === 'BuildThenHide') await pressBuild();
    hide();
  }
  [0, 1].forEach((i) => control(`cmd(${i})`).addEventListener('click', () => pressButton(i)));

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

  return { show, readControls };
};
