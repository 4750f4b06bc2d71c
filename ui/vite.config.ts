/// <reference types="vitest/config" />
// Build of the page embedded in zev-clarova. The output is exactly what the program serves:
// /index.html, one script and one style sheet under /assets/, /logo.svg and the two fonts under
// /fonts/, which are taken from the @fontsource packages at build time (never committed).
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { dirname, join } from 'node:path';
import { defineConfig, type Plugin } from 'vite';
import preact from '@preact/preset-vite';

const require = createRequire(import.meta.url);

/** Served name → the latin woff2 file of the font package. */
const FONTS: Record<string, string> = {
  'fonts/onest.woff2': fontFile('@fontsource/onest', 'onest-latin-400-normal.woff2'),
  'fonts/bricolage.woff2': fontFile('@fontsource/bricolage-grotesque', 'bricolage-grotesque-latin-600-normal.woff2'),
};

function fontFile(pkg: string, file: string): string {
  return join(dirname(require.resolve(`${pkg}/package.json`)), 'files', file);
}

/** Copies the fonts into the build and serves them in development. */
function fonts(): Plugin {
  return {
    name: 'clarova-fonts',
    configureServer(server) {
      server.middlewares.use((req, res, next) => {
        const path = FONTS[(req.url ?? '').replace(/^\//, '')];
        if (!path) return next();
        res.setHeader('Content-Type', 'font/woff2');
        res.end(readFileSync(path));
      });
    },
    generateBundle() {
      for (const [fileName, path] of Object.entries(FONTS)) {
        this.emitFile({ type: 'asset', fileName, source: readFileSync(path) });
      }
    },
  };
}

export default defineConfig({
  plugins: [preact(), fonts()],
  build: {
    outDir: 'dist',
    emptyOutDir: true,
    assetsInlineLimit: 0,
    cssCodeSplit: false,
    modulePreload: { polyfill: false },
    rollupOptions: {
      output: {
        entryFileNames: 'assets/index-[hash].js',
        assetFileNames: 'assets/[name]-[hash][extname]',
        codeSplitting: false,
      },
    },
  },
  test: {
    include: ['src/**/*.test.ts'],
    environment: 'node',
  },
});
