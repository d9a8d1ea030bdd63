// The app's dialogs on the page: its question as a modal <dialog> (the browser keeps the page under it out of
// reach, holds the focus in it and closes it on Escape), asked one at a time in the order asked; and its
// messages as a toast that leaves the app running, one after another, each until a press or its time is up.

// A message stays this long unless a press ends it.
const MESSAGE_MS = 4000;

// `answer(id, text)` hands a typed answer to the app and returns why it was not taken ('' when it was);
// `cancel(id)` cancels a question; `closed()` runs once no question is left open.
export function createDialogs({ answer, cancel, closed }) {
  const question = document.getElementById('question');
  const form = document.getElementById('question-form');
  const prompt = document.getElementById('question-prompt');
  const field = document.getElementById('question-field');
  const problem = document.getElementById('question-problem');
  const cancelButton = document.getElementById('question-cancel');
  const toast = document.getElementById('toast');
  const questions = [];
  const messages = [];
  let messageTimer = 0;

  function openQuestion() {
    const q = questions[0];
    prompt.textContent = q.prompt;
    field.value = String(q.initial);
    problem.textContent = '';
    if (!question.open) question.showModal();
    field.focus();
    field.select();
  }

  function nextQuestion() {
    questions.shift();
    if (questions.length > 0) {
      openQuestion();
      return;
    }
    question.close();
    // The keyboard goes back to the screen the question was asked over.
    closed();
  }

  function cancelQuestion() {
    const q = questions[0];
    if (!q) return;
    cancel(q.id);
    nextQuestion();
  }

  form.addEventListener('submit', (event) => {
    event.preventDefault();
    const q = questions[0];
    if (!q) return;
    const why = answer(q.id, field.value.trim());
    if (why) {
      problem.textContent = why;
      field.focus();
      return;
    }
    nextQuestion();
  });
  cancelButton.addEventListener('click', cancelQuestion);
  // Escape asks the dialog to close: that is the question's Cancel.
  question.addEventListener('cancel', (event) => {
    event.preventDefault();
    cancelQuestion();
  });
  field.addEventListener('input', () => {
    problem.textContent = '';
  });

  function openMessage() {
    toast.textContent = messages[0];
    toast.hidden = false;
    messageTimer = setTimeout(closeMessage, MESSAGE_MS);
  }

  function closeMessage() {
    clearTimeout(messageTimer);
    messages.shift();
    toast.hidden = true;
    if (messages.length > 0) openMessage();
  }

  toast.addEventListener('pointerdown', closeMessage);

  return {
    askInteger(id, text, initial) {
      questions.push({ id, prompt: text, initial });
      if (questions.length === 1) openQuestion();
    },
    showMessage(text) {
      messages.push(text);
      if (messages.length === 1) openMessage();
    },
    // The question open now cancelled, as its Cancel button would; whether one was open.
    cancelOpen() {
      if (questions.length === 0) return false;
      cancelQuestion();
      return true;
    },
    // The app that asked them has gone (a restored record started a new one).
    dropQuestions() {
      questions.length = 0;
      if (question.open) question.close();
    },
  };
}
