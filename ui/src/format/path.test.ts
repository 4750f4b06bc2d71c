import { describe, expect, it } from 'vitest';
import { pathText } from './path';

// The separator of this platform, and the one the Windows program tells the page.
const linux = pathText('/');
const windows = pathText('\\');

describe('path shortening', () => {
  it('keeps a path within the maximum whole', () => {
    const path = '/home/ana/Bureau';
    expect(linux.shorten(path)).toBe(path);
    const exactly52 = `/home/${'a'.repeat(46)}`;
    expect(exactly52).toHaveLength(52);
    expect(linux.shorten(exactly52)).toBe(exactly52);
  });

  it('keeps the head and the last two parts of a long path', () => {
    expect(linux.shorten('/home/ana/Documents/Projets/2025/Clients/Dupont et fils/factures')).toBe(
      '/…/Dupont et fils/factures',
    );
    expect(windows.shorten('C:\\Users\\Ana\\OneDrive\\Documents\\Projets\\Archives\\Rapport annuel', 30)).toBe(
      'C:\\…\\Archives\\Rapport annuel',
    );
    expect(linux.shorten('relatif/un/deux/trois/quatre', 20)).toBe('relatif/…/trois/quatre');
  });

  it('keeps the end of a long path of two parts or fewer', () => {
    const name = 'x'.repeat(60);
    expect(linux.shorten(name, 20)).toBe(`…${'x'.repeat(19)}`);
    expect(linux.shorten(`dossier/${name}`, 20)).toBe(`…${'x'.repeat(19)}`);
  });
});

describe('a name holding a backslash, on a platform where it is an ordinary character', () => {
  const file = '/home/ana/Bureau/devis\\client 2026.pdf';

  it('is the whole last component, and its folder is the one that holds it', () => {
    expect(linux.last(file)).toBe('devis\\client 2026.pdf');
    expect(linux.parent(file)).toBe('/home/ana/Bureau');
    expect(linux.parent('/home/ana\\b/Desktop')).toBe('/home/ana\\b');
    expect(linux.last('/srv/a\\b\\')).toBe('a\\b\\');
  });

  it('is kept whole when a long path is shortened', () => {
    expect(linux.shorten(`/home/ana/Documents/Projets/2025/${'x'.repeat(20)}/devis\\client 2026.pdf`)).toBe(
      `/…/${'x'.repeat(20)}/devis\\client 2026.pdf`,
    );
  });

  it('is joined to its folder with a slash, and a folder holding a backslash is still a folder', () => {
    expect(linux.join('/srv/a\\b', 'x')).toBe('/srv/a\\b/x');
    expect(linux.inside('/srv/a\\b/x', '/srv/a\\b')).toBe(true);
    expect(linux.inside('/srv/a\\b', '/srv/a')).toBe(false);
    expect(linux.bare('/srv/a\\')).toBe('/srv/a\\');
  });

  it('is split where the Windows program says the separator is a backslash', () => {
    expect(windows.last('C:\\Users\\Ana\\devis\\client 2026.pdf')).toBe('client 2026.pdf');
    expect(windows.parent('C:\\Users\\Ana\\Bureau')).toBe('C:\\Users\\Ana');
    expect(windows.join('C:\\', 'Projets')).toBe('C:\\Projets');
    // A slash is not its separator: a path written with slashes is one component there.
    expect(windows.last('/home/ana/Bureau')).toBe('/home/ana/Bureau');
  });
});

describe('components of a path', () => {
  it('names the last component', () => {
    expect(linux.last('/home/ana/Téléchargements')).toBe('Téléchargements');
    expect(linux.last('/home/ana/Bureau/')).toBe('Bureau');
    expect(windows.last('C:\\Users\\Ana')).toBe('Ana');
    expect(linux.last('/')).toBe('/');
  });

  it.each<[string, string | null]>([
    ['/home/ana/Desktop', '/home/ana'],
    ['/home/ana/Bureau/', '/home/ana'],
    ['/a.txt', '/'],
    ['/', '/'],
    ['nom-seul', null],
    ['nom-seul/', null],
    ['', null],
  ])('names the folder holding %s', (path, parent) => {
    expect(linux.parent(path)).toBe(parent);
  });

  it.each<[string[], string]>([
    [['/home/ana/Bureau', 'Nouveau dossier'], '/home/ana/Bureau/Nouveau dossier'],
    [['/home/ana/Bureau/', 'notes.txt'], '/home/ana/Bureau/notes.txt'],
    [['/', 'tmp'], '/tmp'],
    [['/h/', '/Images/', 'a.jpg'], '/h/Images/a.jpg'],
  ])('joins %j with one separator between parts', (parts, path) => {
    expect(linux.join(...parts)).toBe(path);
  });

  it.each<[string, string, boolean]>([
    ['/h/Bureau/x', '/h/Bureau', true],
    ['/h/Bureau/x', '/h/Bureau/', true],
    ['/h/Bureau', '/h/Bureau', false],
    ['/h/Bureau2', '/h/Bureau', false],
    ['/h/x', '/', true],
  ])('%s inside %s: %s', (path, folder, inside) => {
    expect(linux.inside(path, folder)).toBe(inside);
  });

  it.each([
    ['/h/Bureau/', '/h/Bureau'],
    ['/h/Bureau//', '/h/Bureau'],
    ['/h/Bureau', '/h/Bureau'],
    ['/', '/'],
  ])('%s without trailing separators is %s', (path, bare) => {
    expect(linux.bare(path)).toBe(bare);
  });
});
