import { describe, expect, it } from 'vitest';
import { lastComponent, parentPath, shortenPath } from './path';

describe('path shortening', () => {
  it('keeps a path within the maximum whole', () => {
    const path = '/home/ana/Bureau';
    expect(shortenPath(path)).toBe(path);
    const exactly52 = `/home/${'a'.repeat(46)}`;
    expect(exactly52).toHaveLength(52);
    expect(shortenPath(exactly52)).toBe(exactly52);
  });

  it('keeps the head and the last two parts of a long path', () => {
    expect(shortenPath('/home/ana/Documents/Projets/2025/Clients/Dupont et fils/factures')).toBe(
      '/…/Dupont et fils/factures',
    );
    expect(shortenPath('C:\\Users\\Ana\\OneDrive\\Documents\\Projets\\Archives\\Rapport annuel', 30)).toBe(
      'C:\\…\\Archives\\Rapport annuel',
    );
    expect(shortenPath('relatif/un/deux/trois/quatre', 20)).toBe('relatif/…/trois/quatre');
  });

  it('keeps the end of a long path of two parts or fewer', () => {
    const name = 'x'.repeat(60);
    expect(shortenPath(name, 20)).toBe(`…${'x'.repeat(19)}`);
    expect(shortenPath(`dossier/${name}`, 20)).toBe(`…${'x'.repeat(19)}`);
  });

  it('names the last component', () => {
    expect(lastComponent('/home/ana/Téléchargements')).toBe('Téléchargements');
    expect(lastComponent('/home/ana/Bureau/')).toBe('Bureau');
    expect(lastComponent('C:\\Users\\Ana')).toBe('Ana');
    expect(lastComponent('/')).toBe('/');
  });

  it.each<[string, string | null]>([
    ['/home/ana/Desktop', '/home/ana'],
    ['/home/ana/Bureau/', '/home/ana'],
    ['/a.txt', '/'],
    ['/', '/'],
    ['C:\\Users\\Ana\\Bureau', 'C:\\Users\\Ana'],
    ['nom-seul', null],
    ['nom-seul/', null],
    ['', null],
  ])('names the folder holding %s', (path, parent) => {
    expect(parentPath(path)).toBe(parent);
  });

  it('keeps a name holding a backslash whole when told the separator', () => {
    expect(parentPath('/home/ana\\b/Desktop', '/')).toBe('/home/ana\\b');
  });
});
