import { describe, expect, it } from 'vitest';
import { pathText } from '../format/path';
import type { MoveRecord } from '../records';
import { moveLine, moveTone } from './moves';

const paths = pathText('/');

const move = (extra: Partial<MoveRecord> = {}): MoveRecord => ({
  id: 7,
  operation_id: 'op',
  source: '/h/Bureau/lettre.pdf',
  destination: '/h/Bureau/PDF/lettre.pdf',
  size: 2048,
  status: 'done',
  error: null,
  created_ms: 1,
  undo_left: null,
  ...extra,
});

describe('state of a move', () => {
  it.each([
    ['done', 'mouvement.done', 'success'],
    ['failed', 'mouvement.failed', 'danger'],
    ['skipped', 'mouvement.skipped', 'neutral'],
    ['undone', 'mouvement.undone', 'neutral'],
    ['pending', 'mouvement.pending', 'neutral'],
    // A state this page does not know reads as pending.
    ['lost', 'mouvement.pending', 'neutral'],
  ])('%s → %s, %s badge', (status, key, tone) => {
    expect(moveTone(status)).toBe(tone);
    expect(moveLine(paths, move({ status }))).toMatchObject({ stateKey: key, tone });
  });
});

describe('line of a move', () => {
  it('names a file holding a backslash by its whole name', () => {
    const line = moveLine(
      paths,
      move({ source: '/h/Bureau/devis\\client 2026.pdf', destination: '/h/Bureau/PDF/devis\\client 2026.pdf' }),
    );
    expect(line).toMatchObject({ name: 'devis\\client 2026.pdf', source: '/h/Bureau', destination: '/h/Bureau/PDF' });
  });

  it('names the file by its source, then gives the folders it left and went to, not its name again', () => {
    expect(moveLine(paths, move())).toEqual({
      id: 7,
      name: 'lettre.pdf',
      source: '/h/Bureau',
      destination: '/h/Bureau/PDF',
      size: 2048,
      stateKey: 'mouvement.done',
      tone: 'success',
      error: null,
      left: null,
    });
  });

  it('ends the destination with the new name when the move renamed the file', () => {
    const line = moveLine(paths, move({ destination: '/h/Bureau/PDF/lettre (2).pdf' }));
    expect(line.destination).toBe('/h/Bureau/PDF/lettre (2).pdf');
  });

  it.each([
    // 44 characters: over the limit.
    ['/home/camille/Bureau/Projets et dossiers en cours/a.pdf', '/…/Bureau/Projets et dossiers en cours'],
    // 40 characters: whole.
    ['/home/camille/Bureau/PDF/devis-signé.pdf', '/home/camille/Bureau/PDF'],
  ])('shows the folder of %s as %s, on both sides of the move', (path, shown) => {
    const line = moveLine(paths, move({ source: path, destination: path }));
    expect(line.source).toBe(shown);
    expect(line.destination).toBe(shown);
  });

  it.each([
    [null, null],
    ['', null],
    ['Permission refusée', 'Permission refusée'],
  ])('shows the error %j as %j', (error, shown) => {
    expect(moveLine(paths, move({ status: 'failed', error })).error).toBe(shown);
  });
});

describe('a move an undo left', () => {
  const why = (code: string, nom = 'lettre.pdf') => ({ code, params: [['nom', nom]] as [string, string][], text: nom });

  it.each([
    // Gone from where it was tidied (or another item there): where it is is not known.
    ['undo.introuvable', null],
    // Its former place is taken, or the move back failed: it is still where it was taken.
    ['undo.occupe', '/h/Bureau/PDF/lettre.pdf'],
    ['undo.echec', '/h/Bureau/PDF/lettre.pdf'],
  ])('%s: says why, and that it is at %j', (code, stillAt) => {
    const line = moveLine(paths, move({ undo_left: why(code) }));
    expect(line).toMatchObject({ stateKey: 'history.laisseParAnnulation', tone: 'alert' });
    expect(line.left).toEqual({ reason: why(code), stillAt });
  });

  it('is a plain move again once it came back, or when no undo left it', () => {
    expect(moveLine(paths, move({ status: 'undone', undo_left: why('undo.occupe') })).left).toBeNull();
    expect(moveLine(paths, move({ undo_left: null }))).toMatchObject({ stateKey: 'mouvement.done', left: null });
  });
});
