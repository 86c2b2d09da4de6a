// The Code to SQL window (modeless): paste VBA code that builds a SQL string, press
// Convert, read the SQL in the lower box, or in the status line what could not be read,
// with its line and column (the cursor is put there). Rewrite puts the code with its
// values as parameters, as the options say, in the lower box. A view of the model's state.
'use strict';
window.CorvaneCodeToSqlWindow = (rules, currentOptions) => {
  const { $, raiseWindow, resetButtons, wireHover, showError, unpairedCharacter, onEscape } = window.CorvaneForms;
  const frmCodeToSql = document.getElementById('frmCodeToSql');
  const client = frmCodeToSql.querySelector('.client');
  const txtCode = $(frmCodeToSql, 'txtCode');
  const txtSqlOut = $(frmCodeToSql, 'txtSqlOut');
  const lblStatus = $(frmCodeToSql, 'lblStatus');
  let state = null;  // null while the window does not exist

  function showState() {
    // A text box shows line breaks as LF only.
    txtSqlOut.value = state.txtSqlOut.replace(/\r\n?/g, '\n');
    lblStatus.textContent = state.lblStatus;
  }

  // The offset in the box's text of a 1-based line and column (columns count code
  // points; a character beyond U+FFFF takes two places in the box's text).
  function offsetOf(text, line, column) {
    let at = 0;
    for (let l = 1; l < line; ++l) {
      const next = text.indexOf('\n', at);
      if (next < 0) return text.length;
      at = next + 1;
    }
    for (let c = 1; c < column && at < text.length && text[at] !== '\n'; ++c) {
      at += text.codePointAt(at) > 0xffff ? 2 : 1;
    }
    return at;
  }

  // The code goes to the rules only as Unicode text; else the message says where it
  // is not, and the code stays as it was pasted.
  async function codeTaken() {
    const at = unpairedCharacter(txtCode.value);
    if (at === 0) {
      state.txtCode = txtCode.value;
      return true;
    }
    await showError(rules.invalidTextMessage('txtCode', at));
    txtCode.focus();
    return false;
  }
  async function convert() {
    if (await codeTaken()) press(rules.codeToSqlConvert(state));
  }
  async function rewrite() {
    if (await codeTaken()) press(rules.codeToSqlRewrite(state, currentOptions()));
  }
  function press(next) {
    state = next;
    showState();
    if (state.errorLine > 0) {
      const at = offsetOf(txtCode.value, state.errorLine, state.errorColumn);
      txtCode.focus();
      txtCode.setSelectionRange(at, at);
    }
  }

  function show() {
    if (state === null) {
      state = rules.codeToSqlStart();
      resetButtons(frmCodeToSql);
      showState();
    }
    frmCodeToSql.hidden = false;
    raiseWindow(frmCodeToSql);
    txtCode.focus();
  }
  // Closing unloads the window: the next showing starts afresh, but with the code that
  // was pasted, which is the user's work.
  function close() {
    frmCodeToSql.hidden = true;
    state = null;
  }
  $(frmCodeToSql, 'cmd(0)').addEventListener('click', convert);
  $(frmCodeToSql, 'cmd(1)').addEventListener('click', close);
  $(frmCodeToSql, 'cmd(2)').addEventListener('click', rewrite);
  $(frmCodeToSql, 'frmCodeToSqlClose').addEventListener('click', close);
  onEscape(frmCodeToSql, close);
  wireHover(frmCodeToSql, (t) => t === client || t === txtCode || t === txtSqlOut, () => true);

  return { show };
};
