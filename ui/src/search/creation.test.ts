import { describe, expect, it } from 'vitest';
import { pathText } from '../format/path';
import { checkLine, defaultNewName } from './creation';
import { testTranslator } from './test-translator';

describe('line under the name', () => {
  const tr = testTranslator({
    'create.choisirDossier': 'Choisissez un dossier',
    'create.existe': 'Un élément porte déjà ce nom ici.',
    'create.sera': 'Sera créé : {chemin}',
    'create.nomDossier': 'Nouveau dossier',
    'create.nomFichier': 'Nouveau fichier.txt',
    'rename.invalide.reserve-windows': 'Nom réservé par Windows',
  });
  const linux = pathText('/');

  it.each([
    ['/', '/home/ana/Bureau', 'Nouveau dossier', '/home/ana/Bureau/Nouveau dossier'],
    ['/', '/home/ana/Bureau/', 'notes.txt', '/home/ana/Bureau/notes.txt'],
    ['/', '/', 'tmp', '/tmp'],
    ['/', '/srv/a\\b', 'x', '/srv/a\\b/x'],
    ['\\', 'C:\\Users\\Ana', 'Projets', 'C:\\Users\\Ana\\Projets'],
    ['\\', 'C:\\', 'Projets', 'C:\\Projets'],
  ])('with the separator %s, %s and %s make the path to be', (separator, parent, name, path) => {
    expect(checkLine(tr, pathText(separator), parent, name, null)).toEqual({
      text: `Sera créé : ${path}`,
      problem: false,
    });
  });

  it.each<[string, string, string | null, string, boolean]>([
    ['', 'x', null, 'Choisissez un dossier', true],
    ['/h', 'x', 'existe', 'Un élément porte déjà ce nom ici.', true],
    ['/h', 'con.txt', 'reserve-windows', 'Nom réservé par Windows', true],
    ['/h', 'x|y', 'caractere-interdit', 'rename.invalide.caractere-interdit', true],
    ['/h/', 'Projets', null, 'Sera créé : /h/Projets', false],
  ])('parent %j, name %j, answer %j', (parent, name, code, text, problem) => {
    expect(checkLine(tr, linux, parent, name, code)).toEqual({ text, problem });
  });

  it('names a new folder and a new file', () => {
    expect(defaultNewName(tr, 'directory')).toBe('Nouveau dossier');
    expect(defaultNewName(tr, 'file')).toBe('Nouveau fichier.txt');
  });
});
