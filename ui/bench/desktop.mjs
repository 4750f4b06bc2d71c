// What the page benchmarks share: the Desktop of N empty files they analyse (mixed names and
// extensions, so the plan spreads over many categories) and the median of their rounds.
import { closeSync, openSync } from 'node:fs';
import { join } from 'node:path';

const WORDS = ['facture', 'photo', 'Été', 'rapport', 'vacances', 'résumé', 'devis', 'capture', 'contrat', 'note'];
const EXTS = ['pdf', 'jpg', 'docx', 'png', 'zip', 'mp3', 'mp4', 'txt', 'xlsx', 'deb', 'py', 'bin'];

/** Creates `size` empty files in `folder`. */
export function writeDesktop(folder, size) {
  for (let i = 1; i <= size; i += 1)
    closeSync(openSync(join(folder, `${WORDS[i % WORDS.length]} ${i}.${EXTS[(i * 7) % EXTS.length]}`), 'w'));
}

export const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

/**
 * A pattern of a count as the page writes it in French ("50 000"): the space between groups of
 * digits is the browser's own (a narrow or plain no-break space), and the driver may give it
 * back as a plain one.
 */
export const frenchCount = (n) => String(n).replace(/\B(?=(\d{3})+(?!\d))/g, '\\s');
