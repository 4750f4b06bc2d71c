import { describe, expect, it } from 'vitest';
import type { ExecutionResult } from '../records';
import { pathText } from '../format/path';
import { changeCategoryInPlace } from './category-change';
import { isPartial, notProcessed, resultTitleKey } from './result';
import { entry, plan } from './test-fixtures';

const report = (extra: Partial<ExecutionResult>): ExecutionResult => ({
  operation_id: 'op',
  succeeded: 0,
  failed: 0,
  skipped: 0,
  errors: [],
  cancelled: false,
  ...extra,
});

describe('end of a run', () => {
  it('is complete only when every selected entry moved', () => {
    expect(isPartial(report({ succeeded: 10 }), 10)).toBe(false);
    expect(resultTitleKey(report({ succeeded: 10 }), 10)).toBe('fin.titre');
    expect(isPartial(report({ succeeded: 9, skipped: 1 }), 10)).toBe(true);
    expect(isPartial(report({ succeeded: 9, failed: 1 }), 10)).toBe(true);
    expect(isPartial(report({ succeeded: 9 }), 10)).toBe(true);
    expect(resultTitleKey(report({ succeeded: 9, failed: 1 }), 10)).toBe('fin.titrePartiel');
    expect(isPartial(report({ succeeded: 10, cancelled: true }), 10)).toBe(true);
  });

  it('counts the entries a cancelled run never reached', () => {
    const cancelled = report({ succeeded: 4, skipped: 1, failed: 0, cancelled: true });
    expect(notProcessed(cancelled, 10)).toBe(5);
    expect(resultTitleKey(cancelled, 10)).toBe('fin.titreInterrompu');
    expect(notProcessed(report({ succeeded: 8, skipped: 3, cancelled: true }), 10)).toBe(0);
  });
});

describe('category change made by the page', () => {
  const paths = pathText('/');

  it('collapses runs of slashes', () => {
    expect(paths.join('/h/Bureau/', '/Images/', 'a.jpg')).toBe('/h/Bureau/Images/a.jpg');
    expect(paths.join('//srv//partage', 'PDF', 'f.pdf')).toBe('/srv/partage/PDF/f.pdf');
  });

  it('rewrites category and destination of the chosen entries only', () => {
    const quarantine = plan(
      [
        entry('a.jpg', 'Doublons', { category: 'doublons', final_name: 'a (2).jpg', selected: false }),
        entry('b.jpg', 'Doublons', { category: 'doublons' }),
      ],
      { destination_root: '/h/Bureau/' },
    );
    const changed = changeCategoryInPlace(paths, quarantine, [0], 'images', 'Images');
    expect(changed.entries[0]).toMatchObject({
      category: 'images',
      destination: '/h/Bureau/Images/a (2).jpg',
      selected: false,
      source: '/h/Bureau/a.jpg',
    });
    expect(changed.entries[1]).toBe(quarantine.entries[1]);
    expect(quarantine.entries[0].category).toBe('doublons');
    expect(changeCategoryInPlace(paths, changed, [0], 'images', 'Images')).toBe(changed);
  });
});
