import { describe, expect, it } from 'vitest';
import { renderError, renderMsg } from './render';
import { createTranslator } from './translate';

const fr = createTranslator('fr');
const en = createTranslator('en');

describe('engine messages', () => {
  it('renders a known code with its named parameters in the user language', () => {
    const msg = { code: 'reprise.aVerifier', params: [['chemin', '/home/ana/a.txt']] as [string, string][], text: 'x' };
    expect(renderMsg(fr, msg)).toBe('À vérifier manuellement : /home/ana/a.txt');
    expect(renderMsg(en, msg)).toBe('To check by hand: /home/ana/a.txt');
  });

  it('writes a count in the number format of the language, and leaves other parameters alone', () => {
    const msg = { code: 'avert.tronque', params: [['n', '50000']] as [string, string][], text: 'x' };
    expect(renderMsg(fr, msg)).toContain('50\u202f000');
    expect(renderMsg(en, msg)).toContain('50,000');
    const named = { code: 'reprise.aVerifier', params: [['chemin', '12345']] as [string, string][], text: 'x' };
    expect(renderMsg(fr, named)).toBe('À vérifier manuellement : 12345');
  });

  it('shows the engine text unchanged when the code is unknown', () => {
    const msg = { code: 'futur.message', params: [['n', '3']] as [string, string][], text: 'Texte français prêt' };
    expect(renderMsg(en, msg)).toBe('Texte français prêt');
  });
});

describe('command errors', () => {
  it('renders an engine error by code with its detail', () => {
    const error = {
      code: 'moteur.notFound',
      detail: '/home/ana/absent',
      text: 'Ce dossier est introuvable : /home/ana/absent',
    };
    expect(renderError(en, error)).toBe('This folder cannot be found: /home/ana/absent');
    expect(renderError(fr, { code: 'moteur.invalid', detail: 'profil inconnu', text: 'profil inconnu' })).toBe(
      'profil inconnu',
    );
    expect(renderError(fr, { code: 'moteur.cancelled', detail: '', text: 'x' })).toBe(
      'Opération interrompue à votre demande',
    );
  });

  it('falls back to the error text for an unknown code', () => {
    expect(renderError(en, { code: 'moteur.nouveau', detail: 'd', text: 'Texte du moteur' })).toBe('Texte du moteur');
  });

  it('looks a plain text up when it is a key, else shows it unchanged', () => {
    expect(renderError(en, 'commun.erreur')).toBe('Something went wrong');
    expect(renderError(en, 'commande inconnue : foo')).toBe('commande inconnue : foo');
  });

  it('renders anything else as the generic error', () => {
    for (const odd of [null, undefined, 42, new Error('réseau'), { code: 'moteur.io' }]) {
      expect(renderError(fr, odd)).toBe('Un problème est survenu');
    }
  });
});
