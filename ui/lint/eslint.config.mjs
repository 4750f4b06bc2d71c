// The page's linter: ESLint's recommended rules with the TypeScript ones and the rules of
// hooks, over the page (src), its browser tests (e2e) and its benchmarks (bench). It lives
// in its own small npm project: the page builds with a TypeScript whose compiler has no
// JavaScript interface for the linter to read types through.
import js from '@eslint/js';
import globals from 'globals';
import reactHooks from 'eslint-plugin-react-hooks';
import tseslint from 'typescript-eslint';

export default tseslint.config(
  { ignores: ['dist/**', 'node_modules/**', 'lint/**', 'public/**'] },
  js.configs.recommended,
  ...tseslint.configs.recommended,
  {
    rules: {
      // A leading underscore names what a destructuring leaves out on purpose.
      '@typescript-eslint/no-unused-vars': [
        'error',
        { argsIgnorePattern: '^_', varsIgnorePattern: '^_', ignoreRestSiblings: true },
      ],
    },
  },
  { files: ['src/**/*.{ts,tsx}'], languageOptions: { globals: globals.browser } },
  {
    // Components and hooks; elsewhere a name starting with "use" (the bridge's useTransport)
    // is no hook.
    files: ['src/**/*.tsx', 'src/**/use-*.ts'],
    plugins: { 'react-hooks': reactHooks },
    rules: reactHooks.configs.recommended.rules,
  },
  {
    // Fake programs in unit tests answer loosely shaped arguments.
    files: ['src/**/*.test.{ts,tsx}'],
    rules: { '@typescript-eslint/no-explicit-any': 'off' },
  },
  {
    // Browser tests, benchmarks and the screenshot scripts run in Node and hand functions
    // to the page.
    files: ['e2e/**/*.mjs', 'bench/**/*.mjs', 'dev/**/*.mjs', '*.config.*'],
    languageOptions: { globals: { ...globals.node, ...globals.browser } },
  },
);
