import { describe, expect, it } from 'vitest';
import type { RenamePreview, RenameStatus } from './records';
import { changesSomeExtension, confirmLabel, okLines, previewSummary, statusKey } from './rename-lines';
import { testTranslator } from './test-translator';

const line = (status: RenameStatus, extra: Partial<RenamePreview> = {}): RenamePreview => ({
  source: '/h/a.txt',
  old_name: 'a.txt',
  new_name: 'b.txt',
  kind: 'file',
  size: 1,
  modified_ms: 1,
  status,
  case_only: false,
  ext_changed: false,
  ...extra,
});

const tr = testTranslator({
  'rename.bilanOkZero': 'Aucun nom à changer',
  'rename.bilanOkUn': '{n} nom changé',
  'rename.bilanOk': '{n} noms changés',
  'rename.bilanKoUn': '{n} laissé tel quel',
  'rename.bilanKo': '{n} laissés tels quels',
  'rename.valider': 'Renommer',
  'rename.validerLotUn': 'Renommer {n} élément',
  'rename.validerLot': 'Renommer {n} éléments',
});

describe('preview lines', () => {
  it.each<[RenameStatus, string | null]>([
    [{ type: 'ok' }, null],
    [{ type: 'unchanged' }, 'rename.statut.unchanged'],
    [{ type: 'exists-on-disk' }, 'rename.statut.exists-on-disk'],
    [{ type: 'duplicate-in-batch' }, 'rename.statut.duplicate-in-batch'],
    [{ type: 'symlink' }, 'rename.statut.symlink'],
    [{ type: 'missing' }, 'rename.statut.missing'],
    [{ type: 'invalid', reason: 'reserve-windows' }, 'rename.invalide.reserve-windows'],
    [{ type: 'invalid', reason: 'caractere-interdit' }, 'rename.invalide.caractere-interdit'],
  ])('%j has the badge %s', (status, key) => {
    expect(statusKey(line(status))).toBe(key);
  });

  it('warns about an extension change only on lines that will be renamed', () => {
    expect(changesSomeExtension([line({ type: 'ok' }), line({ type: 'unchanged' }, { ext_changed: true })])).toBe(
      false,
    );
    expect(changesSomeExtension([line({ type: 'ok' }), line({ type: 'ok' }, { ext_changed: true })])).toBe(true);
    expect(changesSomeExtension([])).toBe(false);
  });

  it('keeps the lines that can be renamed, in order, whole', () => {
    const lines = [
      line({ type: 'ok' }, { source: '/h/1' }),
      line({ type: 'missing' }, { source: '/h/2' }),
      line({ type: 'ok' }, { source: '/h/3', case_only: true }),
    ];
    expect(okLines(lines)).toEqual([lines[0], lines[2]]);
  });

  it.each<[string, RenameStatus[], string]>([
    ['nothing to rename', [{ type: 'unchanged' }], 'Aucun nom à changer · 1 laissé tel quel'],
    ['an empty preview', [], 'Aucun nom à changer'],
    ['one to rename', [{ type: 'ok' }], '1 nom changé'],
    [
      'several and some left',
      [{ type: 'ok' }, { type: 'ok' }, { type: 'symlink' }, { type: 'missing' }],
      '2 noms changés · 2 laissés tels quels',
    ],
  ])('footer: %s', (_name, statuses, text) => {
    expect(
      previewSummary(
        tr,
        statuses.map((s) => line(s)),
      ),
    ).toBe(text);
  });

  it.each<[boolean, number, string]>([
    [true, 1, 'Renommer'],
    [true, 0, 'Renommer'],
    [false, 1, 'Renommer 1 élément'],
    [false, 12, 'Renommer 12 éléments'],
  ])('confirm button for one item %s with %d ok lines', (single, ok, label) => {
    expect(confirmLabel(tr, single, ok)).toBe(label);
  });
});
