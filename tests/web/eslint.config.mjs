// The lint of the project's JavaScript, run from the source root with --config (its paths are from there): the browser app's modules and service worker, the static server, the
// browser tests and the web bench. ESLint's recommended rules, and for the promises that no rule of plain
// JavaScript tracks to their end, eslint-plugin-promise's catch-or-return: a promise chain is returned,
// awaited or ends in a catch, so no failure goes unseen.
import js from '@eslint/js';
import promise from 'eslint-plugin-promise';
import globals from 'globals';

export default [
  { ignores: ['**/node_modules/**', '**/build/**'] },
  {
    ...js.configs.recommended,
    plugins: { promise },
    languageOptions: { ecmaVersion: 2024, sourceType: 'module' },
    rules: {
      ...js.configs.recommended.rules,
      'promise/catch-or-return': ['error', { allowFinally: true }],
    },
  },
  {
    files: ['platform/web/site/*.js'],
    languageOptions: { globals: globals.browser },
  },
  {
    files: ['platform/web/site/sw.js'],
    languageOptions: { sourceType: 'script', globals: globals.serviceworker },
  },
  // Node programs that also hand functions to the page to run there.
  {
    files: ['tests/web/*.mjs', 'tests/other-browsers/*.mjs', 'bench/*.mjs', 'platform/web/*.mjs'],
    languageOptions: { globals: { ...globals.node, ...globals.browser } },
  },
];
