import { describe, expect, it } from 'vitest';
import { createTranslator } from '../i18n/translate';
import { revealFailure } from './reveal';

const hit = { parent: '/h/Bureau' };
const io = { code: 'moteur.io', detail: 'aucun gestionnaire de fichiers n’a répondu pour /h/Bureau', text: 'x' };
const gone = { code: 'moteur.notFound', detail: '/h/Bureau/a.txt', text: 'y' };

describe('a failed "show in its folder"', () => {
  it('says where the item is when no file manager answered, in the language of the page', () => {
    expect(revealFailure(createTranslator('fr'), hit, io)).toBe(
      "Aucun gestionnaire de fichiers n'a répondu. L'élément se trouve dans /h/Bureau.",
    );
    expect(revealFailure(createTranslator('en'), hit, io)).toBe('No file manager answered. The item is in /h/Bureau.');
  });

  it('passes any other failure on as it is', () => {
    expect(revealFailure(createTranslator('fr'), hit, gone)).toBe(gone);
    expect(revealFailure(createTranslator('fr'), hit, 'pont indisponible')).toBe('pont indisponible');
  });
});
