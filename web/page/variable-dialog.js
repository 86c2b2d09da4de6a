// The variable dialog (modal, asked during a build): a view of the rules model's state.
// One state lasts for one build, so the type option stays as the last answer left it.
'use strict';
window.CorvaneVariableDialog = (rules) => {
  const { $, openModal, closeModal, showError, resetButtons, wireHover, focusControl, unpairedCharacter } =
    window.CorvaneForms;
  const frmVar = document.getElementById('frmVar');
  const varClient = frmVar.querySelector('.client');
  wireHover(frmVar, (t) => t === varClient, () => true);

  const txtVar = $(frmVar, 'txtVar');
  const typeOptions = [...frmVar.querySelectorAll('input[name=vartype]')];
  let variableState = null;  // one per build
  // The name box's text goes into the state only as Unicode text; text that is not is
  // neither handed on nor drawn over (it is never altered).
  const nameTaken = () => unpairedCharacter(txtVar.value) === 0;
  function readName() {
    if (nameTaken()) variableState.txtVar = txtVar.value;
  }
  function showVariableState(fresh = false) {
    if (txtVar.value !== variableState.txtVar && (fresh || nameTaken())) txtVar.value = variableState.txtVar;
    $(frmVar, 'lblField').textContent = variableState.lblField;
    typeOptions.forEach((option, i) => { option.checked = i === variableState.selectedType; });
  }
  function variableStep(step, fresh = false) {
    variableState = step.state;
    showVariableState(fresh);
    focusControl(frmVar, step.focus);
    return step;
  }
  typeOptions.forEach((option, i) => {
    option.addEventListener('change', () => {
      readName();
      variableStep(rules.variableClickType(variableState, i));
    });
  });
  frmVar.addEventListener('keydown', (event) => {
    if (event.key === 'Escape') event.preventDefault();  // Esc does not cancel
  });

  // Shows the dialog for one occurrence, with the name and type `suggested` for the
  // variable of a query's reference (else undefined). `goOn(answer, checked)` builds on
  // with the answer and resolves to {result} or, for a name the procedure cannot declare
  // (checked on OK only), {refusal}; the dialog then stays open. Resolves to the result.
  function askVariable(snippet, suggested, goOn) {
    return new Promise((resolve) => {
      const ok = $(frmVar, 'cmd(0)');
      const cancel = $(frmVar, 'cmd(1)');
      const press = async (rule, checked) => {
        resetButtons(frmVar);
        const at = checked ? unpairedCharacter(txtVar.value) : 0;
        if (at > 0) {
          await showError(rules.invalidTextMessage('txtVar', at));
          focusControl(frmVar, 'txtVar');
          return;
        }
        readName();
        const step = variableStep(rule(variableState));
        const refusal = step.refusal ? step.refusal.message : null;
        const next = refusal ? { refusal } : await goOn(step.answer, checked);
        if (next.refusal) {
          await showError(next.refusal);
          focusControl(frmVar, 'txtVar');
          return;
        }
        ok.removeEventListener('click', onOk);
        cancel.removeEventListener('click', onCancel);
        closeModal(frmVar);
        resolve(next.result);
      };
      const onOk = () => press(rules.variablePressOk, true);
      const onCancel = () => press(rules.variablePressCancel, false);
      ok.addEventListener('click', onOk);
      cancel.addEventListener('click', onCancel);
      resetButtons(frmVar);
      openModal(frmVar, txtVar);
      variableStep(suggested
        ? rules.variableShowSuggesting(variableState, snippet, suggested)
        : rules.variableShow(variableState, snippet), true);
      if (suggested) txtVar.select();
    });
  }

  return {
    // Every build starts with a fresh dialog ("String" selected).
    startBuild: () => { variableState = rules.variableStart(); },
    ask: askVariable,
  };
};
