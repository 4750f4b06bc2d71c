import { describe, expect, it } from 'vitest';
import { folderFromHash, hashWithoutFolder } from './opened-folder';

describe('the folder an address hands to the page', () => {
  it.each([
    ['#token=ab12', null],
    ['#token=ab12&dossier=', null],
    ['#token=ab12&dossier=/home/ana/Bureau', '/home/ana/Bureau'],
    // As the program writes it: every byte but letters, digits, "-._~/" percent-encoded.
    ['#token=ab12&dossier=/home/ana/Mes%20t%C3%A9l%C3%A9chargements%2B%26%23', '/home/ana/Mes téléchargements+&#'],
    ['#dossier=%2Ftmp%2Fx&token=ab12', '/tmp/x'],
  ])('%s names %s', (hash, folder) => {
    expect(folderFromHash(hash)).toBe(folder);
  });

  it('is left out of the fragment afterwards, the token kept', () => {
    expect(hashWithoutFolder('#token=ab12&dossier=%2Ftmp%2Fx')).toBe('#token=ab12');
    expect(hashWithoutFolder('#dossier=%2Ftmp%2Fx')).toBe('');
  });
});
