import { describe, expect, it } from 'vitest';
import { nameCollator } from '../format/name-order';
import { duplicateRows, rowKey } from './rows';
import { file, group, report, TWO_SETS } from './test-fixtures';

describe('rows of the duplicate list', () => {
  it('put each set under its heading, files in name order', () => {
    const rows = duplicateRows(TWO_SETS, nameCollator('fr'));
    expect(rows.map((r) => (r.kind === 'group' ? `#${r.number} ${r.group.hash}` : r.file.name))).toEqual([
      '#1 aa',
      'copie.pdf',
      'rapport.pdf',
      '#2 bb',
      'photo-2.jpg',
      'photo-3.jpg',
      'photo.jpg',
    ]);
    expect(
      rows.filter((r) => r.kind === 'file').every((r) => r.kind === 'file' && r.group.files.includes(r.file)),
    ).toBe(true);
  });

  it('have keys that stay distinct, even for a path found in two sets', () => {
    const rows = duplicateRows(
      report([group('aa', [file('/a'), file('/b')]), group('bb', [file('/a'), file('/c')])]),
      nameCollator('fr'),
    );
    const keys = rows.map(rowKey);
    expect(new Set(keys).size).toBe(keys.length);
  });

  it('are none for a report without sets', () => {
    expect(duplicateRows(report([]), nameCollator('fr'))).toEqual([]);
  });
});
