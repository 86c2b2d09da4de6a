// The More Options window (modeless): a view of the rules model's state. Every change is
// stored in the state at once, so every build reads the settings as the controls show
// them; Apply and Cancel go to the model.
'use strict';
window.CorvaneMoreOptionsWindow = (rules, readOthers, pressBuild) => {
  const { $, raiseWindow, showError, resetButtons, wireHover, selectAllOnFocus, focusControl } = window.CorvaneForms;
  const frmMoreOptions = document.getElementById('frmMoreOptions');
  const client = frmMoreOptions.querySelector('.client');
  const control = (name) => $(frmMoreOptions, name);
  const lists = ['cboParameters', 'cboProvider', 'cboCodePage', 'cboWildcards'];
  const choices = rules.moreOptionsChoices();
  let state = null;  // null while the window does not exist

  for (const name of lists) {
    control(name).replaceChildren(...choices[name].map((c) => new Option(c.caption, c.value)));
  }
  control('txtModuleName').placeholder = choices.defaultModuleName;
  const localeSafe = control('chkLocaleSafe').querySelector('input');

  function showState() {
    for (const name of lists) control(name).value = state[name];
    localeSafe.checked = state.chkLocaleSafe;
    if (control('txtModuleName').value !== state.txtModuleName) {
      control('txtModuleName').value = state.txtModuleName;
    }
  }
  function readControls() {
    if (state === null) return;
    for (const name of lists) state[name] = control(name).value;
    state.chkLocaleSafe = localeSafe.checked;
    state.txtModuleName = control('txtModuleName').value;
  }
  frmMoreOptions.addEventListener('input', readControls);
  frmMoreOptions.addEventListener('change', readControls);

  function show() {
    if (state === null) state = rules.moreOptionsStart();
    resetButtons(frmMoreOptions);
    showState();
    const wasHidden = frmMoreOptions.hidden;
    frmMoreOptions.hidden = false;
    raiseWindow(frmMoreOptions);
    if (wasHidden) control('cboParameters').focus();
  }
  const hide = () => { frmMoreOptions.hidden = true; };
  // The close box discards the window and its settings, as the options dialog's does.
  $(frmMoreOptions, 'frmMoreOptionsClose').addEventListener('click', () => {
    hide();
    state = null;
  });

  async function pressButton(index) {
    resetButtons(frmMoreOptions);
    readControls();
    const outcome = rules.moreOptionsPressButton(state, readOthers(), index);
    state = outcome.state;
    showState();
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

  return {
    show,
    // The window's settings as a build reads them: the start state while there is none.
    settings: () => {
      readControls();
      return state === null ? rules.moreOptionsStart() : state;
    },
  };
};
